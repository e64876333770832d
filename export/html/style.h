// The page's stylesheet, on screen and in print.
#pragma once

#include <string_view>

namespace zarnel::exporter::html {

extern const std::string_view kStyle;

}  // namespace zarnel::exporter::html
