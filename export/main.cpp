// zarnel-export: the database of a PAW adventure in a 48K Spectrum snapshot as zarnel's listing,
// as JSON, or as the map of the game for Graphviz.
#include <unistd.h>

#include <string>
#include <vector>

#include "export/run.h"
#include "output/file_out.h"
#include "output/output_file.h"
#include "output/standard_descriptors.h"

int main(int argc, char** argv) {
  zarnel::KeepStandardDescriptorsOpen();
  zarnel::RemoveTemporaryFilesOnSignals();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  zarnel::FileOut standard_output(STDOUT_FILENO);
  zarnel::FileOut standard_error(STDERR_FILENO);
  return zarnel::exporter::RunExport(arguments, standard_output, standard_error, STDOUT_FILENO);
}
