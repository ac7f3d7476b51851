// Small POSIX file helpers for crash-safe settings files: lock, read, atomic replace.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform_linux {

// An exclusive flock on a lock file, held while the object lives.
class FileLock {
 public:
  // How long a writer waits for another copy of the program: longer than any
  // save takes, short enough that a stuck holder never freezes the window.
  static constexpr std::chrono::milliseconds kLongestWait{2000};

  // Opens (creating 0600 if needed) and locks `path`, waiting at most
  // `longest_wait` while another process holds it, or while something other
  // than a regular file (a link, a folder, a FIFO) stands there; a link is
  // never followed. Check locked() afterwards.
  explicit FileLock(const std::filesystem::path& path,
                    std::chrono::milliseconds longest_wait = kLongestWait);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool locked() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// What reading a settings file found.
struct FileRead {
  enum class State {
    kOk,
    kMissing,
    // A folder, FIFO, device or socket: never read or replaced.
    kNotRegular,
    // Larger than the limit given; left unread.
    kTooLarge,
    kUnreadable,
  };
  State state;
  std::string content;
};

// Reads `path` when it is a regular file of at most `largest` bytes. Opens
// without blocking, so a FIFO cannot hang the caller, and checks what was
// opened before reading.
FileRead read_regular_file(const std::filesystem::path& path, std::size_t largest);

// Where the content of `path` really lives: `path` itself, or the end of its
// chain of symbolic links (which may not exist yet). Writing there keeps a
// link that a dotfile manager made.
std::filesystem::path link_target(const std::filesystem::path& path);

// Replaces `path` by a file holding `content` so that a crash at any moment
// leaves either the old or the new file: temp file in the same folder, fsync,
// rename over, fsync of the folder. The new file keeps the old one's mode
// (0600 for a new file). False on any failure; the old file is then untouched.
bool replace_file_atomically(const std::filesystem::path& path, std::string_view content);

// Removes temp files that replace_file_atomically() left for `path` when a
// process died mid-write. Call only while holding the writers' lock.
void remove_stale_temp_files(const std::filesystem::path& path);

// Creates `dir` and its missing parents, each new folder with mode 0700.
bool create_private_folders(const std::filesystem::path& dir);

// Whether this process may change `path`. The owner-write bit is required as
// well as access(2), so a file marked read-only stays read-only even for root.
bool may_write(const std::filesystem::path& path);

}  // namespace platform_linux
