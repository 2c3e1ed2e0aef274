/*
 * Turns script text into a list of ScriptStep values, and stops at the first line it cannot
 * accept. LoadScript reads the file and hands its text to ParseScript, which checks the size and
 * the bytes of the whole text before it cuts it into lines. Each line goes through Split, which
 * yields words, and then ParseStep, which matches the first word against a table and peels
 * optional parts off the end until only the plain arguments remain. The helpers keep no state
 * between calls; results and failure reasons come back through reference parameters, and the
 * line-level reasons carry no position until ParseScript puts the name and line number in front.
 */
#include "headless/Script.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/store/RegularFile.h"

namespace kitchen {

namespace {

// One row of the script grammar. `objects` counts only the plain arguments, not SECONDS, the
// `within` pair, the steps pair or the via point. No row sets both `seconds` and `within`, since
// both store their number in ScriptStep::seconds.
struct Command {
    std::string_view word;
    ScriptStep::Kind kind;
    int objects;   // object (or text, file) arguments
    bool seconds;  // takes SECONDS (wait)
    bool within;   // may end with "within SECONDS"
    const char* usage;
};

// ParseStep reads this table for the lookup, the argument count, the usage text and the list of
// known actions in its error. A new action needs a row here and a Kind; rules beyond the counts,
// such as those for drag and ads, are coded in ParseStep.
constexpr Command kCommands[] = {
    {"wait", ScriptStep::Kind::Wait, 0, true, false, "wait SECONDS"},
    {"tap", ScriptStep::Kind::Tap, 1, false, false, "tap OBJECT"},
    {"drag", ScriptStep::Kind::Drag, 2, false, false, "drag OBJECT TARGET [steps N] | drag OBJECT via POINT to TARGET"},
    {"hold", ScriptStep::Kind::Hold, 1, true, false, "hold OBJECT SECONDS"},
    {"answer-gate", ScriptStep::Kind::AnswerGate, 0, false, false, "answer-gate"},
    {"back", ScriptStep::Kind::Back, 0, false, false, "back"},
    {"expect-log", ScriptStep::Kind::ExpectLog, 1, false, true, "expect-log \"TEXT\" [within SECONDS]"},
    {"expect-active", ScriptStep::Kind::ExpectActive, 1, false, true, "expect-active OBJECT [within SECONDS]"},
    {"expect-inactive", ScriptStep::Kind::ExpectInactive, 1, false, true, "expect-inactive OBJECT [within SECONDS]"},
    {"expect-pref", ScriptStep::Kind::ExpectPref, 2, false, true, "expect-pref KEY VALUE [within SECONDS]"},
    {"expect-text", ScriptStep::Kind::ExpectText, 2, false, true, "expect-text OBJECT \"TEXT\" [within SECONDS]"},
    {"expect-state", ScriptStep::Kind::ExpectState, 2, false, true, "expect-state OBJECT STATE [within SECONDS]"},
    {"expect-scene", ScriptStep::Kind::ExpectScene, 1, false, true, "expect-scene SCENE [within SECONDS]"},
    {"open", ScriptStep::Kind::Open, 1, false, false, "open SCENE"},
    {"screenshot", ScriptStep::Kind::Screenshot, 1, false, false, "screenshot NAME.png"},
    {"ads", ScriptStep::Kind::Ads, 2, false, false, "ads banner|interstitial|rewarded fill|fail|watch|close-early"},
    {"allow-error", ScriptStep::Kind::AllowError, 1, false, false, "allow-error \"TEXT\""},
    {"stop", ScriptStep::Kind::Stop, 0, false, false, "stop"},
};

bool OneOf(const std::string& word, std::initializer_list<std::string_view> words) {
    for (auto w : words)
        if (word == w) return true;
    return false;
}

// Splits a line into words; quoted words keep their spaces. Stops at a '#' outside quotes.
// `end` is set to where the words end (the comment, if any, starts there).
bool Split(std::string_view line, std::vector<std::string>& words, size_t& end, std::string& error) {
    size_t i = 0;
    end = line.size();
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) return true;
        // The '#' is tested only where a word would start, so `tap A#1` keeps the name A#1 while
        // `tap A #1` ends after A.
        if (line[i] == '#') {
            end = i;
            return true;
        }
        std::string word;
        if (line[i] == '"') {
            size_t open = i++;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) {
                error = "the quote at column " + std::to_string(open + 1) + " is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        // A pair of quotes with nothing between them still adds a word, an empty one, so the
        // argument count holds and ParseStep decides whether it is allowed there.
        words.push_back(std::move(word));
    }
}

// A number of seconds from 0 to one simulated day; false with `error` set.
bool ParseSeconds(const std::string& word, float& seconds, const std::string& usage, std::string& error) {
    std::istringstream in(word);
    double v = 0;
    char extra = 0;
    // Reading one more character after the number catches trailing text: "5s" yields 5 and then
    // 's', and is refused.
    if (!(in >> v) || (in >> extra) || !std::isfinite(v) || v < 0) {
        error = "\"" + word + "\" is not a number of seconds; " + usage;
        return false;
    }
    // Compared as a double, before the narrowing to float. Exactly 86400 still passes.
    if (v > kMaxScriptSeconds) {
        error = "\"" + word + "\" seconds is more than one simulated day (" +
                std::to_string(static_cast<int>(kMaxScriptSeconds)) + "); " + usage;
        return false;
    }
    seconds = static_cast<float>(v);
    return true;
}

// Where the first byte that plain text does not have is (a control byte other than tab, line
// feed and the carriage return of a CR LF line end or of the last line), as "L: a control byte (0xNN) at column
// C; ..."; "" when there is none.
std::string FindControlByte(std::string_view text) {
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed, and UTF-8
        // text would then count as control bytes.
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        } else if ((c < 0x20 && c != '\t' && !(c == '\r' && (i + 1 == text.size() || text[i + 1] == '\n'))) ||
                   c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02x", c);
            // The column counts bytes from 1: a bad byte three bytes after the line start is at
            // column 4.
            return std::to_string(line) + ": a control byte (" + hex + ") at column " +
                   std::to_string(i - lineStart + 1) + "; a script is plain text";
        }
    }
    return {};
}

