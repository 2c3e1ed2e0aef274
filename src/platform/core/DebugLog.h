// Plain debug-log lines without levels. The app prints them as they come; tests read them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DebugLog {
public:
    // Lines kept in memory at most: when full, the older half is dropped, so a long session
    // keeps between half and all of this many recent lines (at most about 200 KB with the
    // game's lines, counted in the memory a long run may grow by). The sink still sees every line.
    static constexpr size_t kMaxLines = 2000;

    void Write(std::string line);
    // The kept lines, oldest first.
    const std::vector<std::string>& Lines() const { return _lines; }
    // Lines dropped to keep within kMaxLines.
    long Dropped() const { return _dropped; }
    // True when some line equals `line` exactly.
    bool Contains(std::string_view line) const;
    // Number of lines equal to `line`.
    int Count(std::string_view line) const;
    // True when some line contains `fragment`.
    bool ContainsFragment(std::string_view fragment) const;
    void Clear() { _lines.clear(); }
    // Called with every new line (the app prints; the headless player matches expectations).
    void SetSink(std::function<void(const std::string&)> sink) { _sink = std::move(sink); }

private:
    std::vector<std::string> _lines;
    long _dropped = 0;
    std::function<void(const std::string&)> _sink;
};

// Writes to the log of the current engine (no-op when there is none).
void Log(std::string line);

}  // namespace platform
