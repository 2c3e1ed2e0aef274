/*
 * Folds the visible state of an engine into one 64-bit hash. VisibleFingerprint passes a single
 * Fingerprint through the object trees in drawing order, then the GUI commands, then the ads, and
 * the running value depends on that order. Anything newly drawn by a front end has to be added
 * here as well, or a change in it alone leaves the result the same.
 */
#include "platform/engine/VisibleState.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/ads/AdsSdk.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/UiRect.h"
#include "platform/components/ViewGroup.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"

namespace platform {

namespace {

// FNV-1a over 64-bit words: cheap, and a collision between two frames is one in 2^64.
class Fingerprint {
public:
    // Multiplying after the xor makes position count: the same two words added in the other order
    // give a different value.
    void Add(uint64_t word) { _h = (_h ^ word) * 0x100000001b3ULL; }
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    // The float's bits (memcpy: the browser build's standard library has no std::bit_cast).
    void Add(float f) {
        // Comparing bits means 0.0 and -0.0 count as different although they are equal as floats;
        // that costs at most a needless redraw.
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(bool b) { Add(static_cast<uint64_t>(b ? 1 : 2)); }
    void Add(Vec2 v) { Add(v.x), Add(v.y); }
    void Add(Vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(const GuiRect& r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
    void Add(std::string_view s) {
        // The length goes first because the last word is padded with zeros and neighbouring
        // strings would run together: "ab" then "c" must differ from "a" then "bc". A text of 9
        // characters adds three words: the length, 8 bytes, and 1 byte with padding.
        Add(static_cast<uint64_t>(s.size()));
        for (size_t i = 0; i < s.size(); i += 8) {
            uint64_t word = 0;
            std::memcpy(&word, s.data() + i, std::min<size_t>(8, s.size() - i));
            Add(word);
        }
    }
    uint64_t Value() const { return _h; }

private:
    uint64_t _h = 0xcbf29ce484222325ULL;
};

void AddTree(Fingerprint& f, const SceneObject& obj) {
    // The address stands for identity, so two objects with equal values that swap places still
    // change the result.
    f.Add(&obj);
    f.Add(obj.ActiveSelf() && !obj.IsDestroying());
    // Same cut as in WalkTree: below a hidden object nothing is drawn, so changes there must not
    // alter the fingerprint.
    if (!obj.ActiveSelf() || obj.IsDestroying()) return;
    // Local, not world: every ancestor's own is in the fingerprint already, and the world
    // ones would walk up to the root for each object.
    const Quat& q = obj.LocalRotation();
    f.Add(obj.LocalPosition());
    f.Add(q.x), f.Add(q.y), f.Add(q.z), f.Add(q.w);
    f.Add(obj.LocalScale());
    for (const auto& c : obj.Components()) {
        const Component* comp = c.get();
        f.Add(comp->Enabled());
        if (!comp->Enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(comp)) {
            f.Add(image->sprite);
            f.Add(image->color);
            f.Add(image->DisplayAlpha());
            f.Add(image->fillAmount);
            f.Add(image->Size());  // placed by the object's transform and its UiRect's pivot
        } else if (const auto* text = dynamic_cast<const Text*>(comp)) {
            f.Add(std::string_view(text->text));
            f.Add(text->fontSize);
            f.Add(text->color);
            f.Add(std::string_view(text->alignment));
        } else if (const auto* rect = dynamic_cast<const UiRect*>(comp)) {
            f.Add(rect->size), f.Add(rect->pivot);
        } else if (const auto* group = dynamic_cast<const ViewGroup*>(comp)) {
            // The group's own alpha, not the product with its ancestors', which were added on the
            // way down. Unlike in WalkTree, an alpha of 0 does not end the descent here.
            f.Add(group->alpha);
        } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(comp)) {
            f.Add(emitter->sprite);
            f.Add(emitter->color);
            f.Add(emitter->size);
            f.Add(static_cast<uint64_t>(emitter->Particles().size()));
            for (const auto& p : emitter->Particles()) f.Add(p.position), f.Add(p.age);
        } else if (const auto* camera = dynamic_cast<const Camera*>(comp)) {
            f.Add(camera->background);
            // Covers zoom; the camera's place is already in through its object's transform.
            f.Add(camera->UnitsPerPixel());
        }
    }
    for (int i = 0; i < obj.ChildCount(); ++i) AddTree(f, *obj.Child(i));
}

}  // namespace

uint64_t VisibleFingerprint(Engine& engine) {
    Fingerprint f;
    f.Add(engine.ScreenSize());
    for (const auto& scene : engine.Director().Loaded())
        for (const auto& root : scene->Roots()) AddTree(f, *root);
    for (const auto& root : engine.Director().Persistent().Roots()) AddTree(f, *root);
    for (const auto& cmd : engine.GetGui().Commands()) {
        f.Add(static_cast<uint64_t>(cmd.kind));
        f.Add(cmd.rect);
        f.Add(std::string_view(cmd.text));
        f.Add(static_cast<uint64_t>(cmd.style.fontSize));
        f.Add(static_cast<uint64_t>(cmd.style.alignment));
        f.Add(cmd.style.textColor);
    }
    for (const auto& banner : engine.Ads().VisibleBanners()) f.Add(banner->Rect());
    if (auto ad = engine.Ads().ShowingAd()) {
        // The address tells one ad from another, and the flag below changes when the close button
        // appears.
        f.Add(ad.get());
        f.Add(ad->CloseButtonShown());
    }
    return f.Value();
}

}  // namespace platform
