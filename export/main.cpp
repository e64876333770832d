// zarnel-export: the database of a PAW adventure in a 48K Spectrum snapshot as zarnel's listing,
// as JSON, or as the map of the game for Graphviz.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "export/run.h"
#include "output/file_out.h"

namespace {

// A descriptor 0, 1 or 2 that is closed would be taken by the next file opened, and the output
// file would receive the messages: keep all three taken, on /dev/null. It is opened the wrong
// way round, so that writing to a closed standard output or error still fails.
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
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  zarnel::FileOut standard_output(STDOUT_FILENO);
  zarnel::FileOut standard_error(STDERR_FILENO);
  return zarnel::exporter::RunExport(arguments, standard_output, standard_error);
}
