// FilePrefStore: file format, opening (damaged and leftover files) and the durable save.
//
// [SECTION] File format
// [SECTION] POSIX file system
// [SECTION] Opening and saving
#include "platform/store/FilePrefStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/core/JsonSupport.h"
#include "platform/core/NumberText.h"

namespace platform {

// [SECTION] File format -----------------------------------------------------------------------

namespace {

// Reads the two levels of the file with RapidJSON's SAX reader, so numbers arrive as their
// text (parsed exactly as int32 or float) and strings stay apart from numbers.
class StoreFileHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, StoreFileHandler> {
public:
    explicit StoreFileHandler(PrefStore::Entries& entries) : _entries(entries) {}
    // Stays empty when RapidJSON itself finds the syntax error, which is how Parse knows whose
    // message to show.
    std::string problem;

    // Catches null, true and false, and is also called for arrays and misplaced values. Which
    // message it gives depends on whether the reader is still outside a section.
    bool Default() { return Fail(_depth < 2 ? "expected an object of sections" : "expected a number or a string"); }
    bool StartObject() {
        // An object is accepted as the whole file or as the value of a known section. Inside a
        // section the depth is already 2, so a nested object is refused and the depth never
        // exceeds 2.
        if (_depth == 0 || (_depth == 1 && _section != Section::None)) {
            ++_depth;
            return true;
        }
        return Fail("a value is a number or a string, not an object");
    }
    bool EndObject(rapidjson::SizeType) {
        if (--_depth == 1) _section = Section::None;
        return true;
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        std::string_view key(s, n);
        if (_depth == 1) {
            // The section chosen here stays in force until its object closes, and decides which
            // type every value inside must have. A section name that appears twice is read twice
            // into the same entries.
            _section = key == "int"      ? Section::Int
                       : key == "float"  ? Section::Float
                       : key == "string" ? Section::String
                                         : Section::None;
            if (_section == Section::None) return Fail("unknown section \"" + std::string(key) + "\"");
            return true;
        }
        _key.assign(s, n);
        return true;
    }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        if (_depth != 2) return Default();
        if (_section == Section::Int) {
            int32_t v = 0;
            auto [end, ec] = std::from_chars(s, s + n, v);
            // The whole text must be used up: "3.5" stops at the dot and "1e3" at the e, so both
            // are refused, and 2147483648 is refused as out of range.
            if (ec != std::errc() || end != s + n) return Fail("\"" + _key + "\" is not a 32-bit integer");
            _entries[_key] = v;
            return true;
        }
        if (_section == Section::Float) {
            float v = 0;
            if (!ParseFloat(std::string_view(s, n), v)) return Fail("\"" + _key + "\" is not a float");
            _entries[_key] = v;
            return true;
        }
        return Fail("\"" + _key + "\" in the string section is a number");
    }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        if (_depth != 2) return Default();
        std::string_view text(s, n);
        if (_section == Section::String) {
            _entries[_key] = std::string(text);
            return true;
        }
        if (_section == Section::Float) {
            // JSON has no literal for these three values, so Serialize writes them as strings and
            // they are turned back into floats here. 0.0f marks any other text; it cannot be
            // mistaken for a result, since NaN and the infinities all compare unequal to zero.
            float v = text == "NaN"         ? std::nanf("")
                      : text == "Infinity"  ? INFINITY
                      : text == "-Infinity" ? -INFINITY
                                            : 0.0f;
            if (v == 0.0f) return Fail("\"" + _key + "\" in the float section is a string");
            _entries[_key] = v;
            return true;
        }
        return Fail("\"" + _key + "\" in the int section is a string");
    }
    bool StartArray() { return Default(); }

private:
    enum class Section { None, Int, Float, String };
    // Returning false from a handler method makes the reader stop at once, so the first problem is
    // the one reported.
    bool Fail(std::string why) {
        problem = std::move(why);
        return false;
    }
    PrefStore::Entries& _entries;
    // 0 outside the top object, 1 among the section names, 2 among the entries of a section.
    int _depth = 0;
    Section _section = Section::None;
    // The reader delivers a key and its value in separate calls, so the key is kept here until the
    // value arrives. A key met again replaces the earlier entry, even from another section.
    std::string _key;
};

}  // namespace

