// zarnel: lists the database of a PAW adventure from a 48K Spectrum snapshot.
#include <clocale>
#include <string>
#include <vector>

#include "driver/run.h"
#include "output/standard_descriptors.h"

int main(int argc, char** argv) {
  zarnel::KeepStandardDescriptorsOpen();
  std::setlocale(LC_ALL, "");
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zarnel::Run(arguments);
}
