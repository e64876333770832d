#include "output/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace zarnel {

namespace {

// ---- The temporary files the signal handlers remove.

// A slot is free, being filled, or holds the path of a temporary file not yet renamed.
enum SlotState : int { kFree, kFilling, kHeld };

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};

// More outputs than this at once are refused rather than left unguarded.
constexpr std::size_t kSlots = 64;
std::array<Slot, kSlots> slots;

constexpr std::array<int, 4> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The slot now holding path, or -1 when none is free or the path is too long for one.
int Hold(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (std::size_t i = 0; i < kSlots; ++i) {
    int free = kFree;
    if (!slots[i].state.compare_exchange_strong(free, kFilling)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].state.store(kHeld, std::memory_order_release);
    return static_cast<int>(i);
  }
  return -1;
}

void Release(int slot) {
  if (slot >= 0) slots[static_cast<std::size_t>(slot)].state.store(kFree);
}

// A thread holds the signals back while it creates a temporary file, but another thread can
// take one meanwhile: its handler marks the program as ending, so that no file is begun after,
// and waits for each file begun before to be held. Lock-free atomics are safe in a handler.
std::atomic<int> creating{0};
std::atomic<bool> ending{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

extern "C" void RemoveTemporariesAndEnd(int signal) {
  ending.store(true);
  while (creating.load() != 0) {
  }
  for (Slot& slot : slots) {
    if (slot.state.load(std::memory_order_acquire) == kHeld) ::unlink(slot.path);
  }
  // The handler was reset to the default as it was entered, and the signal is not blocked: it
  // ends the program now, as it would have without the handler.
  ::raise(signal);
}

// Keeps the four signals waiting while a temporary file is created and held, or renamed and let
// go, so that none comes between the two.
class SignalsHeldBack {
 public:
  SignalsHeldBack() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kSignals) sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeldBack() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

 private:
  sigset_t before_;
};

// Counts a temporary file being created, from before it is begun until it is held (or was not
// made), so that a handler waits for it. Once the program is ending, no file is begun: the thread
// waits for the end, its signals held back.
class CreatingTemporary {
 public:
  CreatingTemporary() {
    creating.fetch_add(1);
    if (ending.load()) {
      creating.fetch_sub(1);
      for (;;) ::pause();
    }
  }
  ~CreatingTemporary() { creating.fetch_sub(1); }
  CreatingTemporary(const CreatingTemporary&) = delete;
  CreatingTemporary& operator=(const CreatingTemporary&) = delete;
};

// ---- Names.

constexpr std::string_view kMark = ".zarnel-";
constexpr std::size_t kRandomLetters = 6;
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Six letters and digits, different for every call in every process.
std::string RandomLetters() {
  static std::atomic<std::uint64_t> calls{0};
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t x =
      static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
      (static_cast<std::uint64_t>(::getpid()) << 40) ^ (calls.fetch_add(1) * 0x9E3779B97F4A7C15u);
  // splitmix64's finaliser spreads the bits over the whole word.
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  x ^= x >> 31;
  std::string letters;
  for (std::size_t i = 0; i < kRandomLetters; ++i, x /= kLetters.size()) {
    letters.push_back(kLetters[x % kLetters.size()]);
  }
  return letters;
}

// The folder part of path, its last slash included; empty for a name in the working folder.
std::string_view FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view LastPartOf(std::string_view path) {
  return path.substr(FolderOf(path).size());
}

// ".NAME.zarnel-XXXXXX" beside path, NAME cut (never inside a UTF-8 character) so that the
// whole is at most NAME_MAX bytes.
std::string TemporaryBeside(std::string_view path) {
  const std::string_view name = LastPartOf(path);
  std::size_t kept = std::min(name.size(), NAME_MAX - 1 - kMark.size() - kRandomLetters);
  while (kept > 0 && kept < name.size() &&
         (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) {
    --kept;
  }
  std::string temporary(FolderOf(path));
  temporary.append(".").append(name.substr(0, kept)).append(kMark).append(RandomLetters());
  return temporary;
}

// ---- Where a name leads.

// The descriptor a name stands for, such as 1 for /dev/stdout or /proc/self/fd/1, or -1.
int DescriptorNamed(std::string_view path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (const std::string_view folder :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
        std::string_view("/proc/thread-self/fd/"), std::string_view(own)}) {
    if (!path.starts_with(folder)) continue;
    const std::string_view digits = path.substr(folder.size());
    int fd = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) return fd;
  }
  return -1;
}

