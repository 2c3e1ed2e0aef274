/*
 * Follows one pointer from its Down to its Up or Cancel and passes only that one on to the engine,
 * with _id naming it and _last holding its latest position.
 */
#include "platform/web/PointerFilter.h"

#include <algorithm>

#include "platform/ads/AdsSdk.h"
#include "platform/engine/Engine.h"

namespace platform::web {

bool PointerFilter::Handle(const Event& e) {
    switch (e.kind) {
        case Kind::Down:
            if (_down || std::max(e.width, e.height) >= kPalmWidth) return false;
            // Asked before _down is set, so a press the ad takes starts no drag and its later Move
            // and Up are dropped.
            if (_engine.Ads().PressAt(e.at)) return false;
            _down = true;
            _id = e.id;
            _last = e.at;
            _engine.PointerDown(e.at);
            return true;
        case Kind::Move:
            // _id keeps its old value after a release, so _down must be tested as well.
            if (!_down || e.id != _id) return false;
            _last = e.at;
            _engine.PointerMove(e.at);
            return true;
        case Kind::Up:
        case Kind::Cancel:
            if (!_down || e.id != _id) return false;
            _down = false;
            // A cancelled touch (the browser took it for a gesture) ends where it was last seen.
            _engine.PointerUp(e.kind == Kind::Up ? e.at : _last);
            return true;
    }
    return false;
}

}  // namespace platform::web
