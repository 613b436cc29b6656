/*
 * Reads and writes "key = value" lines through the text-file helpers. findsetting scans every line
 * and keeps the value of the last one belonging to the key, and readsetting turns a missing value
 * into "-1". writesetting rewrites each matching line or appends one, then hands the whole list to
 * the deferred writer. An EngineError while writing is caught, logged and reported as false.
 */
#include "state/settings.h"

#include "platform/folders.h"
#include "state/errors.h"
#include "state/konsole.h"
#include "state/textfile.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

// The key must be followed directly by " =", so "volume =5" belongs to key "volume" but "volumes =
// 5" and "volume= 5" do not.
bool belongsto(const std::string& line, const std::string& key) {
  return line.size() >= key.size() + 2 && line.compare(0, key.size(), key) == 0 &&
         line.compare(key.size(), 2, " =") == 0;
}

// The value begins after the key, " =" and one more character, which is normally the blank.
// That character may be any letter, so it is skipped whole, never half of it.
std::string valueof(const std::string& line, const std::string& key) {
  size_t at = key.size() + 2;
  if (at >= line.size()) return "";
  // Skips that one character, then any UTF-8 continuation bytes (top bits 10) after it; e.g. "k =
  // 5" gives "5".
  ++at;
  while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
  return line.substr(at);
}

}  // namespace

std::string readsetting(const std::string& filename, const fs::path& folder, const std::string& key,
                        int codepage) {
  return findsetting(filename, folder, key, codepage).value_or("-1");
}

std::optional<std::string> findsetting(const std::string& filename, const fs::path& folder,
                                       const std::string& key, int codepage) {
  fs::path file = folder / filename;
  if (!isfile(file)) return std::nullopt;
  std::optional<std::string> result;
  // Every line is checked, so when the key appears twice the later value wins.
  for (const std::string& line : readtextfile(file, codepage))
    if (belongsto(line, key)) result = valueof(line, key);
  return result;
}

bool writesetting(const std::string& filename, const fs::path& folder, const std::string& key,
                  const std::string& value, int codepage) {
  fs::path file = folder / filename;
  const std::string setting = key + " = " + value;
  try {
    std::vector<std::string> lines;
    // A missing file starts as an empty list, so the setting becomes its only line.
    if (isfile(file)) lines = readtextfile(file, codepage);
    bool found = false;
    for (std::string& line : lines) {
      if (!belongsto(line, key)) continue;
      line = setting;
      found = true;
    }
    if (!found) lines.push_back(setting);
    return writetextfilelater(file, lines, codepage);
  } catch (const EngineError& e) {
    syslog("The setting " + key + " could not be written to " + file.string() + ": " + e.what());
    return false;
  }
}

std::string parentdir(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

fs::path specialfolder(const plat::Folders& folders) { return folders.documentsFolder(); }

}  // namespace eng
