// The child's own dish, on the shipped content through the pointer: the toppings dropped on a
// level's board (where they were dropped) are the toppings of its done screen's dish, which the
// friend eats, and of the finale after a restart over the same store; a damaged or foreign
// stored look shows the plain dish and stays as it was. Each dish keeps one picture from its
// board to the finale.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/GameKit.h"
#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/store/FilePrefStore.h"
#include "safety/PrefKeys.h"
#include "shell/DishFriend.h"
#include "shell/DishLook.h"
#include "shell/LevelFinale.h"
#include "shell/LevelTable.h"
#include "shell/MenuManager.h"

using namespace platform;

namespace {

constexpr int kLevels = 13;
constexpr float kTolerance = 2e-3f;

std::string SpriteName(const SceneObject& obj) {
    const auto* image = obj.GetComponent<Image>();
    return image != nullptr && image->sprite != nullptr ? image->sprite->name : "(none)";
}
Vec2 RectSize(const SceneObject& obj) { return obj.GetComponent<UiRect>()->size; }

// A topping as it lies on its dish: the place and size in units of the dish's size, so that a
// dish drawn larger on another screen carries it alike.
struct Lying {
    std::string sprite;
    float x, y, w, h;
};

Lying LyingOn(const SceneObject& topping, Vec2 dish) {
    const Vec2 size = RectSize(topping);
    return {SpriteName(topping), topping.LocalPosition().x / dish.x, topping.LocalPosition().y / dish.y,
            size.x / dish.x, size.y / dish.y};
}

// The dish's picture of a done screen's DishFriend (its image or its first child's).
SceneObject* PictureOf(const Engine& engine) {
    const auto* friendly = engine.FindComponent<DishFriend>();
    SceneObject* dish = friendly != nullptr ? friendly->dish.Get() : nullptr;
    for (int i = 0; dish != nullptr && dish->GetComponent<Image>() == nullptr && i < dish->ChildCount(); ++i)
        if (dish->Child(i)->GetComponent<Image>() != nullptr) dish = dish->Child(i);
    return dish;
}

std::vector<Lying> ToppingsOf(const SceneObject& picture) {
    std::vector<Lying> found;
    for (int i = 0; i < picture.ChildCount(); ++i)
        if (const SceneObject* child = picture.Child(i); child->Name().rfind("Topping", 0) == 0)
            found.push_back(LyingOn(*child, RectSize(picture)));
    return found;
}

void ExpectSame(const std::vector<Lying>& shown, const std::vector<Lying>& dropped, const std::string& where) {
    ASSERT_EQ(shown.size(), dropped.size()) << where;
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].sprite, dropped[i].sprite) << where << ", topping " << i;
        EXPECT_NEAR(shown[i].x, dropped[i].x, kTolerance) << where << ", topping " << i;
        EXPECT_NEAR(shown[i].y, dropped[i].y, kTolerance) << where << ", topping " << i;
        EXPECT_NEAR(shown[i].w, dropped[i].w, kTolerance) << where << ", topping " << i;
        EXPECT_NEAR(shown[i].h, dropped[i].h, kTolerance) << where << ", topping " << i;
    }
}

// The finale's picture of level `level`'s dish.
SceneObject* FinalePicture(const Engine& engine, int level) {
    const auto* finale = engine.FindComponent<LevelFinale>();
    const LevelRow* row = LevelTable::Current->Find(level);
    return finale != nullptr && row != nullptr ? finale->Object().FindChild(row->pictures.finale) : nullptr;
}

