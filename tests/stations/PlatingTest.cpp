// ChickenPotPie and HotDogLevel3 through the real pointer path: the proxy of item 0, the
// ingredients placed once, the counted pieces locked after the third; the hot-dog parts on
// the plate, a foreign object counted as nothing. Then, for the four frying, topping and
// plating controllers: their bind tables and bad content that changes nothing.
#include <functional>
#include <ostream>
#include <string>

#include "KnifeKit.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/ViewGroup.h"
#include "stations/BananaFritters.h"
#include "stations/ChickenPotPie.h"
#include "stations/HotDogLevel3.h"
#include "stations/MaxicanTacos.h"

using namespace platform;
using knife_test::ExpectAt;
using knife_test::kKnifeHandlers;

namespace {

constexpr knife_test::Handlers kMixHandlers{"OnMixBeginDrag", "OnMixDrag", "OnMixEndDrag"};
constexpr Vec3 kDish{4, 0, 0};
constexpr Vec3 kBowlHome{-7, 3, 0};

// --- ChickenPotPie -----------------------------------------------------------------------------

class ChickenPotPieTest : public knife_test::KnifeTest {
protected:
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
                Vec3 at = i == 0 ? kBowlHome : Vec3{-8.0f + 1.5f * static_cast<float>(i % 4), i < 3 ? 0.0f : -3.0f, 0};
                items.push_back(&Item(s, std::to_string(i), at, kMixHandlers, parent));
            }
            left = Row(s, "Left", 3, {3, 3, 0}, false);
            placed = Row(s, "Placed", 3, {3, -3, 0}, false);
            ChickenPotPie& p = *pie;
            p.HandAnim = hand;
            p.ParentObj = &layer;
            p.MixNextBtn = next;
            p.RunObj = run;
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
    void ExpectBowlUnmoved() {
        ExpectAt(*items[0], kBowlHome);
        EXPECT_EQ(items[0]->Parent(), parent);
        EXPECT_EQ(items[0]->SiblingIndex(), 0);
    }
};

TEST_F(ChickenPotPieTest, TheProxyShowsAtThePointerAndHidesAfterEveryReleaseOfItemZero) {
    Build();
    run->SetPosition({9, 4, 0});  // where it was last hidden
    Vec2 from = ScreenOf(*items[0]);
    engine.PointerDown(from);
    engine.Step();
    engine.PointerMove({from.x + 64, from.y});
    engine.Step();
    EXPECT_TRUE(run->ActiveSelf());
    ExpectAt(*run, kBowlHome + Vec3{1, 0, 0});
    ExpectBowlUnmoved();
    engine.PointerUp({from.x + 64, from.y});
    engine.Step();
    EXPECT_FALSE(run->ActiveSelf());  // a miss
    EXPECT_FALSE(left[0]->ActiveSelf());
    ExpectBowlUnmoved();

    DragOnto(*items[0], *dish);  // a hit
    EXPECT_FALSE(run->ActiveSelf());
    EXPECT_TRUE(items[0]->ActiveSelf());
    EXPECT_TRUE(left[0]->ActiveSelf());
    EXPECT_FALSE(Draggable(*items[0]));
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(DropSounds(), 1);
    ExpectBowlUnmoved();
}

TEST_F(ChickenPotPieTest, AnIngredientIsPlacedOnce) {
    Build();
    DragOnto(*items[1], *dish);
    EXPECT_FALSE(items[1]->ActiveSelf());
    EXPECT_TRUE(left[1]->ActiveSelf());
    items[1]->SetActive(true);
    DragOnto(*items[1], *dish);
    EXPECT_TRUE(items[1]->ActiveSelf());
    EXPECT_EQ(DropSounds(), 1);
}

TEST_F(ChickenPotPieTest, AfterTheThirdPieceTheRestAreLockedAndAFourthIsOnlyReturned) {
    Build();
    pie->MixHandFun();
    EXPECT_TRUE(hand->ActiveSelf());
    for (int i = 3; i <= 5; ++i) {
        DragOnto(*items[static_cast<size_t>(i)], *dish);
        EXPECT_FALSE(items[static_cast<size_t>(i)]->ActiveSelf()) << i;
        EXPECT_TRUE(placed[static_cast<size_t>(i - 3)]->ActiveSelf()) << i;
        EXPECT_EQ(next->ActiveSelf(), i == 5) << i;
        EXPECT_TRUE(i == 5 || Draggable(*items[6])) << i;
    }
    EXPECT_EQ(pie->Count(), 3);
    EXPECT_TRUE(LogHas("-------------------Finish--------------"));
    EXPECT_FALSE(Draggable(*items[6]));
    pie->OnMixBeginDrag(items[6]);  // a binding that reaches it anyway
    pie->OnMixEndDrag();
    DragOnto(*items[6], *dish);
    EXPECT_EQ(pie->Count(), 3);
    EXPECT_TRUE(items[6]->ActiveSelf());
    EXPECT_EQ(DropSounds(), 3);
    EXPECT_EQ(ContentErrors(), 0);
}

// --- HotDogLevel3 ------------------------------------------------------------------------------

constexpr Vec3 kPlate{3, -1, 0};

