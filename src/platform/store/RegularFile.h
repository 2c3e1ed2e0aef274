// Outside files the game reads or keeps (the preference file, a script): only regular files.
// A FIFO, device or socket given by mistake is refused, never opened in a way that blocks,
// renamed or replaced.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

enum class PathKind { Missing, Regular, Folder, Fifo, Device, Socket, Other };

// What is at `path`, following symbolic links (a dangling link is Missing).
PathKind KindOf(const std::string& path);
// "a folder", "a FIFO", "a device", "a socket", "not a regular file" (Other); "a file" or
// "nothing" for the rest.
const char* KindName(PathKind kind);

enum class ReadResult { Ok, Missing, NotRegular, TooLarge, Failed };
// Reads all of `path` when it is a regular file of at most `maxBytes`: opened without blocking
// (a FIFO never hangs) and checked on the open file. On NotRegular, TooLarge and Failed
// `error` says why ("is a FIFO, not a file", "read: ...").
ReadResult ReadRegularFile(const std::string& path, std::string& data, size_t maxBytes, std::string& error);

// The file a write to `path` replaces: `path` itself, or the file its symbolic links lead to
// (relative links resolved from their own folder), so a save goes through a link and keeps it.
std::string LinkTarget(const std::string& path);

}  // namespace platform
