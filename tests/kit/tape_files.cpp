/*
 * Builds tapes in layers. DataBlock wraps bytes in a flag and a checksum, HeaderBlock makes the
 * 17-byte header and passes it through DataBlock, and GameTape strings six such blocks together
 * from an image. Tap and Tzx then turn finished blocks into a file, adding the lengths and timings
 * of their container but leaving the block bytes untouched, so a test can also hand them damaged
 * or unusual blocks.
 */
#include "tests/kit/tape_files.h"

namespace zarnel::kit {

namespace {

constexpr int kScreenStart = 0x4000;
constexpr int kScreenLength = 6912;
// 0x4000 + 6912 = 0x5B00, so the CODE block starts right where the screen ends and the two leave
// no gap.
constexpr int kCodeStart = 0x5B00;
constexpr int kPauseMs = 1000;

// Low byte first, keeping only the low 16 bits: 0x5B00 becomes 00 5B.
void Word(Bytes& bytes, int value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Three bytes, low byte first: 42242 (0xA502) becomes 02 A5 00.
void Triple(Bytes& bytes, std::size_t value) {
  Word(bytes, static_cast<int>(value & 0xFFFF));
  bytes.push_back(static_cast<std::uint8_t>((value >> 16) & 0xFF));
}

void Append(Bytes& bytes, std::span<const std::uint8_t> more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

// The ROM's timings: pilot pulse, the two sync pulses, the pulses of a 0 and a 1 bit.
void Timings(Bytes& bytes) {
  for (const int tstates : {2168, 667, 735, 855, 1710}) Word(bytes, tstates);
}

}  // namespace

Bytes HeaderBlock(int type, const std::string& name, int length, int parameter1, int parameter2) {
  // Cutting and then padding keeps the name at exactly 10 characters, so the header is 1 + 10 + 3
  // * 2 = 17 bytes and its block 19.
  std::string padded = name.substr(0, 10);
  padded.resize(10, ' ');
  Bytes header;
  header.reserve(17);
  header.push_back(static_cast<std::uint8_t>(type));
  for (const char c : padded) header.push_back(static_cast<std::uint8_t>(c));
  Word(header, length);
  Word(header, parameter1);
  Word(header, parameter2);
  return DataBlock(header, 0x00);
}

Bytes DataBlock(std::span<const std::uint8_t> bytes, std::uint8_t flag) {
  Bytes block;
  block.reserve(bytes.size() + 2);
  block.push_back(flag);
  Append(block, bytes);
  std::uint8_t checksum = 0;
  // The flag is already in the block, so the checksum covers it. Flag 0xFF with data 01 02 gives
  // 0xFF ^ 0x01 ^ 0x02 = 0xFC; XOR over the finished block then comes to 0.
  for (const std::uint8_t byte : block) checksum ^= byte;
  block.push_back(checksum);
  return block;
}

Bytes LoaderProgram() {
  constexpr std::uint8_t kLoad = 0xEF, kScreen = 0xAA, kCode = 0xAF, kRandomize = 0xF9, kUsr = 0xC0,
                         kNumber = 0x0E, kEnter = 0x0D;
  // The visible digits and the hidden value below both come from kCodeStart, so they cannot
  // disagree.
  const std::string digits = std::to_string(kCodeStart);
  Bytes line;
  for (const std::uint8_t byte :
       {kLoad, std::uint8_t{'"'}, std::uint8_t{'"'}, kScreen, std::uint8_t{':'}, kLoad,
        std::uint8_t{'"'}, std::uint8_t{'"'}, kCode, std::uint8_t{':'}, kRandomize, kUsr}) {
    line.push_back(byte);
  }
  for (const char digit : digits) line.push_back(static_cast<std::uint8_t>(digit));
  // The number's hidden form: 0x0E, then 0, 0, the value as a word, 0.
  line.push_back(kNumber);
  line.push_back(0);
  line.push_back(0);
  Word(line, kCodeStart);
  line.push_back(0);
  line.push_back(kEnter);
  Bytes program;
  program.push_back(0);  // line 10, its number high byte first
  program.push_back(10);
  // Unlike the line number, the length is low byte first. It counts the line's text with its
  // closing Enter: 24 bytes here, which makes the program 28.
  Word(program, static_cast<int>(line.size()));
  Append(program, line);
  return program;
}

std::span<const std::uint8_t> GameCode(const Spectrum& image) {
  // A view into the image's own RAM, so the image must outlive it.
  return std::span<const std::uint8_t>(image.Ram()).subspan(kCodeStart - kImageFirst);
}

std::vector<Bytes> GameTape(const Spectrum& image) {
  const Bytes program = LoaderProgram();
  const auto size = static_cast<int>(program.size());
  const std::span<const std::uint8_t> screen =
      std::span<const std::uint8_t>(image.Ram()).first(kScreenLength);
  const std::span<const std::uint8_t> code = GameCode(image);
  // For a program header the parameters are the line to start at, 10, and the length without
  // variables, which equals the full size because none are saved.
  return {HeaderBlock(kProgramHeader, "game", size, 10, size),
          DataBlock(program),
          HeaderBlock(kCodeHeader, "screen", kScreenLength, kScreenStart),
          DataBlock(screen),
          HeaderBlock(kCodeHeader, "game", static_cast<int>(code.size()), kCodeStart),
          DataBlock(code)};
}

Bytes Tap(const std::vector<Bytes>& blocks) {
  Bytes tap;
  for (const Bytes& block : blocks) {
    // The length counts the flag and the checksum too: 19 for a header's block.
    Word(tap, static_cast<int>(block.size()));
    Append(tap, block);
  }
  return tap;
}

TzxBlock Standard(Bytes block) {
  return {kTzxStandard, std::move(block)};
}

Bytes Tzx(const std::vector<TzxBlock>& blocks) {
  Bytes tzx = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
  for (const TzxBlock& block : blocks) {
    tzx.push_back(block.id);
    switch (block.id) {
      case kTzxStandard:
        Word(tzx, kPauseMs);
        Word(tzx, static_cast<int>(block.bytes.size()));
        break;
      case kTzxTurbo:
        Timings(tzx);
        Word(tzx, 3223);   // pilot pulses
        // 8 means that all bits of the last byte are played.
        tzx.push_back(8);  // bits of the last byte
        Word(tzx, kPauseMs);
        Triple(tzx, block.bytes.size());
        break;
      case kTzxPureData:
        // Pure data has no pilot or sync, so only the two bit pulses are given.
        Word(tzx, 855);
        Word(tzx, 1710);
        tzx.push_back(8);
        Word(tzx, kPauseMs);
        Triple(tzx, block.bytes.size());
        break;
      case kTzxDirectRecording:
        Word(tzx, 79);  // tstates a sample
        Word(tzx, kPauseMs);
        tzx.push_back(8);
        Triple(tzx, block.bytes.size());
        break;
      case kTzxPureTone:
        Word(tzx, 2168);
        Word(tzx, 100);
        break;
      case kTzxPulses:
        tzx.push_back(2);
        Word(tzx, 667);
        Word(tzx, 735);
        break;
      case kTzxPause:
        Word(tzx, kPauseMs);
        break;
      case kTzxGroupStart:
      case kTzxText:
        // The length is a single byte, so a text or group name can have at most 255 characters.
        tzx.push_back(static_cast<std::uint8_t>(block.bytes.size()));
        break;
      case kTzxGroupEnd:
        break;
    }
    // Runs for every kind of block. Pause, tone, pulses and group end are complete by now, so
    // their bytes must be empty or a reader would take them for the next block.
    Append(tzx, block.bytes);
  }
  return tzx;
}

}  // namespace zarnel::kit