// The two longer forms of drag: "A via B to C" and "A B steps N". Leaves `rest` alone for
// the plain form.
bool ParseDragForm(std::vector<std::string>& rest, ScriptStep& step, const std::string& usage, std::string& error,
                   bool& via) {
    // `A via B to C` becomes {A, B, C}; the braces copy the strings before the old contents are
    // replaced. `via` tells ParseStep to expect three arguments instead of two.
    if (rest.size() == 5 && rest[1] == "via" && rest[3] == "to") {
        rest = {rest[0], rest[2], rest[4]};
        via = true;
        return true;
    }
    if (rest.size() == 4 && rest[2] == "steps") {
        std::istringstream in(rest[3]);
        int n = 0;
        char extra = 0;
        if (!(in >> n) || (in >> extra) || n < 1 || n > 10000) {
            error = "\"" + rest[3] + "\" is not a number of steps from 1 to 10000; " + usage;
            return false;
        }
        step.dragSteps = n;
        rest.resize(2);
    }
    // Any other shape also returns true. Three words, or a via form with steps added, are refused
    // by the argument count in ParseStep.
    return true;
}

// Fills `step` from the words of one line; false with `error` set.
bool ParseStep(const std::vector<std::string>& words, ScriptStep& step, std::string& error) {
    // `words` must hold at least one word; ParseScript skips lines that have none.
    const Command* cmd = nullptr;
    for (const auto& c : kCommands)
        if (c.word == words[0]) cmd = &c;
    if (cmd == nullptr) {
        std::string known;
        for (const auto& c : kCommands) known += (known.empty() ? "" : ", ") + std::string(c.word);
        error = "unknown action \"" + words[0] + "\" (known: " + known + ")";
        return false;
    }
    step.kind = cmd->kind;
    std::vector<std::string> rest(words.begin() + 1, words.end());
    std::string usage = std::string("usage: ") + cmd->usage;
    // The exact size keeps "within" usable as an argument: `expect-log within` has one word after
    // the action, not three, so it looks for that text. `expect-text A "x" within 5` has four, and
    // is cut to two.
    if (cmd->within && rest.size() == static_cast<size_t>(cmd->objects) + 2 && rest[rest.size() - 2] == "within") {
        if (!ParseSeconds(rest.back(), step.seconds, usage, error)) return false;
        rest.resize(rest.size() - 2);
    }
    if (cmd->seconds) {
        if (rest.size() != static_cast<size_t>(cmd->objects) + 1) {
            error = usage;
            return false;
        }
        if (!ParseSeconds(rest.back(), step.seconds, usage, error)) return false;
        rest.pop_back();
    }
    bool via = false;
    if (cmd->kind == ScriptStep::Kind::Drag && !ParseDragForm(rest, step, usage, error, via)) return false;
    size_t expected = static_cast<size_t>(cmd->objects) + (via ? 1 : 0);
    if (rest.size() != expected) {
        error = usage;
        return false;
    }
    // The expected text or value of an expectation may be empty; names never are.
    bool lastMayBeEmpty = cmd->kind == ScriptStep::Kind::ExpectText || cmd->kind == ScriptStep::Kind::ExpectPref;
    for (size_t i = 0; i < rest.size(); ++i)
        if (rest[i].empty() && !(lastMayBeEmpty && i + 1 == rest.size())) {
            error = "an empty argument; " + usage;
            return false;
        }
    // Runs after the count check, which guarantees that rest[0] and rest[1] exist. `ads rewarded
    // watch` passes, `ads banner watch` does not.
    if (cmd->kind == ScriptStep::Kind::Ads && (!OneOf(rest[0], {"banner", "interstitial", "rewarded"}) ||
                                               !OneOf(rest[1], {"fill", "fail", "watch", "close-early"}) ||
                                               (rest[0] == "banner" && !OneOf(rest[1], {"fill", "fail"})))) {
        error = "\"" + rest[0] + " " + rest[1] + "\" is not an ads outcome (a banner is only loaded); " + usage;
        return false;
    }
    step.args = std::move(rest);
    return true;
}

}  // namespace

