#include "platform/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/RegularFile.h"

namespace platform {

StoreLock::StoreLock(const std::string& storePath) {
    // Beside the file itself: the store renames a new file over it at every save, so a lock
    // on the store's own file would be on a file that is soon gone.
    const std::string lockPath = LinkTarget(storePath) + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        _problem = "cannot open the lock file " + lockPath + " (" + std::strerror(errno) + ")";
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        _problem = "the lock file " + lockPath + " is not a regular file";
        ::close(fd);
        return;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        _problem = errno == EWOULDBLOCK
                       ? storePath + " is in use by another run of the game (" + lockPath + " is locked)"
                       : "cannot lock " + lockPath + " (" + std::strerror(errno) + ")";
        ::close(fd);
        return;
    }
    _fd = fd;
}

StoreLock::~StoreLock() {
    if (_fd >= 0) ::close(_fd);  // closing releases the lock
}

}  // namespace platform
