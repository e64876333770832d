/*
 * Sets libspectrum up once for the whole process and routes its error messages into a string kept
 * per thread, so a caller clears it, calls the library and reads it after a failure.
 */
#include "export/read/spectrum_library.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace zarnel::exporter::read {

namespace {

thread_local std::string last_message;

libspectrum_error KeepMessage(libspectrum_error error, const char* format, va_list arguments) {
  // A longer message is cut to 511 characters and the terminating zero.
  char text[512];
  std::vsnprintf(text, sizeof text, format, arguments);
  last_message = text;
  return error;
}

}  // namespace

void UseLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    libspectrum_error_function = KeepMessage;
    libspectrum_init();
  });
}

const std::string& LastLibraryMessage() {
  return last_message;
}

void ClearLibraryMessage() {
  last_message.clear();
}

Identified Identify(const std::string& path, std::span<const std::uint8_t> file) {
  UseLibrary();
  Identified identified;
  if (libspectrum_identify_file_with_class(&identified.type, &identified.file_class, path.c_str(),
                                           file.data(), file.size()) != LIBSPECTRUM_ERROR_NONE) {
    // A fresh value leaves both fields unknown, whatever the failed call wrote.
    return {};
  }
  return identified;
}

}  // namespace zarnel::exporter::read