struct Destination {
  std::string path;     // the name at the end of the links
  int descriptor = -1;  // or one of the program's descriptors
  int error = 0;        // or why neither could be found
};

// Follows the symbolic links from path to the name that is no link, or that does not exist yet.
Destination FollowLinks(std::string path) {
  constexpr int kMostLinks = 40;  // as the kernel follows them
  for (int links = 0; links <= kMostLinks; ++links) {
    if (const int fd = DescriptorNamed(path); fd >= 0) return {path, fd};
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0) {
      return {path, -1, errno == ENOENT ? 0 : errno};
    }
    if (!S_ISLNK(status.st_mode)) return {path};
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return {path, -1, errno};
    if (static_cast<std::size_t>(length) >= target.size()) return {path, -1, ENAMETOOLONG};
    target.resize(static_cast<std::size_t>(length));
    path = target.starts_with('/') ? target : std::string(FolderOf(path)) + target;
  }
  return {path, -1, ELOOP};
}

// Gives the new file fd the mode of the file it replaces: 0, or the errno. As root the owner and
// group also stay those of the file replaced; a user keeps them where the system lets them be
// kept. The mode is set after, as a change of owner clears set-user-ID.
int KeepOwnerAndMode(int fd, const struct stat& replaced) {
  if (replaced.st_uid != ::geteuid() || replaced.st_gid != ::getegid()) {
    [[maybe_unused]] const int ignored = ::fchown(fd, replaced.st_uid, replaced.st_gid);
  }
  return ::fchmod(fd, replaced.st_mode & 07777) == 0 ? 0 : errno;
}

std::string Why(int error) {
  return std::strerror(error);
}

}  // namespace

bool IsTemporaryOutputName(std::string_view path) {
  const std::string_view name = LastPartOf(path);
  const std::size_t end = 1 + kMark.size() + kRandomLetters;  // ".", the mark, the letters
  if (name.size() < end || name[0] != '.') return false;
  const std::string_view tail = name.substr(name.size() - kMark.size() - kRandomLetters);
  if (!tail.starts_with(kMark)) return false;
  return tail.substr(kMark.size()).find_first_not_of(kLetters) == std::string_view::npos;
}

void RemoveTemporaryFilesOnSignals() {
  for (const int signal : kSignals) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int other : kSignals) {
      if (other != signal) sigaddset(&action.sa_mask, other);
    }
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    ::sigaction(signal, &action, nullptr);
  }
}

OutputFile::OutputFile(const std::string& path, Writing writing) : writing_(writing) {
  if (writing == Writing::kInPlace) {
    OpenInPlace(path);
  } else {
    OpenWhole(path);
  }
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  RemoveTemporary();
}

void OutputFile::OpenInPlace(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Refuse("cannot create: " + Why(errno), errno);
  Opening(fd);
}

void OutputFile::OpenWhole(const std::string& path) {
  const Destination destination = FollowLinks(path);
  if (destination.error != 0) {
    return Refuse("cannot create: " + Why(destination.error), destination.error);
  }
  if (destination.descriptor >= 0) return OpenDescriptor(destination.descriptor);
  struct stat status;
  if (::stat(destination.path.c_str(), &status) != 0) {
    if (errno != ENOENT) return Refuse("cannot create: " + Why(errno), errno);
    return CreateTemporary(destination.path, nullptr);
  }
  if (S_ISDIR(status.st_mode)) return Refuse("is a directory", EISDIR);
  if (S_ISREG(status.st_mode)) {
    // Replaced only where it could be written: a file the user may not write stays as it is.
    const int fd = ::open(destination.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Refuse("cannot create: " + Why(errno), errno);
    const bool measured = ::fstat(fd, &status) == 0;
    const int error = errno;
    ::close(fd);
    if (!measured) return Refuse("cannot create: " + Why(error), error);
    target_ = FileId{status.st_dev, status.st_ino};
    return CreateTemporary(destination.path, &status);
  }
  if (writing_ == Writing::kDatabase) {
    return Refuse(
        "is not a regular file: a database is written only into a regular file or a "
        "new name",
        0);
  }
  if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) return OpenStraight(destination.path);
  Refuse("is not a regular file, a FIFO or a character device", 0);
}

