/*
 * Writes a stream's drained bytes to its descriptor until none remain or an error stops it.
 */
#include "output/file_out.h"

#include <unistd.h>

#include <cerrno>

namespace zarnel {

int FileOut::Drain(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // No progress and no errno: without this the loop could spin forever.
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace zarnel
