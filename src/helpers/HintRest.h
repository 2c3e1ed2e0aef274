// HintRest: how a hint that repeats rests between two showings, one rule for every such hint.
//
// A showing is the move itself (the sweep along its path, `sweep` seconds), then
//   hold    the hand stays still where the move ends           `holdSeconds`
//   fade    it fades out there                                 `fadeSeconds`
//   hidden  nothing shows                                      `restSeconds`
// and the next showing starts again from the beginning, over and over until the hint's owner
// stops it (a drag begins, the next move changes). While the hand holds and while it is
// hidden nothing visible changes, so the hint asks for no frame until its next change is due
// (Engine::RequestFrameAt) and a front end that sleeps while nothing moves draws nothing.
//
// Every hint hand follows it: the sweeps and rubs of arrowhandAnim and rubHandAnim (HintPath)
// that the stations, the boards (BoardHint), the plate and the hint watcher (HintReturn) start.
// The timings are the fields of a HintRest on the hand (the "Shared/Hand" template has one), so
// a scene tunes them per hand; a hand without one rests by the defaults. All three at 0 give a
// sweep that restarts at once, without a rest.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class HintRest : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<HintRest>& b);

    // Where a showing stands at one moment.
    enum class Phase { Sweep, Hold, Fade, Hidden };
    struct Moment {
        Phase phase = Phase::Sweep;
        float along = 0;  // how far along the sweep, 0 to 1 (1 from the hold on)
        float alpha = 1;  // the hand's opacity: 1 while it sweeps and holds, 0 once hidden
        float still = 0;  // seconds from now in which nothing changes; 0 while it moves or fades
    };

    // The rule itself, with the default timings.
    struct Timing {
        float holdSeconds = 0.6f;
        float fadeSeconds = 0.25f;
        float restSeconds = 2.0f;

        // Seconds from the start of one showing of a `sweep`-second move to the next.
        float Cycle(float sweep) const;
        // The showing of a `sweep`-second move `t` seconds after it started (0 <= t < Cycle).
        Moment At(float sweep, float t) const;
    };

    float holdSeconds = Timing{}.holdSeconds;
    float fadeSeconds = Timing{}.fadeSeconds;
    float restSeconds = Timing{}.restSeconds;

    // The timings of `hand`: those of its enabled HintRest (negative values count as 0), else
    // the defaults.
    static Timing Of(const platform::SceneObject& hand);
};

PLATFORM_EXTERN_CLASS(HintRest);
