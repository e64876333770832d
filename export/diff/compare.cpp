#include "export/diff/compare.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/shown_words.h"
#include "database/text_forms.h"
#include "export/diff/text_form.h"

namespace zarnel::exporter::diff {

namespace {

// Each condact list of either image, named by a number that two lists share when they hold the
// same bytes, wherever they lie.
class ListNumbers {
 public:
  int Of(const Spectrum& image, std::int32_t address) {
    auto& by_address = by_address_[&image];
    const auto known = by_address.find(address);
    if (known != by_address.end()) return known->second;
    std::int32_t size = 0;
    for (const CondactLine& line : CondactList(image, address)) size += 1 + line.count;
    const auto bytes = image.Bytes(address, address + size);
    const std::string_view key(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const int number = by_bytes_.try_emplace(key, static_cast<int>(by_bytes_.size())).first->second;
    by_address.emplace(address, number);
    return number;
  }

 private:
  std::map<const Spectrum*, std::unordered_map<std::int32_t, int>> by_address_;
  std::unordered_map<std::string_view, int> by_bytes_;
};

// The words of entries' columns as the listing shows them, each named by a number, so that an
// entry's key is three numbers: a process of thousands of entries is aligned in little memory.
class ColumnNumbers {
 public:
  int Of(std::string text) {
    const auto [place, added] =
        by_text_.try_emplace(std::move(text), static_cast<int>(texts_.size()));
    if (added) texts_.push_back(&place->first);
    return place->second;
  }
  const std::string& Text(int number) const { return *texts_[static_cast<std::size_t>(number)]; }

 private:
  std::unordered_map<std::string, int> by_text_;
  std::vector<const std::string*> texts_;
};

// What aligns the entries of a process: the words as the listing shows them, so that a word
// renumbered throughout the game leaves its entries alone, and the condacts' bytes.
struct EntryKey {
  int verb;
  int noun;
  int list;
  friend bool operator==(const EntryKey&, const EntryKey&) = default;
};

struct CondactKey {
  int opcode;
  int first;
  int second;
  friend bool operator==(const CondactKey&, const CondactKey&) = default;
};

struct ProcessEntries {
  std::vector<ProcessEntry> entries;
  std::vector<EntryKey> keys;
};

bool SameTokens(const Tokens& old_tokens, const Tokens& new_tokens) {
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    if (old_tokens.Text(code) != new_tokens.Text(code)) return false;
  }
  return true;
}

bool SameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

struct WordEvent {
  int number;  // the old number, or the new one of a word added
  int type;
  std::string characters;
  std::optional<int> old_number;
  std::optional<int> new_number;
};

class Comparison {
 public:
  Comparison(const Database& old_database, const Database& new_database, Differences& out)
      : old_(old_database),
        new_(new_database),
        out_(out),
        old_pieces_(old_database.tokens()),
        new_pieces_(new_database.tokens()),
        same_tokens_(SameTokens(old_database.tokens(), new_database.tokens())) {}
  std::int64_t Run();

 private:
  void CompareHeader();
  void Value(std::string_view name, int old_value, int new_value);
  void CompareVocabulary();
  void CompareTexts(TextKind kind, const TextTable& old_table, const TextTable& new_table);
  void CompareText(TextKind kind, int number, const std::optional<Text>& old_text,
                   const std::optional<Text>& new_text);
  void CompareConnections();
  void CompareExits(int location);
  void CompareObjects();
  void CompareObject(int number);
  void CompareProcesses();
  ProcessEntries EntriesOf(const Database& database, int p);
  void CompareProcess(int p);
  void CompareHunk(int p, const ProcessEntries& old_entries, const ProcessEntries& new_entries,
                   const std::vector<Step>& hunk);
  void Entry(int p, const ProcessEntries& old_entries, const ProcessEntries& new_entries,
             std::optional<std::size_t> old_index, std::optional<std::size_t> new_index);
  void CompareTokens();

