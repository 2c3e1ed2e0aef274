// Scene singleton through the frame loop: finding the instance, creating it from its template
// or bare, duplicates (on other objects and on the instance's own object), Ini once, the
// hierarchy kept across loads or not, and Instance asked from inside its own creation.
#include <gtest/gtest.h>

#include <string>

#include "framework/common/Singleton.h"
#include "support/EngineFixture.h"

using namespace platform;
using Brindle::Common::Singleton;

namespace {

// Counts Ini calls per run of the test.
int gInis = 0;

class Board final : public Singleton<Board> {
public:
    bool Doomed() const { return WillBeDestroyed(); }

protected:
    void Ini() override { ++gInis; }
};

// Kept for one scene only.
class Tray final : public Singleton<Tray> {
public:
    Tray() { dontDestroyOnLoad = false; }
};

// Asks for its own instance while it is being set up.
class Shelf final : public Singleton<Shelf> {
public:
    Shelf* seenFromIni = nullptr;

protected:
    void Ini() override { seenFromIni = Instance(); }
};

// A template part that asks for the singleton before the singleton's own component exists.
Singleton<Shelf>* gAskedEarly = nullptr;
bool gAsked = false;
class EarlyAsker final : public Component {
public:
    void OnCreate() override {
        gAsked = true;
        gAskedEarly = Shelf::Instance();
    }
};

class SingletonTest : public kitchen_test::EngineFixture {
protected:
    void SetUp() override {
        gInis = 0;
        gAsked = false;
        gAskedEarly = nullptr;
    }
    int Boards() { return static_cast<int>(engine.FindComponents<Board>().size()); }
};

TEST_F(SingletonTest, UnSafeInstanceBeforeAnyRegistrationCreatesNothing) {
    LoadBuilt("Empty", [](Scene&) {});
    EXPECT_EQ(Board::UnSafeInstance(), nullptr);
    EXPECT_EQ(engine.Find("Board"), nullptr);
}

TEST_F(SingletonTest, WithoutComponentOrTemplateCreatesABareObjectNamedLikeTheClass) {
    LoadBuilt("Empty", [](Scene&) {});
    Board* board = Board::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Object().Name(), "Board");
    EXPECT_EQ(Board::Instance(), board);
    EXPECT_EQ(gInis, 1);
    EXPECT_EQ(Boards(), 1);
}

TEST_F(SingletonTest, WithATemplateTheInstanceIsACopyOfIt) {
    engine.GetResources().AddTemplate(Board::TemplatePath(), [](SceneObject& root) {
        root.AddComponent<Board>();
        root.AddComponent<Text>()->text = "from the template";
    });
    EXPECT_EQ(Board::TemplatePath(), "Singleton/Board");
    LoadBuilt("Empty", [](Scene&) {});
    Board* board = Board::Instance();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->Object().GetComponent<Text>(), nullptr);
    EXPECT_EQ(board->Object().GetComponent<Text>()->text, "from the template");
    EXPECT_EQ(gInis, 1);
    EXPECT_EQ(Boards(), 1);
}

TEST_F(SingletonTest, ATemplateWithoutTheComponentIsAContentErrorAndLeavesNothing) {
    engine.GetResources().AddTemplate("Singleton/Board", [](SceneObject& root) { root.AddComponent<Text>(); });
    LoadBuilt("Empty", [](Scene&) {});
    EXPECT_THROW(Board::Instance(), ContentError);
    Frames(1);
    EXPECT_EQ(engine.Find("Board"), nullptr);
    EXPECT_EQ(Boards(), 0);
}

TEST_F(SingletonTest, FindsTheFirstOfTwoAndRemovesTheOthersObject) {
    // Both objects come to life with the scene; the first registers, the second removes itself.
    LoadBuilt("Two", [](Scene& s) {
        s.CreateObject("First").AddComponent<Board>();
        s.CreateObject("Second").AddComponent<Board>();
    });
    Frames(1);
    EXPECT_EQ(Board::Instance()->Object().Name(), "First");
    EXPECT_EQ(engine.Find("Second"), nullptr);
    EXPECT_EQ(gInis, 1);
}

TEST_F(SingletonTest, ADuplicateCreatedLaterIsDoomedAndOnlyItsObjectGoes) {
    LoadBuilt("One", [](Scene& s) { s.CreateObject("First").AddComponent<Board>(); });
    auto& other = engine.CreateObject("Other");
    auto* duplicate = other.AddComponent<Board>();
    EXPECT_TRUE(duplicate->Doomed());
    EXPECT_EQ(Board::Instance()->Object().Name(), "First");
    Frames(1);
    EXPECT_EQ(engine.Find("Other"), nullptr);
    EXPECT_NE(engine.Find("First"), nullptr);
    EXPECT_EQ(gInis, 1);
}

TEST_F(SingletonTest, ADuplicateOnTheInstancesOwnObjectOrAnAncestorTakesOnlyItself) {
    LoadBuilt("One", [](Scene& s) {
        auto& root = s.CreateObject("Root");
        s.CreateObject("First", &root).AddComponent<Board>();
    });
    Board* board = Board::Instance();
    SceneObject& first = board->Object();
    auto* onSame = first.AddComponent<Board>();
    auto* onParent = engine.Find("Root")->AddComponent<Board>();
    EXPECT_TRUE(onSame->Doomed());
    EXPECT_TRUE(onParent->Doomed());
    Frames(1);
    ASSERT_NE(engine.Find("Root"), nullptr);
    EXPECT_EQ(Board::Instance(), board);
    EXPECT_EQ(Boards(), 1);
}

TEST_F(SingletonTest, TheWholeHierarchySurvivesALoadUnlessPersistenceIsOff) {
    LoadBuilt("One", [](Scene& s) {
        auto& root = s.CreateObject("BoardRoot");
        s.CreateObject("Holder", &root).AddComponent<Board>();
        auto& trayRoot = s.CreateObject("TrayRoot");
        s.CreateObject("Holder", &trayRoot).AddComponent<Tray>();
    });
    ASSERT_NE(Tray::UnSafeInstance(), nullptr);
    LoadBuilt("Next", [](Scene&) {});
    EXPECT_NE(engine.Find("BoardRoot"), nullptr);
    EXPECT_EQ(Board::Instance()->Object().Parent(), engine.Find("BoardRoot"));
    EXPECT_EQ(engine.Find("TrayRoot"), nullptr);
    EXPECT_EQ(Tray::UnSafeInstance(), nullptr);
    // The next ask makes a new one.
    Tray* tray = Tray::Instance();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->Object().Name(), "Tray");
}

TEST_F(SingletonTest, AskingFromInsideItsOwnCreationNeitherHangsNorMakesASecond) {
    LoadBuilt("Empty", [](Scene&) {});
    Shelf* shelf = Shelf::Instance();
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->seenFromIni, shelf);

    // A template whose first part asks before the singleton's component exists gets none, and
    // only one instance is made.
    engine.GetResources().AddTemplate("Singleton/Shelf", [](SceneObject& root) {
        root.AddComponent<EarlyAsker>();
        root.AddComponent<Shelf>();
    });
    engine.Destroy(&shelf->Object());
    Frames(1);
    Shelf* fromTemplate = Shelf::Instance();
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_TRUE(gAsked);
    EXPECT_EQ(gAskedEarly, nullptr);
    EXPECT_EQ(engine.FindComponents<Shelf>().size(), 1u);
}

}  // namespace
