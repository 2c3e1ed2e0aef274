// ContentErrorWatch: picks out the content errors among the log lines written since it last
// looked, for the players that fail a run on one (scripts, the monkey).
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/core/DebugLog.h"

namespace kitchen {

class ContentErrorWatch {
public:
    explicit ContentErrorWatch(const platform::DebugLog& log) : _log(log) {}

    // Whether a log line reports a content error: a handler stopped ("Content error in ...")
    // or a scene did not load. (The loader's "Content: ..." reports at the start are not: a
    // missing sprite file is drawn as a placeholder and the game is whole.)
    static bool IsContentError(std::string_view line) {
        return line.starts_with("Content error in ") ||
               (line.starts_with("Scene ") && line.find(" was not loaded: ") != std::string_view::npos);
    }

    // The first content error written since the last call that `expected(line)` does not
    // accept; "" when there is none. Lines the log dropped in between are not seen.
    template <class Expected>
    std::string Next(Expected expected) {
        const auto& lines = _log.Lines();
        const long total = _log.Dropped() + static_cast<long>(lines.size());
        const long first = std::max(_checked, _log.Dropped());
        _checked = total;
        for (long i = first; i < total; ++i) {
            const std::string& line = lines[static_cast<size_t>(i - _log.Dropped())];
            if (IsContentError(line) && !expected(line)) return line;
        }
        return {};
    }

private:
    const platform::DebugLog& _log;
    long _checked = 0;  // lines, counted from the start of the log, already looked at
};

}  // namespace kitchen
