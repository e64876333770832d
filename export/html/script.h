// The page's one script: a filter box, which the page needs nothing of to be read.
#pragma once

#include <string_view>

namespace zarnel::exporter::html {

extern const std::string_view kScript;

}  // namespace zarnel::exporter::html
