/*
 * Creates per-user private folders and deletes the files in them, working through descriptors
 * opened without following symbolic links. Both functions return an empty text on success, or a
 * message that names the path and gives the system's reason.
 */
#include "platform/privatefolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat {

namespace {

std::string failure(const std::filesystem::path& p, const char* what, int err) {
  return p.string() + ": " + what + " (" + std::strerror(err) + ")";
}

// Closes a descriptor or directory stream when the scope ends.
struct DirCloser {
  DIR* dir = nullptr;
  ~DirCloser() {
    if (dir) closedir(dir);
  }
};

}  // namespace

std::string makePrivateFolder(const std::filesystem::path& folder) {
  // An existing folder (EEXIST) goes on to the same checks as a new one.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return failure(folder, "cannot create the folder", errno);
  // Open without following a link, then check what was opened, so nothing can be swapped in
  // between the check and the use.
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return failure(folder, "is not a folder of its own (or a symbolic link)", errno);
  struct stat st{};
  std::string result;
  if (fstat(fd, &st) != 0) {
    result = failure(folder, "cannot examine the folder", errno);
  } else if (st.st_uid != geteuid()) {
    result = folder.string() + ": the folder belongs to another user";
  } else if ((st.st_mode & 077) != 0 && fchmod(fd, 0700) != 0) {
    result = failure(folder, "cannot make the folder private", errno);
  }
  close(fd);
  return result;
}

std::string removeFilesIn(const std::filesystem::path& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? "" : failure(folder, "cannot open the folder", errno);
  // The directory stream takes over fd, and DirCloser's closedir releases it.
  DirCloser closer{fdopendir(fd)};
  if (!closer.dir) {
    // errno is saved first, since close may change it.
    int err = errno;
    close(fd);
    return failure(folder, "cannot list the folder", err);
  }
  std::string result;
  while (dirent* e = readdir(closer.dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st{};
    // Entries that vanish or cannot be examined are skipped; with AT_SYMLINK_NOFOLLOW, a link
    // counts as a file and is itself unlinked.
    if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) continue;
    // Only the first failure is kept, but the loop goes on deleting the rest.
    if (unlinkat(fd, name.c_str(), 0) != 0 && result.empty())
      result = failure(folder / name, "cannot delete the file", errno);
  }
  return result;
}

}  // namespace plat
