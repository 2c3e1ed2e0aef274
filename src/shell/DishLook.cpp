/*
 * Turns a decorated dish into a short JSON text and back. Of collects the dish's size and its
 * visible toppings, and Save stores what Write makes of them under the level's key. Load hands the
 * stored text to Read, which refuses the whole look at the first fault and says why. Dress
 * rebuilds the toppings as children of a target, scaled to fit a box.
 */
#include "shell/DishLook.h"

#include <algorithm>
#include <cmath>

#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/core/JsonSupport.h"
#include "platform/core/Resources.h"
#include "platform/engine/Engine.h"
#include "safety/PrefKeys.h"

using platform::SceneObject;

namespace {

// Dress names its toppings with this prefix and also deletes children by it, so any other child of
// the dish whose name begins this way is removed as well.
constexpr const char* kToppingPrefix = "Topping";
// Positions and sizes beyond this many dish sizes are not a dish's toppings.
constexpr float kReach = 4.0f;

// The rectangle goes before the image; an object with neither has size zero, and Save does not
// keep a dish like that.
platform::Vec2 SizeOf(const SceneObject& obj) {
    if (const auto* rect = obj.GetComponent<platform::UiRect>()) return rect->size;
    if (const auto* image = obj.GetComponent<platform::Image>()) return image->Size();
    return {0, 0};
}

// The member `key` of the object `obj`, or null.
const platform::json::JValue* Member(const platform::json::JValue& obj, const char* key) {
    // The checks come first because rapidjson's operator[] must not be used on a non-object or for
    // a missing member.
    return obj.IsObject() && obj.HasMember(key) ? &obj[key] : nullptr;
}

// A length to a thousandth: the writer cuts decimals off, and a float read back must write the
// same text again.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// A number of the look within +-limit; a positive one (a size) also above what the writer's
// thousandths keep, so that a look read writes a look that reads.
bool Number(const platform::json::JValue& obj, const char* key, float limit, bool positive, float& out) {
    const auto* value = Member(obj, key);
    if (value == nullptr || !value->IsNumber()) return false;
    const double v = value->GetDouble();
    // A size of 0.0004 rounds to 0 and is refused, while 0.0006 rounds to 0.001 and passes.
    if (!std::isfinite(v) || std::fabs(v) > limit || (positive && Rounded(static_cast<float>(v)) <= 0)) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

DishLook DishLook::Of(const SceneObject& dish) {
    DishLook look;
    look.dish = SizeOf(dish);
    for (int i = 0; i < dish.ChildCount(); ++i) {
        const SceneObject* child = dish.Child(i);
        const auto* image = child != nullptr ? child->GetComponent<platform::Image>() : nullptr;
        // Children that are switched off or have no picture are left out of the look.
        if (image == nullptr || image->sprite == nullptr || !child->ActiveSelf()) continue;
        const platform::Vec2 size = SizeOf(*child);
        const platform::Vec3 scale = child->LocalScale();
        // The child's scale is folded into the size, so a topping 0.5 wide at scale 1.2 is kept as
        // 0.6 and can be rebuilt without a scale.
        look.toppings.push_back({image->sprite->name, child->LocalPosition().x, child->LocalPosition().y,
                                 size.x * scale.x, size.y * scale.y});
    }
    return look;
}

std::string DishLook::Write() const {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> out(text);
    out.SetMaxDecimalPlaces(3);
    out.StartObject();
    out.Key("v");
    out.Int(kVersion);
    out.Key("dish");
    out.StartArray();
    out.Double(Rounded(dish.x));
    out.Double(Rounded(dish.y));
    out.EndArray();
    out.Key("toppings");
    out.StartArray();
    for (const DishTopping& t : toppings) {
        out.StartObject();
        out.Key("sprite");
        out.String(t.sprite.c_str(), static_cast<rapidjson::SizeType>(t.sprite.size()));
        for (auto [key, value] : {std::pair{"x", t.x}, {"y", t.y}, {"w", t.w}, {"h", t.h}}) {
            out.Key(key);
            out.Double(Rounded(value));
        }
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    return text.GetString();
}

std::optional<DishLook> DishLook::Read(std::string_view text, const platform::Resources& sprites, std::string& why) {
    // The engine's parse: a text nested deeper than any look is refused at its place instead of
    // recursing on the machine stack (the value comes from the store, which is outside input).
    platform::json::Text doc;
    std::string syntax;
    if (!doc.Parse(text, syntax)) {
        why = "not JSON (" + syntax + ")";
        return std::nullopt;
    }
    const platform::json::JValue& root = doc.Root();
    if (!root.IsObject()) {
        why = "not an object";
        return std::nullopt;
    }
    const auto* version = Member(root, "v");
    // The match is exact: after a change of kVersion, texts stored earlier are refused here, and
    // their levels show the plain dish.
    if (version == nullptr || !version->IsInt() || version->GetInt() != kVersion) {
        why = "not version " + std::to_string(kVersion);
        return std::nullopt;
    }
    DishLook look;
    const auto* dish = Member(root, "dish");
    // ReadVec2 fills look.dish before the later tests read it, so their order matters. The size
    // must be positive because Dress divides by it.
    if (dish == nullptr || !platform::json::ReadVec2(*dish, look.dish) || !std::isfinite(look.dish.x) ||
        !std::isfinite(look.dish.y) || Rounded(look.dish.x) <= 0 || Rounded(look.dish.y) <= 0 || look.dish.x > 100 ||
        look.dish.y > 100) {
        why = "\"dish\" is not a size";
        return std::nullopt;
    }
    const auto* list = Member(root, "toppings");
    // The count is limited before the loop, since Dress makes one scene object for each entry.
    if (list == nullptr || !list->IsArray() || list->Size() > kMaxToppings) {
        why = "\"toppings\" is not a list of at most " + std::to_string(kMaxToppings);
        return std::nullopt;
    }
    // A dish of 3 by 2 gives a reach of 12: positions from -12 to 12 and sizes up to 12.
    const float reach = kReach * std::max(look.dish.x, look.dish.y);
    for (const auto& entry : list->GetArray()) {
        // Every fault returns at once, so the number of toppings accepted so far is also this
        // entry's index.
        const std::string at = "topping " + std::to_string(look.toppings.size());
        const auto* sprite = Member(entry, "sprite");
        if (sprite == nullptr || !sprite->IsString()) {
            why = at + " has no sprite";
            return std::nullopt;
        }
        DishTopping t;
        t.sprite = platform::json::Str(*sprite);
        // Checked here so that Dress finds a picture for each topping of a look that was read.
        if (sprites.FindSprite(t.sprite) == nullptr) {
            why = at + " names the sprite \"" + t.sprite + "\", which the game does not have";
            return std::nullopt;
        }
        if (!Number(entry, "x", reach, false, t.x) || !Number(entry, "y", reach, false, t.y) ||
            !Number(entry, "w", reach, true, t.w) || !Number(entry, "h", reach, true, t.h)) {
            why = at + " has no place and size in range";
            return std::nullopt;
        }
        look.toppings.push_back(std::move(t));
    }
    return look;
}

void DishLook::Save(platform::Engine& engine, int level) const {
    // Written as a negation so that a NaN size is refused too.
    if (!(dish.x > 0 && dish.y > 0)) return;  // a dish with no size has no look to keep
    engine.Prefs().SetString(PrefKeys::DishLook(level), Write());
}

std::optional<DishLook> DishLook::Load(platform::Engine& engine, int level) {
    const std::string key = PrefKeys::DishLook(level);
    const std::string text = engine.Prefs().GetString(key);
    // Nothing stored is the normal case for a dish not yet decorated and is not logged; only a
    // text that fails to read is.
    if (text.empty()) return std::nullopt;
    std::string why;
    auto look = Read(text, engine.GetResources(), why);
    if (!look)
        engine.Log().Write("Dish look: \"" + key + "\" is damaged or foreign (" + why + "); level " +
                           std::to_string(level) + " shows its plain dish");
    return look;
}

void DishLook::Dress(platform::Engine& engine, SceneObject& target, platform::Vec2 box) const {
    // Counting down keeps the indexes still to come valid if a destroyed child leaves the list at
    // once. Clearing first lets Dress be called again on the same dish without doubling its
    // toppings.
    for (int i = target.ChildCount() - 1; i >= 0; --i)
        if (SceneObject* child = target.Child(i); child != nullptr && child->Name().rfind(kToppingPrefix, 0) == 0)
            engine.Destroy(child);
    if (!(dish.x > 0 && dish.y > 0)) return;
    // The smaller ratio keeps the dish's shape inside the box: a 4 by 2 dish in a 2 by 2 box gives
    // k = 0.5 and becomes 2 by 1, and a topping at x = 1 moves to 0.5.
    const float k = std::min(box.x / dish.x, box.y / dish.y);
    auto* rect = target.GetComponent<platform::UiRect>();
    if (rect == nullptr) rect = target.AddComponent<platform::UiRect>();
    rect->size = {dish.x * k, dish.y * k};
    // Created in the list's order, which for a look made by Of is the order of the dish's
    // children.
    for (size_t i = 0; i < toppings.size(); ++i) {
        const DishTopping& t = toppings[i];
        SceneObject& obj = engine.CreateObject(kToppingPrefix + std::to_string(i), &target);
        obj.SetLocalPosition({t.x * k, t.y * k, 0});
        obj.AddComponent<platform::UiRect>()->size = {t.w * k, t.h * k};
        auto* image = obj.AddComponent<platform::Image>();
        image->sprite = engine.GetResources().FindSprite(t.sprite);
        // Toppings are only for show and must not catch touches meant for what lies beneath them.
        image->raycastTarget = false;
    }
}
