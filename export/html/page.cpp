/*
 * Turns a game database into one HTML page. The constructor prepares what several sections share:
 * titles and notes of the texts, the words shown for each verb and noun byte, the references and
 * the entry index. Write then calls the section writers in turn, which append to html_ and look
 * numbers up in those tables. Sections link to each other through ids, so an id and the links to
 * it must change together.
 */
#include "export/html/page.h"

#include "database/shown_words.h"
#include "export/html/html.h"
#include "export/html/script.h"
#include "export/map/svg_map.h"

namespace zarnel::exporter::html {

namespace {

// Element k belongs to text k, so the result can be indexed by a location, object or message
// number. An empty table gives an empty vector.
std::vector<MarkupText> Titles(const TextTable& table, const PageTexts& shown) {
  std::vector<MarkupText> titles;
  titles.reserve(static_cast<std::size_t>(table.count()));
  for (std::int32_t k = 0; k < table.count(); ++k) {
    titles.push_back(shown.Title(table.At(k), kTitleLength));
  }
  return titles;
}

// The start of each text in quotes, as a parameter shows it.
std::vector<MarkupText> Notes(const TextTable& table, const PageTexts& shown) {
  std::vector<MarkupText> notes;
  notes.reserve(static_cast<std::size_t>(table.count()));
  for (std::int32_t k = 0; k < table.count(); ++k) {
    notes.push_back(MarkupText("\u201C").Add(shown.Start(table.At(k), kNoteLength)).Add("\u201D"));
  }
  return notes;
}

// What a verb or noun column shows, as the listing does: the word and the mark as they are, or
// the byte when there is neither.
MarkupText ColumnShown(const Word& word, int byte) {
  // Word and mark may each add nothing; the byte's number stands in only when both did, so the
  // column is not left blank.
  MarkupText shown = WordMarkup(word);
  shown.Escaped(AnyWordMark(byte));
  return shown.empty() ? MarkupText().Number(byte) : shown;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order of this list, so
// shown_ must stay declared before the title and note vectors made from it. The page keeps a
// reference to database, which must outlive it.
Page::Page(const Database& database, Out& out)
    : database_(database),
      header_(database.header()),
      html_(out),
      shown_(database.tokens()),
      location_titles_(Titles(database.Locations(), shown_)),
      object_titles_(Titles(database.ObjectNames(), shown_)),
      message_titles_(Titles(database.Messages(), shown_)),
      system_titles_(Titles(database.SystemMessages(), shown_)),
      location_notes_(Notes(database.Locations(), shown_)),
      object_notes_(Notes(database.ObjectNames(), shown_)),
      message_notes_(Notes(database.Messages(), shown_)),
      system_notes_(Notes(database.SystemMessages(), shown_)),
      references_(GatherReferences(database)),
      entries_(database) {
  for (const VocabularyEntry entry : database.vocabulary().Listed()) {
    // The array has slots for types 0 to 7 only; a word of a higher type is left out rather than
    // written past its end.
    if (entry.type < static_cast<int>(listed_words_.size())) {
      listed_words_[static_cast<std::size_t>(entry.type)].set(
          static_cast<std::size_t>(entry.number));
    }
  }
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::size_t>(byte);
    verbs_shown_[b] = ColumnShown(VerbColumnWord(database.vocabulary(), byte), byte);
    nouns_shown_[b] = ColumnShown(NounColumnWord(database.vocabulary(), byte), byte);
  }
}

// WriteHead leaves body and main open for the last line here to close, so preface writes inside
// main, ahead of the overview. The sections follow the order of the links in kSections. preface is
// tested first because calling an empty std::function throws.
void Page::Write(std::string_view snapshot_name, const std::function<void(Html&)>& preface) {
  WriteHead(snapshot_name);
  if (preface) preface(html_);
  WriteOverview(snapshot_name);
  WriteMap();
  WriteLocations();
  WriteObjects();
  WriteTexts("messages", "Messages", "Message", "m", ParameterKind::kMessage, database_.Messages());
  WriteTexts("system-messages", "System messages", "System message", "s",
             ParameterKind::kSystemMessage, database_.SystemMessages());
  WriteFlags();
  WriteProcesses();
  WriteVocabulary();
  WriteTokens();
  html_.Markup("</main>\n<script>").Markup(kScript).Markup("</script>\n</body>\n</html>\n");
}

void Page::WriteMap() {
  html_.Markup("<section id=\"map\">\n<h2>Map</h2>\n");
  if (header_.Numloc == 0) {
    html_.Markup("<p class=\"none\">The game has no locations.</p>\n</section>\n");
    return;
  }
  html_.Markup("<p>North is up. A line joins two locations an exit leads between each way, ");
  html_.Markup("with the words at its ends; an arrow is an exit without its way back; a dotted ");
  html_.Markup("arrow is a move an entry makes (AT and GOTO). Up and down lead to the levels ");
  html_.Markup("above and below, each drawn as its own grid. A short stub at a box is an exit ");
  html_.Markup("that no line shows (&#9650; up, &#9660; down, or its word) and leads to where ");
  html_.Markup("it goes. A dashed box is a location a finding names. Each box leads to its ");
  html_.Markup("location.</p>\n");
  WriteSvgMap(html_, database_, references_, shown_, location_titles_);
  html_.Markup("</section>\n");
}

// The anchor must match the id WriteEntry gives the entry: process 0, entry 37 is #p0e37.
void Page::EntryLink(const EntryPlace& place) {
  html_.Markup("<a href=\"#p").Number(place.process).Markup("e").Number(place.entry);
  html_.Markup("\">P").Number(place.process).Markup(" E").Number(place.entry).Markup(" ");
  WriteEntryWords(place.process, place.entry);
  html_.Markup("</a>");
}

void Page::WriteEntryWords(int process, int entry) {
  // Entries lie kEntrySize bytes apart, with the verb in the first byte and the noun in the
  // second.
  const std::int32_t address =
      database_.Process(process).address() + entry * ProcessTable::kEntrySize;
  const Spectrum& image = database_.image();
  html_.Markup(verbs_shown_[static_cast<std::size_t>(image.Peek(address))]).Markup(" ");
  html_.Markup(nouns_shown_[static_cast<std::size_t>(image.Peek(address + 1))]);
}

void Page::EntryLinks(int value, bool by_verb) {
  bool first = true;
  // Clearing first serves twice: later links get a comma before them, and "none" is written below
  // only if no entry was found. The result turns false once output has failed.
  const auto link = [&](const EntryPlace& place) {
    if (!first) html_.Markup(", ");
    first = false;
    EntryLink(place);
    return !html_.Failed();
  };
  if (by_verb) {
    entries_.EachWithVerb(value, link);
  } else {
    entries_.EachWithNoun(value, link);
  }
  if (first) html_.Markup("<span class=\"none\">none</span>");
}

// verb must be 0 to 255, since operator[] on std::array checks no bounds.
MarkupView Page::VerbShown(int verb) const {
  return verbs_shown_[static_cast<std::size_t>(verb)];
}

MarkupView Page::NounShown(int noun) const {
  return nouns_shown_[static_cast<std::size_t>(noun)];
}

}  // namespace zarnel::exporter::html

namespace zarnel::exporter {

void WriteHtml(const Database& database, std::string_view snapshot_name, Out& out) {
  html::Page(database, out).Write(snapshot_name);
}

void WriteHtml(const Database& database, std::string_view snapshot_name,
               const std::function<void(html::Html&)>& preface, Out& out) {
  html::Page(database, out).Write(snapshot_name, preface);
}

}  // namespace zarnel::exporter
