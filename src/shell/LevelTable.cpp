/*
 * Turns levels.json into table rows and collects the faults of each row instead of stopping at the
 * first. Load reads the file's text, Read parses it and hands each list entry to one RowReader,
 * which fills the row and appends to a fault list shared with Read; a row whose list stays empty
 * is playable. Scene names are added to the engine's build list on the way, so reading changes the
 * engine as well as the table. Faulty rows keep their place, because Find takes a level's number
 * as its index plus one.
 */
#include "shell/LevelTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "platform/core/JsonSupport.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "shell/DishFriend.h"

platform::RunStatic<LevelTable> LevelTable::Current;

namespace {

namespace fs = std::filesystem;
using platform::json::JValue;
using platform::json::Str;

// Has static storage so that FirstScreen and Screen can return a reference even when there is no
// name to give.
const std::string kNone;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A fault in one field of one row: where it is and what is wrong.
struct RowFault {
    // A position in the table's text; Read turns it into line and column for the report.
    size_t offset;
    std::string field;
    std::string what;
};

// `object` has to be a JSON object, which callers check first. The result points into the parsed
// document and is null when the key is absent.
const JValue* Member(const JValue& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Reads one row; every fault is passed to `fault` and the row read on as far as it goes.
class RowReader {
public:
    // Keeps references to the text, the folder name and the fault list, so all of them must
    // outlive the reader. One reader serves every row; Read sets `_at` afresh each time.
    RowReader(platform::Engine& engine, const platform::json::Text& text, const std::string& scenesDir,
              std::vector<RowFault>& faults)
        : _engine(engine), _text(text), _scenesDir(scenesDir), _faults(faults) {}

    // `row.level` must already hold the row's place, since ReadLevel compares the written number
    // with it.
    void Read(const JValue& e, size_t at, LevelRow& row) {
        _at = at;
        if (!e.IsObject()) return Fault(at, "", "a row is an object {\"level\", \"dish\", \"screens\", ...}");
        // A misspelt key gives two faults: "dsh" is reported as unknown here, and then "dish" as
        // missing.
        for (const auto& m : e.GetObject())
            if (!IsOneOf(Str(m.name), {"level", "dish", "screens", "board", "done", "friend", "pictures"}))
                Fault(_text.OffsetOf(m.name), std::string(Str(m.name)),
                      "unknown field (a row has level, dish, screens, board, done, friend, pictures)");
        ReadLevel(e, row);
        row.dish = String(e, "dish");
        ReadScreens(e, row);
        row.board = Scene(e, "board");
        row.done = Scene(e, "done");
        row.friendName = String(e, "friend");
        ReadFriend(e, row.friendName);
        ReadPictures(e, row.pictures);
    }

private:
    static bool IsOneOf(std::string_view s, std::initializer_list<std::string_view> names) {
        return std::find(names.begin(), names.end(), s) != names.end();
    }
    // A value whose position is unknown is reported at the start of its row.
    void Fault(size_t offset, std::string field, std::string what) {
        _faults.push_back({offset == platform::json::kNoPlace ? _at : offset, std::move(field), std::move(what)});
    }

    // Checks the written number but never stores it: a third row that says 4 is reported as "must
    // be 3" and stays level 3. Taking a row out of the middle therefore faults every later row
    // until they are renumbered.
    void ReadLevel(const JValue& e, LevelRow& row) {
        const JValue* v = Member(e, "level");
        if (v == nullptr)
            return Fault(_at, "level", "missing (the level number, " + std::to_string(row.level) + " here)");
        if (!v->IsInt() || v->GetInt() != row.level)
            Fault(_text.PlaceOf(*v, _at), "level",
                  "must be " + std::to_string(row.level) + ": levels are numbered 1, 2, 3, ... in row order");
    }

    // A non-empty string field; `where` names it in faults (a picture: "pictures.board").
    std::string String(const JValue& object, const char* key, const std::string& where = {}) {
        const std::string field = where.empty() ? key : where;
        const JValue* v = Member(object, key);
        // A missing field has no position of its own, so the fault points at the object that lacks
        // it. Both failures return an empty string, which tells callers that the fault is already
        // reported.
        if (v == nullptr) {
            Fault(_text.PlaceOf(object, _at), field, "missing");
            return {};
        }
        if (!v->IsString() || v->GetStringLength() == 0) {
            Fault(_text.PlaceOf(*v, _at), field, "must be a name, not " + platform::json::Describe(*v));
            return {};
        }
        return std::string(Str(*v));
    }

    // A scene name: in the build list already, or a file scenes/<name>.json added to it.
    std::string SceneName(const JValue& v, const std::string& field) {
        const std::string name(Str(v));
        // A scene shared by several rows is added by the first one and found here by the others.
        if (_engine.Scenes().IndexOf(name) >= 0) return name;
        const fs::path file = fs::path(_scenesDir) / (name + ".json");
        // With the error code a failing file system counts as "no such file" instead of throwing.
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            Fault(_text.OffsetOf(v), field, "no scene " + Quoted(name) + " (there is no file " + file.string() + ")");
            // The name is kept despite the fault, so that LevelRouter can still name the scene it
            // could not load.
            return name;
        }
        // Happens even when another field of the row is at fault, so a scene can be in the build
        // list while its row is not playable.
        _engine.Scenes().AddFile(name, file.lexically_normal().string());
        return name;
    }
    std::string Scene(const JValue& e, const char* key) {
        const JValue* v = Member(e, key);
        // A missing or unusable value goes to String, which reports it and returns an empty name.
        if (v == nullptr || !v->IsString() || v->GetStringLength() == 0) return String(e, key);
        return SceneName(*v, key);
    }

    void ReadScreens(const JValue& e, LevelRow& row) {
        const JValue* v = Member(e, "screens");
        if (v == nullptr) return Fault(_at, "screens", "missing (the cooking screens in play order)");
        if (!v->IsArray() || v->Empty())
            return Fault(_text.PlaceOf(*v, _at), "screens", "must be a list of scene names, the first one first");
        for (const auto& s : v->GetArray()) {
            if (!s.IsString() || s.GetStringLength() == 0) {
                // The position falls back from the entry to the list and then to the row.
                Fault(_text.PlaceOf(s, _text.PlaceOf(*v, _at)), "screens",
                      "must be a list of scene names, not " + platform::json::Describe(s));
                // The bad entry is dropped and the rest are still checked, so `screens` can be
                // shorter than the written list; the fault keeps such a row out of play.
                continue;
            }
            row.screens.push_back(SceneName(s, "screens"));
        }
    }

    void ReadFriend(const JValue& e, const std::string& name) {
        if (name.empty()) return;  // reported as missing or not a name
        std::string names;
        // The comparison is exact, case included. `names` gathers the choices along the way and is
        // only used when none of them matched.
        for (const char* f : DishFriend::kFriends) {
            if (name == f) return;
            names += (names.empty() ? "" : ", ") + std::string(f);
        }
        // Member cannot return null here: a non-empty name means the field was found.
        Fault(_text.OffsetOf(*Member(e, "friend")), "friend",
              "no friend " + Quoted(name) + " (the friends: " + names + ")");
    }

    void ReadPictures(const JValue& e, LevelPictures& pictures) {
        const JValue* v = Member(e, "pictures");
        if (v == nullptr) return Fault(_at, "pictures", "missing (the dish's sprite in each state)");
        if (!v->IsObject())
            return Fault(_text.PlaceOf(*v, _at), "pictures",
                         "must be an object {\"cooked\", \"board\", \"done\", \"menu\", \"finale\"}");
        for (const auto& m : v->GetObject())
            if (!IsOneOf(Str(m.name), {"cooked", "board", "done", "menu", "finale"}))
                Fault(_text.OffsetOf(m.name), "pictures." + std::string(Str(m.name)),
                      "unknown state (the states are cooked, board, done, menu, finale)");
        // All five states are required, and each is checked on its own, so one reading reports
        // every picture that is wrong.
        pictures.cooked = Sprite(*v, "cooked");
        pictures.board = Sprite(*v, "board");
        pictures.done = Sprite(*v, "done");
        pictures.menu = Sprite(*v, "menu");
        pictures.finale = Sprite(*v, "finale");
    }
    std::string Sprite(const JValue& pictures, const char* state) {
        const std::string field = std::string("pictures.") + state;
        std::string name = String(pictures, state, field);
        // An empty name was already reported by String; testing it again would add a second fault
        // for the same field.
        if (!name.empty() && _engine.GetResources().FindSprite(name) == nullptr)
            Fault(_text.OffsetOf(*Member(pictures, state)), field,
                  "no sprite " + Quoted(name) + " in the sprite manifest");
        return name;
    }

    platform::Engine& _engine;
    const platform::json::Text& _text;
    const std::string& _scenesDir;
    std::vector<RowFault>& _faults;
    size_t _at = 0;
};

}  // namespace