std::string FilePrefStore::Serialize(const Entries& entries) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    // Writes the entries of one type, where `index` is the position of that type in
    // PrefStore::Entry; reordering the variant would put values under the wrong section name. The
    // map is walked once per section, so keys come out sorted within each.
    auto section = [&](const char* name, size_t index) {
        bool open = false;
        for (const auto& [key, value] : entries) {
            if (value.index() != index) continue;
            // The section is opened at its first entry, so a type without entries leaves no trace
            // in the file. An empty store becomes "{}" and a newline, which Parse accepts.
            if (!open) {
                w.Key(name);
                w.StartObject();
                open = true;
            }
            w.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
            if (const auto* i = std::get_if<int32_t>(&value)) {
                w.Int(*i);
            } else if (const auto* f = std::get_if<float>(&value)) {
                if (std::isnan(*f)) {
                    w.String("NaN");
                } else if (std::isinf(*f)) {
                    w.String(*f > 0 ? "Infinity" : "-Infinity");
                } else {
                    std::string text = ShortestText(*f);
                    // RawValue puts the digits in unquoted and unchanged. The writer's own Double
                    // would widen the float first and could print 0.1f as 0.10000000149011612.
                    w.RawValue(text.data(), text.size(), rapidjson::kNumberType);
                }
            } else {
                const auto& s = std::get<std::string>(value);
                w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
            }
        }
        if (open) w.EndObject();
    };
    section("int", 0);
    section("float", 1);
    section("string", 2);
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool FilePrefStore::Parse(std::string_view text, Entries& entries, std::string& error) {
    // Filled apart from the caller's entries, so a file that turns out damaged halfway leaves
    // those untouched. Open relies on this to start empty after a failed parse.
    Entries read;
    StoreFileHandler handler(read);
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(text.data(), text.size());
    // The flag sends numbers to RawNumber as text instead of converting them. Empty text, or
    // anything but white space after the closing brace, is an error too, so a zero-length file
    // counts as damaged.
    rapidjson::ParseResult result = reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, handler);
    if (!result) {
        std::string what =
            handler.problem.empty() ? rapidjson::GetParseError_En(result.Code()) : std::move(handler.problem);
        error = json::LineColumn(text, result.Offset()) + ": " + what;
        return false;
    }
    entries = std::move(read);
    return true;
}

// [SECTION] POSIX file system -----------------------------------------------------------------

namespace {

// Reads errno, so it must run before any other system call, such as the close on an error path,
// can overwrite it.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Far above any store the game writes; a bigger file is not read whole into memory.
constexpr size_t kMaxStoreBytes = size_t{64} << 20;

class PosixFileSystem final : public PrefFileSystem {
public:
    ReadResult ReadFile(const std::string& path, std::string& data, std::string& error) override {
        ReadResult result = ReadRegularFile(path, data, kMaxStoreBytes, error);
        // The finer results are folded into Failed; Open treats all of them alike, moving the file
        // aside with the error text.
        return result == ReadResult::Ok || result == ReadResult::Missing ? result : ReadResult::Failed;
    }

    bool WriteFile(const std::string& path, std::string_view data, std::string& error) override {
        // Never through a link or into a FIFO (which would block) or a device.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = ErrnoText("open");
            return false;
        }
        struct stat st {};
        // The file is emptied only after the descriptor is known to be a regular file, which is
        // why the open above does not ask for O_TRUNC.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
            error = "open: not a regular file";
            ::close(fd);
            return false;
        }
        const char* p = data.data();
        size_t left = data.size();
        // write may take fewer bytes than offered: if 4096 of 10000 are taken, the pointer moves
        // on and the loop offers the remaining 5904. Empty data skips the loop and leaves an empty
        // file.
        while (left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n < 0) {
                // A signal arrived before anything was written, so the same bytes are offered
                // again.
                if (errno == EINTR) continue;
                error = ErrnoText("write");
                ::close(fd);
                return false;
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
        // Some file systems report a write error only at close, so a failure here fails the whole
        // write.
        if (::close(fd) != 0) {
            error = ErrnoText("close");
            return false;
        }
        return true;
    }

