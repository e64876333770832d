/*
 * Runs a program as a child process and collects its exit status and output. RunProgram() prepares
 * arguments and environment, forks, redirects the standard streams in the child, and waits in the
 * parent before reading the captured files. Those files live in a TempDir that is removed on
 * return, so the result carries their contents and not their paths.
 */
#include "tests/kit/run_zarnel.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "tests/kit/snapshot_files.h"

#ifndef ZARNEL_BINARY
#error "ZARNEL_BINARY must name the built program"
#endif

namespace zarnel::kit {

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An empty element of PATH stands for the current directory, so it becomes "." and not the
    // root.
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

TempDir::TempDir() {
  // mkdtemp replaces the six X characters in place, so it needs a writable string, which
  // afterwards holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "zarnel-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The overload with an error code reports a failed removal without throwing, which a destructor
  // must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

RunResult RunZarnel(const std::string& dir, const std::vector<std::string>& arguments,
                    const RunOptions& options) {
  return RunProgram(ZARNEL_BINARY, dir, arguments, options);
}

namespace {

// The test's environment with its locale variables replaced by these.
std::vector<std::string> EnvironmentWithLocale(const std::vector<std::string>& locale) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string entry = *variable;
    // Matches at position 0 only. "LANG=" includes the equals sign, so LANGUAGE is kept, while
    // each name starting with LC_ is dropped.
    if (entry.rfind("LANG=", 0) != 0 && entry.rfind("LC_", 0) != 0) variables.push_back(entry);
  }
  variables.insert(variables.end(), locale.begin(), locale.end());
  return variables;
}

}  // namespace

RunResult RunProgram(const std::string& program_path, const std::string& dir,
                     const std::vector<std::string>& arguments, const RunOptions& options) {
  TempDir capture;
  const std::string out_path = options.stdout_path.empty() ? capture / "out" : options.stdout_path;
  const std::string err_path = capture / "err";
  std::vector<char*> argv;
  std::string program = program_path;
  argv.push_back(program.data());
  // execve wants pointers to writable characters. These copies own them, and must neither change
  // nor go away while argv points into them.
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = EnvironmentWithLocale(options.locale);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // Read-write takes precedence over append, and neither truncates, so a file that already has
    // contents keeps them; only the default empties it.
    const int opening = options.stdout_read_write ? O_RDWR
                        : options.stdout_append   ? O_WRONLY | O_APPEND
                                                  : O_WRONLY | O_TRUNC;
    const int out = ::open(out_path.c_str(), opening | O_CREAT, 0644);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open("/dev/null", O_RDONLY);
    // The files are opened before the change of directory, so a relative output path counts from
    // the test's own directory. _exit leaves without running the parent's exit handlers or
    // flushing its copied buffers.
    if (out < 0 || err < 0 || in < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::close(in);
    ::close(out);
    ::close(err);
    // Closing comes after the redirections, so that the program starts with the descriptor really
    // missing and not merely pointed elsewhere.
    if (options.stdin_closed) ::close(0);
    if (options.stdout_closed) ::close(1);
    if (options.stderr_closed) ::close(2);
    if (options.alarm_seconds != 0) ::alarm(options.alarm_seconds);  // kept across execve
    ::execve(argv[0], argv.data(), options.locale.empty() ? environ : envp.data());
    ::_exit(127);
  }
  int wait_status = 0;
  if (::waitpid(child, &wait_status, 0) != child) throw std::runtime_error("waitpid failed");
  RunResult result;
  // A child ended by a signal, such as the alarm's, has no exit status and gives -1.
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  // With a path from the caller the output stays in that file and is not read here.
  if (options.stdout_path.empty()) result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  return result;
}

}  // namespace zarnel::kit
