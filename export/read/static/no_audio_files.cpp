// For a statically linked zarnel-export: Debian ships libaudiofile, which libspectrum reads .wav
// tapes with, as a shared library only. A .wav tape stores pulses, never bytes a load lays, so
// it holds no game either way; here it cannot even be opened, and libspectrum says so.
#include <audiofile.h>

extern "C" {

AFfilehandle afOpenFile(const char*, const char*, AFfilesetup) {
  return AF_NULL_FILEHANDLE;
}
int afCloseFile(AFfilehandle) {
  return -1;
}
int afReadFrames(AFfilehandle, int, void*, int) {
  return -1;
}
int afGetChannels(AFfilehandle, int) {
  return -1;
}
int afSetVirtualChannels(AFfilehandle, int, int) {
  return -1;
}
int afSetVirtualSampleFormat(AFfilehandle, int, int, int) {
  return -1;
}
double afGetRate(AFfilehandle, int) {
  return -1;
}
AFframecount afGetFrameCount(AFfilehandle, int) {
  return -1;
}
}
