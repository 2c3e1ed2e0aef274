// SDL events reaching the engine: the left mouse button and the first finger as the pointer,
// Escape and the Android back key as the back key, window close and F12.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/components/Camera.h"
#include "platform/sdl/InputBridge.h"
#include "support/EngineFixture.h"

using namespace platform;
using Action = sdl::InputBridge::Action;

namespace {

// Counts what reaches the game: button clicks through Hit, which the button calls by its bound
// name, and the frames in which the back key is down.
class Clicks : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Method("Hit", &Clicks::Hit);
    }
    int hits = 0;
    int backs = 0;
    void Hit() { ++hits; }
    // The bool adds 1 for each frame that reports the key, so a press that lasted two frames would
    // count twice.
    void OnUpdate() override { backs += GetEngine().BackKeyDown(); }
};

class InputBridgeTest : public kitchen_test::EngineFixture {
protected:
    sdl::InputBridge bridge{engine, nullptr};
    Clicks* clicks = nullptr;

    void SetUp() override {
        LoadBuilt("S", [](Scene& s) {
            s.CreateObject("Main Camera").AddComponent<Camera>();
            auto* c = s.CreateObject("clicks").AddComponent<Clicks>();
            // 2 x 2 units at the origin: logical pixels 568..712 x 288..432.
            kitchen_test::AddBox(s, "button", {0, 0, 0}, {2, 2})
                .AddComponent<Button>()
                ->onClick.Add(&c->Object(), "Hit");
        });
        // Fetched by name once the scene is loaded, and null if the scene lacked the object.
        clicks = engine.Find("clicks")->GetComponent<Clicks>();
    }

    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // The parts of an SDL event share the same memory, so only the part that belongs to the
        // type may be filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    static SDL_Event Finger(Uint32 type, float nx, float ny, SDL_FingerID id = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = nx;
        e.tfinger.y = ny;
        e.tfinger.fingerId = id;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    // For events that ask nothing of the application; quit and F12 go to the bridge directly
    // instead.
    void Send(const SDL_Event& e) { EXPECT_EQ(bridge.Handle(e), Action::None); }
};

TEST_F(InputBridgeTest, LeftMouseButtonClicks) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360));
    // Released one pixel away from the press: still a click, as both points lie on the button, and
    // the pointer ends at the release point.
    Send(Mouse(SDL_MOUSEBUTTONUP, 641, 361));
    Frames(1);
    EXPECT_EQ(clicks->hits, 1);
    EXPECT_EQ(engine.PointerPosition(), (Vec2{641, 361}));
}

TEST_F(InputBridgeTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_BUTTON_RIGHT));
    Send(Mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_BUTTON_RIGHT));
    // SDL also makes mouse events out of touches and marks them with this id. Handled together
    // with the finger events, they would count one tap twice.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Send(Mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Frames(1);
    EXPECT_EQ(clicks->hits, 0);
}

TEST_F(InputBridgeTest, MovesWithoutAPressAreNotSent) {
    Send(Mouse(SDL_MOUSEMOTION, 100, 100));
    Frames(1);
    EXPECT_EQ(engine.PointerPosition(), (Vec2{0, 0}));
}

TEST_F(InputBridgeTest, FirstFingerIsThePointerInLogicalPixels) {
    // The middle of the screen: 0.5 of 1280 is 640 and 0.5 of 720 is 360, on the button. The
    // finger ids are not 0 or 1, so the order of touching decides, not the number.
    Send(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7));
    Send(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8));  // a second finger is not the pointer
    Send(Finger(SDL_FINGERMOTION, 0.2f, 0.2f, 8));
    // Lifting the second finger must neither release the pointer nor move it; otherwise the click
    // below would be lost.
    Send(Finger(SDL_FINGERUP, 0.1f, 0.1f, 8));
    Send(Finger(SDL_FINGERUP, 0.5f, 0.5f, 7));
    Frames(1);
    EXPECT_EQ(clicks->hits, 1);
    EXPECT_EQ(engine.PointerPosition(), (Vec2{640, 360}));
}

TEST_F(InputBridgeTest, EscapeAndAndroidBackPressTheBackKeyOncePerPress) {
    Send(Key(SDLK_ESCAPE));
    // A held key sends repeats, which must not count as presses. The second frame then shows that
    // the press is gone after one.
    Send(Key(SDLK_ESCAPE, true));
    Frames(2);
    Send(Key(SDLK_AC_BACK));
    Frames(1);
    Send(Key(SDLK_a));
    Frames(1);
    // One from Escape and one from the Android key; the repeat and the letter add nothing.
    EXPECT_EQ(clicks->backs, 2);
}

TEST_F(InputBridgeTest, QuitAndScreenshotAreActions) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(bridge.Handle(quit), Action::Quit);
    EXPECT_EQ(bridge.Handle(Key(SDLK_F12)), Action::Screenshot);
}

}  // namespace
