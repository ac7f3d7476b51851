// Small POSIX file helpers for crash-safe settings files: lock, read, atomic replace.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform_linux {

// An exclusive flock on a lock file, held while the object lives.
class FileLock {
 public:
  // Opens (creating 0600 if needed) and locks `path`; blocks while another
  // process holds it. Check locked() afterwards.
  explicit FileLock(const std::filesystem::path& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool locked() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The whole content of `path`, or nothing when it cannot be opened or read.
std::optional<std::string> read_whole_file(const std::filesystem::path& path);

// Replaces `path` by a file holding `content` (mode 0600) so that a crash at
// any moment leaves either the old or the new file: temp file in the same
// folder, fsync, rename over, fsync of the folder. False on any failure; the
// old file is then untouched.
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
