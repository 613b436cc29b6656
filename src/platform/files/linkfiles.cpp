/*
 * Checks, reads and deletes files and folders without following symbolic links. Each function
 * opens the path with O_NOFOLLOW and then examines the open descriptor, so its answer is about
 * what was actually opened. Failures come back as text, with an empty string or true meaning
 * success.
 */
#include "platform/linkfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/oserror.h"

namespace plat {

namespace {

// Closes the descriptor on every early return after a successful open.
struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string checkOwnFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return oserror(folder, "is not a folder of its own (or a symbolic link)", errno);
  FdCloser closer{fd};
  struct stat st {};
  // fstat on the descriptor, not the path, so the owner and mode belong to the folder that was
  // opened.
  if (::fstat(fd, &st) != 0) return oserror(folder, "cannot examine the folder", errno);
  if (st.st_uid != ::geteuid()) return folder.string() + ": the folder belongs to another user";
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return folder.string() + ": the folder may be written by other users";
  // An empty string means the folder passed every check.
  return "";
}

LinkEntry linkEntry(const std::filesystem::path& file) {
  struct stat st {};
  // lstat does not follow links, so a link is other, and a missing entry is none.
  if (::lstat(file.c_str(), &st) != 0) return LinkEntry::none;
  return S_ISREG(st.st_mode) ? LinkEntry::file : LinkEntry::other;
}

bool readLinkFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes,
                  std::string& error) {
  bytes.clear();
  // O_NONBLOCK: a pipe put in the file's place must not hold the game until
  // someone writes.
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = oserror(file, "cannot open the file (or it is a symbolic link)", errno);
    return false;
  }
  FdCloser closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = oserror(file, "cannot examine the file", errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = file.string() + ": not a regular file";
    return false;
  }
  // A file already too large is refused before reading: with maxBytes 1000, a 1500-byte file is
  // never read.
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = oserror(file, "cannot read the file", errno);
      return false;
    }
    // End of file: bytes holds the whole content.
    if (n == 0) return true;
    // The file may grow while it is read: the bound holds for what is read,
    // too.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

bool removeLinkFile(const std::filesystem::path& file, std::string& error) {
  // A file that is already gone counts as removed.
  if (::unlink(file.c_str()) == 0 || errno == ENOENT) return true;
  error = oserror(file, "cannot delete the file", errno);
  return false;
}

}  // namespace plat
