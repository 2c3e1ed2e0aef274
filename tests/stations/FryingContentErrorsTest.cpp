// Bad content in the frying, topping and plating controllers: an item name that does not
// parse, an array shorter than needed, a missing required object. Each stops its handler
// with a ContentError naming what is missing, and nothing of the scene or the controller
// changes (the dragged item is back where it was).
#include <functional>
#include <ostream>
#include <string>

#include "FryingKit.h"

using namespace platform;
using namespace frying_test;

namespace {

// One row of a case table, run by ExpectStopsAndChangesNothing: `breakIt` spoils the content, a
// snapshot is taken, `act` calls the handlers until one throws, `finish` ends a drag left open,
// and the scene is compared with the snapshot. Rows are aggregates, so the last two members may be
// left off.
template <class Fixture>
struct BadCase {
    // Also the last part of the googletest test name, so it takes only letters, digits and
    // underscores and must be unique within its table.
    const char* name;
    std::function<void(Fixture&)> breakIt;              // after the scene started
    // An error from an earlier call in the list would be caught just the same; only the text in
    // `names` tells the two apart.
    std::function<void(Fixture&)> act;                  // the handler calls, direct; the last one throws
    // Looked for as a substring of what(), so it must be specific enough not to match another
    // message. "BananaPiece[1]", for example, pins the slot as well as the array.
    const char* names;                                  // what the message names
    // Covers progress that the controller keeps to itself, such as a count of pieces. Left null,
    // the check is skipped.
    std::function<bool(Fixture&)> unchanged = nullptr;  // the controller's own state
    // Needed only when the error comes before the handler that ends the drag: the item is then
    // still in the drag and would not compare equal to its place in the snapshot.
    std::function<void(Fixture&)> finish = nullptr;     // after the error: the drag's end
};
// googletest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing row would be shown as raw bytes.
template <class Fixture>
void PrintTo(const BadCase<Fixture>& c, std::ostream* os) {
    *os << c.name;
}

// The body shared by the four suites. It takes the fixture by reference and works through the
// names that Open makes public, so one template serves every controller here.
template <class Fixture>
void ExpectStopsAndChangesNothing(Fixture& fx, const BadCase<Fixture>& c) {
    // Build comes first because the fixture's pointers are null and its vectors empty until then,
    // and the rows dereference them at once.
    fx.Build();
    c.breakIt(fx);
    // The proxy may be left elsewhere, hidden: where it hides does not count.
    SceneObject* proxy = fx.engine.ActiveScene().FindPath("RunObj");
    // Taken after `breakIt`, so the damage itself, a renamed item or an added object, is part of
    // the expected state. Both calls of Take get the same proxy, so the two results are
    // comparable.
    auto before = fx.Take(proxy);
    try {
        c.act(fx);
        // Records the failure without leaving the function, so the checks below still run and show
        // what the handlers changed. An exception of another type is not caught here and fails the
        // test through googletest.
        ADD_FAILURE() << "no ContentError";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
    }
    // Must run before the second Take, as it is what brings the dragged item home.
    if (c.finish) c.finish(fx);
    EXPECT_EQ(fx.Take(proxy), before);
    // The proxy is looked up by its scene path, not through the controller. It is null for the
    // kits that create no "RunObj" (BananaFritters, HotDogLevel3), and still found in the
    // ProxyMissing rows, where only the controller's field is cleared.
    if (proxy != nullptr) {
        EXPECT_FALSE(proxy->ActiveSelf());
    }
    if (c.unchanged) {
        EXPECT_TRUE(c.unchanged(fx));
    }
}

// A fixture whose engine and kit helpers the case tables reach.
template <class F>
struct Open : F {
    using F::Box;
    using F::engine;
    using F::ScreenOf;
    using F::Take;
    // TestBody is pure virtual in ::testing::Test; this empty override lets a fixture be created
    // as a plain local object. googletest does not run such an object, so it calls neither SetUp
    // nor TearDown on it.
    void TestBody() override {}
};

// Moves the pointer over `target` (no press), so that a follow puts the item there.
template <class Fixture>
void PointAt(Fixture& fx, const SceneObject& target) {
    // Rows that call the handlers direct need this before OnDrag, since no pointer event comes
    // with those calls to say where the item should go.
    fx.engine.PointerMove(fx.ScreenOf(target));
    fx.engine.Step();
}

// --- BananaFritters ----------------------------------------------------------------------------

using BananaBad = Open<BananaFrittersTest>;
// Carries only the parameter. The kit fixture is a local in the test body, which keeps the body
// down to one call of the shared template.
class BananaBadTest : public ::testing::TestWithParam<BadCase<BananaBad>> {};
TEST_P(BananaBadTest, StopsAndChangesNothing) {
    BananaBad fx;
    ExpectStopsAndChangesNothing(fx, GetParam());
}
// Items are named by their index, "0" to "3", so "oil" fails to parse. TableItems is cut from four
// elements to three. In BananaPieceSlotEmpty the click asks for picture 3, which is present, yet
// the empty slot 1 must stop it before picture 0, shown at the start, is hidden.
INSTANTIATE_TEST_SUITE_P(
    Frying, BananaBadTest,
    ::testing::Values(BadCase<BananaBad>{"OilNameNotAnIndex", [](BananaBad& f) { f.items[0]->SetName("oil"); },
                                         [](BananaBad& f) { f.fry->OnBananaBeginDrag(f.items[0]); }, "item name 'oil'"},
                      BadCase<BananaBad>{"TableItemsShort", [](BananaBad& f) { f.fry->TableItems.resize(3); },
                                         [](BananaBad& f) { f.fry->NextProps(); }, "TableItems"},
                      BadCase<BananaBad>{"BananaPieceSlotEmpty", [](BananaBad& f) { f.fry->BananaPiece[1] = nullptr; },
                                         [](BananaBad& f) { f.fry->BananaClick(3); }, "BananaPiece[1]"},
                      BadCase<BananaBad>{"KnifeSoundMissing",
                                         [](BananaBad& f) {
                                             f.fry->KnifeCutSnd = nullptr;
                                             // Build leaves the knife not draggable and
                                             // BananaClick(3) normally offers it. Switching it on
                                             // here, ahead of the snapshot, keeps that change out
                                             // of the comparison.
                                             ExtensionMethods::EnableDrag(*f.knife, true);
                                         },
                                         [](BananaBad& f) {
                                             PointAt(f, *f.table);
                                             f.fry->OnBeginDrag(f.knife);
                                             f.fry->OnDrag();
                                             // The release over the table is where the sound is
                                             // needed. The cut must not be recorded by then, or
                                             // the knife could not be used again.
                                             f.fry->OnEndDrag();
                                         },
                                         "KnifeCutSnd", [](BananaBad& f) { return !f.fry->Cut(); }},
                      BadCase<BananaBad>{"PanPiecesShort",
                                         [](BananaBad& f) {
                                             f.fry->PanObj1.resize(0);
                                             // Build hides the dipped piece; it is shown here
                                             // instead of going through the oil and the bowl.
                                             f.dipped->SetActive(true);
                                         },
                                         [](BananaBad& f) {
                                             f.fry->OnBananaBeginDrag(f.dipped);
                                             // No OnBananaDrag and no pointer move are needed: a
                                             // dipped piece counts wherever it is released, so the
                                             // release at its home already reaches for the first
                                             // element of PanObj1.
                                             f.fry->OnBananaEndDrag();
                                         },
                                         "PanObj1", [](BananaBad& f) { return f.fry->PiecesInPan() == 0; }},
                      BadCase<BananaBad>{"PanMissing", [](BananaBad& f) { f.fry->PanHit = nullptr; },
                                         [](BananaBad& f) {
                                             f.fry->OnBananaBeginDrag(f.items[0]);
                                             f.fry->OnBananaEndDrag();
                                         },
                                         "PanHit", [](BananaBad& f) { return !f.fry->OilIn(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- MaxicanTacos ------------------------------------------------------------------------------

using TacosBad = Open<MaxicanTacosTest>;
class TacosBadTest : public ::testing::TestWithParam<BadCase<TacosBad>> {};
TEST_P(TacosBadTest, StopsAndChangesNothing) {
    TacosBad fx;
    ExpectStopsAndChangesNothing(fx, GetParam());
}
// ProxyMissing clears only the controller's reference; the object stays in the scene and must stay
// hidden. TableItemsShort keeps element 0, the dragged item itself, so the drag can begin and the
// short array is met only at the release over the table.
INSTANTIATE_TEST_SUITE_P(
    Topping, TacosBadTest,
    ::testing::Values(BadCase<TacosBad>{"ItemNameNotAnIndex", [](TacosBad& f) { f.items[0]->SetName("tortilla"); },
                                        [](TacosBad& f) { f.tacos->OnBeginDrag(f.items[0]); }, "item name 'tortilla'"},
                      BadCase<TacosBad>{"ProxyMissing", [](TacosBad& f) { f.tacos->RunObj = nullptr; },
                                        [](TacosBad& f) { f.tacos->OnBeginDrag(f.items[0]); }, "RunObj"},
                      BadCase<TacosBad>{"TableItemsShort", [](TacosBad& f) { f.tacos->TableItems.resize(1); },
                                        [](TacosBad& f) {
                                            PointAt(f, *f.table);
                                            f.tacos->OnBeginDrag(f.items[0]);
                                            f.tacos->OnDrag();
                                            f.tacos->OnEndDrag();
                                        },
                                        "TableItems"},
                      BadCase<TacosBad>{"LayerWithoutViewGroup",
                                        [](TacosBad& f) {
                                            // A box at the same place as the real layer but with
                                            // no ViewGroup, which Build adds to MainObj
                                            // separately. It is created before the snapshot, so it
                                            // does not count as a change.
                                            auto& bare = TacosBad::Box(f.engine.ActiveScene(), "Bare", kLayer);
                                            f.tacos->MainObj = &bare;
                                        },
                                        [](TacosBad& f) {
                                            PointAt(f, *f.mainObj);
                                            f.tacos->OnBeginDrag(f.items[1]);
                                            // The error leaves OnDrag in the middle of the drag.
                                            // That is why this row has a `finish`: OnEndDrag
                                            // returns item 1 before the scene is compared. The
                                            // rubbed amount must still be 0.
                                            f.tacos->OnDrag();
                                        },
                                        "ViewGroup on MainObj", [](TacosBad& f) { return f.tacos->Alpha() == 0; },
                                        [](TacosBad& f) { f.tacos->OnEndDrag(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- ChickenPotPie -----------------------------------------------------------------------------

using PieBad = Open<ChickenPotPieTest>;
class PieBadTest : public ::testing::TestWithParam<BadCase<PieBad>> {};
TEST_P(PieBadTest, StopsAndChangesNothing) {
    PieBad fx;
    ExpectStopsAndChangesNothing(fx, GetParam());
}
// MixHitArr is cut to elements 0 to 2, so items[3], whose index is 3, is the first without a
// target. The same item is a counted piece, which makes it the one that needs FinalMixArr when it
// lands on the dish; Count must then stay 0.
INSTANTIATE_TEST_SUITE_P(
    Plating, PieBadTest,
    ::testing::Values(BadCase<PieBad>{"ItemNameNotAnIndex", [](PieBad& f) { f.items[3]->SetName("pastry"); },
                                      [](PieBad& f) { f.pie->OnMixBeginDrag(f.items[3]); }, "item name 'pastry'"},
                      BadCase<PieBad>{"TargetsShort", [](PieBad& f) { f.pie->MixHitArr.resize(3); },
                                      [](PieBad& f) {
                                          f.pie->OnMixBeginDrag(f.items[3]);
                                          f.pie->OnMixEndDrag();
                                      },
                                      "MixHitArr"},
                      BadCase<PieBad>{"PlacedPiecesShort", [](PieBad& f) { f.pie->FinalMixArr.resize(0); },
                                      [](PieBad& f) {
                                          PointAt(f, *f.dish);
                                          f.pie->OnMixBeginDrag(f.items[3]);
                                          f.pie->OnMixDrag();
                                          f.pie->OnMixEndDrag();
                                      },
                                      "FinalMixArr", [](PieBad& f) { return f.pie->Count() == 0; }},
                      BadCase<PieBad>{"ProxyMissing", [](PieBad& f) { f.pie->RunObj = nullptr; },
                                      [](PieBad& f) { f.pie->OnMixBeginDrag(f.items[0]); }, "RunObj"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- HotDogLevel3 ------------------------------------------------------------------------------

using DogBad = Open<HotDogLevel3Test>;
class DogBadTest : public ::testing::TestWithParam<BadCase<DogBad>> {};
TEST_P(DogBadTest, StopsAndChangesNothing) {
    DogBad fx;
    ExpectStopsAndChangesNothing(fx, GetParam());
}
INSTANTIATE_TEST_SUITE_P(
    Plating, DogBadTest,
    ::testing::Values(BadCase<DogBad>{"BurstWithoutEmitter",
                                      [](DogBad& f) {
                                          f.dog->DropPart = &f.engine.ActiveScene().CreateObject("Bare");
                                          // The tray holds five children, the four parts and the
                                          // stranger, so this moves parts[0] to index 4. Being
                                          // last already, it keeps the same order if its return
                                          // appends it to the tray.
                                          f.parts[0]->SetSiblingIndex(f.parts[0]->Parent()->ChildCount() - 1);
                                      },
                                      [](DogBad& f) {
                                          PointAt(f, *f.plate);
                                          f.dog->OnBeginDrag(f.parts[0]);
                                          f.dog->OnDrag();
                                          f.dog->OnEndDrag();
                                      },
                                      "ParticleEmitter on DropPart", [](DogBad& f) { return f.dog->Placed() == 0; }},
                      BadCase<DogBad>{"PlatePictureMissing",
                                      [](DogBad& f) {
                                          // The plate picture that belongs to b11, which is
                                          // parts[0]. The part is dropped properly on the plate,
                                          // and Placed must stay 0 because there is nothing to
                                          // show for it.
                                          f.dog->B1 = nullptr;
                                          f.parts[0]->SetSiblingIndex(f.parts[0]->Parent()->ChildCount() - 1);
                                      },
                                      [](DogBad& f) {
                                          PointAt(f, *f.plate);
                                          f.dog->OnBeginDrag(f.parts[0]);
                                          f.dog->OnDrag();
                                          f.dog->OnEndDrag();
                                      },
                                      "B1", [](DogBad& f) { return f.dog->Placed() == 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
