// Shared fixtures of the frying, topping and plating tests: one small scene per controller
// (BananaFritters, MaxicanTacos, ChickenPotPie, HotDogLevel3) on the knife-station kit, with
// boxes for pictures and items bound to the controller's drag handlers.
#pragma once

#include <string>
#include <vector>

#include "KnifeKit.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/ViewGroup.h"
#include "stations/BananaFritters.h"
#include "stations/ChickenPotPie.h"
#include "stations/HotDogLevel3.h"
#include "stations/MaxicanTacos.h"

namespace frying_test {

using namespace platform;
using knife_test::ExpectAt;
using knife_test::kKnifeHandlers;

// The method names that the oil, the pieces and the dipped piece are bound to. The knife goes
// through kKnifeHandlers instead, so BananaFritters has two sets of drag handlers.
constexpr knife_test::Handlers kBananaHandlers{"OnBananaBeginDrag", "OnBananaDrag", "OnBananaEndDrag"};
// The three drop targets of BananaFritters lie at least 6 units from one another, so a drop at the
// centre of one is well away from the other two.
constexpr Vec3 kTable{0, -3, 0};
constexpr Vec3 kPan{6, 0, 0};
constexpr Vec3 kBowl{0, 3, 0};

// The object must carry a ViewGroup, as the component is used without a check.
inline float LayerAlpha(const SceneObject& o) { return o.GetComponent<ViewGroup>()->alpha; }

// The pointers refer to objects of the scene made by Build and are null before it. The public
// members let tests compare the objects with what the controller was given, and let the content
// tests spoil the controller's fields after the build.
class BananaFrittersTest : public knife_test::KnifeTest {
public:
    BananaFritters* fry = nullptr;
    SceneObject *hand = nullptr, *knife = nullptr, *table = nullptr, *knifeAnim = nullptr, *piece1 = nullptr,
                *piece2 = nullptr, *nextBtn = nullptr, *oilAnim = nullptr, *pan = nullptr, *bowl = nullptr,
                *dipped = nullptr, *smoke = nullptr, *loader = nullptr, *bar = nullptr, *fried = nullptr,
                *oilInPan = nullptr;
    std::vector<SceneObject*> pictures, items, inPan, friedPieces;
    AudioChannel* cutSound = nullptr;

    // Call it once per fixture: the items are appended, so a second call would leave eight of them
    // in the vector and the first four would belong to the earlier build.
    void Build() {
        BuildScene([this](Scene& s) {
            fry = stationObj->AddComponent<BananaFritters>();
            auto& layer = s.CreateObject("DragLayer");
            hand = &Box(s, "Hand", {0, 0, 0}, false);
            table = &s.CreateObject("Table");
            table->SetPosition(kTable);
            knife = &Item(s, "Knife", {-8, -3, 0}, kKnifeHandlers);
            // The knife is locked until the board picture, index 3, is clicked.
            ExtensionMethods::EnableDrag(*knife, false);
            knifeAnim = &Box(s, "KnifeAnim", kTable + Vec3{0, 1, 0}, false);
            piece1 = &Box(s, "Piece1", kTable);
            piece2 = &Box(s, "Piece2", kTable, false);
            nextBtn = &Box(s, "NextBtn", {8, -4, 0}, false);
            pictures = Row(s, "Picture", 4, {-4, 4, 0}, false);
            // Row creates all four pictures hidden; the first is then shown as the starting
            // picture.
            pictures[0]->SetActive(true);
            oilAnim = &Box(s, "OilAnim", kPan + Vec3{0, 1, 0}, false);
            pan = &s.CreateObject("PanHit");
            pan->SetPosition(kPan);
            bowl = &s.CreateObject("BowlHit");
            bowl->SetPosition(kBowl);
            // The name continues the items "0" to "3", because the drag handlers read an item's
            // index from its name. It lies at the bowl, its home after a refused drop, and stays
            // hidden until a piece is dipped.
            dipped = &Item(s, "4", kBowl, kBananaHandlers);
            dipped->SetActive(false);
            smoke = &Box(s, "Smoke", kPan + Vec3{0, 2, 0}, false);
            loader = &Box(s, "Loader", {0, 4.5f, 0}, false);
            // A child of the loader, so it is seen only while the loader is active, although the
            // bar itself is active from the start.
            bar = &Box(s, "Bar", {0, 4.5f, 0}, true, loader);
            // Width 0 is the empty bar; frying brings the x scale up to 1.
            bar->SetLocalScale({0, 1, 1});
            fried = &Box(s, "NextBananaFry", {8, -4, 0}, false);
            oilInPan = &Box(s, "OilInPan", kPan);
            for (int i = 0; i < 4; ++i) {
                // Spaced 1.5 units apart from x = -8, so item 3 lies at x = -3.5. Item 0 is the
                // oil and items 1 to 3 are the pieces.
                items.push_back(
                    &Item(s, std::to_string(i), {-8.0f + 1.5f * static_cast<float>(i), 0, 0}, kBananaHandlers));
                // Only the oil may be dragged at first; the end of the pour unlocks the pieces.
                if (i > 0) ExtensionMethods::EnableDrag(*items.back(), false);
            }
            inPan = Row(s, "InPan", 3, kPan + Vec3{-1, -1, 0}, false);
            // Unlike the pieces in the pan, these are active from the start. Whether they are seen
            // is a matter of their display alpha, which the frying raises.
            friedPieces = Row(s, "Fried", 3, kPan + Vec3{-1, -1, 0}, true);
            auto& cut = s.CreateObject("KnifeCutSnd");
            cutSound = cut.AddComponent<AudioChannel>();
            cutSound->clip = engine.GetResources().FindClip("chop");
            BananaFritters& f = *fry;
            f.HandAnim = hand;
            f.ParentObj = &layer;
            f.Knife = knife;
            f.Table = table;
            f.KnifeAnim = knifeAnim;
            f.Piece1 = piece1;
            f.Piece2 = piece2;
            f.NextBtn = nextBtn;
            f.OilAnim = oilAnim;
            f.PanHit = pan;
            f.BowlHit = bowl;
            f.BananaMix = dipped;
            f.SmokePart = smoke;
            f.loader = loader;
            f.LoaderBar = bar;
            f.NextBananaFry = fried;
            f.BananaPiece = Refs(pictures);
            f.TableItems = Refs(items);
            f.MainBowlItems = {oilInPan};
            f.PanObj1 = Refs(inPan);
            f.PanObj2 = Refs(friedPieces);
            f.KnifeCutSnd = cutSound;
        });
    }

