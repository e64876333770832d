#include "database/database.h"

namespace zarnel {

Database::Database(const Spectrum& image)
    : image_(image),
      header_(Readheader(image)),
      vocabulary_(image, header_.Offvoc),
      tokens_(image, header_.Offabreviaturas) {}

ObjectRecord Database::Object(std::int32_t object) const {
  return {image_.Peek(header_.Offwobj + 2 * object), image_.Peek(header_.Offwobj + 2 * object + 1),
          image_.Peek(header_.Offlobj + object), image_.Peek(header_.Offxobj + object)};
}

}  // namespace zarnel
