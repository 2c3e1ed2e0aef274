// FilePrefStore: the preference store kept in one JSON file, saved atomically and durably.
//
// A save writes "<path>.tmp", flushes it to the disk, renames it over <path> and flushes the
// folder, so a crash or power loss leaves the previous store or the new one, never a torn or
// empty file. A failed save returns false and keeps the changes pending; the engine tries
// again at the end of the next frame.
// On opening, a leftover "<path>.tmp" (an interrupted save) is removed: the main file wins.
// A damaged file (not JSON, or not the shape below) is never replaced by an empty store: it
// is moved aside to "<path>.damaged" (or "<path>.damaged.N", N up to kMaxDamagedCopies - 1),
// reported, and the store starts empty. Copies are never overwritten: when every name is
// taken the oldest copies are kept and the report says the new damaged file is not kept (the
// next save replaces it). If it cannot be moved aside, saves fail (and say why) until it can.
// Only a regular file is ever read, moved aside or replaced: a folder, FIFO, device or socket
// at <path> (or at "<path>.tmp") is left as it is, and saves fail and say so. A symbolic link
// at <path> stays: the file it leads to is read and replaced (its temporary file beside it).
// Every problem is a report ("PrefStore: ...") the engine writes to the log.
//
// The file keeps each entry's type:
//   {"int": {"level": 3}, "float": {"volume": 0.5}, "string": {"name": "Ann"}}
// Floats are written in their shortest exact form; non-finite ones as "NaN", "Infinity",
// "-Infinity".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/store/PrefStore.h"
#include "platform/store/RegularFile.h"

namespace platform {

// The file-system steps the store uses, behind an interface so tests can make any one fail.
// Each returns false (with `error` set) on failure.
class PrefFileSystem {
public:
    using ReadResult = platform::ReadResult;

    virtual ~PrefFileSystem() = default;
    virtual ReadResult ReadFile(const std::string& path, std::string& data, std::string& error) = 0;
    // Creates or truncates `path` and writes all of `data` to the OS (no flush to the disk).
    virtual bool WriteFile(const std::string& path, std::string_view data, std::string& error) = 0;
    // Flushes the data of `path` to the disk (fsync).
    virtual bool SyncFile(const std::string& path, std::string& error) = 0;
    // Replaces `to` by `from` in one step.
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
    // Flushes the entries of folder `dir` to the disk, which makes a rename durable.
    virtual bool SyncDir(const std::string& dir, std::string& error) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // Removes `path`; true when it is gone (or was never there).
    virtual bool Remove(const std::string& path) = 0;
    // What is at `path` (following links).
    virtual PathKind KindOf(const std::string& path) { return Exists(path) ? PathKind::Regular : PathKind::Missing; }
    // The file that a save to `path` replaces (see platform::LinkTarget).
    virtual std::string LinkTarget(const std::string& path) { return path; }

    // The real (POSIX) file system.
    static std::shared_ptr<PrefFileSystem> Posix();
};

class FilePrefStore final : public PrefStore {
public:
    // Names tried for a damaged copy: "<path>.damaged", then ".damaged.1" and on.
    static constexpr int kMaxDamagedCopies = 1000;

    // Opens the store at `path` (a missing file is an empty store).
    explicit FilePrefStore(std::string path, std::shared_ptr<PrefFileSystem> fileSystem = PrefFileSystem::Posix());

    const std::string& Path() const { return _path; }
    // The shape of the file for `entries` (what a save writes).
    static std::string Serialize(const Entries& entries);
    // Reads the text of a store file; false with `error` ("<line>:<col>: <what>") when it is
    // damaged.
    static bool Parse(std::string_view text, Entries& entries, std::string& error);

protected:
    bool Save(const Entries& entries) override;

private:
    void Open();
    // Moves a damaged or unreadable file out of the way; false when that failed.
    bool MoveAside(const std::string& why, bool opening);
    void SaveFailed(const char* step, const std::string& error);
    // False, with a report, when something other than a regular file is at the store's place.
    bool RegularOrMissing();

    std::string _path;  // as given, for reports
    std::string _file;  // what is read and replaced: _path, or where its links lead
    std::string _tmpPath;
    std::string _dir;
    std::shared_ptr<PrefFileSystem> _fs;
    std::string _blockedBecause;  // set while a damaged file is still in the way
    std::string _lastFailure;     // reported once until a save succeeds
};

}  // namespace platform
