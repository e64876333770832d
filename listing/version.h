// The version of the program, in its banner and in the head of every listing.
#pragma once

#include <string_view>

namespace zarnel {

inline constexpr std::string_view kVersion = "0.2 Beta";

}  // namespace zarnel