    // Oil poured and the pour finished: the pieces may be dipped.
    void PourOil() {
        // ArrowFun has to come before the first drag, as it does in each test that moves the oil.
        fry->ArrowFun();
        DragOnto(*items[0], *pan);
        // The extra 0.1 s takes the run past the end of the pour. Stopping sooner would leave the
        // pieces locked and the next DragOnto without effect.
        Run(BananaFritters::kPourSeconds + 0.1f);
    }
    // Piece i dipped, then the dipped piece released at `at` (world).
    void DipAndRelease(int i, Vec3 at) {
        // i must be 1 to 3, since item 0 is the oil and the bowl refuses it. The oil must have
        // been poured already.
        DragOnto(*items[static_cast<size_t>(i)], *bowl);
        // A failed ASSERT leaves only this helper; the calling test goes on, so look at the first
        // failure reported.
        ASSERT_TRUE(dipped->ActiveSelf());
        // DragOnto needs an object to aim at, so a box is placed at the wanted point. The index in
        // its name keeps the probes of one test apart.
        auto& probe = Box(engine.ActiveScene(), "Probe" + std::to_string(i), at);
        DragOnto(*dipped, probe);
    }
};

constexpr Vec3 kLayer{2, 0, 0};

// Dropping item 0 lays out the layer (MainObj), item 1 rubs it away while the result grows, item 2
// starts the fork, and the taco then goes onto the plate. LayOut and Rub bring a test through the
// first two of these steps.
class MaxicanTacosTest : public knife_test::KnifeTest {
public:
    MaxicanTacos* tacos = nullptr;
    SceneObject *layer = nullptr, *hand = nullptr, *table = nullptr, *mainObj = nullptr, *result = nullptr,
                *run = nullptr, *taco = nullptr, *plate = nullptr, *onPlate = nullptr, *nextBtn = nullptr,
                *fork = nullptr;
    std::vector<SceneObject*> items;

