#include "state/textfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "state/codepage.h"
#include "state/errors.h"

namespace eng {

namespace {

[[noreturn]] void fail(const std::string& step, const std::filesystem::path& file, int err) {
  throw FileError("cannot " + step + " \"" + file.string() + "\": " + std::strerror(err));
}

// Opens a fresh file beside the target. The name is random so two writers never share one,
// and O_EXCL refuses anything (a symlink included) that already sits under that name.
int opentemporary(const std::filesystem::path& file, std::filesystem::path& temp) {
  std::random_device seed;
  std::mt19937_64 gen(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".tmp%016llx", static_cast<unsigned long long>(gen()));
    temp = file.parent_path() / ("." + file.filename().string() + suffix);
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

// The whole file; a folder or an unreadable file is an error, never an empty text.
std::string readbytes(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail("read", file, errno);
  std::string bytes;
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      fail("read", file, err);
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

// The new name only counts once the folder entry itself is on disk.
void syncfolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::vector<std::string> splitlines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> readtextfile(const std::filesystem::path& file, int codepage) {
  return splitlines(decodecp(readbytes(file), codepage));
}

void writetextfile(const std::filesystem::path& file, const std::vector<std::string>& lines,
                   int codepage) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += encodecp(line, codepage);
    bytes += "\r\n";
  }
  writefileatomic(file, bytes);
}

void writefileatomic(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path temp;
  int fd = opentemporary(file, temp);
  if (fd < 0) fail("create a temporary file for", file, errno);
  bool written = writeall(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && written) written = false, err = errno;
  if (written && ::rename(temp.c_str(), file.c_str()) == 0) {
    syncfolder(file.parent_path());
    return;
  }
  if (written) err = errno;
  ::unlink(temp.c_str());
  fail("write", file, err);
}

}  // namespace eng
