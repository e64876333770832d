#include "listing/connections.h"

namespace zarnel {

void WriteConnections(Listing&, const Vocabulary&) {}

}  // namespace zarnel
