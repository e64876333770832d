// A stream that writes nowhere: it counts what is written (Bytes()) and throws it away, for
// output that a run does not want, such as the listing's progress lines in the export.
#pragma once

#include "output/out.h"

namespace zarnel {

class DiscardOut final : public Out {
 private:
  int Drain(std::string_view) override { return 0; }
};

}  // namespace zarnel
