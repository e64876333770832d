#include "export/po/po.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "database/condacts.h"
#include "database/references.h"
#include "database/shown_words.h"
#include "database/text_forms.h"
#include "export/json/json_writer.h"
#include "export/po/fingerprint.h"
#include "export/po/po_text.h"
#include "listing/listing.h"

namespace zarnel::exporter {

namespace {

// A text named by more condacts than this shows the first of them and says there are more: a
// crafted game may name one message millions of times.
constexpr int kMostUses = 20;

// The snapshot's name as typed when it is UTF-8 of printable characters, else with every byte
// outside 32 to 126 as {value}.
std::string HeaderName(std::string_view name) {
  bool plain = JsonWriter::Takes(name);
  for (const unsigned char c : name) plain = plain && c >= 32 && c != 127;
  return plain ? std::string(name) : Printable(name);
}

// The words of each vocabulary entry, by number and type, in the order of the table.
using Words = std::map<std::pair<int, int>, std::vector<std::string>>;

Words WordsOf(const Database& database) {
  Words words;
  for (const VocabularyEntry entry : database.vocabulary().Listed()) {
    words[{entry.number, entry.type}].push_back(PlainReadingWord(entry.word));
  }
  return words;
}

class PoFile {
 public:
  PoFile(const PoSources& sources, Out& out)
      : sources_(sources),
        database_(sources.database),
        references_(GatherReferences(sources.database)),
        pieces_(sources.database.tokens()),
        out_(out) {
    if (sources.translation != nullptr) {
      translation_pieces_.emplace(sources.translation->tokens());
    }
  }
  bool Write();

 private:
  void WriteHeader(std::string_view fingerprint);
  void WriteTexts(std::string_view context, ParameterKind kind, const TextTable& table,
                  const TextTable* translated);
  void WriteExits(int location);
  void WriteUses(ParameterKind kind, int number);
  void WriteWords();
  void WriteEntry(const std::string& context, std::string_view text,
                  std::optional<std::string_view> translated);
  std::string EntryWords(int process, int entry) const;

