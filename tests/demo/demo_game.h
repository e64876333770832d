// The project's demo adventure: a small game that uses every table of a PAW database.
#pragma once

#include "tests/kit/paw_game.h"

namespace zarnel::kit {

PawGame DemoGame();

}  // namespace zarnel::kit
