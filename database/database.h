// A PAW database, read from a loaded memory image: the one reading of it that every output is
// written from. Everything here is a view over the image, which must outlive the database;
// walking any table costs memory independent of what the image holds.
//
//   const Database database(image);
//   for (const ProcessEntry entry : database.Process(0)) ...
//   database.vocabulary().Palabra(entry.verb, kVerb) ...
//
// Every walk ends, whatever the image holds, and no read leaves the image: a byte outside it
// reads as 0, a list ends at the first item that does not lie wholly inside it, a text ends at
// its end mark, at 0xFFF0 or at an address below the image.
#pragma once

#include <cstdint>

#include "database/connections.h"
#include "database/header.h"
#include "database/objects.h"
#include "database/processes.h"
#include "database/texts.h"
#include "database/tokens.h"
#include "database/vocabulary.h"
#include "snapshot/spectrum.h"

namespace zarnel {

class Database {
 public:
  explicit Database(const Spectrum& image);
  explicit Database(const Spectrum&& image) = delete;  // the database is a view of the image

  const Spectrum& image() const { return image_; }
  const Header& header() const { return header_; }
  const Vocabulary& vocabulary() const { return vocabulary_; }
  const Tokens& tokens() const { return tokens_; }

  TextTable Messages() const { return {image_, header_.Offmsg, header_.Nummsg}; }
  TextTable SystemMessages() const { return {image_, header_.Offsys, header_.Numsys}; }
  TextTable Locations() const { return {image_, header_.Offloc, header_.Numloc}; }
  TextTable ObjectNames() const { return {image_, header_.Offobj, header_.Numobj}; }

  // The exits of location 0 to Numloc - 1.
  Exits ExitsOf(std::int32_t location) const {
    return {image_, image_.Dpeek(header_.Offcon + 2 * location)};
  }
  // The records of object 0 to Numobj - 1.
  ObjectRecord Object(std::int32_t object) const {
    const std::int32_t words = header_.Offwobj + 2 * object;
    return {image_.Peek(words), image_.Peek(words + 1), image_.Peek(header_.Offlobj + object),
            image_.Peek(header_.Offxobj + object)};
  }
  // Process table 0 to Numpro - 1.
  ProcessTable Process(std::int32_t p) const {
    return {image_, image_.Dpeek(header_.Offpro + 2 * p)};
  }

 private:
  const Spectrum& image_;
  Header header_;
  Vocabulary vocabulary_;
  Tokens tokens_;
};

}  // namespace zarnel
