#include "platform/privatefolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files/oserror.h"

namespace plat {

namespace {

// Closes a descriptor or directory stream when the scope ends.
struct DirCloser {
  DIR* dir = nullptr;
  ~DirCloser() {
    if (dir) closedir(dir);
  }
};

// Nothing the engine unpacks nests this deep; deeper folders are left, with a note, rather than
// holding one descriptor open per level.
constexpr int kMaxDepth = 64;

std::vector<std::string> entrynames(DIR* dir) {
  std::vector<std::string> names;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  return names;
}

// Removes what the folder open on fd holds (fd is taken over and closed). The names are listed
// first, so that removing never runs beside an open listing.
void removeentries(int fd, const std::filesystem::path& shown, int depth,
                   std::vector<std::string>& failures) {
  DirCloser closer{fdopendir(fd)};
  if (!closer.dir) {
    failures.push_back(oserror(shown, "cannot list the folder", errno));
    close(fd);
    return;
  }
  for (const std::string& name : entrynames(closer.dir)) {
    struct stat st {};
    if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) failures.push_back(oserror(shown / name, "cannot examine", errno));
      continue;
    }
    if (!S_ISDIR(st.st_mode)) {
      if (unlinkat(fd, name.c_str(), 0) != 0 && errno != ENOENT)
        failures.push_back(oserror(shown / name, "cannot delete the file", errno));
      continue;
    }
    if (depth >= kMaxDepth) {
      failures.push_back((shown / name).string() + ": folders nested too deep, left in place");
      continue;
    }
    int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) {
      failures.push_back(oserror(shown / name, "cannot open the folder", errno));
      continue;
    }
    removeentries(sub, shown / name, depth + 1, failures);
    if (unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
      failures.push_back(oserror(shown / name, "cannot remove the folder", errno));
  }
}

}  // namespace

std::vector<std::string> removeTree(const std::filesystem::path& folder) {
  std::vector<std::string> failures;
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT)
      failures.push_back(oserror(folder, "is not a folder of its own (or a symbolic link)", errno));
    return failures;
  }
  removeentries(fd, folder, 1, failures);
  if (rmdir(folder.c_str()) != 0 && errno != ENOENT)
    failures.push_back(oserror(folder, "cannot remove the folder", errno));
  return failures;
}

std::string makePrivateFolder(const std::filesystem::path& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return oserror(folder, "cannot create the folder", errno);
  // Open without following a link, then check what was opened, so nothing can be swapped in
  // between the check and the use.
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return oserror(folder, "is not a folder of its own (or a symbolic link)", errno);
  struct stat st {};
  std::string result;
  if (fstat(fd, &st) != 0) {
    result = oserror(folder, "cannot examine the folder", errno);
  } else if (st.st_uid != geteuid()) {
    result = folder.string() + ": the folder belongs to another user";
  } else if ((st.st_mode & 077) != 0 && fchmod(fd, 0700) != 0) {
    result = oserror(folder, "cannot make the folder private", errno);
  }
  close(fd);
  return result;
}

std::string removeFilesIn(const std::filesystem::path& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? "" : oserror(folder, "cannot open the folder", errno);
  DirCloser closer{fdopendir(fd)};
  if (!closer.dir) {
    int err = errno;
    close(fd);
    return oserror(folder, "cannot list the folder", err);
  }
  std::string result;
  while (dirent* e = readdir(closer.dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) continue;
    if (unlinkat(fd, name.c_str(), 0) != 0 && result.empty())
      result = oserror(folder / name, "cannot delete the file", errno);
  }
  return result;
}

}  // namespace plat
