// Test kit: runs the built program as a process in a directory of its own.
#pragma once

#include <string>
#include <vector>

namespace zarnel::kit {

// The full path of a program found on PATH, or "" when there is none.
std::string FindProgram(const std::string& name);

// A new empty directory, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // The path of a file inside the directory.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct RunResult {
  std::string out;  // standard output
  std::string err;  // standard error
  int status = -1;  // exit status; -1 if the program did not exit normally
};

// Runs zarnel with these arguments in dir. stdout_closed starts it with standard output
// closed; stdout_path, when given, sends standard output to that file (such as /dev/full).
// stdout_append appends to that file instead of truncating it, as ">>" does; stdout_read_write
// opens it for reading and writing, neither truncated nor appended to, as "1<>" does. stdin_closed
// and stderr_closed start it with standard input or standard error closed (err is then empty).
// locale, when not empty, holds the program's locale variables ("LC_ALL=C.UTF-8", "LANG=..."),
// in place of every LANG and LC_ variable of the test's environment. alarm_seconds, when not 0,
// ends a program that runs that long (status -1): a watchdog for a run that could hang.
struct RunOptions {
  bool stdout_closed = false;
  std::string stdout_path;
  bool stdout_append = false;
  bool stdout_read_write = false;
  bool stdin_closed = false;
  bool stderr_closed = false;
  std::vector<std::string> locale;
  unsigned alarm_seconds = 0;
};
RunResult RunZarnel(const std::string& dir, const std::vector<std::string>& arguments,
                    const RunOptions& options = {});
// The same for another program, by its path.
RunResult RunProgram(const std::string& program_path, const std::string& dir,
                     const std::vector<std::string>& arguments, const RunOptions& options = {});

}  // namespace zarnel::kit
