#include "listing/objects.h"

namespace zarnel {

std::string Select(bool flag, std::string_view when_true, std::string_view when_false) {
  return std::string((flag ? when_true : when_false).substr(0, 255));
}
void WriteObjectWords(Listing&, const Vocabulary&) {}
void WriteInitiallyAt(Listing&) {}
void WriteObjectWeightAndType(Listing&) {}

}  // namespace zarnel
