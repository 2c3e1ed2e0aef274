// The renderer, drawn offscreen with the software renderer and read back pixel by pixel:
// what is drawn where, in which colour and order, and what is left out.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "SdlTestSupport.h"
#include "platform/ads/AdsSdk.h"
#include "platform/components/Camera.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/ViewGroup.h"
#include "platform/sdl/Screenshot.h"
#include "support/EngineFixture.h"

using namespace platform;
using kitchen_test::AddBox;
using kitchen_test::PixelAt;
using kitchen_test::Rgb;

namespace {

// 1280 x 720 logical pixels, 72 pixels a world unit, the origin at (640, 360).
constexpr int kCx = 640, kCy = 360, kUnit = 72;
const Rgb kBackground{0, 0, 128};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};

// Draws one button without text in each GUI pass. The case that uses it expects (34, 37, 65)
// inside it, which is (40, 44, 56) at an alpha of 220 out of 255 over the background's blue of
// 128.
class GuiBox : public Component {
public:
    void OnGui() override { GetEngine().GetGui().Button({100, 100, 200, 80}, ""); }
};

// 128 / 255 makes the cleared picture come out as kBackground, which the probes compare against.
void MakeCamera(Scene& s) {
    s.CreateObject("Main Camera").AddComponent<Camera>()->background = {0, 0, 128 / 255.0f, 1};
}

// Relies on AddBox giving the object an Image, which is used here without a check.
SceneObject& Box(Scene& s, const char* name, Vec3 pos, Vec2 size, Color c, SceneObject* parent = nullptr) {
    auto& o = AddBox(s, name, pos, size, parent);
    o.GetComponent<Image>()->color = c;
    return o;
}

class RendererFixture : public kitchen_test::EngineFixture {
protected:
    // Declared before the renderer, so SDL is started first and shut down last.
    kitchen_test::SdlNoDisplay sdl;
    sdl::OffscreenRenderer offscreen{1280, 720};

    // Draws a new frame on every call. To look at several pixels of the same frame, tests call
    // this once and then read the surface with PixelAt. What the renderer reports about its last
    // drawing also refers to this frame.
    Rgb At(int x, int y) {
        offscreen.Draw(engine);
        return PixelAt(offscreen.Surface(), x, y);
    }
    // Pixels of the last frame that differ from a whole drawing by a fresh renderer.
    int DifferFromWhole() {
        sdl::OffscreenRenderer whole(1280, 720);
        whole.Draw(engine);
        int differ = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x)
                differ += !kitchen_test::Near(PixelAt(offscreen.Surface(), x, y), PixelAt(whole.Surface(), x, y), 6);
        return differ;
    }
    // Pixels that are not the background inside a rectangle of the last frame.
    int Drawn(int x0, int y0, int x1, int y1, Rgb bg = kBackground) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !kitchen_test::Near(PixelAt(offscreen.Surface(), x, y), bg, 8);
        return n;
    }
};

// A point on the 1280 x 720 picture, counted from the top left, and the colour expected there.
struct Probe {
    int x, y;
    Rgb colour;
};

struct DrawCase {
    const char* name;
    std::function<void(Scene&)> build;
    std::vector<Probe> probes;
    // Found by GoogleTest through the argument's type. Without it a failing case would be printed
    // as raw bytes instead of its name.
    friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
};

class Draws : public RendererFixture, public ::testing::WithParamInterface<DrawCase> {};

// Each probe draws the unchanged scene again, so the later ones also check that the picture holds
// when the renderer builds on the frame before.
TEST_P(Draws, ThePixelsOfTheScene) {
    ASSERT_TRUE(offscreen.Ok()) << offscreen.Error();
    LoadBuilt("S", [](Scene& s) {
        MakeCamera(s);
        GetParam().build(s);
    });
    for (const auto& p : GetParam().probes) {
        Rgb got = At(p.x, p.y);
        EXPECT_TRUE(kitchen_test::Near(got, p.colour, 4))
            << "at (" << p.x << ", " << p.y << "): " << kitchen_test::Describe(got) << ", expected "
            << kitchen_test::Describe(p.colour);
    }
}

const Color kRedC{1, 0, 0, 1}, kGreenC{0, 1, 0, 1};
// Half of red's 255 is 128, and half of the background's blue of 128 is 64.
const Rgb kHalfRed{128, 0, 64};  // red at half alpha over the background

