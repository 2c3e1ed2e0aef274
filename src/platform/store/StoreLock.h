// StoreLock: one game at a time on a preference file. Two runs saving one store would each
// write their whole copy over the other's and lose the other's changes; a run holds this
// advisory lock (flock on "<file>.lock", beside the file the store replaces) for as long as
// it lives, and a second run is told the store is in use.
#pragma once

#include <string>

namespace platform {

class StoreLock {
public:
    // Takes the lock of the store at `storePath` without waiting. Held() says whether it was
    // taken; Problem() says why not ("... is in use by another run of the game").
    explicit StoreLock(const std::string& storePath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    bool Held() const { return _fd >= 0; }
    const std::string& Problem() const { return _problem; }

private:
    int _fd = -1;
    std::string _problem;
};

}  // namespace platform
