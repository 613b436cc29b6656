/*
 * Finds this machine's base folders from the running program, the environment, the password
 * database and the XDG user-dirs file. findDocumentsFolder gets the home folder, reads
 * user-dirs.dirs under the config folder and hands its text to xdgDocumentsDir, which takes each
 * value apart with quotedValue. A folder that does not exist there falls back to home/Documents,
 * then to home itself.
 */
#include "platform/files/systemfolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace plat {

namespace {

std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return v && *v ? std::string(v) : fallback;
}

fs::path homeFolder() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  // No $HOME (started from a service): ask the password database.
  struct passwd pw {};
  struct passwd* found = nullptr;
  char buf[4096];
  // An entry larger than buf makes the call fail, and the root folder is used.
  if (getpwuid_r(geteuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return "/";
}

bool isFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

std::string readWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  // A missing or unreadable file gives empty text, in which xdgDocumentsDir finds nothing.
  ss << in.rdbuf();
  return ss.str();
}

// The value between the double quotes of one user-dirs line, with the shell escapes undone.
std::optional<std::string> quotedValue(const std::string& line, size_t from) {
  size_t open = line.find('"', from);
  if (open == std::string::npos) return std::nullopt;
  std::string out;
  for (size_t i = open + 1; i < line.size(); ++i) {
    // A backslash as the line's last character is kept as it is; a value whose closing quote is
    // missing gives nothing.
    if (line[i] == '\\' && i + 1 < line.size()) {
      out += line[++i];
    } else if (line[i] == '"') {
      return out;
    } else {
      out += line[i];
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> xdgDocumentsDir(const std::string& userDirsText, const fs::path& home) {
  std::optional<fs::path> result;
  std::istringstream in(userDirsText);
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR";
  // Every matching line overwrites the result, so the last usable one wins.
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    size_t eq = line.find_first_not_of(" \t", start + key.size());
    if (eq == std::string::npos || line[eq] != '=') continue;
    auto value = quotedValue(line, eq + 1);
    if (!value) continue;
    // "$HOME/Docs" gives home/"Docs", and "$HOME" or "$HOME/" gives home itself; "$HOMEX" matches
    // neither branch and is skipped.
    if (value->rfind("$HOME", 0) == 0 && (value->size() == 5 || (*value)[5] == '/')) {
      result = value->size() > 6 ? home / value->substr(6) : home;
    } else if (!value->empty() && (*value)[0] == '/') {
      result = fs::path(*value);
    }
  }
  return result;
}

fs::path findDocumentsFolder() {
  fs::path home = homeFolder();
  fs::path config = envOr("XDG_CONFIG_HOME", (home / ".config").string());
  if (auto xdg = xdgDocumentsDir(readWhole(config / "user-dirs.dirs"), home); xdg && isFolder(*xdg))
    return *xdg;
  if (isFolder(home / "Documents")) return home / "Documents";
  return home;
}

fs::path SystemFolders::programFolder() const {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without /proc, the current folder is used; when that fails too, the path is empty.
  if (ec) return fs::current_path(ec);
  return exe.parent_path();
}

fs::path SystemFolders::documentsFolder() const { return findDocumentsFolder(); }

fs::path SystemFolders::tempRoot() const {
  // One folder per user id: /tmp is shared, and a name others can predict must never be a
  // place we follow into blindly (privatefolder.h checks it before use).
  std::string base = envOr("TMPDIR", "/tmp");
  // A relative TMPDIR is ignored, so the root is always absolute.
  if (base.empty() || base[0] != '/') base = "/tmp";
  return fs::path(base) / ("tavrikengine-" + std::to_string(geteuid()));
}

}  // namespace plat
