/*
 * Builds a Database over an image; header_ must stay declared before the members that take its
 * addresses.
 */
#include "database/database.h"

namespace zarnel {

Database::Database(const Spectrum& image)
    : image_(image),
      header_(Readheader(image)),
      vocabulary_(image, header_.Offvoc),
      tokens_(image, header_.Offabreviaturas) {}

}  // namespace zarnel
