// Test kit: small games whose listing is long, each in one section: well over the 64 KB an
// output stream holds before its first write, so that the first write comes in that section.
#pragma once

#include "tests/kit/paw_game.h"

namespace zarnel::kit {

// 40 messages of 4,000 characters each, packed with one token: about 160 KB of Messages.
PawGame LongMessagesGame();
// 40 locations of 160 exits each: about 160 KB of Connections.
PawGame LongConnectionsGame();
// A response table of 200 entries of 20 condacts each: about 140 KB of process tables.
PawGame LongProcessGame();

}  // namespace zarnel::kit