    bool SyncFile(const std::string& path, std::string& error) override { return SyncPath(path, O_WRONLY, error); }

    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        if (::rename(from.c_str(), to.c_str()) == 0) return true;
        error = ErrnoText("rename");
        return false;
    }

    bool SyncDir(const std::string& dir, std::string& error) override {
        // fsync on a folder needs only a read descriptor, and O_DIRECTORY makes the open fail if
        // the path is something else.
        return SyncPath(dir, O_RDONLY | O_DIRECTORY, error);
    }

    bool Exists(const std::string& path) override { return ::access(path.c_str(), F_OK) == 0; }

    // A file that is already gone counts as removed.
    bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

    PathKind KindOf(const std::string& path) override { return platform::KindOf(path); }

    std::string LinkTarget(const std::string& path) override { return platform::LinkTarget(path); }

private:
    static bool SyncPath(const std::string& path, int flags, std::string& error) {
        int fd = ::open(path.c_str(), flags | O_CLOEXEC);
        if (fd < 0) {
            error = ErrnoText("open");
            return false;
        }
        bool ok = ::fsync(fd) == 0;
        if (!ok) error = ErrnoText("fsync");
        ::close(fd);
        return ok;
    }
};

}  // namespace

// One object serves all stores; it has no state of its own, so sharing it is harmless.
std::shared_ptr<PrefFileSystem> PrefFileSystem::Posix() {
    static auto posix = std::make_shared<PosixFileSystem>();
    return posix;
}

// [SECTION] Opening and saving ----------------------------------------------------------------

FilePrefStore::FilePrefStore(std::string path, std::shared_ptr<PrefFileSystem> fileSystem)
    : _path(std::move(path)), _fs(std::move(fileSystem)) {
    // Links are resolved once, here. The temporary file and the folder to flush are then derived
    // from the real file, because rename works only within one file system and the flush must
    // reach the folder that holds the renamed entry.
    _file = _fs->LinkTarget(_path);
    _tmpPath = _file + ".tmp";
    std::string dir = std::filesystem::path(_file).parent_path().string();
    // A bare name such as "prefs.json" has no parent part, so the current folder is used.
    _dir = dir.empty() ? "." : dir;
    Open();
}

void FilePrefStore::Open() {
    // A temporary file is only ever complete once renamed; one still here is an interrupted save.
    if (PathKind tmp = _fs->KindOf(_tmpPath); tmp != PathKind::Regular && tmp != PathKind::Missing) {
        Report("PrefStore: " + _tmpPath + " is " + KindName(tmp) +
               ", not a file this store wrote; it is left as it is");
    } else if (_fs->Exists(_tmpPath)) {
        if (_fs->Remove(_tmpPath))
            Report("PrefStore: removed " + _tmpPath + ", left by an interrupted save; " + _path + " is kept");
        else
            Report("PrefStore: could not remove " + _tmpPath + ", left by an interrupted save; " + _path + " is kept");
    }
    std::string text, error;
    // When something else stands at the store's place, the store starts empty and _blockedBecause
    // is set, so Save refuses as well.
    if (!RegularOrMissing()) return;
    switch (_fs->ReadFile(_file, text, error)) {
        case ReadResult::Missing:
            return;
        case ReadResult::Ok:
            break;
        case ReadResult::NotRegular:
        case ReadResult::TooLarge:
        case ReadResult::Failed:
            MoveAside("cannot be read (" + error + ")", true);
            return;
    }
    if (!Parse(text, _entries, error)) MoveAside("is damaged (" + error + ")", true);
}

// Asked again before every move and save, since what is at the path can change while the game
// runs. It sets _blockedBecause but does not clear it; Save and MoveAside do that.
bool FilePrefStore::RegularOrMissing() {
    PathKind kind = _fs->KindOf(_file);
    if (kind == PathKind::Regular || kind == PathKind::Missing) return true;
    std::string because = _path + " is " + KindName(kind) + ", not a store file; it is left as it is";
    // A blocked save is tried again and again, so the same reason is reported only once.
    if (because != _blockedBecause) Report("PrefStore: " + because + " and nothing is saved");
    _blockedBecause = std::move(because);
    return false;
}

