// The vocabulary by type, each word with the entries keyed by it.
#include <array>
#include <bitset>

#include "database/shown_words.h"
#include "export/html/page.h"

namespace zarnel::exporter::html {

namespace {

struct WordType {
  int type;
  MarkupView id, name;
};
constexpr std::array<WordType, 7> kWordTypes = {{{kVerb, "verbs", "Verbs"},
                                                 {kAdverb, "adverbs", "Adverbs"},
                                                 {kNoun, "nouns", "Nouns"},
                                                 {kAdjective, "adjectives", "Adjectives"},
                                                 {kPreposition, "prepositions", "Prepositions"},
                                                 {kConjunction, "conjunctions", "Conjunctions"},
                                                 {kPronoun, "pronouns", "Pronouns"}}};
constexpr int kReserved = -1;  // every type byte that has no name

bool IsType(const VocabularyEntry& entry, int type) {
  if (type != kReserved) return entry.type == type;
  return entry.type < kVerb || entry.type > kPronoun;
}

}  // namespace

void Page::WriteVocabulary() {
  html_.Markup("<section id=\"vocabulary\">\n<h2>Vocabulary</h2>\n");
  for (const WordType& type : kWordTypes) WriteWordType(type.type, type.name);
  WriteWordType(kReserved, "Reserved types");
  html_.Markup("</section>\n");
}

// The words of a type in table order: the first word of each number holds the id that links
// lead to.
void Page::WriteWordType(int type, MarkupView name) {
  html_.Markup("<h3>").Markup(name).Markup("</h3>\n");
  const ParameterKind kind = WordKindOf(type);
  std::bitset<256> numbered;
  bool any = false;
  for (const VocabularyEntry entry : database_.vocabulary().Listed()) {
    if (html_.Failed()) return;
    if (!IsType(entry, type)) continue;
    if (!any) {
      html_.Markup("<table>\n<tr><th>Word</th><th class=\"number\">Number</th>");
      if (type == kReserved) html_.Markup("<th class=\"number\">Type</th>");
      html_.Markup("<th>Entries keyed by it</th>");
      if (kind != ParameterKind::kNone) html_.Markup("<th>Named by</th>");
      html_.Markup("</tr>\n");
      any = true;
    }
    const auto number = static_cast<std::size_t>(entry.number);
    html_.Markup("<tr");
    if (type != kReserved && !numbered[number]) {
      numbered.set(number);
      html_.Markup(" id=\"").Markup(WordId(type, entry.number)).Markup("\"");
    }
    html_.Markup("><td class=\"word\">").Markup(WordMarkup(entry.word));
    html_.Markup("</td><td class=\"number\">").Number(entry.number);
    if (type == kReserved) html_.Markup("</td><td class=\"number\">").Number(entry.type);
    html_.Markup("</td><td class=\"refs\">");
    WriteKeyedEntries(entry);
    if (kind != ParameterKind::kNone) {
      html_.Markup("</td><td class=\"refs\">");
      WriteUsedBy(kind, entry.number);
    }
    html_.Markup("</td></tr>\n");
  }
  html_.Markup(any ? MarkupView("</table>\n") : MarkupView("<p class=\"none\">none</p>\n"));
}

// A verb keys the entries whose verb byte is its number; a noun those whose noun byte is, and
// those whose verb byte is, where the verb column falls back to nouns.
void Page::WriteKeyedEntries(const VocabularyEntry& entry) {
  if (entry.type == kVerb) {
    EntryLinks(entry.number, true);
  } else if (entry.type == kNoun) {
    WriteNounEntries(entry.number);
  } else {
    html_.Markup("<span class=\"none\">-</span>");
  }
}

void Page::WriteNounEntries(int noun) {
  EntryLinks(noun, false);
  const bool verb_column =
      VerbByteMayNameNoun(noun) && database_.vocabulary().Palabra(noun, kVerb).empty();
  if (verb_column && entries_.AnyWithVerb(noun)) {
    html_.Markup("; as a verb: ");
    EntryLinks(noun, true);
  }
}

}  // namespace zarnel::exporter::html
