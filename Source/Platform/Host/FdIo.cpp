/*
 * Repeats write until the whole buffer is out, advancing by what each call took.
 */
#include "Host/FdIo.h"

#include <unistd.h>

#include <cerrno>

namespace Platform {

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A zero return sets no errno, so one is supplied for the caller.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace Platform