    void Build() {
        BuildScene([this](Scene& s) {
            tacos = stationObj->AddComponent<MaxicanTacos>();
            layer = &s.CreateObject("DragLayer");
            hand = &Box(s, "Hand", {0, 0, 0}, false);
            table = &s.CreateObject("Table");
            // The same place as MainObj, so an item dropped on the table is also over the layer.
            table->SetPosition(kLayer);
            mainObj = &Box(s, "MainObj", kLayer, false);
            mainObj->AddComponent<ViewGroup>();
            result = &Box(s, "MainObj1", kLayer);
            // The result is active but has no size; its scale follows the rubbed amount.
            result->SetLocalScale({0, 0, 0});
            run = &Box(s, "RunObj", {9, 4, 0}, false);
            taco = &Item(s, "5", kLayer, kKnifeHandlers);
            // The taco is active yet invisible and locked until the fork has finished, so tests
            // read its display alpha and not ActiveSelf.
            taco->GetComponent<Image>()->SetDisplayAlpha(0);
            ExtensionMethods::EnableDrag(*taco, false);
            plate = &Box(s, "Plate", {7, -3, 0});
            onPlate = &Box(s, "OnPlate", {7, -3, 0}, false, plate);
            nextBtn = &Box(s, "NextBtn", {8, 4, 0}, false);
            fork = &Box(s, "Fork", kLayer, false);
            items = {&Item(s, "0", {-8, 3, 0}, kKnifeHandlers), &Item(s, "1", {-8, 0, 0}, kKnifeHandlers),
                     &Item(s, "2", {-8, -3, 0}, kKnifeHandlers)};
            // The fork stays locked until the layer is rubbed away.
            ExtensionMethods::EnableDrag(*items[2], false);
            MaxicanTacos& t = *tacos;
            t.ParentObj = layer;
            t.HandAnim = hand;
            t.Table = table;
            t.MainObj = mainObj;
            t.MainObj1 = result;
            t.RunObj = run;
            t.FinalObj = taco;
            t.plate = plate;
            t.NextBtn = nextBtn;
            t.ForkAnim = fork;
            t.TableItems = Refs(items);
        });
    }

    // Presses item 1, brings it over the layer, then moves to and fro over it; calls
    // `eachQualifying(n)` after the n-th move that rubbed, until it returns false; releases.
    template <class F>
    void Rub(F eachQualifying) {
        // Both points are read before the press, because item 1 leaves its place as soon as it
        // follows the pointer.
        Vec2 from = ScreenOf(*items[1]);
        Vec2 over = ScreenOf(*mainObj);
        int n = 0;
        float last = tacos->Alpha();
        // Every pointer move, first on the way over the layer, then to and fro over it.
        auto move = [&](Vec2 to) {
            engine.PointerMove(to);
            engine.Step();
            // A move that rubs is known by a change of Alpha, so n counts changes and not pointer
            // moves. A move that changes nothing returns true and the rubbing goes on.
            if (tacos->Alpha() == last) return true;
            last = tacos->Alpha();
            return eachQualifying(++n);
        };
        engine.PointerDown(from);
        engine.Step();
        bool more = true;
        // Six equal steps from the item to the layer. The last ones may already be over it, and if
        // they rub they count towards n like the others.
        for (int i = 1; i <= 6 && more; ++i) {
            float t = static_cast<float>(i) / 6;
            more = move({from.x + (over.x - from.x) * t, from.y + (over.y - from.y) * t});
        }
        // Alternates 20 pixels to each side so that every move really shifts the pointer. The
        // limit of 400 ends the loop if Alpha stops changing, and leaves ample room for the 110
        // moves that a full rub takes.
        for (int i = 0; i < 400 && more; ++i) more = move({over.x + ((i % 2) != 0 ? 20.0f : -20.0f), over.y});
        engine.PointerUp(over);
        engine.Step();
    }
    void LayOut() {
        tacos->ArrowFun();
        DragOnto(*items[0], *table);
        // Ends only LayOut when it fails; the test that called it continues.
        ASSERT_TRUE(mainObj->ActiveSelf());
    }
};

// All seven items share these handlers, which tell them apart by the index in the name.
constexpr knife_test::Handlers kMixHandlers{"OnMixBeginDrag", "OnMixDrag", "OnMixEndDrag"};
constexpr Vec3 kDish{4, 0, 0};
constexpr Vec3 kBowlHome{-7, 3, 0};

// --- ChickenPotPie -----------------------------------------------------------------------------

class ChickenPotPieTest : public knife_test::KnifeTest {
public:
    ChickenPotPie* pie = nullptr;
    SceneObject *hand = nullptr, *next = nullptr, *run = nullptr, *dish = nullptr, *parent = nullptr;
    std::vector<SceneObject*> items, left, placed;