class HotDogLevel3Test : public knife_test::KnifeTest {
protected:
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
            for (const char* name : {"b11", "b22", "leaf1", "roll1"})
                parts.push_back(
                    &Item(s, name, {-8.0f + 1.5f * static_cast<float>(parts.size()), 3, 0}, kKnifeHandlers, &tray));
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

TEST_F(HotDogLevel3Test, TheHandIsInvisibleAndTheFourthDistinctPartShowsDone) {
    Build();
    EXPECT_FLOAT_EQ(hand->GetComponent<ViewGroup>()->alpha, 0);
    const int order[] = {2, 0, 3, 1};
    for (int k = 0; k < 4; ++k) {
        const int i = order[k];
        SceneObject& part = *parts[static_cast<size_t>(i)];
        const Vec3 home = part.Position();
        DragOnto(part, *plate);
        EXPECT_FALSE(part.ActiveSelf()) << part.Name();
        ExpectAt(part, home);
        EXPECT_TRUE(shown[static_cast<size_t>(i)]->ActiveSelf()) << part.Name();
        EXPECT_EQ(dog->Placed(), k + 1);
        EXPECT_EQ(done->ActiveSelf(), k == 3) << part.Name();
        // A part placed before cannot count again.
        if (k == 1) {
            parts[static_cast<size_t>(order[0])]->SetActive(true);
            DragOnto(*parts[static_cast<size_t>(order[0])], *plate);
            EXPECT_EQ(dog->Placed(), 2);
        }
    }
    EXPECT_EQ(Bursts(), 5 * HotDogLevel3::kBurst);
    ExpectAt(*burstObj, kPlate);
}

TEST_F(HotDogLevel3Test, AForeignObjectBurstsAndHidesButCountsNothing) {
    Build();
    DragOnto(*stranger, *plate);
    EXPECT_EQ(Bursts(), HotDogLevel3::kBurst);
    EXPECT_EQ(DropSounds(), 1);
    EXPECT_FALSE(stranger->ActiveSelf());
    EXPECT_EQ(dog->Placed(), 0);
    for (auto* s : shown) EXPECT_FALSE(s->ActiveSelf());
}

TEST_F(HotDogLevel3Test, AMissIsOnlyReturnedAndTheDraggedPartIsDrawnOnTop) {
    Build();
    SceneObject& part = *parts[0];
    Vec2 from = ScreenOf(part);
    engine.PointerDown(from);
    engine.Step();
    engine.PointerMove({from.x + 30, from.y + 30});
    engine.Step();
    EXPECT_EQ(part.SiblingIndex(), part.Parent()->ChildCount() - 1);
    engine.PointerUp({from.x + 30, from.y + 30});
    engine.Step();
    ExpectAt(part, {-8, 3, 0});
    EXPECT_TRUE(part.ActiveSelf());
    EXPECT_EQ(Bursts(), 0);
    EXPECT_EQ(DropSounds(), 0);
}

// --- Names reached from scenes and delayed calls ------------------------------------------------

struct BindCase {
    const char* name;
    const ClassInfo& (*registerClass)(ClassRegistry&);
    std::vector<const char*> fields;  // in declared order
    std::vector<const char*> methods;
};
void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }

template <class T>
const ClassInfo& Register(ClassRegistry& r) {
    return r.Register<T>();
}

class FryingBindTest : public knife_test::KnifeTest, public ::testing::WithParamInterface<BindCase> {};

TEST_P(FryingBindTest, ExposesEveryFieldInDeclaredOrderAndEveryOperation) {
    const ClassInfo& info = GetParam().registerClass(engine.Classes());
    EXPECT_EQ(info.name, GetParam().name);
    std::vector<std::string> fields;
    for (auto& f : info.fields) fields.push_back(f.name);
    EXPECT_EQ(fields, std::vector<std::string>(GetParam().fields.begin(), GetParam().fields.end()));
    for (const char* method : GetParam().methods) EXPECT_NE(info.FindMethod(method), nullptr) << method;
}

INSTANTIATE_TEST_SUITE_P(
    Stations, FryingBindTest,
    ::testing::Values(BindCase{"BananaFritters",
                               Register<BananaFritters>,
                               {"HandAnim",      "ParentObj", "Knife",     "Table",         "KnifeAnim",   "Piece1",
                                "Piece2",        "NextBtn",   "OilAnim",   "PanHit",        "BowlHit",     "BananaMix",
                                "SmokePart",     "loader",    "LoaderBar", "NextBananaFry", "BananaPiece", "TableItems",
                                "MainBowlItems", "PanObj1",   "PanObj2",   "KnifeCutSnd"},
                               {"OnBeginDrag", "OnDrag", "OnEndDrag", "OnBananaBeginDrag", "OnBananaDrag",
                                "OnBananaEndDrag", "BananaClick", "ArrowFun", "NextFun", "NextProps", "OnComplete"}},
                      BindCase{"MaxicanTacos",
                               Register<MaxicanTacos>,
                               {"ParentObj", "HandAnim", "Table", "MainObj", "MainObj1", "RunObj", "FinalObj", "plate",
                                "NextBtn", "ForkAnim", "TableItems"},
                               {"OnBeginDrag", "OnDrag", "OnEndDrag", "ArrowFun", "NextStep"}},
                      BindCase{"ChickenPotPie",
                               Register<ChickenPotPie>,
                               {"HandAnim", "ParentObj", "Hit", "CurrInvisObj", "MixNextBtn", "RunObj", "MixHitArr",
                                "FinalMix", "HandStartArr", "HandEndArr", "MixArr", "FinalMixArr"},
                               {"OnMixBeginDrag", "OnMixDrag", "OnMixEndDrag", "MixHandFun"}},
                      BindCase{"HotDogLevel3",
                               Register<HotDogLevel3>,
                               {"DropPart", "Hand", "DoneBtn", "plate", "b11", "b22", "leaf1", "roll1", "B1", "B2",
                                "Leaf", "Roll"},
                               {"OnBeginDrag", "OnDrag", "OnEndDrag"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
