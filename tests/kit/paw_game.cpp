/*
 * Turns a game description into a memory image. Lay() writes the header bytes, then sends one
 * Layer through the tables, each starting where the last one ended, and stores each table's
 * address in its fixed pointer word. Tables that hold pointers reserve their words first and fill
 * them in as the data behind them is placed. Writes go through Poke(), which rejects addresses
 * outside the image.
 */
#include "tests/kit/paw_game.h"

#include <stdexcept>

namespace zarnel::kit {

namespace {

// The lowest pointer word that Lay() writes, the one for the process tables, is at this address,
// so table bytes must end below it or the pointers would overwrite them.
constexpr std::int32_t kTopOfTables = 0xFFD9;

// Lays bytes one after the other from an address up, and remembers where things went.
class Layer {
 public:
  Layer(Spectrum& image, std::int32_t from) : image_(image), next_(from) {}

  std::int32_t Here() const { return next_; }
  void Byte(int value) {
    if (next_ >= kTopOfTables) throw std::length_error("the game does not fit in the image");
    Poke(image_, next_++, value);
  }
  void Word(int value) {
    Byte(value & 0xFF);
    Byte((value >> 8) & 0xFF);
  }
  // Reserves count words, to be filled in later with Fill().
  std::int32_t Words(std::size_t count) {
    const std::int32_t at = next_;
    for (std::size_t i = 0; i < count; ++i) Word(0);
    return at;
  }
  // Writes into words reserved earlier and leaves next_ where it is, so laying can go on at the
  // end meanwhile. The index counts words: index 3 is 6 bytes past the table.
  void Fill(std::int32_t table, std::size_t index, int value) {
    Dpoke(image_, table + static_cast<std::int32_t>(2 * index), value);
  }
  // A text: each value complemented, then the end mark 0xE0.
  std::int32_t Text(const std::string& text) {
    // 'A' (65) is stored as 190. The end mark 0xE0 is the complement of 31, so a text must not
    // contain the value 31, which would read as its end.
    const std::int32_t at = next_;
    for (unsigned char value : text) Byte(255 - value);
    Byte(0xE0);
    return at;
  }

 private:
  Spectrum& image_;
  std::int32_t next_;
};

// The pointer table comes first and the texts follow it in order. With no texts nothing is laid,
// and the address returned is simply where the next table starts.
std::int32_t LayTexts(Layer& layer, const std::vector<std::string>& texts) {
  const std::int32_t table = layer.Words(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) layer.Fill(table, i, layer.Text(texts[i]));
  return table;
}

std::int32_t LayTokens(Layer& layer, const std::vector<std::string>& tokens) {
  const std::int32_t table = layer.Here();
  for (const std::string& token : tokens) {
    // The top bit of a token's last character marks its end, so an empty token would have no byte
    // to carry the mark and would shift the codes of those after it.
    if (token.empty()) throw std::invalid_argument("a token has at least one character");
    for (std::size_t i = 0; i < token.size(); ++i) {
      const int c = static_cast<unsigned char>(token[i]) & 0x7F;
      layer.Byte(i + 1 == token.size() ? c | 0x80 : c);
    }
  }
  return table;
}

std::int32_t LayVocabulary(Layer& layer, const std::vector<Word>& words) {
  const std::int32_t table = layer.Here();
  for (const Word& word : words) {
    std::string text = word.text;
    // Keeps each entry at seven bytes, five of text and two of numbers: a shorter word is padded
    // and a longer one cut.
    text.resize(5, ' ');
    for (unsigned char c : text) layer.Byte(255 - c);
    layer.Byte(word.number);
    layer.Byte(word.type);
  }
  for (int i = 0; i < 7; ++i) layer.Byte(0);  // the end: an entry whose first byte is 0
  return table;
}

std::int32_t LayConnections(Layer& layer, const std::vector<Location>& locations) {
  const std::int32_t table = layer.Words(locations.size());
  for (std::size_t i = 0; i < locations.size(); ++i) {
    layer.Fill(table, i, layer.Here());
    for (const Exit& exit : locations[i].exits) {
      layer.Byte(exit.word);
      layer.Byte(exit.destination);
    }
    // Each location gets its own list and end mark, even one without exits, whose pointer then
    // leads straight to the 255.
    layer.Byte(255);
  }
  return table;
}

// All four-byte entries of a process must stand together, closed by the 0, before any condacts. So
// the first loop reserves them, and the second lays each condact list and goes back to fill in its
// entry.
std::int32_t LayProcesses(Layer& layer, const std::vector<Process>& processes) {
  const std::int32_t table = layer.Words(processes.size());
  for (std::size_t p = 0; p < processes.size(); ++p) {
    const std::int32_t entries = layer.Here();
    layer.Fill(table, p, entries);
    for (std::size_t e = 0; e < processes[p].size(); ++e) layer.Words(2);
    layer.Byte(0);  // the end: an entry whose verb is 0
    for (std::size_t e = 0; e < processes[p].size(); ++e) {
      const Entry& entry = processes[p][e];
      const std::int32_t at = entries + static_cast<std::int32_t>(4 * e);
      // The word is stored low byte first, so the verb comes before the noun: verb 20 with noun
      // 255 gives 0xFF14, laid as 0x14, 0xFF.
      layer.Fill(at, 0, entry.verb | (entry.noun << 8));
      layer.Fill(at, 1, layer.Here());
      for (std::uint8_t byte : entry.condacts) layer.Byte(byte);
      layer.Byte(255);
    }
  }
  return table;
}

}  // namespace

std::string Compress(const std::string& text, const std::vector<std::string>& tokens) {
  std::string packed;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t best = tokens.size();
    // Codes 164 to 255 leave room for 92 tokens; later ones have no one-byte code and are passed
    // over. Here best equal to tokens.size() means that none has matched yet, and of equally long
    // matches the first one stays.
    for (std::size_t t = 0; t < tokens.size() && t < 92; ++t) {
      const bool fits = text.compare(at, tokens[t].size(), tokens[t]) == 0;
      if (fits && (best == tokens.size() || tokens[t].size() > tokens[best].size())) best = t;
    }
    if (best == tokens.size()) {
      packed += text[at++];
    } else {
      packed += Token(164 + static_cast<int>(best));
      at += tokens[best].size();
    }
  }
  return packed;
}