// The reference points into the row unless there are no screens, so it lasts no longer than the
// row does.
const std::string& LevelRow::FirstScreen() const { return screens.empty() ? kNone : screens.front(); }

const std::string& LevelRow::Screen(const std::string& column) const {
    if (column == "first") return FirstScreen();
    if (column == "board") return board;
    if (column == "done") return done;
    return kNone;
}

// With three rows, level 3 gives index 2, while 0 and 4 give null. The lower bound is tested first
// because a negative number would turn into a huge one in the cast. The pointer goes stale when
// Add makes the vector grow.
const LevelRow* LevelTable::Find(int level) const {
    if (level < 1 || static_cast<size_t>(level) > _rows.size()) return nullptr;
    return &_rows[static_cast<size_t>(level) - 1];
}

// When several rows share a scene, the first one in table order wins.
int LevelTable::LevelOfScreen(std::string_view scene) const {
    for (const LevelRow& row : _rows)
        if (row.done == scene || std::find(row.screens.begin(), row.screens.end(), scene) != row.screens.end())
            return row.level;
    return 0;
}

bool LevelTable::Playable(int level) const {
    const LevelRow* row = Find(level);
    return row != nullptr && row->playable;
}

// Overwrites whatever level the caller put in the row, which keeps number and place in step. The
// returned reference holds only until the next Add, which may move the rows.
LevelRow& LevelTable::Add(LevelRow row) {
    row.level = static_cast<int>(_rows.size()) + 1;
    return _rows.emplace_back(std::move(row));
}

