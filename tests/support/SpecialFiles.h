// Special files made inside a test's own temporary folder: a FIFO, a socket and a device node
// (a character device with the null device's numbers; only where mknod is permitted).
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kitchen_test {

enum class Special { Fifo, Socket, Device };

struct SpecialCase {
    const char* label;
    Special kind;
    const char* named;  // how a message names it
};

inline const SpecialCase kSpecialFiles[] = {
    {"Fifo", Special::Fifo, "a FIFO"},
    {"Socket", Special::Socket, "a socket"},
    {"Device", Special::Device, "a device"},
};

// Makes `kind` at `path`; false with `skip` set when this machine does not allow it.
inline bool MakeSpecial(Special kind, const std::string& path, std::string& skip) {
    switch (kind) {
        case Special::Fifo:
            if (::mkfifo(path.c_str(), 0600) == 0) return true;
            break;
        case Special::Device:
            if (::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) return true;
            skip = std::string("mknod of a device node is not permitted here (") + std::strerror(errno) + ")";
            return false;
        case Special::Socket: {
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            if (path.size() >= sizeof addr.sun_path) {
                skip = "the temporary folder's path is too long for a socket";
                return false;
            }
            std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
            int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            bool made = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
            if (fd >= 0) ::close(fd);  // the socket file stays
            if (made) return true;
            break;
        }
    }
    skip = std::string("cannot make it (") + std::strerror(errno) + ")";
    return false;
}

// Whether `path` is still the special file `kind` made.
inline bool IsStill(Special kind, const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    return kind == Special::Fifo     ? S_ISFIFO(st.st_mode)
           : kind == Special::Socket ? S_ISSOCK(st.st_mode)
                                     : S_ISCHR(st.st_mode);
}

}  // namespace kitchen_test