    // Items 0-2 are ingredients, 3-6 counted pieces (one more than needed); all go to the dish.
    void Build() {
        BuildScene([this](Scene& s) {
            pie = stationObj->AddComponent<ChickenPotPie>();
            auto& layer = s.CreateObject("DragLayer");
            hand = &Box(s, "Hand", {0, 0, 0}, false);
            next = &Box(s, "MixNextBtn", {8, -4, 0}, false);
            run = &Box(s, "RunObj", {9, 4, 0}, false);
            dish = &s.CreateObject("Dish");
            dish->SetPosition(kDish);
            parent = &s.CreateObject("Table");
            for (int i = 0; i < 7; ++i) {
                // Item 0 has its own home. Items 1 and 2 lie at y = 0 with x = -6.5 and -5; items
                // 3 to 6 lie at y = -3 with x = -3.5, -8, -6.5 and -5, because i % 4 starts again
                // at 4.
                Vec3 at = i == 0 ? kBowlHome : Vec3{-8.0f + 1.5f * static_cast<float>(i % 4), i < 3 ? 0.0f : -3.0f, 0};
                // Created in order under one parent, so an item's sibling index equals its number.
                // ExpectBowlUnmoved relies on this for item 0.
                items.push_back(&Item(s, std::to_string(i), at, kMixHandlers, parent));
            }
            // Three of each for four counted pieces, so the last piece dropped has no picture of
            // its own.
            left = Row(s, "Left", 3, {3, 3, 0}, false);
            placed = Row(s, "Placed", 3, {3, -3, 0}, false);
            ChickenPotPie& p = *pie;
            p.HandAnim = hand;
            p.ParentObj = &layer;
            p.MixNextBtn = next;
            p.RunObj = run;
            // The three arrays are indexed by item number and need an entry for each of the seven
            // items. The start for entry i is the next item, wrapping round: entry 2 starts at
            // item 3 and entry 6 at item 0.
            for (int i = 0; i < 7; ++i) {
                p.MixHitArr.emplace_back(dish);
                p.HandStartArr.emplace_back(items[static_cast<size_t>((i + 1) % 7)]);
                p.HandEndArr.emplace_back(dish);
            }
            p.FinalMix = Refs(left);
            p.FinalMixArr = Refs(placed);
            p.MixArr = Refs({items[3], items[4], items[5], items[6]});
        });
    }
    // Position alone would not show an item left under the drag layer or put back as the last
    // child, so parent and sibling index are checked too.
    void ExpectBowlUnmoved() {
        ExpectAt(*items[0], kBowlHome);
        EXPECT_EQ(items[0]->Parent(), parent);
        EXPECT_EQ(items[0]->SiblingIndex(), 0);
    }
};

constexpr Vec3 kPlate{3, -1, 0};

// Each of the four parts has one picture on the plate, hidden until the part is dropped there. The
// parts share a tray with a stranger, and the controller's burst is counted through its emitter.
class HotDogLevel3Test : public knife_test::KnifeTest {
public:
    HotDogLevel3* dog = nullptr;
    SceneObject *burstObj = nullptr, *hand = nullptr, *done = nullptr, *plate = nullptr, *stranger = nullptr;
    std::vector<SceneObject*> parts, shown;

    void Build() {
        BuildScene([this](Scene& s) {
            dog = stationObj->AddComponent<HotDogLevel3>();
            burstObj = &s.CreateObject("Burst");
            burstObj->AddComponent<ParticleEmitter>();
            hand = &Box(s, "Hand", {0, 0, 0});
            hand->AddComponent<ViewGroup>();
            done = &Box(s, "DoneBtn", {8, -4, 0}, false);
            plate = &Box(s, "Plate", kPlate);
            auto& tray = s.CreateObject("Tray");
            // The order matters: parts[i] belongs with shown[i], as the wiring below pairs b11
            // with B1 and roll1 with Roll. The x position uses the size before the append, so the
            // parts lie at -8, -6.5, -5 and -3.5.
            for (const char* name : {"b11", "b22", "leaf1", "roll1"})
                parts.push_back(
                    &Item(s, name, {-8.0f + 1.5f * static_cast<float>(parts.size()), 3, 0}, kKnifeHandlers, &tray));
            // Bound to the same handlers and in the same tray, but given to no field of the
            // controller, so it stands for an item the plate does not know.
            stranger = &Item(s, "Stranger", {-8, -3, 0}, kKnifeHandlers, &tray);
            shown = Row(s, "OnPlate", 4, kPlate, false);
            HotDogLevel3& d = *dog;
            d.DropPart = burstObj;
            d.Hand = hand;
            d.DoneBtn = done;
            d.plate = plate;
            d.b11 = parts[0];
            d.b22 = parts[1];
            d.leaf1 = parts[2];
            d.roll1 = parts[3];
            d.B1 = shown[0];
            d.B2 = shown[1];
            d.Leaf = shown[2];
            d.Roll = shown[3];
        });
    }
    int Bursts() const { return burstObj->GetComponent<ParticleEmitter>()->EmittedCount(); }
};

}  // namespace frying_test
