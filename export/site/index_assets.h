// The style and the script of the site's index, written into the page itself: the site loads
// nothing from anywhere.
#pragma once

#include <string_view>

namespace zarnel::exporter::site {

extern const std::string_view kIndexStyle;
extern const std::string_view kIndexScript;

}  // namespace zarnel::exporter::site
