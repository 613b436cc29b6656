/*
 * Reads and writes whole files through the registry's file service, asking the write-behind layer
 * first. A read returns the content a pending write will leave. An atomic write first waits for
 * every queued write and drops what the writer knew of the file. Text passes through the code page
 * both ways: it is split on CR LF, LF or a lone CR when read, and joined with CR LF when written.
 * Failures of the service become FileError.
 */
#include "state/textfile.h"

#include <optional>

#include "platform/files.h"
#include "platform/registry.h"
#include "state/codepage.h"
#include "state/errors.h"
#include "state/writebehind.h"

namespace eng {

namespace {

plat::Files& files() { return *plat::services().files; }

std::string encodelines(const std::vector<std::string>& lines, int codepage) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += encodecp(line, codepage);
    // Every line, the last included, gets CR LF, so an empty list writes an empty file and a
    // non-empty one always ends in a line end.
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace

std::string readfilebytes(const std::filesystem::path& file) {
  // A pending write's content wins over the disk, so a read right after writetextfilelater already
  // sees the new lines.
  if (std::optional<std::string> known = knowncontent(file)) return std::move(*known);
  std::string bytes, error;
  if (!files().read(file, bytes, error)) throw FileError(error);
  return bytes;
}

std::vector<std::string> splitlines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF is one line end, while a lone CR or LF ends a line by itself: "a\r\nb" gives "a", "b",
    // and "a\n\nb" gives "a", "", "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text after the last line end makes a final line; text ending in a line end adds no empty one.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> readtextfile(const std::filesystem::path& file, int codepage) {
  return splitlines(decodecp(readfilebytes(file), codepage));
}

void writetextfile(const std::filesystem::path& file, const std::vector<std::string>& lines,
                   int codepage) {
  writefileatomic(file, encodelines(lines, codepage));
}

bool writetextfilelater(const std::filesystem::path& file, const std::vector<std::string>& lines,
                        int codepage) {
  return writefilelater(file, encodelines(lines, codepage));
}

void writefileatomic(const std::filesystem::path& file, std::string_view bytes) {
  // Writes asked for earlier reach the disk first, whoever writes them.
  settlebefore(file);
  std::string error;
  if (!files().writeAtomic(file, bytes, error)) throw FileError(error);
}

void makefolder(const std::filesystem::path& folder) {
  std::string error;
  if (!files().makeFolder(folder, error)) throw FileError(error);
}

bool isfile(const std::filesystem::path& file) {
  // A file the writer holds content for counts even before it reaches the disk.
  return knowncontent(file).has_value() || files().isFile(file);
}

}  // namespace eng
