/*
 * Turns the time since a showing began into a phase, a place along the sweep and an opacity. At
 * goes through the phases in order, taking each finished one off t, with timings that Of reads
 * from the hand.
 */
#include "helpers/HintRest.h"

#include <algorithm>

float HintRest::Timing::Cycle(float sweep) const { return sweep + holdSeconds + fadeSeconds + restSeconds; }

HintRest::Moment HintRest::Timing::At(float sweep, float t) const {
    if (t < sweep) return {Phase::Sweep, sweep > 0 ? t / sweep : 1, 1, 0};
    t -= sweep;
    if (t < holdSeconds) return {Phase::Hold, 1, 1, holdSeconds - t};
    t -= holdSeconds;
    // With the defaults, a sweep of 1 and t 1.7, 0.1 of the fade has passed and alpha is 0.6.
    if (t < fadeSeconds) return {Phase::Fade, 1, 1 - t / fadeSeconds, 0};
    t -= fadeSeconds;
    return {Phase::Hidden, 1, 0, std::max(0.0f, restSeconds - t)};
}

HintRest::Timing HintRest::Of(const platform::SceneObject& hand) {
    const auto* rest = hand.GetComponent<HintRest>();
    if (rest == nullptr || !rest->Enabled()) return {};
    return {std::max(0.0f, rest->holdSeconds), std::max(0.0f, rest->fadeSeconds), std::max(0.0f, rest->restSeconds)};
}

void HintRest::Bind(platform::ClassBuilder<HintRest>& b) {
    b.Field("holdSeconds", &HintRest::holdSeconds);
    b.Field("fadeSeconds", &HintRest::fadeSeconds);
    b.Field("restSeconds", &HintRest::restSeconds);
}

PLATFORM_COMPILE_CLASS(HintRest);
