// The few things every reader through libspectrum needs: the library set up once, its messages
// kept for the reader instead of written on standard error, and its objects freed.
#pragma once

#include <libspectrum.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace zarnel::exporter::read {

// Sets libspectrum up, the first time only; safe from any thread. Its messages are kept, per
// thread, for LastLibraryMessage.
void UseLibrary();

// The last message libspectrum gave on this thread ("libspectrum_tzx_read: not enough data in
// buffer"), or "" when it gave none since ClearLibraryMessage.
const std::string& LastLibraryMessage();
void ClearLibraryMessage();

// What the file holds, by its content and then its name, as libspectrum tells it.
struct Identified {
  libspectrum_id_t type = LIBSPECTRUM_ID_UNKNOWN;
  libspectrum_class_t file_class = LIBSPECTRUM_CLASS_UNKNOWN;
};
Identified Identify(const std::string& path, std::span<const std::uint8_t> file);

struct SnapFree {
  void operator()(libspectrum_snap* snap) const { libspectrum_snap_free(snap); }
};
struct TapeFree {
  void operator()(libspectrum_tape* tape) const { libspectrum_tape_free(tape); }
};
using SnapHandle = std::unique_ptr<libspectrum_snap, SnapFree>;
using TapeHandle = std::unique_ptr<libspectrum_tape, TapeFree>;

}  // namespace zarnel::exporter::read