class ChildsDishTest : public kitchen_test::GameFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        engine.SetPrefStore(std::make_unique<FilePrefStore>(_prefsPath));
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
    }

    // Opens level `level`'s board as its level and drops, per category, its second item a
    // little off the dish's centre; then Done. What landed, as it
    // lies on the board's dish.
    std::vector<Lying> DecorateBoard(int level) {
        const LevelRow& row = *LevelTable::Current->Find(level);
        MenuManager::LevelNo = level;
        engine.LoadScene(row.board);
        Seconds(0.4f);
        EXPECT_EQ(Scene(), row.board) << LogText();
        const Vec2 dish = RectSize(At("Canvas/Dish"));
        EXPECT_EQ(SpriteName(At("Canvas/Dish")), row.pictures.board);
        std::vector<Lying> dropped;
        const int categories = At("Canvas/Dish").ChildCount();
        const int perCategory = categories == 1 ? 0 : 3;  // a fixed panel shows its items by slot
        for (int n = 0; n < categories; ++n) {
            SceneObject& place = At("Canvas/Dish/Place" + std::to_string(n));
            const Vec3 home = place.LocalPosition();
            Tap(At("Canvas/Category" + std::to_string(n)));
            Seconds(0.1f);
            SceneObject& item = At("Canvas/Panel2/Slots/" + std::to_string(n * perCategory + 1));
            // Screen pixels toward the dish's centre (y grows down), a different way for each.
            const Vec2 offset{(home.x > 0 ? -1.0f : 1.0f) * (n % 2 == 0 ? 18.0f : 12.0f),
                              (home.y > 0 ? 1.0f : -1.0f) * (n < 2 ? 12.0f : 16.0f)};
            const Vec2 hit = ScreenOf(At("Canvas/Hit"));
            DragTo(item, {hit.x + offset.x, hit.y + offset.y});
            EXPECT_TRUE(place.ActiveSelf()) << row.board << ", category " << n;
            // Where it was dropped: moved from its place by the drop's offset (y grows up).
            const float unit = engine.ScreenSize().y / 10.0f;
            EXPECT_NEAR(place.LocalPosition().x - home.x, offset.x / unit, 0.02f) << row.board << " " << n;
            EXPECT_NEAR(place.LocalPosition().y - home.y, -offset.y / unit, 0.02f) << row.board << " " << n;
            dropped.push_back(LyingOn(place, dish));
        }
        for (const Lying& l : dropped) EXPECT_NE(l.sprite, "(none)");
        Tap(At("Canvas/DoneBtn"));
        if (SceneObject* next = engine.ActiveScene().FindPath("Canvas/NextBtn"); next && next->ActiveSelf()) {
            Seconds(1);
            Tap(*next);
        }
        Seconds(0.5f);
        EXPECT_EQ(Scene(), row.done) << LogText();
        return dropped;
    }

    kitchen_test::TempFolder _folder;
    std::string _prefsPath = _folder.File("prefs.json");
};

