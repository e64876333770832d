#include "output/exit_status.h"

namespace zarnel {

int Fail(Out& standard_error, std::string_view program, int status, std::string_view message) {
  standard_error.Text(program).Text(": ").Line(message);
  standard_error.Flush();  // the run fails either way; its status says why
  return status;
}

}  // namespace zarnel
