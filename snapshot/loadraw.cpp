#include "snapshot/loadraw.h"

#include <algorithm>

namespace zarnel {

namespace {
constexpr std::int32_t kFirstLoaded = kRawFirstLoaded;
constexpr std::size_t kBytesLoaded = kImageLast + 1 - kFirstLoaded;  // 41984
}  // namespace

void Loadraw(std::span<const std::uint8_t> file, int header_length, Spectrum& image) {
  const std::size_t from = static_cast<std::size_t>(header_length) + (kFirstLoaded - kImageFirst);
  if (file.size() <= from) return;
  const std::size_t count = std::min(kBytesLoaded, file.size() - from);
  std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(from), count,
              image.Ram().begin() + (kFirstLoaded - kImageFirst));
}

}  // namespace zarnel
