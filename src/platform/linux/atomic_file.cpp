// POSIX file helpers for crash-safe settings files.
#include "platform/linux/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <system_error>

namespace platform_linux {
namespace {

constexpr std::string_view kTempInfix = ".tmp-";

int open_retrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes a rename inside `dir` durable.
bool sync_folder(const std::filesystem::path& dir) {
  int fd = open_retrying(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::filesystem::path folder_of(const std::filesystem::path& path) {
  auto dir = path.parent_path();
  return dir.empty() ? std::filesystem::path(".") : dir;
}

}  // namespace

namespace {

// The lock file itself, never what a link planted in its place names: the
// program must not create or open anything outside its settings folder.
// Anything but a regular file is a lock that cannot be taken.
int open_lock_file(const std::filesystem::path& path) {
  const int fd =
      open_retrying(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& path, std::chrono::milliseconds longest_wait) {
  // flock has no timeout of its own: poll, so that a copy of the program
  // stuck while holding the lock costs a failed save, not a frozen window.
  // A lock file that is not a file gets the same bounded wait.
  const auto deadline = std::chrono::steady_clock::now() + longest_wait;
  int fd = -1;
  for (;;) {
    if (fd < 0) fd = open_lock_file(path);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    const bool held_elsewhere = fd >= 0 && (errno == EWOULDBLOCK || errno == EINTR);
    const bool gone_wrong = fd >= 0 && !held_elsewhere;
    if (gone_wrong || std::chrono::steady_clock::now() >= deadline) {
      if (fd >= 0) ::close(fd);
      return;
    }
    timespec pause{0, 10'000'000};
    ::nanosleep(&pause, nullptr);
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

FileRead read_regular_file(const std::filesystem::path& path, std::size_t largest) {
  using State = FileRead::State;
  int fd = open_retrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return {State::kMissing, {}};
    // A socket cannot be opened at all.
    if (errno == ENXIO) return {State::kNotRegular, {}};
    return {State::kUnreadable, {}};
  }
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return {State::kUnreadable, {}};
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return {State::kNotRegular, {}};
  }
  if (static_cast<std::uintmax_t>(info.st_size) > largest) {
    ::close(fd);
    return {State::kTooLarge, {}};
  }
  std::string out;
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return {State::kUnreadable, {}};
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
    // It may grow while we read.
    if (out.size() > largest) {
      ::close(fd);
      return {State::kTooLarge, {}};
    }
  }
  ::close(fd);
  return {State::kOk, std::move(out)};
}

std::filesystem::path link_target(const std::filesystem::path& path) {
  // As many hops as the kernel follows; a longer chain then fails to open.
  constexpr int kMostHops = 40;
  std::filesystem::path current = path;
  for (int hop = 0; hop < kMostHops; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, ec))) break;
    std::filesystem::path next = std::filesystem::read_symlink(current, ec);
    if (ec) break;
    current = next.is_absolute() ? next : folder_of(current) / next;
  }
  return current;
}

bool replace_file_atomically(const std::filesystem::path& path, std::string_view content) {
  std::string temp = path.string();
  temp += kTempInfix;
  temp += "XXXXXX";
  // The user's own choice of mode stays; a new file is private.
  mode_t mode = 0600;
  if (struct stat old; ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    mode = old.st_mode & 07777;
  }
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, content) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The new content is in place; a failed folder sync only weakens the
  // guarantee across a power cut, so it does not undo the write.
  sync_folder(folder_of(path));
  return true;
}

void remove_stale_temp_files(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + std::string(kTempInfix);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_of(path), ec)) {
    if (entry.path().filename().string().starts_with(prefix)) {
      std::filesystem::remove(entry.path(), ec);
    }
  }
}

bool create_private_folders(const std::filesystem::path& dir) {
  std::error_code ec;
  if (dir.empty() || std::filesystem::is_directory(dir, ec)) return true;
  if (!create_private_folders(dir.parent_path())) return false;
  if (::mkdir(dir.c_str(), 0700) != 0) {
    // Another process may have made it meanwhile.
    return errno == EEXIST && std::filesystem::is_directory(dir, ec);
  }
  ::chmod(dir.c_str(), 0700);  // exact mode whatever the umask
  return true;
}

bool may_write(const std::filesystem::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  if ((info.st_mode & S_IWUSR) == 0) return false;
  int mode = S_ISDIR(info.st_mode) ? (W_OK | X_OK) : W_OK;
  return ::access(path.c_str(), mode) == 0;
}

}  // namespace platform_linux
