/*
 * Turns the argument list into an Options by matching the first two bytes of each upper-cased
 * argument, and prints the usage text. Parsing reports no errors: a missing -I shows only as an
 * empty Inputfilename, which the caller tests.
 */
#include "driver/options.h"

#include <cctype>

namespace zarnel {

namespace {
constexpr std::size_t kShortString = 255;
}  // namespace

std::string Upst(std::string_view text) {
  std::string upper(text.substr(0, kShortString));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

Options Checkparameters(std::span<const std::string> arguments) {
  Options options;
  for (const std::string& argument : arguments) {
    const std::string option = Upst(argument);
    // "-igame.sna" gives the flag "-I" and the value "GAME.SNA". A bare "-I" gives an empty value,
    // which also wipes a name given earlier. The flag is a view into option, so it must not
    // outlive this pass.
    const std::string_view flag = std::string_view(option).substr(0, 2);
    const std::string value = option.size() > 2 ? option.substr(2) : std::string();
    if (flag == "-I") options.Inputfilename = value;
    if (flag == "-O") options.Outputfilename = value;
    if (flag == "-A") options.Abrevon = true;
  }
  return options;
}

void Sintax(Out& con) {
  con.Line();
  con.Line("SINTAX:  ZARNEL -I<filename> [-O<filename>] [-A]");
  con.Line();
  con.Line("-I must be a .SP, .SNA or .Z80 file");
  con.Line();
  con.Line("-O Text file where the output is written. If you don't include");
  con.Line("   this parameter results will be sent to standar output.");
  con.Line();
  con.Line("-A Include compress (PAW database compression) information.");
  con.Line();
  con.Line("Example :     ZARNEL -IVESTRA1.Z80 -OVESTRA1.DB -A");
  con.Line();
}

}  // namespace zarnel
