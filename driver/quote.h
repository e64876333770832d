// Names in messages, quoted as coreutils quotes them, so that a message stays one line and no
// byte of a name reaches the terminal as a control sequence: 'my game.sna', "it's.sna",
// 'no'$'\n''such.sna'. What is written is a word the shell reads back as the name.
#pragma once

#include <string>
#include <string_view>

namespace zarnel {

// The name in quotes: 'GAME.SNA'.
std::string QuoteAlways(std::string_view name);

// The name as it is where the shell would take it so (GAME.SNA, ~/a#b.z80), else in quotes as
// QuoteAlways puts it ('a b.sna', '#1.sna').
std::string QuoteIfNeeded(std::string_view name);

}  // namespace zarnel
