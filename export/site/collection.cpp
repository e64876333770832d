#include "export/site/collection.h"

#include "database/database.h"
#include "database/text_forms.h"

namespace zarnel::exporter::site {

namespace {

// The characters of location 0's text that the index shows as the game's title.
constexpr std::size_t kTitleLength = 60;

GameRow GameOf(const archive::Record& record) {
  GameRow game;
  game.fingerprint = record.fingerprint;
  game.plausible = record.plausible;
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
  FileRow row;
  row.path = record.path;
  row.container = record.container;
  row.read = record.read;
  row.size = record.size;
  row.md5 = record.md5;
  row.sha1 = record.sha1;
  row.status = record.status;
  row.message = record.error_message;
  if (record.status == archive::RecordStatus::kGame) {
    TakeChecks(record.checks, row);
    row.plausible = record.plausible;
  }
  // A game refused for its checks has no document, and so no fingerprint to be known by.
  if (record.status == archive::RecordStatus::kGame && !record.fingerprint.empty()) {
    const auto [place, added] = game_of_fingerprint_.try_emplace(record.fingerprint, games_.size());
    if (added) games_.push_back(GameOf(record));
    row.game = place->second;
    games_[row.game].files.push_back(files_.size());
  }
  files_.push_back(std::move(row));
}

}  // namespace zarnel::exporter::site