// On failure `script.steps` can still hold the steps before the bad line, so only the return value
// tells whether the script is complete.
bool ParseScript(std::string_view text, const std::string& name, Script& script, std::string& error) {
    script.name = name;
    script.steps.clear();
    if (text.size() > kMaxScriptBytes) {
        error = name + ": the script is " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(kMaxScriptBytes) + " a script may have";
        return false;
    }
    // Covers the whole text first, so a control byte on a late line is reported ahead of a syntax
    // error on an early one. The returned text already starts with its line number.
    if (std::string where = FindControlByte(text); !where.empty()) {
        error = name + ":" + where;
        return false;
    }
    int lineNo = 0;
    size_t pos = 0;
    // With `<=`, text without a final line feed still gets its last line read. After that line
    // `pos` becomes size + 1, which ends the loop; text that ends in a line feed gives one more,
    // empty line, which is skipped.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        std::vector<std::string> words;
        size_t end = 0;
        std::string why;
        if (!Split(line, words, end, why)) {
            error = name + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        }
        // Blank and comment-only lines stop here, after `lineNo` has counted them, so reported
        // numbers match the file.
        if (words.empty()) continue;
        ScriptStep step;
        step.line = lineNo;
        // Cut from the raw line rather than joined from `words`, so quotes and escapes stay as the
        // script has them.
        std::string_view source = line.substr(0, end);
        while (!source.empty() && (source.back() == ' ' || source.back() == '\t' || source.back() == '\r'))
            source.remove_suffix(1);
        while (!source.empty() && (source.front() == ' ' || source.front() == '\t')) source.remove_prefix(1);
        step.source = std::string(source);
        if (!ParseStep(words, step, why)) {
            error = name + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        }
        script.steps.push_back(std::move(step));
    }
    return true;
}

// The path doubles as the script's name, so parse errors start with it. For NotRegular and Failed,
// the reason that ReadRegularFile left in `error` is built into the final message.
bool LoadScript(const std::string& path, Script& script, std::string& error) {
    std::string text;
    switch (platform::ReadRegularFile(path, text, kMaxScriptBytes, error)) {
        case platform::ReadResult::Ok:
            break;
        case platform::ReadResult::Missing:
            error = "cannot read the script " + path + " (no such file)";
            return false;
        case platform::ReadResult::NotRegular:
            error = "the script " + path + " " + error;
            return false;
        case platform::ReadResult::TooLarge:
            error =
                path + ": the script is more than the " + std::to_string(kMaxScriptBytes) + " bytes a script may have";
            return false;
        case platform::ReadResult::Failed:
            error = "cannot read the script " + path + " (" + error + ")";
            return false;
    }
    return ParseScript(text, path, script, error);
}

}  // namespace kitchen
