// The stream the program writes through: a descriptor, written with write(2).
#pragma once

#include "output/out.h"

namespace zarnel {

class FileOut final : public Out {
 public:
  // Writes to a descriptor that the caller opened and will close.
  explicit FileOut(int fd) : fd_(fd) {}

 private:
  int Drain(std::string_view bytes) override;

  int fd_;
};

}  // namespace zarnel