void Poke(Spectrum& image, std::int32_t address, int byte) {
  if (!InImage(address)) throw std::out_of_range("poke outside the image");
  // The RAM array starts at kImageFirst, hence the subtraction. The cast keeps the low eight bits,
  // so a count of 256 would be stored as 0.
  image.Ram()[static_cast<std::size_t>(address - kImageFirst)] = static_cast<std::uint8_t>(byte);
}

void Dpoke(Spectrum& image, std::int32_t address, int word) {
  Poke(image, address, word & 0xFF);
  Poke(image, address + 1, (word >> 8) & 0xFF);
}

Spectrum Lay(const PawGame& game) {
  Spectrum image;
  Poke(image, 0x9437, game.signature);
  const Colours& colours = game.colours;
  Poke(image, 0x9438, colours.ink);
  Poke(image, 0x943A, colours.paper);
  Poke(image, 0x943C, colours.flash);
  Poke(image, 0x943E, colours.bright);
  Poke(image, 0x9440, colours.inverse);
  Poke(image, 0x9443, colours.border);
  // A count given by the test wins over the real size, and the tables are still laid from the
  // lists themselves, so header and tables can disagree.
  const auto count = [](std::optional<int> given, std::size_t size) {
    return given.value_or(static_cast<int>(size));
  };
  Poke(image, 0x9444, count(game.numobj, game.objects.size()));
  Poke(image, 0x9445, count(game.numloc, game.locations.size()));
  Poke(image, 0x9446, count(game.nummsg, game.messages.size()));
  Poke(image, 0x9447, count(game.numsys, game.system_messages.size()));
  Poke(image, 0x9448, count(game.numpro, game.processes.size()));

  Layer layer(image, game.first_table);
  // The argument is evaluated before the call, so each table is fully laid by the time its address
  // is written.
  Dpoke(image, 0x944C, LayTokens(layer, game.tokens));
  Dpoke(image, 0xFFE5, LayVocabulary(layer, game.vocabulary));
  Dpoke(image, 0xFFDF, LayTexts(layer, game.messages));
  Dpoke(image, 0xFFE1, LayTexts(layer, game.system_messages));
  std::vector<std::string> descriptions, names;
  for (const Location& location : game.locations) descriptions.push_back(location.text);
  for (const Object& object : game.objects) names.push_back(object.name);
  Dpoke(image, 0xFFDD, LayTexts(layer, descriptions));
  Dpoke(image, 0xFFDB, LayTexts(layer, names));
  Dpoke(image, 0xFFE3, LayConnections(layer, game.locations));

  // The three object tables run in parallel, in the same object order and without end marks; only
  // the object count in the header tells their length.
  Dpoke(image, 0xFFE9, layer.Here());
  for (const Object& object : game.objects) {
    layer.Byte(object.noun);
    layer.Byte(object.adjective);
  }
  Dpoke(image, 0xFFE7, layer.Here());
  for (const Object& object : game.objects) layer.Byte(object.initially_at);
  Dpoke(image, 0xFFEB, layer.Here());
  for (const Object& object : game.objects) layer.Byte(object.weight_and_type);

  Dpoke(image, 0xFFD9, LayProcesses(layer, game.processes));
  return image;
}

}  // namespace zarnel::kit
