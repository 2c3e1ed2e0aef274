/*
 * Sorts paths by their stat mode, reads regular files whole under a size limit, and follows
 * symbolic links to where they end. ReadRegularFile asks KindOf first, then judges the open
 * descriptor again before reading in chunks, and every return past a successful open closes it.
 */
#include "platform/store/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

PathKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return PathKind::Regular;
    if (S_ISDIR(mode)) return PathKind::Folder;
    if (S_ISFIFO(mode)) return PathKind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return PathKind::Device;
    if (S_ISSOCK(mode)) return PathKind::Socket;
    return PathKind::Other;
}

std::string NotAFile(PathKind kind) { return std::string("is ") + KindName(kind) + ", not a file"; }

}  // namespace

PathKind KindOf(const std::string& path) {
    struct stat st {};
    // Any stat failure gives Missing, not just an absent name; errno read straight afterwards
    // tells them apart.
    if (::stat(path.c_str(), &st) != 0) return PathKind::Missing;
    return KindOfMode(st.st_mode);
}

const char* KindName(PathKind kind) {
    switch (kind) {
        case PathKind::Missing:
            return "nothing";
        case PathKind::Regular:
            return "a file";
        case PathKind::Folder:
            return "a folder";
        case PathKind::Fifo:
            return "a FIFO";
        case PathKind::Device:
            return "a device";
        case PathKind::Socket:
            return "a socket";
        case PathKind::Other:
            break;
    }
    return "not a regular file";
}

ReadResult ReadRegularFile(const std::string& path, std::string& data, size_t maxBytes, std::string& error) {
    // Looked at before opening, so no device is ever opened; checked again on the open file
    // in case something else took the name in between.
    PathKind kind = KindOf(path);
    if (kind == PathKind::Missing && errno == ENOENT) return ReadResult::Missing;
    // Missing with another errno, such as EACCES, goes on to the open, whose failure supplies the
    // error text.
    if (kind != PathKind::Regular && kind != PathKind::Missing) {
        error = NotAFile(kind);
        return ReadResult::NotRegular;
    }
    // O_NONBLOCK makes the open return even if a FIFO without a writer has taken the name
    // meanwhile.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = std::string("open: ") + std::strerror(errno);
        return ReadResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = NotAFile(KindOfMode(st.st_mode));
        ::close(fd);
        return ReadResult::NotRegular;
    }
    // Earlier returns leave `data` untouched; from here TooLarge or Failed can leave a partial
    // read in it.
    data.clear();
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("read: ") + std::strerror(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        // Tested before appending, so `data` never outgrows the limit: with maxBytes 20000, a read
        // of 16384 is kept, and a further 13616 makes 30000 and is refused.
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            error = "has more than the " + std::to_string(maxBytes) + " bytes it may have";
            ::close(fd);
            return ReadResult::TooLarge;
        }
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

std::string LinkTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path p = path;
    std::error_code ec;
    // A loop of links ends after as many steps as the system itself follows.
    for (int i = 0; i < 40 && fs::is_symlink(p, ec); ++i) {
        fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        // A link /a/link holding "b/file" leads to /a/b/file.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p.lexically_normal().string();
}

}  // namespace platform
