#include "database/database.h"

#include <span>

namespace zarnel {

Database::Database(const Spectrum& image)
    : image_(image),
      header_(Readheader(image)),
      vocabulary_(image, header_.Offvoc),
      tokens_(image, header_.Offabreviaturas) {}

ObjectRecord Database::Object(std::int32_t object) const {
  const std::int32_t words = header_.Offwobj + 2 * object;
  const std::span<const std::uint8_t> word_bytes = image_.Bytes(words, words + 2);
  const std::span<const std::uint8_t> where =
      image_.Bytes(header_.Offlobj + object, header_.Offlobj + object + 1);
  const std::span<const std::uint8_t> weight =
      image_.Bytes(header_.Offxobj + object, header_.Offxobj + object + 1);
  if (word_bytes.empty() || where.empty() || weight.empty()) {
    return {image_.Peek(words), image_.Peek(words + 1), image_.Peek(header_.Offlobj + object),
            image_.Peek(header_.Offxobj + object)};
  }
  return {word_bytes[0], word_bytes[1], where[0], weight[0]};
}

}  // namespace zarnel