// True means a save may now take the file's place, either because the file was moved or because it
// was given up; false means saves stay blocked.
bool FilePrefStore::MoveAside(const std::string& why, bool opening) {
    if (!RegularOrMissing()) return false;
    std::string aside = _file + ".damaged";
    // With ".damaged" and ".damaged.1" taken, the loop ends at ".damaged.2". The last name tried
    // is ".damaged.999", which makes 1000 names in all.
    for (int n = 1; _fs->Exists(aside) && n < kMaxDamagedCopies; ++n) aside = _file + ".damaged." + std::to_string(n);
    // The loop also ends when the names run out, so the name it stopped at has to be checked once
    // more before renaming onto it.
    if (_fs->Exists(aside)) {
        // Every copy name is taken: the oldest copies stay, this file is given up.
        _blockedBecause.clear();
        Report("PrefStore: " + _path + " " + why + "; all " + std::to_string(kMaxDamagedCopies) +
               " damaged-copy names are taken, so the oldest copies are kept and this file is not" +
               (opening ? "; started with an empty store, whose first save replaces it"
                        : "; the current store is saved in its place"));
        return true;
    }
    std::string error;
    if (!_fs->Rename(_file, aside, error)) {
        std::string because = _path + " " + why + " and could not be moved aside (" + error + ")";
        if (because != _blockedBecause) Report("PrefStore: " + because + "; nothing is saved until it can be");
        // Being non-empty is what makes the next Save try the move again before writing anything.
        _blockedBecause = std::move(because);
        return false;
    }
    _fs->SyncDir(_dir, error);  // best effort: the store is empty either way
    _blockedBecause.clear();
    Report("PrefStore: " + _path + " " + why + "; moved it to " + aside +
           (opening ? " and started with an empty store" : "; the current store is saved in its place"));
    return true;
}

void FilePrefStore::SaveFailed(const char* step, const std::string& error) {
    std::string line = "PrefStore: saving " + _path + " failed at " + step + " (" + error + ")";
    // A repeat of the same step and error stays silent, while a different one is reported. A
    // successful save clears the memory, so a later relapse is reported again.
    if (line != _lastFailure) Report(line);
    _lastFailure = std::move(line);
}

bool FilePrefStore::Save(const Entries& entries) {
    // Whatever took the store's place since (a folder, a FIFO) is never replaced.
    if (!RegularOrMissing()) return false;
    // Some earlier problem at the store's place has not been settled. If the file has vanished
    // there is nothing left to protect; otherwise it must be moved aside or given up before the
    // rename below may replace it.
    if (!_blockedBecause.empty()) {
        // Still in the way: try again (it may have been removed or become movable since).
        if (!_fs->Exists(_file))
            _blockedBecause.clear();
        else if (!MoveAside("was damaged", false))
            return false;
    }
    std::string error;
    // Before the rename a failed step leaves only the temporary file to clear away.
    auto failedBeforeRename = [&](const char* step) {
        SaveFailed(step, error);
        // Checked first so that a folder or device standing at the temporary path is left alone.
        if (_fs->KindOf(_tmpPath) == PathKind::Regular) _fs->Remove(_tmpPath);
        return false;
    };
    if (!_fs->WriteFile(_tmpPath, Serialize(entries), error)) return failedBeforeRename("write");
    // The data must be on the disk before the rename; otherwise a power loss could leave the new
    // name pointing at a file whose contents were never written.
    if (!_fs->SyncFile(_tmpPath, error)) return failedBeforeRename("flush");
    if (!_fs->Rename(_tmpPath, _file, error)) return failedBeforeRename("rename");
    // The new file is in place; until the folder is flushed a power loss may still bring back
    // the old one, so the save counts as failed and is repeated.
    if (!_fs->SyncDir(_dir, error)) {
        SaveFailed("folder flush", error);
        // There is no temporary file to clear here, since the rename has already used it up.
        return false;
    }
    _lastFailure.clear();
    return true;
}

}  // namespace platform