// World y points up and picture y down, so a world point (x, y) lies at (kCx + 72x, kCy - 72y).
// Probes near an edge keep three or four pixels clear of it, because the edge itself may be
// blended.
INSTANTIATE_TEST_SUITE_P(
    Renderer, Draws,
    ::testing::Values(
        DrawCase{"ColourBox",
                 [](Scene& s) {
                     // Two units wide around the centre, so it covers x from 568 to 712. The probe
                     // at 709 is inside and the one at 716 is outside.
                     Box(s, "b", {0, 0, 0}, {2, 2}, kRedC);
                 },
                 {{kCx, kCy, kRed}, {kCx + kUnit - 3, kCy + kUnit - 3, kRed}, {kCx + kUnit + 4, kCy, kBackground}}},
        DrawCase{"FillAmountFromTheLeft",
                 [](Scene& s) {
                     // Half of 144 pixels, kept from the left: x from 568 to 640 is drawn. The
                     // probes stand at 604 and 676.
                     Box(s, "b", {0, 0, 0}, {2, 2}, kRedC).GetComponent<Image>()->fillAmount = 0.5f;
                 },
                 {{kCx - kUnit / 2, kCy, kRed}, {kCx + kUnit / 2, kCy, kBackground}}},
        DrawCase{"ColourAlphaBlends",
                 [](Scene& s) {
                     Box(s, "b", {0, 0, 0}, {2, 2}, {1, 0, 0, 0.5f});
                 },
                 {{kCx, kCy, kHalfRed}}},
        DrawCase{"DisplayAlphaMultiplies",
                 [](Scene& s) {
                     // The display alpha is set apart from the colour, which stays opaque here,
                     // and has to give the same result as a colour with half alpha.
                     Box(s, "b", {0, 0, 0}, {2, 2}, kRedC).GetComponent<Image>()->SetDisplayAlpha(0.5f);
                     Box(s, "c", {4, 0, 0}, {2, 2}, kRedC).GetComponent<Image>()->SetDisplayAlpha(0);
                 },
                 {{kCx, kCy, kHalfRed}, {kCx + 4 * kUnit, kCy, kBackground}}},
        DrawCase{"ViewGroupAlphaReachesDescendants",
                 [](Scene& s) {
                     // The group's alpha has to pass through "mid", which has no group of its own,
                     // to reach the box two levels down.
                     auto& group = s.CreateObject("group");
                     group.AddComponent<ViewGroup>()->alpha = 0.5f;
                     auto& mid = s.CreateObject("mid", &group);
                     Box(s, "b", {0, 0, 0}, {2, 2}, kRedC, &mid);
                     auto& hidden = s.CreateObject("hidden");
                     hidden.AddComponent<ViewGroup>()->alpha = 0;
                     Box(s, "c", {4, 0, 0}, {2, 2}, kRedC, &hidden);
                 },
                 {{kCx, kCy, kHalfRed}, {kCx + 4 * kUnit, kCy, kBackground}}},
        DrawCase{"InactiveObjectsAndTheirChildrenAreLeftOut",
                 [](Scene& s) {
                     auto& off = Box(s, "off", {0, 0, 0}, {2, 2}, kRedC);
                     // Four units to the side, clear of its parent, so each of them is seen to be
                     // missing by a probe of its own.
                     Box(s, "child", {4, 0, 0}, {2, 2}, kRedC, &off);
                     off.SetActive(false);
                     // Here the object stays active and just its Image is switched off.
                     Box(s, "disabled", {-4, 0, 0}, {2, 2}, kRedC).GetComponent<Image>()->SetEnabled(false);
                 },
                 {{kCx, kCy, kBackground}, {kCx + 4 * kUnit, kCy, kBackground}, {kCx - 4 * kUnit, kCy, kBackground}}},
        DrawCase{"RotationAboutZTurnsAboutThePivotCounterClockwise",
                 [](Scene& s) {
                     // A bar pointing right from its left end, turned a quarter: it points up.
                     auto& b = Box(s, "b", {0, 0, 0}, {4, 1}, kRedC);
                     // The pivot is the middle of the left edge and stays at (640, 360). The four
                     // units then run up to y = 72, so the probe at y = 144 is red. The one at x =
                     // 784 lies where the bar would be without the turn.
                     b.GetComponent<UiRect>()->pivot = {0, 0.5f};
                     b.SetLocalRotation(Quat::FromEuler(0, 0, 1.5707964f));
                 },
                 {{kCx, kCy - kUnit * 3, kRed}, {kCx, kCy + kUnit, kBackground}, {kCx + kUnit * 2, kCy, kBackground}}},
        DrawCase{"PivotPlacesTheRectangle",
                 [](Scene& s) {
                     auto& b = Box(s, "b", {0, 0, 0}, {2, 2}, kRedC);
                     // The lower left corner sits on the position, so the box covers x from 640 to
                     // 784 and y from 216 to 360. The second probe lies where a centred box would
                     // be.
                     b.GetComponent<UiRect>()->pivot = {0, 0};
                 },
                 {{kCx + kUnit, kCy - kUnit, kRed}, {kCx - kUnit / 2, kCy + kUnit / 2, kBackground}}},
        DrawCase{"ParentScaleSizesChildren",
                 [](Scene& s) {
                     auto& parent = s.CreateObject("parent");
                     // The child is one unit wide and doubled by its parent, so its right edge is
                     // at 72 pixels from the centre and not 36.
                     parent.SetLocalScale({2, 2, 1});
                     Box(s, "b", {0, 0, 0}, {1, 1}, kRedC, &parent);
                 },
                 {{kCx + kUnit - 4, kCy, kRed}, {kCx + kUnit + 4, kCy, kBackground}}},
        DrawCase{"LaterSiblingsDrawOnTop",
                 [](Scene& s) {
                     Box(s, "under", {0, 0, 0}, {2, 2}, kRedC);
                     // The two overlap from x = 640 to 712. The green probe at 676 lies inside
                     // both, so it shows which one was drawn last.
                     Box(s, "over", {1, 0, 0}, {2, 2}, kGreenC);
                 },
                 {{kCx - kUnit / 2, kCy, kRed}, {kCx + kUnit / 2, kCy, kGreen}}},
        DrawCase{"ParticlesAtTheirPositions",
                 [](Scene& s) {
                     auto* e = s.CreateObject("sparks").AddComponent<ParticleEmitter>();
                     // Without speed and gravity all three particles stay on the emitter, and a
                     // lifetime of 100 keeps them from ending before the frame is drawn. At one
                     // unit in size they reach 36 pixels out, so the probe at 72 is clear of them.
                     e->speed = 0;
                     e->gravity = 0;
                     e->size = 1;
                     e->lifetime = 100;
                     e->burst = 3;
                     e->color = kGreenC;
                     e->playOnStart = true;
                 },
                 {{kCx, kCy, kGreen}, {kCx + kUnit, kCy, kBackground}}},
        DrawCase{"GuiButtonsOverTheScene",
                 [](Scene& s) { s.CreateObject("gui").AddComponent<GuiBox>(); },
                 {{110, 110, {40 * 220 / 255, 44 * 220 / 255, (56 * 220 + 128 * 35) / 255}}, {90, 90, kBackground}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererFixture, PersistentSceneIsDrawnLast) {
    LoadBuilt("S", [](Scene& s) {
        MakeCamera(s);
        auto& keep = Box(s, "kept", {0, 0, 0}, {2, 2}, kRedC);
        keep.SetTag("keep");
    });
    // This takes the box out of the loaded scene. As plain siblings, the green box made later
    // would cover it.
    engine.KeepAcrossLoads(engine.Find("kept"));
    // Created after the persistent one, but in the loaded scene: drawn under it.
    Box(engine.ActiveScene(), "late box", {0, 0, 0}, {2, 2}, kGreenC);
    EXPECT_TRUE(kitchen_test::Near(At(kCx, kCy), kRed, 4)) << kitchen_test::Describe(At(kCx, kCy));
}

TEST_F(RendererFixture, WithoutACameraUsesTheDefaultView) {
    // No camera is made, so the probes show that the default view has the same centre and 72
    // pixels a unit. Which colour it clears to is left open, so the outer probe is checked for not
    // being red.
    LoadBuilt("S", [](Scene& s) { Box(s, "b", {0, 0, 0}, {2, 2}, kRedC); });
    EXPECT_TRUE(kitchen_test::Near(At(kCx + kUnit - 3, kCy), kRed, 4));
    EXPECT_FALSE(kitchen_test::Near(At(kCx + kUnit + 3, kCy), kRed, 4));
}

TEST_F(RendererFixture, SvgSpritesAreRasterisedAndSpritesWithoutAFileUseTheirTint) {
    auto dir = kitchen_test::ScratchDir();
    std::ofstream(dir / "leaf.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                       "<rect width='10' height='10' fill='#00ff00'/></svg>";
    const Sprite& leaf = engine.GetResources().AddSprite("leaf", {2, 2}, (dir / "leaf.svg").string());
    // An empty file name with a tint: nothing is loaded, and the tint alone gives the colour.
    const Sprite& plain = engine.GetResources().AddSprite("plain", {2, 2}, "", {1, 0, 0, 1});
    LoadBuilt("S", [&](Scene& s) {
        MakeCamera(s);
        auto& a = s.CreateObject("a");
        a.SetPosition({-3, 0, 0});
        a.AddComponent<Image>()->sprite = &leaf;
        auto& b = s.CreateObject("b");
        b.SetPosition({3, 0, 0});
        b.AddComponent<Image>()->sprite = &plain;
    });
    EXPECT_TRUE(kitchen_test::Near(At(kCx - 3 * kUnit, kCy), kGreen, 4));
    // The file is 10 pixels wide but the sprite is two units, or 144 pixels. Three pixels inside
    // its right edge it must still be green.
    EXPECT_TRUE(kitchen_test::Near(At(kCx - 3 * kUnit + kUnit - 3, kCy), kGreen, 4)) << "raster fills the size";
    EXPECT_TRUE(kitchen_test::Near(At(kCx + 3 * kUnit, kCy), kRed, 4));
    EXPECT_FALSE(LogHasFragment("Renderer:")) << LogText();
}

// An opaque sprite (a backdrop) is copied without blending while it is drawn whole and
// unturned; faded it still lets what is below show through, turned the corners of its box
// still show what is below.
TEST_F(RendererFixture, AnOpaqueSpriteCoversWhatIsBelowOnlyWhileDrawnWholeAndUnturned) {
    auto dir = kitchen_test::ScratchDir();
    std::ofstream(dir / "wall.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                       "<rect width='10' height='10' fill='#ff0000'/></svg>";
    const Sprite& wall = engine.GetResources().AddSprite("wall", {4, 4}, (dir / "wall.svg").string());
    struct Case {
        const char* name;
        float alpha, turn;
        Rgb centre;
        bool cornerShowsBelow;
    };
    // Faded, half red over half green gives (128, 128, 0). The turn is 45 degrees: the wall's
    // sides stay two units from the centre, while the corner of its unturned box is about 2.8
    // units away and so lies outside the turned wall.
    const Case cases[] = {
        {"whole", 1, 0, kRed, false},
        {"faded", 0.5f, 0, {128, 128, 0}, false},
        {"turned", 1, 0.785398f, kRed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBuilt(c.name, [&](Scene& s) {
            MakeCamera(s);
            // Larger than the wall on every side, so green is what shows wherever the wall leaves
            // a gap.
            Box(s, "below", {0, 0, 0}, {6, 6}, kGreenC);
            auto& o = s.CreateObject("wall");
            o.SetLocalRotation(Quat::FromEuler(0, 0, c.turn));
            auto* image = o.AddComponent<Image>();
            image->sprite = &wall;
            image->color.a = c.alpha;
        });
        EXPECT_TRUE(kitchen_test::Near(At(kCx, kCy), c.centre, 6)) << kitchen_test::Describe(At(kCx, kCy));
        // Reads the frame that At has just drawn, at (500, 220), four pixels inside the upper left
        // corner of the unturned wall. In the faded case this is the mixed colour, which does not
        // count as green.
        Rgb corner = PixelAt(offscreen.Surface(), kCx - 2 * kUnit + 4, kCy - 2 * kUnit + 4);
        EXPECT_EQ(kitchen_test::Near(corner, kGreen, 6), c.cornerShowsBelow) << kitchen_test::Describe(corner);
    }
}

// A backdrop that covers the screen is drawn without the clearing below it, whole or in part:
// the letterbox bars stay black, the parts it no longer covers show the background, and a box
// taken off it shows the backdrop again.
TEST_F(RendererFixture, ABackdropCoveringTheScreenHidesOnlyWhatItCovers) {
    auto dir = kitchen_test::ScratchDir();
    std::ofstream(dir / "backdrop.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='18' height='10.2'>"
                                           "<rect width='18' height='10.2' fill='#00ff00'/></svg>";
    // 18 x 10.2 units are 1296 x 734.4 pixels, so it reaches about 8 pixels beyond the screen left
    // and right and 7 above and below.
    const Sprite& backdrop = engine.GetResources().AddSprite("backdrop", {18, 10.2f}, (dir / "backdrop.svg").string());
    LoadBuilt("S", [&](Scene& s) {
        MakeCamera(s);
        s.CreateObject("backdrop").AddComponent<Image>()->sprite = &backdrop;
        Box(s, "box", {0, 0, 0}, {2, 2}, kRedC);
    });
    sdl::OffscreenRenderer small(640, 480);  // bars of 60 above and below
    struct Step {
        const char* name;
        std::function<void()> change;
        Rgb centre, left, bar;
    };
    // Each step starts from the state the one before left, so the box stays off in the third.
    // Moving the backdrop by four units shifts its left edge from -8 to 280: the probe at x = 20
    // is uncovered, while the centre is still covered.
    const Step steps[] = {
        {"the backdrop and the box", [] {}, kRed, kGreen, {0, 0, 0}},
        {"the box taken off", [&] { engine.Find("box")->SetActive(false); }, kGreen, kGreen, {0, 0, 0}},
        {"the backdrop moved right",
         [&] {
             engine.Find("backdrop")->SetPosition({4, 0, 0});
         },
         kGreen,
         kBackground,
         {0, 0, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        engine.Step();
        // Both renderers live through all the steps, so from the second step on each has an
        // earlier picture that could show through where something was not drawn again.
        for (sdl::OffscreenRenderer* out : {&offscreen, &small}) {
            out->Draw(engine);
            float k = out == &small ? 0.5f : 1.0f;
            int top = out == &small ? 60 : 0;
            // Turns a point of the 1280 x 720 picture into one of the output. For the small one
            // (640, 360) becomes (320, 60 + 180), the middle of its 480 rows.
            auto at = [&](int x, int y) {
                return PixelAt(out->Surface(), static_cast<int>(static_cast<float>(x) * k),
                               top + static_cast<int>(static_cast<float>(y) * k));
            };
            EXPECT_TRUE(kitchen_test::Near(at(kCx, kCy), step.centre, 6)) << kitchen_test::Describe(at(kCx, kCy));
            EXPECT_TRUE(kitchen_test::Near(at(20, kCy), step.left, 6)) << kitchen_test::Describe(at(20, kCy));
            if (out == &small) {
                EXPECT_TRUE(kitchen_test::Near(PixelAt(small.Surface(), 320, 20), step.bar, 2))
                    << kitchen_test::Describe(PixelAt(small.Surface(), 320, 20));
            }
        }
    }
}

TEST_F(RendererFixture, AMissingSpriteFileDrawsAPlaceholderAndIsReportedOnce) {
    // Two objects share the sprite and two frames are drawn, so it is wanted four times in all and
    // must still be reported once.
    const Sprite& lost = engine.GetResources().AddSprite("lost", {2, 2}, "/nonexistent/lost.svg");
    LoadBuilt("S", [&](Scene& s) {
        MakeCamera(s);
        s.CreateObject("a").AddComponent<Image>()->sprite = &lost;
        auto& b = s.CreateObject("b");
        b.SetPosition({3, 0, 0});
        b.AddComponent<Image>()->sprite = &lost;
    });
    offscreen.Draw(engine);
    offscreen.Draw(engine);
    int magenta = 0;
    // Samples every fourth pixel inside the first box, 35 x 35 points. Asking for just over 100 of
    // them to be magenta leaves the placeholder's pattern open.
    for (int y = kCy - kUnit + 2; y < kCy + kUnit - 2; y += 4)
        for (int x = kCx - kUnit + 2; x < kCx + kUnit - 2; x += 4)
            magenta += kitchen_test::Near(PixelAt(offscreen.Surface(), x, y), {255, 0, 255}, 4);
    EXPECT_GT(magenta, 100);
    EXPECT_EQ(LogCount("Renderer: cannot load the sprite \"lost\" from /nonexistent/lost.svg (Couldn't open "
                       "/nonexistent/lost.svg); drawing a placeholder"),
              1)
        << LogText();
}

TEST_F(RendererFixture, TextIsDrawnInItsColourAndAlignedInItsRectangle) {
    LoadBuilt("S", [](Scene& s) {
        MakeCamera(s);
        for (auto [name, align, y] : {std::tuple{"left", "left", 2.0f}, {"right", "right", -2.0f}}) {
            auto& o = s.CreateObject(name);
            o.SetPosition({0, y, 0});
            // Ten units are 720 pixels, so the rectangle's edges lie at x = 280 and 1000. The text
            // must begin at the first or end at the second, give or take 12 pixels.
            o.AddComponent<UiRect>()->size = {10, 1};
            auto* t = o.AddComponent<Text>();
            t->text = "Mix";
            t->fontSize = 0.8f;
            t->color = {1, 1, 0, 1};
            t->alignment = align;
        }
    });
    offscreen.Draw(engine);
    // Finds the leftmost and rightmost text pixels in a band of 60 rows. The wide tolerance lets
    // in softened letter edges. With no text found, the result keeps its start values, and the
    // negative hi is what the assertion below looks for.
    auto extent = [&](int row) {
        int lo = 10000, hi = -1;
        for (int y = row - 30; y < row + 30; ++y)
            for (int x = 0; x < 1280; ++x)
                if (kitchen_test::Near(PixelAt(offscreen.Surface(), x, y), {255, 255, 0}, 40)) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return std::pair{lo, hi};
    };
    // The left-aligned text has y = 2 in the world, which puts it above the centre in the picture.
    auto [leftLo, leftHi] = extent(kCy - 2 * kUnit);
    auto [rightLo, rightHi] = extent(kCy + 2 * kUnit);
    ASSERT_GE(leftHi, 0) << "no text drawn";
    EXPECT_NEAR(leftLo, kCx - 5 * kUnit, 12);
    EXPECT_NEAR(rightHi, kCx + 5 * kUnit, 12);
    // The same word at the same size: the alignment may move it but not change its width.
    EXPECT_NEAR(leftHi - leftLo, rightHi - rightLo, 2);
}

TEST_F(RendererFixture, ScreenshotIsAPngOfTheFrame) {
    LoadBuilt("S", [](Scene& s) {
        MakeCamera(s);
        Box(s, "b", {0, 0, 0}, {2, 2}, kRedC);
    });
    // The folder "deep" is not made here, so Shoot has to create it.
    auto file = kitchen_test::ScratchDir() / "deep" / "frame.png";
    std::string error;
    ASSERT_TRUE(offscreen.Shoot(engine, file.string(), error)) << error;
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    EXPECT_TRUE(kitchen_test::Near(PixelAt(png, kCx, kCy), kRed, 2));
    EXPECT_TRUE(kitchen_test::Near(PixelAt(png, 10, 10), kBackground, 2));
    SDL_FreeSurface(png);
}

TEST_F(RendererFixture, AnOutputSmallerThanTheScreenIsLetterboxedAndScaled) {
    sdl::OffscreenRenderer small(640, 480);
    LoadBuilt("S", [](Scene& s) {
        MakeCamera(s);
        Box(s, "b", {0, 0, 0}, {2, 2}, kRedC);
    });
    auto file = kitchen_test::ScratchDir() / "small.png";
    std::string error;
    ASSERT_TRUE(small.Shoot(engine, file.string(), error)) << error;
    // 1280 x 720 scaled by a half fills 640 x 360, with black bars of 60 above and below.
    EXPECT_TRUE(kitchen_test::Near(PixelAt(small.Surface(), 320, 20), {0, 0, 0}, 2));
    EXPECT_TRUE(kitchen_test::Near(PixelAt(small.Surface(), 320, 70), kBackground, 2));
    // Row 240 is the middle of the output: a bar of 60 and half of the 360 rows of the picture.
    EXPECT_TRUE(kitchen_test::Near(PixelAt(small.Surface(), 320, 240), kRed, 2));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 640);
    // The surface has 480 rows but the file just 360: the bars are left out of the saved picture.
    EXPECT_EQ(png->h, 360);
    SDL_FreeSurface(png);
}

TEST_F(RendererFixture, SvgTexturesAreRasterisedAgainOnlyWhenDrawnClearlyLarger) {
    auto dir = kitchen_test::ScratchDir();
    std::ofstream(dir / "dot.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                                      "<circle cx='4' cy='4' r='4' fill='#ff0000'/></svg>";
    const Sprite& dot = engine.GetResources().AddSprite("dot", {1, 1}, (dir / "dot.svg").string());
    // Declared first, so the textures go before their renderer.
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(offscreen.Surface()),
                                                                    SDL_DestroyRenderer);
    ASSERT_NE(renderer, nullptr);
    // Tied to the renderer it is given, as SDL textures belong to the renderer that made them.
    sdl::SpriteTextures textures(renderer.get());
    auto width = [](SDL_Texture* t) {
        int w = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
        return w;
    };
    SDL_Texture* first = textures.Get(dot, 100, 100, engine.Log()).texture;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(width(first), 100) << "rasterised at the size it is drawn, not the file's 8 pixels";
    // 120 is a fifth more than the 100 pixels at hand, so the same texture is stretched, and a
    // smaller size uses it too. 300 is three times as large and gets a raster of its own.
    EXPECT_EQ(textures.Get(dot, 120, 120, engine.Log()).texture, first);
    EXPECT_EQ(textures.Get(dot, 40, 40, engine.Log()).texture, first);
    EXPECT_EQ(width(textures.Get(dot, 300, 300, engine.Log()).texture), 300);
    // The larger raster took the place of the first one instead of being kept beside it.
    EXPECT_EQ(textures.Loaded(), 1u);
}

TEST_F(RendererFixture, SpritesOfTheNextFrameCanBeDecodedAheadOnAnotherRenderer) {
    auto dir = kitchen_test::ScratchDir();
    std::ofstream(dir / "leaf.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                       "<rect width='10' height='10' fill='#00ff00'/></svg>";
    const Sprite& leaf = engine.GetResources().AddSprite("leaf", {2, 2}, (dir / "leaf.svg").string());
    // This file is never written. The sprite is used by an inactive object alone, so it should not
    // come up in the list.
    const Sprite& hidden = engine.GetResources().AddSprite("hidden", {2, 2}, (dir / "hidden.svg").string());
    const Sprite& plain = engine.GetResources().AddSprite("plain", {2, 2});
    LoadBuilt("S", [&](Scene& s) {
        MakeCamera(s);
        // Drawn at two units, before the larger use of the same file. The list has to end up with
        // the larger size even though it meets the smaller one first.
        s.CreateObject("small").AddComponent<Image>()->sprite = &leaf;
        auto& big = s.CreateObject("big");
        big.SetLocalScale({2, 2, 1});
        big.AddComponent<Image>()->sprite = &leaf;
        auto& box = s.CreateObject("plain");
        box.SetPosition({5, 0, 0});
        box.AddComponent<Image>()->sprite = &plain;
        auto& off = s.CreateObject("off");
        off.AddComponent<Image>()->sprite = &hidden;
        off.SetActive(false);
    });
    // Listing what a frame needs works without an SDL renderer, so it can be done before the one
    // that will draw exists.
    sdl::Renderer lister(nullptr);
    auto rasters = lister.SpritesToDraw(engine, 1.5f);
    ASSERT_EQ(rasters.size(), 1u) << "one file, drawn twice; no file for a plain sprite or an inactive one";
    EXPECT_EQ(rasters[0].file, leaf.file);
    // Two units doubled by the scale are four, or 288 pixels, and at an output scale of 1.5 that
    // makes 432.
    EXPECT_EQ(rasters[0].w, 4 * kUnit * 3 / 2) << "the larger use, at the output scale";
    // Fills in the surfaces and needs no renderer object. Turning them into textures is left to
    // Adopt, which does need the target renderer.
    sdl::Renderer::Decode(rasters);
    ASSERT_NE(rasters[0].surface, nullptr);

    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> target(SDL_CreateSoftwareRenderer(offscreen.Surface()),
                                                                  SDL_DestroyRenderer);
    sdl::Renderer drawer(target.get());
    drawer.Adopt(rasters);
    // The renderer now owns the surface. The null in the list keeps the caller from using or
    // freeing it again.
    EXPECT_EQ(rasters[0].surface, nullptr) << "taken over";
    EXPECT_EQ(drawer.Sprites().Loaded(), 1u);
    drawer.Draw(engine);
    // SDL collects drawing commands, so they have to be carried out before the pixels are read
    // from the surface.
    SDL_RenderFlush(target.get());
    EXPECT_TRUE(kitchen_test::Near(PixelAt(offscreen.Surface(), kCx, kCy), kGreen, 4))
        << kitchen_test::Describe(PixelAt(offscreen.Surface(), kCx, kCy));
    // Still one: the frame was drawn from the adopted sprite, and no second one was loaded.
    EXPECT_EQ(drawer.Sprites().Loaded(), 1u);
}

// The stand-in SDK's interstitial: drawn over the whole game, its close button in the top
// right corner only once the SDK shows it.
TEST_F(RendererFixture, AShowingInterstitialCoversTheGameAndShowsItsCloseButtonInTime) {
    LoadBuilt("S", [](Scene& s) {
        MakeCamera(s);
        Box(s, "b", {0, 0, 0}, {4, 4}, kRedC);
    });
    AdsSdk& sdk = engine.Ads();
    AdsSettings settings;
    // The ad is filled one frame after it is asked for, which is why a single frame passes between
    // LoadAd and Show.
    settings.fillAfterFrames = 1;
    settings.playerWaitsForCloseButton = true;
    sdk.Configure(settings);
    sdk.SetRequestConfiguration({true, true, MaxAdContentRating::G});
    auto ad = sdk.CreateInterstitialAd("i");
    ad->LoadAd({});
    Frames(1);
    ad->Show();
    Frames(2);
    GuiRect close = ad->CloseButtonRect();
    // Eight pixels in from the button's upper left corner, to read its plain fill rather than the
    // mark in the middle.
    const int cx = static_cast<int>(close.x + 8), cy = static_cast<int>(close.y + 8);  // a corner of the button
    EXPECT_FALSE(kitchen_test::Near(At(kCx, kCy), kRed, 8));                           // the game is covered
    // Taken from the frame that At has just drawn: the ad is up, but its button is not there yet.
    EXPECT_FALSE(kitchen_test::Near(PixelAt(offscreen.Surface(), cx, cy), {250, 250, 250}, 8));
    // 300 frames, long enough for the button to appear.
    Frames(5 * 60);
    EXPECT_TRUE(kitchen_test::Near(At(cx, cy), {250, 250, 250}, 8));
    auto file = kitchen_test::ScratchDir() / "interstitial.png";
    std::string error;
    EXPECT_TRUE(offscreen.Shoot(engine, file.string(), error)) << error;
    // A press in the middle of the button, which has to be taken by the ad. ASSERT is used because
    // the last check makes sense just when the ad was closed.
    ASSERT_TRUE(sdk.PressAt({close.x + close.width / 2, close.y + close.height / 2}));
    Frames(1);
    EXPECT_TRUE(kitchen_test::Near(At(kCx, kCy), kRed, 8));  // closed: the game again
}

// The stand-in SDK's banner strip is drawn over the game, and a frame that changes below it is
// still redrawn in part, matching a whole drawing.
TEST_F(RendererFixture, ABannerIsDrawnOverTheGameAndRedrawnInPartWithIt) {
    LoadBuilt("S", [](Scene& s) {
        MakeCamera(s);
        // The box covers x from 496 to 784 and reaches down to the bottom edge of the picture, so
        // it lies partly under the banner.
        Box(s, "b", {0, -4, 0}, {4, 2}, kRedC);
    });
    AdsSdk& sdk = engine.Ads();
    AdsSettings settings;
    settings.fillAfterFrames = 1;
    sdk.Configure(settings);
    sdk.SetRequestConfiguration({true, true, MaxAdContentRating::G});
    auto banner = sdk.CreateBannerView("b", AdSize::FullWidth(), AdPosition::Bottom);
    banner->LoadAd({});
    // Gives the banner time to be filled. The assertion below makes sure that it is really visible
    // before its pixels are read.
    Frames(2);
    ASSERT_EQ(sdk.VisibleBanners().size(), 1u);
    GuiRect r = banner->Rect();
    const int x = static_cast<int>(r.x + 40), y = static_cast<int>(r.y + r.height / 2);  // off the box
    offscreen.Draw(engine);
    // The strip's light grey, nearly opaque (235 of 255) over the dark blue background.
    EXPECT_TRUE(kitchen_test::Near(PixelAt(offscreen.Surface(), x, y), {225, 225, 231}, 4))
        << kitchen_test::Describe(PixelAt(offscreen.Surface(), x, y));
    // The topmost row of the strip, still off the box.
    EXPECT_TRUE(kitchen_test::Near(PixelAt(offscreen.Surface(), x, static_cast<int>(r.y)), {190, 190, 180}, 4))
        << "its outline";
    // The box moves one unit to the right under the strip, so the changed area includes part of
    // the banner.
    engine.Find("b")->SetPosition({1, -4, 0});
    engine.Step();
    offscreen.Draw(engine);
    EXPECT_FALSE(offscreen.Drawer()->DrewWhole());
    // The strip lets a little of what is below show through. Blending it once more onto the kept
    // pixels, without redrawing what lies under it, would give other colours than the whole
    // drawing.
    EXPECT_EQ(DifferFromWhole(), 0) << "pixels that differ from the whole drawing";
}

// Drawing only what changed: a renderer that keeps its picture and redraws the changed boxes
// gives the same pixels as one that draws each frame whole.
struct Redraw {
    const char* name;
    std::function<void(Engine&)> change;
    bool partial;  // drawn in part (the same pictures in the same order)
};

class RedrawsOnlyWhatChanged : public RendererFixture, public ::testing::WithParamInterface<Redraw> {};

TEST_P(RedrawsOnlyWhatChanged, AndMatchesAWholeDrawing) {
    ASSERT_TRUE(offscreen.Ok()) << offscreen.Error();
    // The upper box is translucent, so a wrong order, a layer left out or one blended twice
    // changes the pixels. "later" starts inactive, for the case in which a box appears.
    LoadBuilt("S", [](Scene& s) {
        MakeCamera(s);
        Box(s, "under", {-1, 0, 0}, {3, 3}, kGreenC);
        Box(s, "over", {0.5f, 0.5f, 0}, {2, 2}, {1, 0, 0, 0.6f});
        Box(s, "far", {6, 3, 0}, {1, 1}, {1, 1, 0, 1});
        Box(s, "corner", {-7, -4, 0}, {1, 1}, {0, 1, 1, 1});
        Box(s, "later", {4, -3, 0}, {1, 1}, {1, 0, 1, 1}).SetActive(false);
        auto& label = s.CreateObject("label");
        label.SetPosition({-5, -3, 0});
        auto* text = label.AddComponent<Text>();
        text->text = "12";
        text->fontSize = 1;
    });
    // Gives the renderer the picture that the next drawing builds on.
    offscreen.Draw(engine);
    GetParam().change(engine);
    engine.Step();
    offscreen.Draw(engine);
    // Both ways count: a change that should be drawn in part must not fall back to a whole
    // drawing, and the other way round.
    EXPECT_EQ(!offscreen.Drawer()->DrewWhole(), GetParam().partial);
    // The boxes the window then updates lie within its picture (it refuses others).
    for (const SDL_Rect& box : offscreen.Drawer()->Redrawn()) {
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.w > 0 && box.h > 0 && box.x + box.w <= 1280 && box.y + box.h <= 720)
            << box.x << "," << box.y << " " << box.w << "x" << box.h;
    }
    // The comparison covers the whole picture and not just the redrawn boxes, so a trace left
    // outside them is found as well.
    EXPECT_EQ(DifferFromWhole(), 0) << "pixels that differ from the whole drawing";
}

// Moving, turning, recolouring, filling or changing a text keeps the same pictures in the same
// order, and is drawn in part. A picture that comes, goes or changes its place in the order needs
// a whole drawing, and so does a new background.
INSTANTIATE_TEST_SUITE_P(
    Renderer, RedrawsOnlyWhatChanged,
    ::testing::Values(
        Redraw{"TheLowerBoxMovesUnderTheUpper",
               [](Engine& e) {
                   e.Find("under")->SetPosition({-0.5f, -0.7f, 0});
               },
               true},
        Redraw{"TheUpperBoxTurns", [](Engine& e) { e.Find("over")->SetRotation(Quat::FromEuler(0, 0, 0.5f)); }, true},
        Redraw{"AColour",
               [](Engine& e) {
                   e.Find("far")->GetComponent<Image>()->color = {0, 1, 1, 1};
               },
               true},
        Redraw{"ABoxAtTheCornerMoves",
               [](Engine& e) {
                   // This puts the centre of the box about on the upper left corner of the
                   // picture, so three quarters of it lie outside. The changed area has to be cut
                   // to the picture for the bounds check in the test to hold.
                   e.Find("far")->SetPosition({-8.9f, 5, 0});
               },
               true},
        Redraw{"AFill", [](Engine& e) { e.Find("under")->GetComponent<Image>()->fillAmount = 0.3f; }, true},
        Redraw{"AText", [](Engine& e) { e.Find("label")->GetComponent<Text>()->text = "13"; }, true},
        Redraw{"NothingChanges", [](Engine&) {}, true},
        // A picture that comes or goes is drawn whole: its boxes alone left traces in a window
        // at one and a half times the picture's size.
        Redraw{"ABoxGoes", [](Engine& e) { e.Find("over")->SetActive(false); }, false},
        Redraw{"ABoxComes", [](Engine& e) { e.FindIncludingInactive("later")->SetActive(true); }, false},
        Redraw{"TwoBoxesFarApartMove",
               [](Engine& e) {
                   // The two changes are in opposite corners of the picture and must both be
                   // redrawn.
                   e.Find("far")->SetPosition({6, 2, 0});
                   e.Find("corner")->SetPosition({-6.5f, -4, 0});
               },
               true},
        Redraw{"TheUpperBoxGoesUnderTheLower", [](Engine& e) { e.Find("over")->SetSiblingIndex(1); }, false},
        Redraw{"TheBackground",
               [](Engine& e) {
                   e.Find("Main Camera")->GetComponent<Camera>()->background = {0, 0, 0, 1};
               },
               false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(RendererFixture, TexturesOfSpritesNoLoadedSceneUsesAreReleasedAfterASceneChange) {
    ASSERT_TRUE(offscreen.Ok()) << offscreen.Error();
    auto dir = kitchen_test::ScratchDir();
    for (const char* name : {"a", "b", "hidden"})
        std::ofstream(dir / (std::string(name) + ".svg"))
            << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8' "
               "fill='#00ff00'/></svg>";
    auto& res = engine.GetResources();
    const Sprite* a = &res.AddSprite("a", {1, 1}, (dir / "a.svg").string());
    const Sprite* b = &res.AddSprite("b", {1, 1}, (dir / "b.svg").string());
    const Sprite* hidden = &res.AddSprite("hidden", {1, 1}, (dir / "hidden.svg").string());
    // Returns a builder for a scene with one shown sprite and one closed panel. The inner lambda
    // copies the sprite pointers, because it runs after this call has returned.
    auto scene = [&](const Sprite* shown) {
        return [=](Scene& s) {
            MakeCamera(s);
            AddBox(s, "box", {0, 0, 0}).GetComponent<Image>()->sprite = shown;
            auto& panel = AddBox(s, "panel", {2, 0, 0});
            panel.GetComponent<Image>()->sprite = hidden;  // not drawn yet: a closed panel
            panel.SetActive(false);
        };
    };
    engine.Scenes().AddBuilder("B", scene(b));
    LoadBuilt("A", scene(a));
    SceneObject* panel = engine.FindIncludingInactive("panel");
    // The panel is opened for a single frame so that its sprite gets a texture, then closed again.
    // The test then starts with two textures held, one of them used by an inactive object alone.
    panel->SetActive(true);
    engine.Step();
    offscreen.Draw(engine);
    panel->SetActive(false);
    auto& sprites = offscreen.Drawer()->Sprites();
    EXPECT_TRUE(sprites.Holds(a->file) && sprites.Holds(hidden->file));
    const size_t bytesOfTwo = sprites.Bytes();
    EXPECT_GT(bytesOfTwo, 0u);
    // Closing a panel alone releases nothing, as no scene has changed.
    EXPECT_FALSE(offscreen.Drawer()->ReleasedSprites());
    engine.LoadScene("B");
    engine.Step();
    // The step completes the scene change. The textures are looked at after a frame has been
    // drawn, since it is the renderer that lets them go.
    offscreen.Draw(engine);
    EXPECT_FALSE(sprites.Holds(a->file)) << "no loaded scene uses it";
    EXPECT_TRUE(sprites.Holds(b->file));
    EXPECT_TRUE(sprites.Holds(hidden->file)) << "the new scene's closed panel still uses it";
    // The new scene's own sprite and that of its closed panel.
    EXPECT_EQ(sprites.Loaded(), 2u);
    EXPECT_TRUE(offscreen.Drawer()->ReleasedSprites());
    EXPECT_EQ(sprites.Bytes(), bytesOfTwo) << "a's pixels released, b's of the same size held";
    EXPECT_TRUE(kitchen_test::Near(PixelAt(offscreen.Surface(), kCx, kCy), kGreen, 8)) << "b is drawn";
    // Back to the first scene before going on to one without any sprites, so the renderer goes
    // through several changes and its count of bytes has to come out at exactly zero.
    engine.LoadScene("A");
    engine.Step();
    offscreen.Draw(engine);
    engine.Scenes().AddBuilder("Empty", [](Scene& s) { MakeCamera(s); });
    engine.LoadScene("Empty");
    engine.Step();
    offscreen.Draw(engine);
    EXPECT_EQ(sprites.Loaded(), 0u);
    EXPECT_EQ(sprites.Bytes(), 0u) << "every texture's pixels given back";
}

// Textures only inactive objects use are kept after a scene change within a bound: a closed
// panel's small picture stays ready, a large one (a tablet-sized panel) is released and made
// again when the panel opens.
TEST_F(RendererFixture, TexturesOfClosedPanelsAreKeptOnlyWithinABound) {
    ASSERT_TRUE(offscreen.Ok()) << offscreen.Error();
    auto dir = kitchen_test::ScratchDir();
    for (const char* name : {"small", "large"})
        std::ofstream(dir / (std::string(name) + ".svg"))
            << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8' "
               "fill='#00ff00'/></svg>";
    auto& res = engine.GetResources();
    const Sprite* small = &res.AddSprite("small", {1, 1}, (dir / "small.svg").string());
    // 20 x 14 units: 1440 x 1008 pixels, 5.5 MB, over the bound of 4 MB.
    const Sprite* large = &res.AddSprite("large", {20, 14}, (dir / "large.svg").string());
    // Both scenes are built by the same function, so the sprites in use stay the same and the
    // difference comes from the panels being closed.
    auto scene = [&](Scene& s) {
        MakeCamera(s);
        for (auto [name, sprite] : {std::pair{"smallPanel", small}, std::pair{"largePanel", large}}) {
            auto& panel = s.CreateObject(name);
            auto* image = panel.AddComponent<Image>();
            image->sprite = sprite;
        }
    };
    engine.Scenes().AddBuilder("Again", scene);
    LoadBuilt("First", scene);
    // Both panels are open in the first scene, so this frame makes both textures.
    offscreen.Draw(engine);
    auto& sprites = offscreen.Drawer()->Sprites();
    ASSERT_TRUE(sprites.Holds(small->file) && sprites.Holds(large->file));
    engine.LoadScene("Again");
    engine.Step();
    // Closed after the new scene is loaded but before its first frame, so when that frame is drawn
    // both textures have just inactive users.
    for (const char* name : {"smallPanel", "largePanel"}) engine.Find(name)->SetActive(false);  // both closed
    offscreen.Draw(engine);
    // One unit square is 72 x 72 pixels, about 20 KB at four bytes a pixel.
    EXPECT_TRUE(sprites.Holds(small->file)) << "within the bound";
    EXPECT_FALSE(sprites.Holds(large->file)) << "over the bound";
    // The ordinary search is for active objects, so a closed panel has to be looked up this way.
    engine.FindIncludingInactive("largePanel")->SetActive(true);
    engine.Step();
    offscreen.Draw(engine);
    EXPECT_TRUE(sprites.Holds(large->file)) << "made again when it is shown";
    // The small panel is still closed, so the green in the middle comes from the large one made
    // again.
    EXPECT_TRUE(kitchen_test::Near(PixelAt(offscreen.Surface(), kCx, kCy), kGreen, 8));
}

}  // namespace

namespace {

// A sprite drawn turned and still is turned once and then copied from its kept turned picture:
// frame after frame, the picture a renderer that keeps it shows is the one a fresh renderer
// draws whole, whatever changes around or on it.
struct TurnedCase {
    const char* name;
    // Called before the step of frames 1 to 4. Frame 0 shows the scene as it was built.
    std::function<void(Engine&, int frame)> change;
};

class TurnedSpritesKept : public RendererFixture, public ::testing::WithParamInterface<TurnedCase> {};

TEST_P(TurnedSpritesKept, MatchAWholeDrawingFrameAfterFrame) {
    ASSERT_TRUE(offscreen.Ok()) << offscreen.Error();
    auto dir = kitchen_test::ScratchDir();
    // Soft edges and a gradient: a turn that went wrong shows at the edges and in the colours.
    std::ofstream(dir / "knife.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='12'>"
                                        "<defs><linearGradient id='g'><stop offset='0' stop-color='#ff0000'/>"
                                        "<stop offset='1' stop-color='#ffff00'/></linearGradient></defs>"
                                        "<rect x='1' y='1' width='38' height='10' rx='5' fill='url(#g)'/></svg>";
    const Sprite& knife = engine.GetResources().AddSprite("knife", {4, 1.2f}, (dir / "knife.svg").string());
    LoadBuilt("S", [&](Scene& s) {
        MakeCamera(s);
        auto& k = s.CreateObject("knife");
        k.SetPosition({0.3f, 0.2f, 0});
        // About 20 degrees, so the edges run across the pixel grid and a picture turned
        // differently shows along them.
        k.SetRotation(Quat::FromEuler(0, 0, 0.35f));
        k.AddComponent<Image>()->sprite = &knife;
        // Made after the knife, so it is drawn on top, and translucent, so the knife below it has
        // to be right too.
        Box(s, "hand", {-3, -2, 0}, {1, 1}, {1, 1, 1, 0.8f});
    });
    // The hand goes from x = -2 to 1.2 in steps of 0.8 while the knife lies around 0.3, so it
    // uncovers one part of the knife and covers another.
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The hand crosses the knife, so every frame redraws part of it.
        engine.Find("hand")->SetPosition({-2.0f + 0.8f * static_cast<float>(frame), -0.4f, 0});
        if (frame > 0) GetParam().change(engine, frame);
        engine.Step();
        offscreen.Draw(engine);
        if (frame > 0) {
            // The first frame has nothing to build on, so just the later ones are expected to be
            // drawn in part.
            EXPECT_FALSE(offscreen.Drawer()->DrewWhole());
        }
        EXPECT_EQ(DifferFromWhole(), 0) << "pixels that differ from the whole drawing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, TurnedSpritesKept,
    ::testing::Values(TurnedCase{"StillUnderAMovingHand", [](Engine&, int) {}},
                      TurnedCase{"ItsTintChanges",
                                 [](Engine& e, int frame) {
                                     // The alpha falls from 0.85 in frame 1 to 0.4 in frame 4. The
                                     // angle and size stay the same, so a kept picture must not
                                     // carry the old tint along.
                                     e.Find("knife")->GetComponent<Image>()->color = {1, 1, 1, 1 - 0.15f * frame};
                                 }},
                      TurnedCase{
                          "ItMovesByAFractionOfAPixel",
                          [](Engine& e, int frame) {
                              // The whole-number division gives 0, 1, 1 and 2 for frames 1 to 4,
                              // so the knife moves in frames 2 and 4 and rests in between. Each
                              // move is 0.004 units, or about 0.29 of a pixel, too small to reach
                              // the next whole pixel but enough to change the soft edges.
                              e.Find("knife")->SetPosition({0.3f + 0.004f * static_cast<float>(frame / 2), 0.2f, 0});
                          }},
                      TurnedCase{"ItTurnsOnOneFrameOnly",
                                 [](Engine& e, int frame) {
                                     // In frame 2 a picture kept for the old angle must not be
                                     // used. In frame 3 the knife is back at 0.35, and the one for
                                     // 0.5 must not be used either.
                                     e.Find("knife")->SetRotation(Quat::FromEuler(0, 0, frame == 2 ? 0.5f : 0.35f));
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
