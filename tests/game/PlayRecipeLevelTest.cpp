// A recipe level played on the shipped content by taps and drags only: from the first scene
// with the level already unlocked, through Home and the menu to its mixing screen, every
// ingredient in its batch into the bowl, the loader, the level's next screen, its decoration
// board, the done screen and back to the menu, which then offers the next level. (Level 1, with the settings and a
// second program run, is PlayLevelOneTest.)
#include <string>
#include <vector>

#include "game/GameKit.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/Widgets.h"
#include "shell/MenuManager.h"

using namespace platform;

namespace {

// A table item of the mixing screen ("Canvas/Shelf/<index in drag order>"): the bowl layer
// its pour fades in and the seconds the pour takes.
struct Ingredient {
    std::string layer;
    float seconds;
};

struct RecipeLevel {
    const char* name;
    int level;  // counted from 1, as on the menu's buttons
    std::string mixScene;
    std::string nextScene;   // the level's screen after the mixing screen
    std::string nextShows;   // an object that screen shows
    std::string board;       // the decoration board the level ends on
    std::vector<int> drops;  // per category of the board: the item dropped on the dish
    std::string doneScene;
    std::vector<Ingredient> ingredients;  // in drag order
    std::vector<int> batches;             // sizes, in order
    std::string dough;                    // the bowl's content once the loader has run
    std::string dish;                     // the finished dish on the done screen
};

constexpr float kFirstBatchDelay = 1;
constexpr float kLoaderSeconds = 5;
constexpr int kMenuLevels = 6;

std::string UnlockKey(int level) { return "Level_" + std::to_string(level - 1); }
std::string Item(int i) { return "Canvas/Shelf/" + std::to_string(i); }

class PlayRecipeLevelTest : public kitchen_test::GameFixture, public ::testing::WithParamInterface<RecipeLevel> {
protected:
    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        // A child who has finished the level before this one.
        engine.Prefs().SetInt(UnlockKey(GetParam().level), 1);
        engine.LoadScene(0);
        Seconds(1.5f);
        ASSERT_EQ(Scene(), "Home") << LogText();
    }

    bool Interactable(int level) {
        return At("Canvas/Levels/Level" + std::to_string(level)).GetComponent<Button>()->IsInteractable();
    }
    // Levels 1..open are offered on the menu, the rest are locked.
    void ExpectMenuOffersUpTo(int open) {
        for (int level = 1; level <= kMenuLevels; ++level) EXPECT_EQ(Interactable(level), level <= open) << level;
    }

    void OpenLevel() {
        const RecipeLevel& r = GetParam();
        Tap(At("Canvas/PlayButton"));
        Seconds(0.4f);
        ASSERT_EQ(Scene(), "Menu") << LogText();
        ExpectMenuOffersUpTo(r.level);
        Tap(At("Canvas/Levels/Level" + std::to_string(r.level)));
        Seconds(0.4f);
        EXPECT_EQ(MenuManager::LevelNo.Get(), r.level);
        ASSERT_EQ(Scene(), r.mixScene) << LogText();
    }

    // What a press on the centre of `obj` reaches: the hit object or its nearest ancestor
    // with pointer events.
    SceneObject* PressedHandler(const SceneObject& obj) {
        SceneObject* o = engine.HitTest(ScreenOf(obj));
        while (o != nullptr && o->GetComponent<PointerEvents>() == nullptr) o = o->Parent();
        return o;
    }

    // Only the items of the batch [from, to) stand on the table.
    void ExpectBatchOnTable(int from, int to) {
        for (int i = 0; i < static_cast<int>(GetParam().ingredients.size()); ++i)
            EXPECT_EQ(At(Item(i)).ActiveSelf(), i >= from && i < to) << "item " << i << ", batch from " << from;
    }

    void Mix() {
        const RecipeLevel& r = GetParam();
        Seconds(kFirstBatchDelay + 0.1f);
        int first = 0;
        for (int size : r.batches) {
            ExpectBatchOnTable(first, first + size);
            for (int i = first; i < first + size; ++i) {
                SceneObject& item = At(Item(i));
                // Nothing drawn over the item takes the press.
                EXPECT_EQ(PressedHandler(item), &item) << "item " << i;
                DragOnto(item, At("Canvas/Bowl/Hit"));
                ASSERT_TRUE(At(r.ingredients[static_cast<size_t>(i)].layer).ActiveSelf())
                    << "the drop was not accepted: " << i;
                Seconds(r.ingredients[static_cast<size_t>(i)].seconds + 0.1f);
                EXPECT_FALSE(item.ActiveSelf()) << "a poured item stays on the table: " << i;
            }
            first += size;
        }
        ASSERT_EQ(first, static_cast<int>(r.ingredients.size()));
        ExpectBatchOnTable(0, 0);
    }

