// The instance lock: an advisory flock on a file that stays open until the process ends.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

bool TakeInstanceLock(const char* path) {
    const int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // kept open: the lock stays held
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return !held;
}