  const Database& old_;
  const Database& new_;
  Differences& out_;
  const ExportPieces old_pieces_;
  const ExportPieces new_pieces_;
  const bool same_tokens_;  // so that texts of the same stored bytes are the same texts
  ListNumbers lists_;
  ColumnNumbers columns_;
  std::int64_t count_ = 0;
};

std::int64_t Comparison::Run() {
  CompareHeader();
  CompareVocabulary();
  CompareTexts(TextKind::kMessage, old_.Messages(), new_.Messages());
  CompareTexts(TextKind::kSystemMessage, old_.SystemMessages(), new_.SystemMessages());
  CompareTexts(TextKind::kLocation, old_.Locations(), new_.Locations());
  CompareConnections();
  CompareObjects();
  CompareProcesses();
  CompareTokens();
  return count_;
}

void Comparison::Value(std::string_view name, int old_value, int new_value) {
  if (old_value == new_value) return;
  ++count_;
  out_.HeaderValue(name, old_value, new_value);
}

// The counts and the colours; where the tables lie is no part of the game.
void Comparison::CompareHeader() {
  const Header& o = old_.header();
  const Header& n = new_.header();
  Value("locations", o.Numloc, n.Numloc);
  Value("objects", o.Numobj, n.Numobj);
  Value("messages", o.Nummsg, n.Nummsg);
  Value("system_messages", o.Numsys, n.Numsys);
  Value("processes", o.Numpro, n.Numpro);
  Value("ink", o.colours.ink, n.colours.ink);
  Value("paper", o.colours.paper, n.colours.paper);
  Value("flash", o.colours.flash, n.colours.flash);
  Value("bright", o.colours.bright, n.colours.bright);
  Value("inverse", o.colours.inverse, n.colours.inverse);
  Value("border", o.colours.border, n.colours.border);
}

using WordNumbers = std::map<std::pair<std::string, int>, std::vector<int>>;

WordNumbers NumbersOfWords(const Vocabulary& vocabulary) {
  WordNumbers numbers;
  for (const VocabularyEntry entry : vocabulary.Listed()) {
    const WordText shown(entry.word);
    numbers[{std::string(shown.view()), entry.type}].push_back(entry.number);
  }
  return numbers;
}

// Each word by its characters as the export writes them and its type: a word listed twice is
// paired in the order of the table. The differences come by number, then type, then
// characters.
void Comparison::CompareVocabulary() {
  const WordNumbers old_numbers = NumbersOfWords(old_.vocabulary());
  WordNumbers new_numbers = NumbersOfWords(new_.vocabulary());
  std::vector<WordEvent> events;
  const auto add = [&events](const std::pair<std::string, int>& key, std::optional<int> o,
                             std::optional<int> n) {
    if (o == n) return;
    events.push_back({o.has_value() ? *o : *n, key.second, key.first, o, n});
  };
  for (const auto& [key, numbers] : old_numbers) {
    const std::vector<int>& others = new_numbers[key];
    for (std::size_t i = 0; i < std::max(numbers.size(), others.size()); ++i) {
      add(key, i < numbers.size() ? std::optional(numbers[i]) : std::nullopt,
          i < others.size() ? std::optional(others[i]) : std::nullopt);
    }
  }
  for (const auto& [key, numbers] : new_numbers) {
    if (old_numbers.contains(key)) continue;
    for (const int number : numbers) add(key, std::nullopt, number);
  }
  std::sort(events.begin(), events.end(), [](const WordEvent& a, const WordEvent& b) {
    return std::tie(a.number, a.type, a.characters) < std::tie(b.number, b.type, b.characters);
  });
  for (const WordEvent& event : events) {
    ++count_;
    out_.WordNumber(event.characters, event.type, event.old_number, event.new_number);
  }
}

void Comparison::CompareTexts(TextKind kind, const TextTable& old_table,
                              const TextTable& new_table) {
  for (int k = 0; k < std::max(old_table.count(), new_table.count()) && !out_.Stopped(); ++k) {
    CompareText(kind, k, k < old_table.count() ? std::optional(old_table.At(k)) : std::nullopt,
                k < new_table.count() ? std::optional(new_table.At(k)) : std::nullopt);
  }
}

void Comparison::CompareText(TextKind kind, int number, const std::optional<Text>& old_text,
                             const std::optional<Text>& new_text) {
  if (old_text.has_value() && new_text.has_value() && same_tokens_ &&
      SameBytes(old_text->Stored(), new_text->Stored())) {
    return;
  }
  std::optional<std::string> o, n;
  if (old_text.has_value()) o = TextForm(*old_text, old_pieces_);
  if (new_text.has_value()) n = TextForm(*new_text, new_pieces_);
  if (o == n) return;
  ++count_;
  TextChange change;
  if (o.has_value()) change.old_text = *o;
  if (n.has_value()) change.new_text = *n;
  if (o.has_value() && n.has_value()) change.pieces = AlignWords(*o, *n);
  out_.TextDiffers(kind, number, change);
}

void Comparison::CompareConnections() {
  for (int location = 0;
       location < std::max(old_.header().Numloc, new_.header().Numloc) && !out_.Stopped();
       ++location) {
    CompareExits(location);
  }
}

using Destinations = std::map<std::string, std::vector<int>>;

// The destinations of a location's exits, by the word each shows; none for a location the
// database does not have.
Destinations DestinationsOf(const Database& database, int location) {
  Destinations destinations;
  if (location >= database.header().Numloc) return destinations;
  for (const Exit exit : database.ExitsOf(location)) {
    const Word word = ExitWord(database.vocabulary(), exit.word);
    const WordText shown(word);
    destinations[word.empty() ? std::to_string(exit.word) : std::string(shown.view())].push_back(
        exit.destination);
  }
  return destinations;
}

// Exits by the word they show, those of one word paired in the order of the list.
void Comparison::CompareExits(int location) {
  const Destinations old_exits = DestinationsOf(old_, location);
  Destinations new_exits = DestinationsOf(new_, location);
  for (const auto& [word, old_to] : old_exits) new_exits[word];  // every word, in order
  for (const auto& [word, new_to] : new_exits) {
    const auto found = old_exits.find(word);
    const std::vector<int> none;
    const std::vector<int>& old_to = found == old_exits.end() ? none : found->second;
    for (std::size_t i = 0; i < std::max(old_to.size(), new_to.size()); ++i) {
      const auto o = i < old_to.size() ? std::optional(old_to[i]) : std::nullopt;
      const auto n = i < new_to.size() ? std::optional(new_to[i]) : std::nullopt;
      if (o == n) continue;
      ++count_;
      out_.ExitDiffers(location, word, o, n);
    }
  }
}

void Comparison::CompareObjects() {
  for (int number = 0;
       number < std::max(old_.header().Numobj, new_.header().Numobj) && !out_.Stopped(); ++number) {
    CompareObject(number);
  }
}

// Where an object starts: a location, or the word for the codes that are none.
ObjectValue InitiallyAt(int location) {
  switch (location) {
    case kNotCreated:
      return std::string("not created");
    case kWorn:
      return std::string("worn");
    case kCarried:
      return std::string("carried");
  }
  return location;
}

// A word of an object: the word the listing shows, or its number when the vocabulary has none.
ObjectValue ObjectWord(const Vocabulary& vocabulary, int number, int type) {
  const Word word = vocabulary.Palabra(number, type);
  if (word.empty()) return number;
  const WordText shown(word);
  return std::string(shown.view());
}

struct ObjectFields {
  std::array<std::pair<std::string_view, ObjectValue>, 6> fields;
};

ObjectFields FieldsOf(const Database& database, int number) {
  const ObjectRecord record = database.Object(number);
  return {{{{"noun", ObjectWord(database.vocabulary(), record.noun, kNoun)},
            {"adjective", ObjectWord(database.vocabulary(), record.adjective, kAdjective)},
            {"initially_at", InitiallyAt(record.initially_at)},
            {"weight", record.weight()},
            {"container", record.container()},
            {"wearable", record.wearable()}}}};
}

// The name, then each field of the records.
void Comparison::CompareObject(int number) {
  const bool in_old = number < old_.header().Numobj;
  const bool in_new = number < new_.header().Numobj;
  CompareText(TextKind::kObjectName, number,
              in_old ? std::optional(old_.ObjectNames().At(number)) : std::nullopt,
              in_new ? std::optional(new_.ObjectNames().At(number)) : std::nullopt);
  std::optional<ObjectFields> o, n;
  if (in_old) o = FieldsOf(old_, number);
  if (in_new) n = FieldsOf(new_, number);
  for (std::size_t f = 0; f < ObjectFields{}.fields.size(); ++f) {
    std::optional<ObjectValue> old_value, new_value;
    if (o.has_value()) old_value = o->fields[f].second;
    if (n.has_value()) new_value = n->fields[f].second;
    if (old_value == new_value) continue;
    ++count_;
    out_.ObjectDiffers(number, (o.has_value() ? o : n)->fields[f].first, old_value, new_value);
  }
}

void Comparison::CompareProcesses() {
  for (int p = 0; p < std::max(old_.header().Numpro, new_.header().Numpro) && !out_.Stopped();
       ++p) {
    CompareProcess(p);
  }
}

// The entries of process p, none when the database has no such process.
ProcessEntries Comparison::EntriesOf(const Database& database, int p) {
  ProcessEntries entries;
  if (p >= database.header().Numpro) return entries;
  const Vocabulary& vocabulary = database.vocabulary();
  for (const ProcessEntry entry : database.Process(p)) {
    entries.entries.push_back(entry);
    entries.keys.push_back(
        {columns_.Of(ColumnText(VerbColumnWord(vocabulary, entry.verb), entry.verb)),
         columns_.Of(ColumnText(NounColumnWord(vocabulary, entry.noun), entry.noun)),
         lists_.Of(database.image(), entry.condacts.address())});
  }
  return entries;
}

// The entries aligned, then each run of entries that are not shared looked at on its own.
void Comparison::CompareProcess(int p) {
  const ProcessEntries old_entries = EntriesOf(old_, p);
  const ProcessEntries new_entries = EntriesOf(new_, p);
  const std::vector<Step> steps = Align(old_entries.keys, new_entries.keys);
  for (std::size_t i = 0; i < steps.size();) {
    if (steps[i].edit == Edit::kSame) {
      ++i;
      continue;
    }
    if (out_.Stopped()) return;
    std::size_t end = i;
    while (end < steps.size() && steps[end].edit != Edit::kSame) ++end;
    CompareHunk(p, old_entries, new_entries,
                {steps.begin() + static_cast<std::ptrdiff_t>(i),
                 steps.begin() + static_cast<std::ptrdiff_t>(end)});
    i = end;
  }
}

// A run of entries removed and added: a removed entry and an added one of the same verb and
// noun are one entry whose condacts changed. The entries removed alone come first, then those
// added or changed, in the new order.
void Comparison::CompareHunk(int p, const ProcessEntries& old_entries,
                             const ProcessEntries& new_entries, const std::vector<Step>& hunk) {
  std::vector<std::size_t> removed, added;
  for (const Step& step : hunk) {
    (step.edit == Edit::kRemoved ? removed : added)
        .push_back(step.edit == Edit::kRemoved ? step.old_index : step.new_index);
  }
  std::vector<std::optional<std::size_t>> partner(added.size());
  std::vector<bool> paired(removed.size(), false);
  for (std::size_t a = 0; a < added.size(); ++a) {
    const EntryKey& key = new_entries.keys[added[a]];
    for (std::size_t r = 0; r < removed.size(); ++r) {
      const EntryKey& other = old_entries.keys[removed[r]];
      if (paired[r] || other.verb != key.verb || other.noun != key.noun) continue;
      paired[r] = true;
      partner[a] = removed[r];
      break;
    }
  }
  for (std::size_t r = 0; r < removed.size(); ++r) {
    if (!paired[r]) Entry(p, old_entries, new_entries, removed[r], std::nullopt);
  }
  for (std::size_t a = 0; a < added.size(); ++a) {
    Entry(p, old_entries, new_entries, partner[a], added[a]);
  }
}

std::vector<CondactLine> LinesOf(const CondactList& list) {
  std::vector<CondactLine> lines;
  for (const CondactLine& line : list) lines.push_back(line);
  return lines;
}

std::vector<CondactKey> KeysOf(const std::vector<CondactLine>& lines) {
  std::vector<CondactKey> keys;
  keys.reserve(lines.size());
  for (const CondactLine& line : lines) {
    keys.push_back({line.opcode, line.parameters[0], line.parameters[1]});
  }
  return keys;
}

// An entry removed (no new index), added (no old index), or changed, its condacts aligned.
void Comparison::Entry(int p, const ProcessEntries& old_entries, const ProcessEntries& new_entries,
                       std::optional<std::size_t> old_index, std::optional<std::size_t> new_index) {
  ++count_;
  EntryChange change;
  change.process = p;
  const EntryKey& key =
      new_index.has_value() ? new_entries.keys[*new_index] : old_entries.keys[*old_index];
  change.verb = columns_.Text(key.verb);
  change.noun = columns_.Text(key.noun);
  std::vector<CondactLine> old_lines, new_lines;
  if (old_index.has_value()) {
    change.old_index = static_cast<int>(*old_index);
    old_lines = LinesOf(old_entries.entries[*old_index].condacts);
  }
  if (new_index.has_value()) {
    change.new_index = static_cast<int>(*new_index);
    new_lines = LinesOf(new_entries.entries[*new_index].condacts);
  }
  for (const Step& step : Align(KeysOf(old_lines), KeysOf(new_lines))) {
    change.condacts.push_back({step.edit, step.edit == Edit::kAdded ? new_lines[step.new_index]
                                                                    : old_lines[step.old_index]});
  }
  out_.EntryDiffers(change);
}

void Comparison::CompareTokens() {
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    const std::string_view o = old_.tokens().Text(code);
    const std::string_view n = new_.tokens().Text(code);
    if (o == n) continue;
    ++count_;
    std::string old_form, new_form;
    for (const char c : o) old_form.append(ExportValue(c));
    for (const char c : n) new_form.append(ExportValue(c));
    TextChange change{old_form, new_form, AlignWords(old_form, new_form)};
    out_.TextDiffers(TextKind::kToken, code, change);
  }
}

}  // namespace

std::int64_t CompareDatabases(const Database& old_database, const Database& new_database,
                              Differences& differences) {
  return Comparison(old_database, new_database, differences).Run();
}

}  // namespace zarnel::exporter::diff
