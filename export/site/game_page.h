// A game's page in the site, games/FINGERPRINT.html: the single-file export's page of the game,
// opening with a link back to the index and the list of the files that hold the game.
#pragma once

#include <string>

#include "export/site/collection.h"

namespace zarnel::exporter::site {

// The digest of what the page of the game is made from: the program's version and the files
// that hold the game, with their formats. A page whose digest is the same need not be made again.
std::string PageDigest(const Collection& collection, const GameRow& game);

enum class PageResult {
  kWritten,
  kNoFile,  // no file holds the game's bytes any more (each changed since the run read it)
  kFailed,  // the page could not be written: error says why
};

// Writes the page into folder/games/, whole: the game is read again from the first of its files
// whose bytes are still those the run read. A new page is not synced to the disk: the caller
// syncs the site's files before it links to the page.
PageResult WriteGamePage(const std::string& folder, const Collection& collection,
                         const GameRow& game, std::string& error);

}  // namespace zarnel::exporter::site
