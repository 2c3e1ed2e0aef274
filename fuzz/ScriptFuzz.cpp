// The script parser on any text: it never crashes, and every time it accepts (wait, hold,
// within) is finite, not negative and at most one simulated day.
#include <cmath>
#include <cstdint>

#include "FuzzSupport.h"
#include "headless/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kitchen::Script script;
    std::string error;
    if (!kitchen::ParseScript(kitchen_fuzz::Text(data, size), "fuzz.txt", script, error)) {
        kitchen_fuzz::Check(!error.empty(), "a refused script says why");
        for (char c : error)
            kitchen_fuzz::Check((static_cast<unsigned char>(c) >= 0x20 || c == '\t') && c != 0x7f,
                                "messages have no control bytes", error);
        return 0;
    }
    for (const auto& step : script.steps) {
        kitchen_fuzz::Check(std::isfinite(step.seconds) && step.seconds >= 0 &&
                                step.seconds <= static_cast<float>(kitchen::kMaxScriptSeconds),
                            "accepted times are finite, not negative, at most a day", step.source);
        kitchen_fuzz::Check(step.dragSteps >= 0, "drag steps are not negative", step.source);
    }
    return 0;
}
