/*
 * Builds .SNA and .SP files by putting a header of the format's length in front of the whole RAM,
 * so the two differ only in their headers. The disk helpers work in binary, and report a file they
 * cannot write or open by throwing std::runtime_error.
 */
#include "tests/kit/snapshot_files.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace zarnel::kit {

namespace {

Bytes WithHeader(const Spectrum& image, Bytes header) {
  header.insert(header.end(), image.Ram().begin(), image.Ram().end());
  return header;
}

}  // namespace

Bytes Sna(const Spectrum& image, std::uint8_t header_fill) {
  Bytes header(27, header_fill);
  header[0] = 0x3F;   // I
  header[19] = 0x04;  // IFF2 on
  header[23] = 0x00;  // SP = 0xFF00
  header[24] = 0xFF;
  header[25] = 0x01;  // interrupt mode 1
  header[26] = 0x00;  // border
  return WithHeader(image, header);
}

Bytes Sp(const Spectrum& image, std::uint8_t header_fill) {
  return WithHeader(image, Bytes(38, header_fill));
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Flushing before the check brings out errors that buffering would hide until the destructor; a
  // failed open ends here too.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, const std::string& text) {
  WriteFile(path, Bytes(text.begin(), text.end()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

bool FileExists(const std::string& path) {
  struct stat status;
  // True for a directory as well as for a file.
  return ::stat(path.c_str(), &status) == 0;
}

}  // namespace zarnel::kit
