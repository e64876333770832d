// Test kit: tape files, .TAP and .TZX, written from code, block by block.
//
//   const Bytes tap = Tap(GameTape(image));                  // loader, screen and CODE
//   const Bytes tzx = Tzx({Standard(HeaderBlock(kCode, "x", 3, 0x8000)),
//   Standard(DataBlock(bytes)),
//                          TzxBlock{kTzxTurbo, DataBlock(bytes)}});
//
// A block of data is given as the ROM sends it: the flag byte, the data and the checksum.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "snapshot/spectrum.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel::kit {

// The types of a standard header.
inline constexpr int kProgramHeader = 0;
inline constexpr int kCodeHeader = 3;

// A header's block: flag 0, type, the name in 10 characters, length, the two parameters and the
// checksum.
Bytes HeaderBlock(int type, const std::string& name, int length, int parameter1,
                  int parameter2 = 32768);
// A block of data: the flag byte (255 for data), the bytes and their checksum.
Bytes DataBlock(std::span<const std::uint8_t> bytes, std::uint8_t flag = 0xFF);

// The BASIC program 10 LOAD ""SCREEN$: LOAD ""CODE: RANDOMIZE USR 23296, tokenised.
Bytes LoaderProgram();

// A game's tape as a loader saves it: the BASIC loader's header and program, the loading
// screen's header and bytes (0x4000 to 0x5AFF), and the game's CODE header and bytes (0x5B00 to
// 0xFFFF), in blocks of the ROM's form. Laid in tape order they give the image whole.
std::vector<Bytes> GameTape(const Spectrum& image);
// The game's bytes from 0x5B00, which GameTape's last block holds.
std::span<const std::uint8_t> GameCode(const Spectrum& image);

// A .TAP file: each block with its length before it.
Bytes Tap(const std::vector<Bytes>& blocks);

// The TZX blocks the kit writes, by their ids.
enum TzxId : std::uint8_t {
  kTzxStandard = 0x10,
  kTzxTurbo = 0x11,
  kTzxPureTone = 0x12,
  kTzxPulses = 0x13,
  kTzxPureData = 0x14,
  kTzxDirectRecording = 0x15,
  kTzxPause = 0x20,
  kTzxGroupStart = 0x21,
  kTzxGroupEnd = 0x22,
  kTzxText = 0x30,
};

struct TzxBlock {
  TzxId id = kTzxStandard;
  // The data of a standard, turbo or pure data block; the samples of a direct recording; the
  // text of a text or group start block.
  Bytes bytes;
};

TzxBlock Standard(Bytes block);

// A .TZX file of version 1.20, its blocks with the usual timings of the ROM's loader.
Bytes Tzx(const std::vector<TzxBlock>& blocks);

}  // namespace zarnel::kit
