// The page, section by section; each section's writer is in a file of its own.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/condact_kinds.h"
#include "database/database.h"
#include "database/references.h"
#include "export/html/entry_index.h"
#include "export/html/html_writer.h"

namespace zarnel::exporter::html {

// The id of the first listed word of this type (below 8) and number: w2-50.
MarkupText WordId(int type, int number);

// The first characters of a text that a link's title shows.
inline constexpr std::size_t kTitleLength = 80;
// The first characters of a text that a condact's parameter shows beside its number.
inline constexpr std::size_t kNoteLength = 60;

class Page {
 public:
  Page(const Database& database, Out& out);
  // The whole page; preface, when given, writes what goes before its first section.
  void Write(std::string_view snapshot_name, const std::function<void(Html&)>& preface = {});

 private:
  // overview.cpp
  void WriteHead(std::string_view name);
  void WriteOverview(std::string_view name);
  void WriteColours();
  void WriteFindings();
  // page.cpp
  void WriteMap();
  // places.cpp: locations and objects
  void WriteLocations();
  void WriteLocation(int location);
  void WriteExits(int location);
  void WriteObjects();
  void WriteObject(int object);
  void WriteInitiallyAt(int at);
  // texts.cpp: messages, system messages, flags and tokens
  // Each text's article has the id prefix and its number: m12.
  void WriteTexts(MarkupView id, MarkupView title, MarkupView item, MarkupView prefix,
                  ParameterKind kind, const TextTable& table);
  void WriteFlags();
  void WriteTokens();
  // processes.cpp
  void WriteProcesses();
  void WriteProcess(int p);
  void WriteEntry(int p, int e, const ProcessEntry& entry);
  void WriteCondact(const CondactLine& line);
  // vocabulary.cpp
  void WriteVocabulary();
  void WriteWordType(int type, MarkupView name);
  void WriteKeyedEntries(const VocabularyEntry& entry);

  // links.cpp: "used by" lists, and the links of parameters and exits.
  // Every condact parameter that names number as a kind, each a link to its entry that says
  // where it is in words (P0 E37 OPEN DOOR · MESSAGE (action)), one line for each process;
  // only the conditions, or only the actions, when only is given.
  void WriteUsedBy(ParameterKind kind, int number, std::optional<CondactClass> only = std::nullopt);
  // A parameter as a condact line shows it, right-aligned in 3 columns after a blank; one that
  // names something the page has is a link to it, with what it names beside the number: the
  // start of a text in quotes, a word.
  void WriteParameter(ParameterKind kind, int value);
  // What a parameter names, shown after a blank beside its number: “The door is locked.”,
  // LAMP; nothing for a flag, a process or a plain value.
  void WriteNote(ParameterKind kind, int number);
  // Where the page holds what a number of this kind names: "#m12", or nothing.
  MarkupText Target(ParameterKind kind, int number) const;
  // The title of that link.
  MarkupText TitleOf(ParameterKind kind, int number) const;

  // The markup shown, as a link to what number names as a kind where the page has it, with the
  // start of its text as its title: <a href="#l5" title="The lamp room...">5</a>.
  void Link(ParameterKind kind, int number, MarkupView shown);
  // P0 E37 OPEN DOOR, a link to the entry.
  void EntryLink(const EntryPlace& place);
  // The entries whose verb byte (or noun byte) is value, each a link; "none" for none.
  void EntryLinks(int value, bool by_verb);
  // The entries a noun keys: those whose noun byte is its number, and those whose verb byte
  // is, where the verb column falls back to nouns.
  void WriteNounEntries(int noun);
  // The verb and the noun of an entry as its heading shows them: OPEN DOOR.
  void WriteEntryWords(int process, int entry);

  // What the heading of an entry, and its line in a list, shows for its verb and its noun.
  MarkupView VerbShown(int verb) const;
  MarkupView NounShown(int noun) const;

  const Database& database_;
  const Header& header_;
  Html html_;
  PageTexts shown_;
  // The start of each location's, object's, message's and system message's text, as a title,
  // and as a parameter's note.
  std::vector<MarkupText> location_titles_, object_titles_, message_titles_, system_titles_;
  std::vector<MarkupText> location_notes_, object_notes_, message_notes_, system_notes_;
  // What the verb column and the noun column show for each byte.
  std::array<MarkupText, 256> verbs_shown_, nouns_shown_;
  References references_;
  // For each word type below 8, the numbers that a listed word has.
  std::array<std::bitset<256>, 8> listed_words_;
  EntryIndex entries_;
};

}  // namespace zarnel::exporter::html
