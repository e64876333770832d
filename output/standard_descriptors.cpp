/*
 * Fills closed descriptors from 0 upwards; open takes the lowest free number, so it normally lands
 * on fd itself.
 */
#include "output/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

namespace zarnel {

void KeepStandardDescriptorsOpen() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    const int null = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

}  // namespace zarnel
