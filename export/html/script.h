// The page's one script: a filter box, which the page needs nothing of to be read.
#pragma once

#include "export/html/html_writer.h"

namespace zarnel::exporter::html {

extern const MarkupView kScript;

}  // namespace zarnel::exporter::html
