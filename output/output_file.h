// A file that a program writes as its result. Every named output of zarnel-export goes through
// one: it is written whole, or it is left as it was.
//
//   OutputFile file(path, OutputFile::Writing::kWhole);
//   if (!file.Opened()) return Fail(kExitCantCreat, name + ": " + file.problem());
//   WriteTheDocument(file.out());
//   if (!file.Commit()) return Fail(kExitIoErr, name + ": " + file.problem());
//
// Written whole, a new name or an existing regular file gets a temporary file in the same folder,
// renamed over the name once it is complete. A symbolic link is followed to its final target,
// which is the file replaced, so that the link stays a link. The file replaced keeps its mode
// (and its owner and group, where the program may set them); a new file gets the mode the umask
// gives. A FIFO, a character device or a terminal is written straight into, and so is one of the
// program's own descriptors named as /dev/stdout, /dev/fd/N or /proc/self/fd/N, as the shell
// opened it (">>" still appends). A directory, or anything else, is refused before any work.
//
// The temporary file is named ".NAME.zarnel-XXXXXX" (NAME cut so that the whole fits in
// NAME_MAX, XXXXXX six letters and digits). Until it is renamed, SIGINT, SIGTERM, SIGHUP and
// SIGPIPE remove it (once RemoveTemporaryFilesOnSignals has been called), and so do the
// destructor and every failure; only SIGKILL or a crash can leave one behind.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "output/file_id.h"
#include "output/file_out.h"

namespace zarnel {

class OutputFile {
 public:
  enum class Writing {
    kWhole,  // a stream, whole or not at all (or straight into a FIFO or device), synced to the
             // disk before it is renamed
    // The same, but not synced before it is renamed: for many new files that the caller syncs
    // at once (syncfs) before anything that names them is put in place, and for a result that
    // takes less time to make than a sync (a single-file export). Whole or not at all still
    // holds against every failure and signal of the program; only a crash of the system can
    // leave it empty under its name.
    kWholeUnsynced,
    kDatabase,  // whole, by a library that writes temporary_path(): a regular file or a new name
    kInPlace,   // created or truncated, and written as it goes
  };

  OutputFile(const std::string& path, Writing writing);
  ~OutputFile();  // removes the temporary file unless Commit() put it in place
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False when it could not be opened; problem() says why, error() holds the errno, if any.
  bool Opened() const { return opened_; }
  // What went wrong, as a message goes on after the file's name: "is a directory", "cannot
  // create: Permission denied", "write failed: No space left on device".
  const std::string& problem() const { return problem_; }
  int error() const { return error_; }

  // The stream the content goes to (not for kDatabase).
  Out& out() { return *out_; }
  // Where a kDatabase file is written.
  const std::string& temporary_path() const { return temporary_; }
  // The file that is replaced or written into, so that it can be told apart from the program's
  // inputs; nothing for a new name.
  const std::optional<FileId>& target() const { return target_; }

  // Writes out what is buffered, closes the file and renames it over its name. False, the target
  // left as it was and the temporary file removed, when any of that failed.
  bool Commit();

 private:
  void OpenWhole(const std::string& path);
  void OpenStraight(const std::string& path);
  void OpenDescriptor(int descriptor);
  void OpenInPlace(const std::string& path);
  void CreateTemporary(const std::string& final_path, const struct ::stat* replaced);
  void Opening(int fd);
  void Refuse(std::string problem, int error);
  bool Failed(std::string problem, int error);
  void RemoveTemporary();

  Writing writing_;
  std::string final_;      // the name renamed over, for a file written whole
  std::string temporary_;  // empty when written straight or in place
  int fd_ = -1;
  int slot_ = -1;  // where the signal handlers find the temporary file
  std::optional<FileOut> out_;
  std::optional<FileId> target_;
  bool opened_ = false;
  std::string problem_;
  int error_ = 0;
};

// True when the last part of path has the form of an OutputFile's temporary file, so that no run
// reads one as an input.
bool IsTemporaryOutputName(std::string_view path);

// Has SIGINT, SIGTERM, SIGHUP and SIGPIPE remove every temporary file not yet renamed, and then
// end the program as the signal would. A signal ignored when the program started stays ignored.
void RemoveTemporaryFilesOnSignals();

}  // namespace zarnel
