#include "platform/files/systemfiles.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace plat {

namespace {

std::string failure(const std::string& step, const fs::path& file, int err) {
  return "cannot " + step + " \"" + file.string() + "\": " + std::strerror(err);
}

// The temporary files of a file are hidden beside it: "." + its name + ".tmp"
// + the process id + "-" + a counter.
std::string temporaryprefix(const fs::path& file) {
  return "." + file.filename().string() + ".tmp";
}

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A temporary file's name taken apart: the name of the file it was to replace, and the id of
// the process that wrote it.
struct Temporaryname {
  std::string_view target;
  std::string_view pid;
};

// None when the name is not one of a temporary file (the counter and the process id are digits,
// so the last ".tmp" is the one the writer put there).
std::optional<Temporaryname> temporaryname(std::string_view name) {
  if (name.empty() || name[0] != '.') return std::nullopt;
  const std::size_t tmp = name.rfind(".tmp");
  if (tmp == std::string_view::npos || tmp < 2) return std::nullopt;
  const std::string_view rest = name.substr(tmp + 4);
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) ||
      !digits(rest.substr(dash + 1)))
    return std::nullopt;
  return Temporaryname{name.substr(1, tmp - 1), rest.substr(0, dash)};
}

// The process of that id; 0 for a number no process can have.
pid_t processid(std::string_view number) {
  long long id = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), id);
  if (ec != std::errc() || id <= 0 || id > std::numeric_limits<pid_t>::max()) return 0;
  return static_cast<pid_t>(id);
}

// Whether the process that wrote the temporary no longer runs. A process of another user
// that runs counts as running (kill refuses it with EPERM, not ESRCH).
bool writerended(std::string_view pid) {
  const pid_t id = processid(pid);
  return id == 0 || (::kill(id, 0) != 0 && errno == ESRCH);
}

bool writerisother(std::string_view pid) { return processid(pid) != ::getpid(); }

// Removes the temporaries of the folder whose target `ours` accepts and whose writer `gone`
// says will not come back for them. A link or a folder under such a name is not one of ours.
template <typename Gone>
void removetemporaries(const fs::path& folder, const std::function<bool(std::string_view)>& ours,
                       Gone gone) {
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::optional<Temporaryname> temp = temporaryname(name);
    if (!temp || !ours(temp->target) || !gone(temp->pid)) continue;
    std::error_code kind;
    if (it->symlink_status(kind).type() == fs::file_type::regular) ::unlink(it->path().c_str());
  }
}

// Opens a fresh file beside the target. The name differs for every attempt
// (process id and a counter), and O_EXCL refuses anything, a symlink included,
// that already sits under it.
int opentemporary(const fs::path& file, fs::path& temp) {
  static std::atomic<unsigned long long> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "%ld-%llu", static_cast<long>(::getpid()),
                  counter.fetch_add(1));
    temp = file.parent_path() / (temporaryprefix(file) + suffix);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool writeall(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The new name only counts once the folder entry itself is on disk.
void syncfolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool SystemFiles::read(const fs::path& file, std::string& bytes, std::string& error) {
  bytes.clear();
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = failure("read", file, errno);
    return false;
  }
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = failure("read", file, errno);  // EISDIR for a folder
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool SystemFiles::writeAtomic(const fs::path& file, std::string_view bytes, std::string& error) {
  // Whoever writes this file now, nobody writes it in a process that has ended: what such a
  // process left behind would stay for ever.
  const std::string name = file.filename().string();
  removetemporaries(
      file.parent_path(), [&](std::string_view target) { return target == name; }, writerended);
  fs::path temp;
  int fd = opentemporary(file, temp);
  if (fd < 0) {
    error = failure("create a temporary file for", file, errno);
    return false;
  }
  bool written = writeall(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && written) written = false, err = errno;
  if (written && ::rename(temp.c_str(), file.c_str()) == 0) {
    syncfolder(file.parent_path());
    return true;
  }
  if (written) err = errno;
  ::unlink(temp.c_str());
  error = failure("write", file, err);
  return false;
}

bool SystemFiles::makeFolder(const fs::path& folder, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!ec && fs::is_directory(folder, ec)) return true;
  error = folder.string() + ": the folder cannot be created";
  return false;
}

std::vector<std::string> SystemFiles::list(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool SystemFiles::isFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

bool SystemFiles::exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool SystemFiles::rename(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) error = "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message();
  return !ec;
}

void SystemFiles::removeStaleTemporaries(const fs::path& folder,
                                         const std::function<bool(std::string_view)>& ours) {
  removetemporaries(folder, ours, writerisother);
}

Files& systemFiles() {
  static SystemFiles files;
  return files;
}

}  // namespace plat