TEST_P(ChildsDishTest, TheDoneScreenTheFriendAndTheFinaleAfterARestartShowTheToppingsWhereTheyWereDropped) {
    const int level = GetParam();
    const LevelRow row = *LevelTable::Current->Find(level);  // a copy: the next run reads the table anew
    const std::vector<Lying> dropped = DecorateBoard(level);
    ASSERT_FALSE(dropped.empty());
    // The stored text reads back to itself: a look saved again never drifts.
    const std::string stored = engine.Prefs().GetString(PrefKeys::DishLook(level));
    std::string why;
    const auto look = DishLook::Read(stored, engine.GetResources(), why);
    ASSERT_TRUE(look.has_value()) << why << ": " << stored;
    EXPECT_EQ(look->Write(), stored);

    SceneObject* picture = PictureOf(engine);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(SpriteName(*picture), row.pictures.done);
    ExpectSame(ToppingsOf(*picture), dropped, row.done);
    // The friend eats that dish: the toppings go with it.
    SceneObject* topping = picture->FindChild("Topping0");
    ASSERT_NE(topping, nullptr);
    EXPECT_TRUE(topping->ActiveInHierarchy());
    Seconds(3.5f);
    EXPECT_EQ(engine.FindComponent<DishFriend>()->Current(), DishFriend::Phase::Happy);
    EXPECT_FALSE(topping->ActiveInHierarchy()) << "eaten up";
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");

    // A new program run over the same store: the finale shows the dish as it was decorated.
    engine.SetPrefStore(std::make_unique<MemoryPrefStore>());
    Engine next(std::make_unique<FilePrefStore>(_prefsPath));
    ASSERT_TRUE(kitchen_test::LoadGameContent(next));
    MenuManager::LevelNo = kLevels;
    next.LoadScene("Level13_Done");
    next.Step();
    ASSERT_EQ(next.ActiveScene().Name(), "Level13_Done");
    // The last level's own dish is the one on the plate.
    SceneObject* shown = level == kLevels ? PictureOf(next) : FinalePicture(next, level);
    ASSERT_NE(shown, nullptr) << "level " << level << " in the finale";
    EXPECT_EQ(SpriteName(*shown), level == kLevels ? row.pictures.done : row.pictures.finale);
    ExpectSame(ToppingsOf(*shown), dropped, "the finale");
    EXPECT_EQ(kitchen_test::ContentProblems(next), "");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ChildsDishTest, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A stored look that is not ours: the plain dish on the done screen and in the finale, one log
// line each, and the stored text as it was.
struct Damaged {
    const char* name;
    std::string text;
    const char* why;
};

class DamagedLookTest : public kitchen_test::GameFixture, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedLookTest, ShowsThePlainDishAndKeepsTheStoredText) {
    const Damaged& c = GetParam();
    ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
    const std::string key = PrefKeys::DishLook(1);
    engine.Prefs().SetString(key, c.text);
    const LevelRow row = *LevelTable::Current->Find(1);

    MenuManager::LevelNo = 1;
    engine.LoadScene(row.done);
    engine.Step();
    SceneObject* picture = PictureOf(engine);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(SpriteName(*picture), row.pictures.done);
    EXPECT_TRUE(ToppingsOf(*picture).empty());
    const std::string line =
        "Dish look: \"" + key + "\" is damaged or foreign (" + c.why + "); level 1 shows its plain dish";
    EXPECT_EQ(LogCount(line), 1) << LogText();

    MenuManager::LevelNo = kLevels;
    engine.LoadScene("Level13_Done");
    engine.Step();
    SceneObject* inFinale = FinalePicture(engine, 1);
    ASSERT_NE(inFinale, nullptr);
    EXPECT_EQ(SpriteName(*inFinale), row.pictures.finale);
    EXPECT_TRUE(ToppingsOf(*inFinale).empty());
    EXPECT_EQ(LogCount(line), 2) << LogText();
    EXPECT_EQ(engine.Prefs().GetString(key), c.text);
    EXPECT_FALSE(LogHasFragment("Content error")) << LogText();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedLookTest,
    ::testing::Values(
        Damaged{"CutShort", R"({"v":1,"dish":[3.6,3.6],"toppings":[{"sprite":"cherry")",
                "not JSON (1:55: Missing a comma or '}' after an object member.)"},
        Damaged{"NotAnObject", "[1,2]", "not an object"},
        Damaged{"NestedTooDeep", std::string(100000, '[') + std::string(100000, ']'),
                "not JSON (1:258: arrays and objects nested deeper than 256)"},
        Damaged{"AnotherVersion", R"({"v":2,"dish":[3.6,3.6],"toppings":[]})", "not version 1"},
        Damaged{"NoDish", R"({"v":1,"toppings":[]})", "\"dish\" is not a size"},
        Damaged{"FlatDish", R"({"v":1,"dish":[3.6,0],"toppings":[]})", "\"dish\" is not a size"},
        Damaged{"ForeignSprite",
                R"({"v":1,"dish":[3.6,3.6],"toppings":[{"sprite":"../../etc","x":0,"y":0,"w":1,"h":1}]})",
                "topping 0 names the sprite \"../../etc\", which the game does not have"},
        Damaged{"FarAway", R"({"v":1,"dish":[3.6,3.6],"toppings":[{"sprite":"cherry","x":1e9,"y":0,"w":1,"h":1}]})",
                "topping 0 has no place and size in range"},
        Damaged{"NoSize", R"({"v":1,"dish":[3.6,3.6],"toppings":[{"sprite":"cherry","x":0,"y":0,"w":0,"h":1}]})",
                "topping 0 has no place and size in range"},
        Damaged{"DishBelowAThousandth", R"({"v":1,"dish":[0.0003,3.6],"toppings":[]})", "\"dish\" is not a size"},
        Damaged{"SizeBelowAThousandth",
                R"({"v":1,"dish":[3.6,3.6],"toppings":[{"sprite":"cherry","x":0,"y":0,"w":1.93e-35,"h":1}]})",
                "topping 0 has no place and size in range"},
        Damaged{"ToppingNotAnObject", R"({"v":1,"dish":[3.6,3.6],"toppings":[7]})", "topping 0 has no sprite"}),
    [](const auto& info) { return std::string(info.param.name); });

