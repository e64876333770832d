// The map of a game as a Graphviz digraph: a node for each location, an edge for each exit.
#pragma once

#include <string_view>

#include "database/database.h"
#include "output/out.h"

namespace zarnel::exporter {

// Writes the map into out. A node is labelled with its location's number, the start of its
// description and the names of the objects that start there; an edge with its direction word,
// or the word number where the vocabulary has none. An exit to a location number the game does
// not have leads to a dashed node of that number. Every ID and label is quoted and printable
// ASCII, so that dot takes the graph whatever the image holds. Stops early once a write of out
// has failed.
void WriteDot(const Database& database, std::string_view snapshot_name, Out& out);

}  // namespace zarnel::exporter