    // The loader runs: the reveal sound and the star burst, the next button; the next level
    // stays locked until the done screen.
    void FinishInTheLoader() {
        const RecipeLevel& r = GetParam();
        ASSERT_TRUE(At("Canvas/Loader").ActiveSelf());
        EXPECT_FALSE(At("Canvas/NextBtn").ActiveSelf());
        EXPECT_EQ(engine.Prefs().GetInt(UnlockKey(r.level + 1), 0), 0);
        const int reveals = At("Audio/revealSrc").GetComponent<AudioChannel>()->PlaySerial();

        Seconds(kLoaderSeconds + 0.1f);
        EXPECT_FALSE(At("Canvas/Loader").ActiveSelf());
        ASSERT_TRUE(At("Canvas/NextBtn").ActiveSelf());
        EXPECT_EQ(engine.Prefs().GetInt(UnlockKey(r.level + 1), 0), 0);
        EXPECT_EQ(At("Audio/revealSrc").GetComponent<AudioChannel>()->PlaySerial(), reveals + 1);
        EXPECT_GT(At("Canvas/Sparkles").GetComponent<ParticleEmitter>()->EmittedCount(), 0);
        // The plain layers gave way to the mixed dough, and the dough has faded fully in.
        const int last = static_cast<int>(r.ingredients.size()) - 1;
        for (int i = 0; i < last; ++i)
            EXPECT_FALSE(At(r.ingredients[static_cast<size_t>(i)].layer).ActiveSelf()) << "layer " << i;
        EXPECT_TRUE(At(r.dough).ActiveSelf());
        EXPECT_EQ(At(r.dough).GetComponent<Image>()->DisplayAlpha(), 1.0f);
    }

    void DoneAndBackToMenu() {
        const RecipeLevel& r = GetParam();
        Tap(At("Canvas/NextBtn"));
        Seconds(0.4f);
        ASSERT_EQ(Scene(), r.nextScene) << LogText();
        EXPECT_TRUE(At(r.nextShows).ActiveInHierarchy());
        // The steps between are played through by content/scripts/levelN.txt; the board
        // follows them in the level.
        engine.LoadScene(r.board);
        Seconds(0.4f);
        ASSERT_EQ(Scene(), r.board) << LogText();
        ASSERT_NO_FATAL_FAILURE(DecorateToDone(r.drops, r.doneScene));
        EXPECT_EQ(engine.Prefs().GetInt(UnlockKey(r.level + 1), 0), 0);
        EXPECT_TRUE(At(r.dish).ActiveInHierarchy());
        ASSERT_NO_FATAL_FAILURE(DoneScreenToMenu());
        ExpectMenuOffersUpTo(r.level + 1);
    }
};

TEST_P(PlayRecipeLevelTest, PlaysFromTheMenuBackToTheMenuWithTheNextLevelUnlocked) {
    OpenLevel();
    Mix();
    FinishInTheLoader();
    DoneAndBackToMenu();
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayRecipeLevelTest,
                         ::testing::Values(RecipeLevel{"ChocolateBiscuits",
                                                       2,
                                                       "Level2_Mix",
                                                       "Level2_Plate",
                                                       "Canvas/Spoons/0",
                                                       "Decorate_ChocolateBiscuits",
                                                       {0},
                                                       "Level2_Done",
                                                       {{"Canvas/Bowl/Butter", 1.2f},
                                                        {"Canvas/Bowl/Sugar", 1.2f},
                                                        {"Canvas/Bowl/Egg", 1.0f},
                                                        {"Canvas/Bowl/Flour", 1.5f},
                                                        {"Canvas/Bowl/Chocolate", 1.5f},
                                                        {"Canvas/Bowl/Mixed", 2.5f}},
                                                       {2, 4},
                                                       "Canvas/Bowl/Ready",
                                                       "Canvas/Biscuits"}),
                         [](const ::testing::TestParamInfo<RecipeLevel>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