// One look per dish: the toppings are laid on the board's picture, so the done screen and the
// finale show that picture, and the last cooking step shows the row's cooked picture.
TEST(OneLookTest, EveryDishKeepsItsBoardPictureToTheFinaleAndItsLastStepShowsItsCookedPicture) {
    Engine probe;
    ASSERT_TRUE(kitchen_test::LoadGameContent(probe)) << kitchen_test::ContentProblems(probe);
    const std::vector<LevelRow> rows = LevelTable::Current->Rows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(kLevels));
    for (const LevelRow& row : rows) {
        EXPECT_EQ(row.pictures.done, row.pictures.board) << "level " << row.level;
        EXPECT_EQ(row.pictures.finale, row.pictures.board) << "level " << row.level;
        Engine engine;
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine));
        MenuManager::LevelNo = row.level;
        engine.LoadScene(row.screens.back());
        engine.Step();
        ASSERT_EQ(engine.ActiveScene().Name(), row.screens.back());
        bool shown = false;
        for (const auto& root : engine.ActiveScene().Roots())
            root->Walk([&](SceneObject& o) { shown = shown || SpriteName(o) == row.pictures.cooked; });
        EXPECT_TRUE(shown) << row.screens.back() << " never shows " << row.pictures.cooked;
    }
}

}  // namespace

namespace {

// The finale: every other dish in its own cell, none under another nor under the friend.
TEST(FinaleLayoutTest, NoDishCoversAnotherAndTheFriendCoversNone) {
    Engine engine;
    ASSERT_TRUE(kitchen_test::LoadGameContent(engine));
    MenuManager::LevelNo = kLevels;
    engine.LoadScene("Level13_Done");
    engine.RunFor(1.5f);  // the friend has walked in
    struct Box {
        std::string name;
        Vec2 low, high;
    };
    const auto boxOf = [](const SceneObject& o) {
        const Vec3 p = o.Position(), s = o.LossyScale();
        const Vec2 half{RectSize(o).x * s.x / 2, RectSize(o).y * s.y / 2};
        return Box{o.Name(), {p.x - half.x, p.y - half.y}, {p.x + half.x, p.y + half.y}};
    };
    const auto* finale = engine.FindComponent<LevelFinale>();
    ASSERT_NE(finale, nullptr);
    std::vector<Box> boxes;
    for (int i = 0; i < finale->Object().ChildCount(); ++i) boxes.push_back(boxOf(*finale->Object().Child(i)));
    EXPECT_EQ(boxes.size(), static_cast<size_t>(kLevels - 1));
    const SceneObject* animal = engine.FindComponent<DishFriend>()->Friend();
    ASSERT_NE(animal, nullptr);
    boxes.push_back(boxOf(*animal));
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            const bool apart = boxes[a].high.x <= boxes[b].low.x || boxes[b].high.x <= boxes[a].low.x ||
                               boxes[a].high.y <= boxes[b].low.y || boxes[b].high.y <= boxes[a].low.y;
            EXPECT_TRUE(apart) << boxes[a].name << " and " << boxes[b].name;
        }
}

}  // namespace