void OutputFile::OpenStraight(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);  // a FIFO waits here
  if (fd < 0) return Refuse("cannot create: " + Why(errno), errno);
  struct stat status;
  if (::fstat(fd, &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) {
    ::close(fd);  // it changed under the name since it was looked at
    return Refuse("is no longer a FIFO or a character device", 0);
  }
  target_ = FileId{status.st_dev, status.st_ino};
  Opening(fd);
}

void OutputFile::OpenDescriptor(int descriptor) {
  if (writing_ == Writing::kDatabase) {
    return Refuse(
        "is one of the program's open files: a database is written only into a regular "
        "file or a new name",
        0);
  }
  const int fd = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
  if (fd < 0) return Refuse("cannot create: " + Why(errno), errno);
  target_ = IdOfDescriptor(fd);
  Opening(fd);
}

void OutputFile::CreateTemporary(const std::string& final_path, const struct ::stat* replaced) {
  const std::string beside =
      replaced != nullptr ? "cannot create a temporary file beside it: " : "cannot create: ";
  const SignalsHeldBack held;
  const CreatingTemporary counted;
  int fd = -1;
  int error = EEXIST;
  constexpr int kTries = 100;
  for (int tries = 0; fd < 0 && error == EEXIST && tries < kTries; ++tries) {
    temporary_ = TemporaryBeside(final_path);
    fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    error = fd < 0 ? errno : 0;
  }
  if (fd >= 0 && (slot_ = Hold(temporary_)) < 0) {
    error = temporary_.size() >= PATH_MAX ? ENAMETOOLONG : EMFILE;
    ::close(fd);
    ::unlink(temporary_.c_str());
    fd = -1;
  }
  if (fd < 0) {
    temporary_.clear();
    return Refuse(beside + Why(error), error);
  }
  if (replaced != nullptr && (error = KeepOwnerAndMode(fd, *replaced)) != 0) {
    ::close(fd);
    RemoveTemporary();
    return Refuse(beside + Why(error), error);
  }
  final_ = final_path;
  if (writing_ == Writing::kDatabase) {
    ::close(fd);  // the library opens it by its name
    opened_ = true;
    return;
  }
  Opening(fd);
}

void OutputFile::Opening(int fd) {
  fd_ = fd;
  out_.emplace(fd);
  opened_ = true;
}

void OutputFile::Refuse(std::string problem, int error) {
  problem_ = std::move(problem);
  error_ = error;
  opened_ = false;
}

bool OutputFile::Failed(std::string problem, int error) {
  RemoveTemporary();
  problem_ = std::move(problem);
  error_ = error;
  return false;
}

void OutputFile::RemoveTemporary() {
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  Release(slot_);
  slot_ = -1;
  temporary_.clear();
}

bool OutputFile::Commit() {
  if (!opened_) return false;
  opened_ = false;
  int error = 0;
  if (writing_ == Writing::kDatabase) {
    // What the library wrote reaches the disk before the name is given to it.
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) error = errno;
    if (fd >= 0) ::close(fd);
  } else {
    if (!out_->Flush()) error = out_->Error();
    const bool synced = writing_ != Writing::kWholeUnsynced;
    if (error == 0 && !temporary_.empty() && synced && ::fsync(fd_) != 0) error = errno;
    if (::close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
  }
  if (error != 0) return Failed("write failed: " + Why(error), error);
  if (temporary_.empty()) return true;
  const SignalsHeldBack held;
  if (::rename(temporary_.c_str(), final_.c_str()) != 0) {
    const int failed = errno;
    return Failed("cannot put it in place: " + Why(failed), failed);
  }
  Release(slot_);
  slot_ = -1;
  temporary_.clear();
  return true;
}

}  // namespace zarnel
