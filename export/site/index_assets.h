// The style and the script of the site's index, written into the page itself: the site loads
// nothing from anywhere.
#pragma once

#include "export/html/html_writer.h"

namespace zarnel::exporter::site {

extern const html::MarkupView kIndexStyle;
extern const html::MarkupView kIndexScript;

}  // namespace zarnel::exporter::site
