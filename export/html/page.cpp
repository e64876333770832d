#include "export/html/page.h"

#include "database/shown_words.h"
#include "export/html/html.h"

namespace zarnel::exporter::html {

namespace {

std::vector<std::string> Titles(const TextTable& table, const ShownTexts& shown) {
  std::vector<std::string> titles;
  titles.reserve(static_cast<std::size_t>(table.count()));
  for (std::int32_t k = 0; k < table.count(); ++k) {
    titles.push_back(shown.Preview(table.At(k), kTitleLength));
  }
  return titles;
}

// The mark an entry shows for the word bytes 1 and 255, which stand for any word.
std::string_view Mark(int word) {
  if (word == 1) return "*";
  if (word == 255) return "_";
  return {};
}

}  // namespace

Page::Page(const Database& database, Out& out)
    : database_(database),
      header_(database.header()),
      html_(out),
      shown_(database.tokens()),
      location_titles_(Titles(database.Locations(), shown_)),
      object_titles_(Titles(database.ObjectNames(), shown_)),
      message_titles_(Titles(database.Messages(), shown_)),
      system_titles_(Titles(database.SystemMessages(), shown_)),
      references_(GatherReferences(database)) {
  for (const VocabularyEntry entry : database.vocabulary().Listed()) {
    if (entry.type < static_cast<int>(listed_words_.size())) {
      listed_words_[static_cast<std::size_t>(entry.type)].set(
          static_cast<std::size_t>(entry.number));
    }
  }
  for (int p = 0; p < header_.Numpro; ++p) {
    std::uint16_t e = 0;
    for (const ProcessEntry entry : database.Process(p)) {
      const EntryPlace place{static_cast<std::uint8_t>(p), e++};
      by_verb_[static_cast<std::size_t>(entry.verb)].push_back(place);
      by_noun_[static_cast<std::size_t>(entry.noun)].push_back(place);
    }
  }
}

void Page::Write(std::string_view snapshot_name) {
  WriteHead(snapshot_name);
  WriteOverview(snapshot_name);
  WriteLocations();
  WriteObjects();
  WriteTexts("messages", "Messages", "Message", ParameterKind::kMessage, database_.Messages());
  WriteTexts("system-messages", "System messages", "System message", ParameterKind::kSystemMessage,
             database_.SystemMessages());
  WriteFlags();
  WriteProcesses();
  WriteVocabulary();
  WriteTokens();
  html_.Markup("</main>\n</body>\n</html>\n");
}

void Page::LocationLink(int location, std::string_view shown) {
  html_.Markup("<a href=\"#l").Number(location).Markup("\" title=\"");
  html_.Markup(location_titles_[static_cast<std::size_t>(location)]).Markup("\">");
  html_.Escaped(shown).Markup("</a>");
}

void Page::ObjectLink(int object, std::string_view shown) {
  html_.Markup("<a href=\"#o").Number(object).Markup("\" title=\"");
  html_.Markup(object_titles_[static_cast<std::size_t>(object)]).Markup("\">");
  html_.Escaped(shown).Markup("</a>");
}

void Page::EntryLink(const EntryPlace& place) {
  html_.Markup("<a href=\"#p").Number(place.process).Markup("e").Number(place.entry);
  html_.Markup("\">P").Number(place.process).Markup(" E").Number(place.entry).Markup("</a>");
}

void Page::EntryLinks(const std::vector<EntryPlace>& places) {
  if (places.empty()) {
    html_.Markup("<span class=\"none\">none</span>");
    return;
  }
  for (std::size_t i = 0; i < places.size() && !html_.Failed(); ++i) {
    if (i != 0) html_.Markup(", ");
    EntryLink(places[i]);
  }
}

std::string Page::VerbShown(int verb) const {
  const Word word = VerbColumnWord(database_.vocabulary(), verb);
  std::string shown = WordHtml(word);
  if (!Mark(verb).empty()) return shown + std::string(Mark(verb));
  return shown.empty() ? std::to_string(verb) : shown;
}

std::string Page::NounShown(int noun) const {
  const Word word = NounColumnWord(database_.vocabulary(), noun);
  std::string shown = WordHtml(word);
  if (!Mark(noun).empty()) return shown + std::string(Mark(noun));
  return shown.empty() ? std::to_string(noun) : shown;
}

}  // namespace zarnel::exporter::html

namespace zarnel::exporter {

void WriteHtml(const Database& database, std::string_view snapshot_name, Out& out) {
  html::Page(database, out).Write(snapshot_name);
}

}  // namespace zarnel::exporter
