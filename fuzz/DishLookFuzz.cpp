// A stored dish look on any bytes: it is read or refused with a reason, never half-read; a look
// that reads writes back to a text that reads to the same look.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Resources.h"
#include "shell/DishLook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const platform::Resources sprites = [] {
        platform::Resources r;
        for (const char* name : {"cherry", "cream_pink", "sprinkles_rainbow"}) r.AddSprite(name, {1, 1});
        return r;
    }();
    std::string why;
    const auto look = DishLook::Read(kitchen_fuzz::Text(data, size), sprites, why);
    if (!look) {
        kitchen_fuzz::Check(!why.empty(), "a refused look says why");
        return 0;
    }
    kitchen_fuzz::Check(look->toppings.size() <= DishLook::kMaxToppings, "a look has a bounded number of toppings");
    const std::string text = look->Write();
    const auto again = DishLook::Read(text, sprites, why);
    kitchen_fuzz::Check(again.has_value(), "a written look reads", why);
    kitchen_fuzz::Check(again->Write() == text, "a written look reads to the same look", text);
    return 0;
}