namespace {

// Every topping of every board rests on the dish: its authored place is on the dish or its
// plate, and a drop far off the centre (still on the dish's drop area) moves it no farther out
// than the dish's rectangle, or than its place when that stands beside the dish.
TEST(ToppingsOnTheDishTest, EveryPlaceIsOnTheDishOrItsPlateAndAFarDropKeepsItThere) {
    Engine probe;
    ASSERT_TRUE(kitchen_test::LoadGameContent(probe));
    std::vector<std::string> boards;
    for (const LevelRow& row : LevelTable::Current->Rows()) boards.push_back(row.board);
    for (const std::string& board : boards) {
        Engine engine;
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine));
        engine.LoadScene(board);
        engine.RunFor(0.4f);
        ASSERT_EQ(engine.ActiveScene().Name(), board);
        SceneObject& dish = kitchen_test::ObjectAt(engine, "Canvas/Dish");
        const Vec2 half{RectSize(dish).x / 2, RectSize(dish).y / 2};
        const SceneObject& plate = kitchen_test::ObjectAt(engine, "Canvas/Plate");
        const Vec3 plateAt = plate.Position() - dish.Position();
        const Vec2 plateHalf{RectSize(plate).x / 2, RectSize(plate).y / 2};
        const int categories = dish.ChildCount();
        for (int n = 0; n < categories; ++n) {
            SceneObject& place = kitchen_test::ObjectAt(engine, "Canvas/Dish/Place" + std::to_string(n));
            const Vec3 home = place.LocalPosition();
            const bool onDish = std::fabs(home.x) <= half.x && std::fabs(home.y) <= half.y;
            const bool onPlate =
                std::fabs(home.x - plateAt.x) <= plateHalf.x && std::fabs(home.y - plateAt.y) <= plateHalf.y;
            EXPECT_TRUE(onDish || onPlate) << board << ", place " << n;
            // Up and out, 2.7 world units off the centre of the drop area.
            const auto tap = [&](const SceneObject& o) {
                const Vec2 p = *engine.ScreenPointOf(o);
                engine.PointerDown(p);
                engine.Step();
                engine.PointerUp(p);
                engine.Step();
            };
            tap(kitchen_test::ObjectAt(engine, "Canvas/Category" + std::to_string(n)));
            engine.RunFor(0.1f);
            const SceneObject& item =
                kitchen_test::ObjectAt(engine, "Canvas/Panel2/Slots/" + std::to_string(categories == 1 ? 0 : n * 3));
            const Vec2 from = *engine.ScreenPointOf(item);
            const Vec2 hit = *engine.ScreenPointOf(kitchen_test::ObjectAt(engine, "Canvas/Hit"));
            const float unit = engine.ScreenSize().y / 10.0f;
            const float side = home.x >= 0 ? 1.0f : -1.0f;
            const Vec2 to{hit.x + side * 1.9f * unit, hit.y - 1.9f * unit};
            engine.PointerDown(from);
            engine.Step();
            for (int i = 1; i <= 6; ++i) {
                const float t = static_cast<float>(i) / 6;
                engine.PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
                engine.Step();
            }
            engine.PointerUp(to);
            engine.Step();
            ASSERT_TRUE(place.ActiveSelf()) << board << ", place " << n << ": the far drop was not taken";
            const Vec3 landed = place.LocalPosition();
            EXPECT_NE(landed.y, home.y) << board << ", place " << n << " did not move toward the drop";
            EXPECT_LE(std::fabs(landed.x), std::max(half.x, std::fabs(home.x)) + 1e-4f) << board << ", place " << n;
            EXPECT_LE(std::fabs(landed.y), std::max(half.y, std::fabs(home.y)) + 1e-4f) << board << ", place " << n;
        }
    }
}

}  // namespace
