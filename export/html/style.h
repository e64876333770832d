// The page's stylesheet, on screen and in print.
#pragma once

#include "export/html/html_writer.h"

namespace zarnel::exporter::html {

extern const MarkupView kStyle;

}  // namespace zarnel::exporter::html
