/*
 * Lets libspectrum parse a snapshot, then copies three 16K pages out of it into the image, in
 * address order. The machine's capabilities and paging register decide which page goes on top. The
 * image is touched only after the parse has succeeded.
 */
#include "export/read/library_snapshot.h"

#include <algorithm>
#include <array>

#include "export/read/spectrum_library.h"

namespace zarnel::exporter::read {

namespace {

constexpr std::size_t kPageSize = 0x4000;
constexpr int kPagingRegisterPageBits = 7;

// The pages at 0x4000, 0x8000 and 0xC000.
std::array<int, 3> PagesSeen(libspectrum_snap* snap) {
  const int capabilities = libspectrum_machine_capabilities(libspectrum_snap_machine(snap));
  if ((capabilities & LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY) == 0) return {5, 2, 0};
  // The low three bits of the register select the page at 0xC000; the others are masked off, so
  // 0x13 gives page 3.
  return {5, 2, libspectrum_snap_out_128_memoryport(snap) & kPagingRegisterPageBits};
}

}  // namespace

std::optional<std::string> ReadLibrarySnapshot(const std::string& path,
                                               std::span<const std::uint8_t> file,
                                               libspectrum_id_t type, Spectrum& image,
                                               std::string& seen) {
  UseLibrary();
  // Cleared before the read, so that a message found after a failure belongs to this file and not
  // to an earlier one.
  ClearLibraryMessage();
  const SnapHandle snap(libspectrum_snap_alloc());
  if (libspectrum_snap_read(snap.get(), file.data(), file.size(), type, path.c_str()) !=
      LIBSPECTRUM_ERROR_NONE) {
    const std::string& why = LastLibraryMessage();
    return why.empty() ? std::string("libspectrum cannot read it") : "libspectrum: " + why;
  }
  const libspectrum_machine machine = libspectrum_snap_machine(snap.get());
  const std::array<int, 3> pages = PagesSeen(snap.get());
  seen = "pages " + std::to_string(pages[0]) + ", " + std::to_string(pages[1]) + " and " +
         std::to_string(pages[2]) + " of a " + libspectrum_machine_name(machine);
  // Ram() is filled from its start, 0x4000, in three steps of 0x4000 bytes, which takes it up to
  // 0xFFFF.
  auto at = image.Ram().begin();
  for (const int page : pages) {
    // A machine of 16K has no pages 2 and 0: its memory above 0x8000 reads as nothing.
    const libspectrum_byte* bytes = libspectrum_snap_pages(snap.get(), page);
    if (bytes != nullptr) {
      std::copy_n(bytes, kPageSize, at);
    } else {
      std::fill_n(at, kPageSize, 0);
    }
    at += kPageSize;
  }
  return std::nullopt;
}

}  // namespace zarnel::exporter::read
