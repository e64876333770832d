// zarnel: lists the database of a PAW adventure from a 48K Spectrum snapshot.
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <string>
#include <vector>

#include "driver/run.h"

namespace {

// A descriptor 0, 1 or 2 that is closed would be taken by the next file opened, and the
// listing would end up receiving the progress lines: keep all three taken, on /dev/null. It is
// opened the wrong way round, so that writing to a closed standard output still fails.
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

}  // namespace

int main(int argc, char** argv) {
  KeepStandardDescriptorsOpen();
  std::setlocale(LC_ALL, "");
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zarnel::Run(arguments);
}
