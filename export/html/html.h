// zarnel-export's HTML edition of a database: one self-contained HTML5 page, the game as a
// book with every number that names something a link to it.
#pragma once

#include <functional>
#include <string_view>

#include "database/database.h"
#include "export/html/html_writer.h"
#include "output/out.h"

namespace zarnel::exporter {

// Writes the page into out as it goes: what it holds besides the database is bounded by the
// image, not by the page. A failed write of out ends the work early, and is for the caller to
// see.
void WriteHtml(const Database& database, std::string_view snapshot_name, Out& out);

// The same page with the caller's markup at the start of its main part, before the overview:
// the site's link back to its index.
void WriteHtml(const Database& database, std::string_view snapshot_name,
               const std::function<void(html::Html&)>& preface, Out& out);

}  // namespace zarnel::exporter