// `problems` is added to, not reset, so the caller sets its starting value. Text that does not
// parse or has the wrong outer shape counts as one problem and gives an empty table; a fault
// inside a row leaves the other rows in use.
LevelTable LevelTable::Read(platform::Engine& engine, const std::string& source, const std::string& file,
                            const std::string& scenesDir, int& problems) {
    auto report = [&](const std::string& line) {
        ++problems;
        engine.Log().Write("Content: " + line);
    };
    LevelTable table;
    platform::json::Text text;
    std::string why;
    if (!text.Parse(source, why)) {
        report("the level table is damaged: " + file + ":" + why);
        return table;
    }
    const JValue& root = text.Root();
    const JValue* levels = root.IsObject() ? Member(root, "levels") : nullptr;
    // The member count is only asked once `levels` was found, which proves the root is an object.
    // Anything beside "levels" is refused.
    if (levels == nullptr || !levels->IsArray() || root.MemberCount() != 1) {
        report(file + ":" + text.LineColumn(text.PlaceOf(root, 0)) +
               ": the level table is an object {\"levels\": [one row per level]}");
        return table;
    }
    std::vector<RowFault> faults;
    RowReader reader(engine, text, scenesDir, faults);
    const size_t listAt = text.PlaceOf(*levels, 0);
    for (const auto& e : levels->GetArray()) {
        LevelRow& row = table.Add({});
        // The reader appends to this same list. Without the clearing, one faulty row would make
        // every row after it unplayable and be reported again with each of them.
        faults.clear();
        reader.Read(e, text.PlaceOf(e, listAt), row);
        row.playable = faults.empty();
        // An entry that is not an object has a fault with an empty field name, and its report
        // leaves that part out.
        for (const RowFault& f : faults)
            report(file + ":" + text.LineColumn(f.offset) + ": row " + std::to_string(row.level) +
                   (f.field.empty() ? "" : ", " + Quoted(f.field)) + ": " + f.what);
    }
    return table;
}

bool LevelTable::Load(platform::Engine& engine, const std::string& contentDir) {
    const fs::path file = fs::path(contentDir) / "levels.json";
    std::error_code ec;
    // Emptied before anything can fail, so an absent or unreadable file does not leave the rows of
    // an earlier load in place.
    Current = LevelTable{};
    if (!fs::exists(file, ec)) return true;
    // Binary mode keeps the line endings as they are in the file, so positions in the text match
    // positions in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        engine.Log().Write("Content: cannot read the level table " + file.string());
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    int problems = 0;
    Current = Read(engine, all.str(), file.string(), (fs::path(contentDir) / "scenes").string(), problems);
    return problems == 0;
}
