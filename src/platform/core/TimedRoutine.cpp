/*
 * Records in a routine's promise what it waits for: a nested routine, or the earliest time and
 * frame for resuming it.
 */
#include "platform/core/TimedRoutine.h"

#include "platform/core/ObjectHost.h"

namespace platform {

bool TimedRoutine::await_suspend(Handle parent) {
    parent.promise().child = _handle;
    _handle.resume();
    // A nested routine that ends without waiting is unlinked, and false lets the parent continue
    // at once.
    if (_handle.done()) {
        parent.promise().child = nullptr;
        return false;
    }
    return true;
}

void TimedRoutine::await_resume() {
    // Passes an error of the nested routine on to the one awaiting it.
    if (_handle && _handle.promise().error) std::rethrow_exception(_handle.promise().error);
}

void WaitSeconds::await_suspend(TimedRoutine::Handle h) const {
    ObjectHost* host = ObjectHost::Current();
    h.promise().wakeTime = host->Time() + seconds;
    h.promise().wakeFrame = host->FrameCount() + 1;
}

void NextFrame::await_suspend(TimedRoutine::Handle h) const {
    // Zero leaves the frame number alone to decide.
    h.promise().wakeTime = 0;
    h.promise().wakeFrame = ObjectHost::Current()->FrameCount() + 1;
}

}  // namespace platform
