// Routines: the timed routines (C++20 coroutines, core/TimedRoutine.h) of one run. A routine
// runs at once up to its first wait; from then on Run, at frame step 5, resumes each whose
// wait is over: seconds of frame time, the next frame, an asynchronous operation done, or a
// nested routine ended. A routine ends with its component; an error inside one is a content
// error of "<Class>.routine on '<object>'" and ends that routine only.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/TimedRoutine.h"

namespace platform {

class Component;
class ObjectHost;

class Routines {
public:
    explicit Routines(ObjectHost& host) : _host(host) {}
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    void Start(Component& owner, TimedRoutine routine);
    void Stop(Component& owner);
    // Resumes every routine whose wait is over at `frame` and time `now`.
    void Run(long frame, double now);
    // The earliest frame time after `now` (the current frame's) at which a routine may
    // resume: `now` when one waits for the next frame or for an operation still under way,
    // infinity when there is none.
    double NextWake(double now) const;
    // Ends every routine at once (the end of the run).
    void Clear();

private:
    struct Routine {
        Component* owner;
        std::weak_ptr<char> life;
        TimedRoutine::Handle handle;
    };
    // One step of `h` (and of the routine it waits for); true when it has ended.
    bool Step(TimedRoutine::Handle h, long frame, double now);
    static double WakeOf(TimedRoutine::Handle h, double now);

    ObjectHost& _host;
    std::vector<Routine> _routines;
};

}  // namespace platform