  const PoSources& sources_;
  const Database& database_;
  const References references_;
  const po::PoPieces pieces_;
  std::optional<po::PoPieces> translation_pieces_;
  Out& out_;
};

bool PoFile::Write() {
  const std::optional<std::string> fingerprint = po::Fingerprint(database_);
  if (!fingerprint.has_value()) return false;
  WriteHeader(*fingerprint);
  const Database* other = sources_.translation;
  const auto translated = [other](TextTable (Database::*table)() const) {
    return other != nullptr ? std::optional<TextTable>((other->*table)()) : std::nullopt;
  };
  const std::optional<TextTable> messages = translated(&Database::Messages);
  const std::optional<TextTable> system_messages = translated(&Database::SystemMessages);
  const std::optional<TextTable> locations = translated(&Database::Locations);
  const std::optional<TextTable> objects = translated(&Database::ObjectNames);
  WriteTexts("message", ParameterKind::kMessage, database_.Messages(),
             messages ? &*messages : nullptr);
  WriteTexts("system message", ParameterKind::kSystemMessage, database_.SystemMessages(),
             system_messages ? &*system_messages : nullptr);
  WriteTexts("location", ParameterKind::kLocation, database_.Locations(),
             locations ? &*locations : nullptr);
  WriteTexts("object", ParameterKind::kObject, database_.ObjectNames(),
             objects ? &*objects : nullptr);
  WriteWords();
  return true;
}

// The header: the snapshot and its fingerprint, the character set, and the fields a
// translator's tools fill in, with the values a template has.
void PoFile::WriteHeader(std::string_view fingerprint) {
  const std::string name = HeaderName(sources_.name);
  out_.Text("# The texts of the PAW game in ").Text(name).Line(", for translation.");
  out_.Text("# Written by zarnel-export ").Text(kVersion).Line(".");
  out_.Line("msgid \"\"");
  out_.Line("msgstr \"\"");
  const auto field = [this](std::string_view key, std::string_view value) {
    std::string line(key);
    line.append(": ").append(value).append("\n");
    po::WriteQuoted(out_, line);
  };
  field("Project-Id-Version", name);
  field("Report-Msgid-Bugs-To", "");
  field("PO-Revision-Date", "YEAR-MO-DA HO:MI+ZONE");
  field("Last-Translator", "FULL NAME <EMAIL@ADDRESS>");
  field("Language-Team", "LANGUAGE <LL@li.org>");
  field("Language", "");
  field("MIME-Version", "1.0");
  field("Content-Type", "text/plain; charset=UTF-8");
  field("Content-Transfer-Encoding", "8bit");
  field("X-Generator", "zarnel-export " + std::string(kVersion));
  field("X-Zarnel-Snapshot", name);
  field("X-Zarnel-Fingerprint", fingerprint);
}

void PoFile::WriteTexts(std::string_view context, ParameterKind kind, const TextTable& table,
                        const TextTable* translated) {
  for (int k = 0; k < table.count() && !out_.Failed(); ++k) {
    out_.Line();
    WriteUses(kind, k);
    if (kind == ParameterKind::kLocation) WriteExits(k);
    std::optional<std::string> other;
    if (translated != nullptr) other = translation_pieces_->TextOf(translated->At(k));
    WriteEntry(std::string(context) + " " + std::to_string(k), pieces_.TextOf(table.At(k)), other);
  }
}

// "#. exits: NORTH 1, EAST 2": each exit's word, or its number, and where it leads, as the
// listing's connections show them (and the entries' words in the other comments, in the export
// form).
void PoFile::WriteExits(int location) {
  std::string line = "exits:";
  bool first = true;
  for (const Exit exit : database_.ExitsOf(location)) {
    line.append(first ? " " : ", ");
    first = false;
    const Word word = ExitWord(database_.vocabulary(), exit.word);
    const WordText shown(word);
    line.append(word.empty() ? std::to_string(exit.word) : std::string(shown.view()));
    line.append(" ").append(std::to_string(exit.destination));
  }
  if (first) line.append(" none");
  out_.Text("#. ").Line(line);
}

// The verb and noun of an entry as the listing shows them. The entries of a table lie one after
// the other.
std::string PoFile::EntryWords(int process, int entry) const {
  const Spectrum& image = database_.image();
  const std::int32_t at = database_.Process(process).address() + ProcessTable::kEntrySize * entry;
  const int verb = image.Peek(at);
  const int noun = image.Peek(at + 1);
  const Vocabulary& vocabulary = database_.vocabulary();
  return ColumnText(VerbColumnWord(vocabulary, verb), verb) + " " +
         ColumnText(NounColumnWord(vocabulary, noun), noun);
}

// "#. P0 E37 OPEN DOOR · MESSAGE": each condact that names the number, by process, entry and
// the entry's words.
void PoFile::WriteUses(ParameterKind kind, int number) {
  int shown = 0;
  for (const Use& use : references_.UsesOf(kind, number)) {
    if (shown == kMostUses) {
      out_.Line("#. and more");
      return;
    }
    ++shown;
    const Condact* condact = CondactOf(use.opcode);
    out_.Text("#. P").Number(use.process).Text(" E").Number(use.entry).Char(' ');
    out_.Text(EntryWords(use.process, use.entry)).Text(" \u00b7 ");
    out_.Line(condact != nullptr ? condact->name : std::to_string(use.opcode));
  }
}

// Each word once under "word 30 verb"; a translation's words of the same number and type are
// paired with them in the order of its table.
void PoFile::WriteWords() {
  const Words words = WordsOf(database_);
  const Words other = sources_.translation != nullptr ? WordsOf(*sources_.translation) : Words{};
  std::set<std::pair<std::string, std::string>> written;
  for (const VocabularyEntry entry : database_.vocabulary().Listed()) {
    if (out_.Failed()) return;
    const std::string context =
        "word " + std::to_string(entry.number) + " " + std::string(PlainTypeName(entry.type));
    const std::string word = PlainReadingWord(entry.word);
    if (!written.insert({context, word}).second) continue;  // a word listed twice
    const std::vector<std::string>& synonyms = words.at({entry.number, entry.type});
    const auto place = std::find(synonyms.begin(), synonyms.end(), word) - synonyms.begin();
    std::optional<std::string_view> translated;
    if (sources_.translation != nullptr) {
      const auto found = other.find({entry.number, entry.type});
      translated = "";
      if (found != other.end() && static_cast<std::size_t>(place) < found->second.size()) {
        translated = found->second[static_cast<std::size_t>(place)];
      }
    }
    out_.Line();
    WriteEntry(context, word, translated);
  }
}

// msgctxt, msgid and msgstr; the msgstr stays empty where the translation is the same text.
void PoFile::WriteEntry(const std::string& context, std::string_view text,
                        std::optional<std::string_view> translated) {
  po::WritePoString(out_, "msgctxt", context);
  po::WritePoString(out_, "msgid", text);
  po::WritePoString(out_, "msgstr",
                    translated.has_value() && *translated != text ? *translated : "");
}

}  // namespace

bool WritePo(const PoSources& sources, Out& out) {
  return PoFile(sources, out).Write();
}

std::optional<std::string> ShapeDifference(const Database& game, const Database& translation) {
  const auto count = [](const Database& database) {
    int words = 0;
    for ([[maybe_unused]] const VocabularyEntry entry : database.vocabulary().Listed()) ++words;
    const Header& header = database.header();
    return std::array<std::pair<std::string_view, int>, 5>{{{"messages", header.Nummsg},
                                                            {"system messages", header.Numsys},
                                                            {"locations", header.Numloc},
                                                            {"objects", header.Numobj},
                                                            {"words", words}}};
  };
  const auto ours = count(game);
  const auto theirs = count(translation);
  for (std::size_t i = 0; i < ours.size(); ++i) {
    if (ours[i].second == theirs[i].second) continue;
    return std::to_string(theirs[i].second) + " " + std::string(ours[i].first) + ", not " +
           std::to_string(ours[i].second);
  }
  return std::nullopt;
}

}  // namespace zarnel::exporter
