// The map of the page: an inline SVG drawn from the layout the DOT map is drawn from.
#pragma once

#include <string>
#include <vector>

#include "database/database.h"
#include "database/references.h"
#include "export/html/html_writer.h"

namespace zarnel::exporter::html {

// A box for each location, a link to its section with the start of its description as its
// title (titles, escaped, one for each location), the start of it in the box; a line for each pair
// of ways between two locations with the words at its ends, an arrow for a way without its way
// back, dashed to a location the game does not have; a dotted arrow for each move the game makes by
// its logic. Drawn at its own size, one cell of the grid for each location, to be scrolled rather
// than shrunk.
void WriteSvgMap(Html& html, const Database& database, const References& references,
                 const PageTexts& shown, const std::vector<MarkupText>& titles);

}  // namespace zarnel::exporter::html
