// The three standard descriptors of a program that writes files.
#pragma once

namespace zarnel {

// A descriptor 0, 1 or 2 that is closed would be taken by the next file opened, and that file
// would receive what goes to standard output or error: keep all three taken, on /dev/null. It
// is opened the wrong way round, so that writing to a closed standard output or error still
// fails.
void KeepStandardDescriptorsOpen();

}  // namespace zarnel
