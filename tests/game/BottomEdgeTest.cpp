// Nothing a child can tap or drag sits at the bottom edge of any shipped screen: every
// button, slider, toggle, draggable item and drop target of every build-list scene (shown or
// waiting to be shown, the persistent panels among them) keeps clear of the bottom 12% of the
// screen and of the banner's place, where a reaching hand or a banner tap would land.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameKit.h"
#include "platform/ads/AdsSdk.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/components/Widgets.h"

using namespace platform;

namespace {

constexpr float kBottomShare = 0.12f;

struct ScreenRect {
    float left, top, right, bottom;  // pixels, y down
};

bool TakesInput(const SceneObject& o) {
    return o.GetComponent<Button>() || o.GetComponent<PointerEvents>() || o.GetComponent<Slider>() ||
           o.GetComponent<Toggle>();
}

// A field of a component that names a drop target ("BowlHit", "MainHit").
bool IsDropTargetField(const FieldInfo& field) {
    if (field.kind != FieldKind::Object || field.isArray || field.name.size() < 3) return false;
    std::string end = field.name.substr(field.name.size() - 3);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == "hit";
}

// The screen rectangle `o` takes input on (its image or rectangle; a point without either).
ScreenRect RectOf(const Engine& engine, const SceneObject& o) {
    const auto* image = o.GetComponent<Image>();
    const auto* rect = o.GetComponent<UiRect>();
    Vec2 size = image != nullptr && image->raycastTarget ? image->Size() : rect != nullptr ? rect->size : Vec2{};
    Vec2 pivot = rect != nullptr ? rect->pivot : Vec2{0.5f, 0.5f};
    Vec3 scale = o.LossyScale();
    Vec3 p = o.Position();
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    Vec3 low{p.x - pivot.x * w, p.y - pivot.y * h, p.z};
    Vec3 high{low.x + w, low.y + h, p.z};
    const Camera* cam = MainCamera(engine);
    Vec3 a = cam->WorldToScreen(low), b = cam->WorldToScreen(high);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Overlap(const ScreenRect& r, const GuiRect& g) {
    return r.left < g.x + g.width && r.right > g.x && r.top < g.y + g.height && r.bottom > g.y;
}

std::string Describe(const ScreenRect& r) {
    std::ostringstream s;
    s << "[" << r.left << ", " << r.top << " .. " << r.right << ", " << r.bottom << "]";
    return s.str();
}

class BottomEdgeTest : public kitchen_test::GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
    }

    // Checks every tappable and drop target of the loaded scenes and the persistent one.
    void CheckScreen(const std::string& scene) {
        const float limit = engine.ScreenSize().y * (1 - kBottomShare);
        std::vector<GuiRect> banners;
        for (const auto& banner : engine.Ads().VisibleBanners()) banners.push_back(banner->Rect());
        std::vector<std::pair<std::string, const SceneObject*>> checked;
        auto visit = [&](SceneObject& o) {
            if (TakesInput(o)) checked.push_back({"tappable " + o.Name(), &o});
            for (const auto& c : o.Components())
                for (const FieldInfo& field : c->Class().fields)
                    if (IsDropTargetField(field))
                        if (auto* target = static_cast<Ref<SceneObject>*>(field.address(*c))->Get())
                            checked.push_back({"drop target " + c->Class().name + "." + field.name, target});
        };
        for (const auto& s : engine.Director().Loaded())
            for (const auto& root : s->Roots()) root->Walk(visit);
        for (const auto& root : engine.Director().Persistent().Roots()) root->Walk(visit);
        int count = 0;
        for (const auto& [what, obj] : checked) {
            ScreenRect r = RectOf(engine, *obj);
            if (r.right - r.left <= 0 && obj->GetComponent<UiRect>() != nullptr) continue;  // folded away
            ++count;
            EXPECT_LE(r.bottom, limit) << scene << ": " << what << " at " << Describe(r) << " reaches below y " << limit
                                       << " (the bottom 12%)";
            for (const GuiRect& banner : banners)
                EXPECT_FALSE(Overlap(r, banner))
                    << scene << ": " << what << " at " << Describe(r) << " under the banner";
        }
        EXPECT_GT(count, 0) << scene;
    }
};

TEST_F(BottomEdgeTest, NothingTappableSitsInTheBottomTwelvePercentOrUnderTheBannerOnAnyShippedScreen) {
    std::vector<std::string> walked;
    for (int index = 0; index < engine.Scenes().Count(); ++index) {
        const std::string scene = engine.Scenes().At(index)->name;
        engine.LoadScene(scene);
        Seconds(1.5f);                   // start hooks place buttons, stations offer their first items, banners load
        if (Scene() != scene) continue;  // a pass-through scene moved on by itself
        walked.push_back(scene);
        CheckScreen(scene);
    }
    EXPECT_GE(walked.size(), 6u);
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

}  // namespace
