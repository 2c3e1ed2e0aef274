/*
 * Passes each line to the sink and then keeps it in a bounded list that the search methods scan,
 * while the free Log finds the log through the current ObjectHost.
 */
#include "platform/core/DebugLog.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/ObjectHost.h"

namespace platform {

void DebugLog::Write(std::string line) {
    if (_sink) _sink(line);
    if (_lines.size() >= kMaxLines) {
        // Erasing 10000 lines in one go means the rest are shifted once per 10000 writes, not on
        // each.
        _lines.erase(_lines.begin(), _lines.begin() + kMaxLines / 2);
        _dropped += kMaxLines / 2;
    }
    _lines.push_back(std::move(line));
}

bool DebugLog::Contains(std::string_view line) const {
    return std::find(_lines.begin(), _lines.end(), line) != _lines.end();
}

int DebugLog::Count(std::string_view line) const {
    return static_cast<int>(std::count(_lines.begin(), _lines.end(), line));
}

bool DebugLog::ContainsFragment(std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

void Log(std::string line) {
    if (auto* host = ObjectHost::Current()) host->Log().Write(std::move(line));
}

}  // namespace platform
