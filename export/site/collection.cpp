/*
 * Turns the records of an archive run into file rows and game rows, tied together by the
 * fingerprint. Add copies the file's facts, sums up a game's checks and looks its fingerprint up
 * in the map; only a new one has its image opened as a Database to be counted and titled. The rows
 * refer to each other by index, so the order in which they are appended must not change
 * afterwards.
 */
#include "export/site/collection.h"

#include "database/database.h"
#include "database/text_forms.h"

namespace zarnel::exporter::site {

namespace {

// The characters of location 0's text that the index shows as the game's title.
constexpr std::size_t kTitleLength = 60;

GameRow GameOf(const archive::Game& record) {
  GameRow game;
  game.fingerprint = record.fingerprint;
  if (record.image == nullptr) return game;
  const Database database(*record.image);
  const Header& header = database.header();
  game.locations = header.Numloc;
  game.objects = header.Numobj;
  game.messages = header.Nummsg;
  game.system_messages = header.Numsys;
  game.processes = header.Numpro;
  for ([[maybe_unused]] const VocabularyEntry entry : database.vocabulary().Listed()) ++game.words;
  if (header.Numloc > 0) {
    game.title = TextStart(database.Locations().At(0), database.tokens(), kTitleLength);
  }
  return game;
}

void TakeChecks(const Checks& checks, FileRow& row) {
  row.checks = checks.size();
  for (const Check& check : checks) {
    if (check.ok) {
      ++row.checks_held;
      continue;
    }
    // The separator goes before a failure, and only when one is already there, so the text neither
    // starts nor ends with it.
    if (!row.failures.empty()) row.failures += "; ";
    row.failures.append(check.name).append(": ").append(check.detail);
  }
}

}  // namespace

std::string ContainerName(std::string_view container) {
  std::string name(container);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

void Collection::Add(const archive::Record& record) {
  const archive::FileFacts& file = record.file;
  FileRow row;
  row.path = file.path;
  row.container = file.container;
  row.read = file.read;
  row.size = file.size;
  row.crc32 = file.crc32;
  row.md5 = file.md5;
  row.sha1 = file.sha1;
  row.status = record.status;
  row.message = record.error_message;
  if (record.status == archive::RecordStatus::kGame) {
    const archive::Game& game = *record.game;
    TakeChecks(game.checks, row);
    row.plausible = game.plausible;
    // A game whose checks fail has no fingerprint, and no row of its own, unless --force.
    if (!game.fingerprint.empty()) {
      // games_.size() is the index the new row is about to get, so the push has to follow at once;
      // for a known fingerprint, place is the earlier entry.
      const auto [place, added] = game_of_fingerprint_.try_emplace(game.fingerprint, games_.size());
      if (added) games_.push_back(GameOf(game));
      row.game = place->second;
      // files_.size() is this row's own index, because the row is pushed last.
      games_[row.game].files.push_back(files_.size());
    }
  }
  files_.push_back(std::move(row));
}

}  // namespace zarnel::exporter::site
