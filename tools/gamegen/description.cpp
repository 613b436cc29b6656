/*
 * Reads a game folder into one GameDescription. game.nfo supplies the title, height and width, and
 * the texts game.001 to game.003 are required while game.004 is optional. The description also
 * takes the first line of an optional password file, every file below gfx, sfx, music and movie,
 * one font per subfolder of fonts, and a fixed set of loose top-level files. A missing required
 * file, an unreadable file, a bad number or a broken font folder throws std::runtime_error naming
 * the path, so no partial description is returned. File lists are sorted by relative path and
 * fonts by number, so the result does not depend on directory iteration order.
 */
#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "gamegen/gamegen.h"
#include "state/textfile.h"

namespace gamegen {

namespace fs = std::filesystem;

namespace {

// Only these texts are looked for; looseNames lists the top-level files copied under their own
// names.
const char* const gameTexts[] = {"game.001", "game.002", "game.003", "game.004"};
const char* const looseNames[] = {"font.png",    "font.xml",    "hole.png",   "loading.bmp",
                                  "loading.gif", "loading.jpg", "loading.png"};

std::string readFile(const fs::path& file) {
  // Opened in binary so the bytes are kept exactly, with no newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": could not be read");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int wholeNumber(const std::string& text, const fs::path& file, int line) {
  int v = 0;
  // The whole text must be the number: "12a", "", " 12", "+12" and values out of int range all
  // fail and throw; line is 1-based and only used in the message.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size())
    throw std::runtime_error(file.string() + " line " + std::to_string(line) +
                             ": expected a whole number, got '" + text + "'");
  return v;
}

void readNfo(const fs::path& file, GameDescription& game) {
  auto lines = eng::splitlines(readFile(file));
  if (lines.size() < 3)
    throw std::runtime_error(file.string() + ": expected three lines (title, height, width)");
  game.title = lines[0];
  game.height = wholeNumber(lines[1], file, 2);
  game.width = wholeNumber(lines[2], file, 3);
}

// Every regular file below folder, named by its path relative to folder with "/", sorted.
std::vector<File> filesBelow(const fs::path& folder) {
  std::vector<File> files;
  // A missing folder gives an empty list rather than an error.
  if (!fs::is_directory(folder)) return files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      files.push_back({e.path().lexically_relative(folder).generic_string(), readFile(e.path())});
  std::sort(files.begin(), files.end(),
            [](const File& a, const File& b) { return a.name < b.name; });
  return files;
}

// The font number N of a font folder, from its one "fontdata.00N" file.
int fontNumber(const fs::path& folder, const std::vector<File>& files) {
  const std::string prefix = "fontdata.00";
  std::optional<int> number;
  for (const auto& f : files) {
    // Names are relative paths, so only files directly in the font folder can match;
    // "fontdata.003" gives 3 and "fontdata.0012" gives 12, while a non-numeric rest throws from
    // wholeNumber.
    if (f.name.rfind(prefix, 0) != 0) continue;
    int n = wholeNumber(f.name.substr(prefix.size()), folder / f.name, 1);
    if (number || n < 1)
      throw std::runtime_error(folder.string() + ": needs exactly one fontdata.00N, N from 1");
    number = n;
  }
  if (!number) throw std::runtime_error(folder.string() + ": has no fontdata.00N file");
  return *number;
}

std::vector<Font> readFonts(const fs::path& folder) {
  std::vector<Font> fonts;
  if (!fs::is_directory(folder)) return fonts;
  // Each subfolder is one font and plain files here are skipped; sorting first lets duplicate
  // numbers be found by comparing neighbours.
  for (const auto& e : fs::directory_iterator(folder)) {
    if (!e.is_directory()) continue;
    Font font;
    font.files = filesBelow(e.path());
    font.number = fontNumber(e.path(), font.files);
    fonts.push_back(std::move(font));
  }
  std::sort(fonts.begin(), fonts.end(),
            [](const Font& a, const Font& b) { return a.number < b.number; });
  for (size_t i = 1; i < fonts.size(); ++i)
    if (fonts[i].number == fonts[i - 1].number)
      throw std::runtime_error(folder.string() + ": two fonts are number " +
                               std::to_string(fonts[i].number));
  return fonts;
}

}  // namespace

GameDescription readDescription(const fs::path& folder, int codepage) {
  GameDescription game;
  game.codepage = codepage;
  readNfo(folder / "game.nfo", game);
  for (const char* name : gameTexts)
    if (fs::exists(folder / name)) game.texts[name] = readFile(folder / name);
  for (const char* required : {"game.001", "game.002", "game.003"})
    if (!game.texts.count(required))
      throw std::runtime_error((folder / required).string() + ": missing");
  if (fs::exists(folder / "password")) {
    auto lines = eng::splitlines(readFile(folder / "password"));
    // An empty file or an empty first line leaves the password unset.
    if (!lines.empty() && !lines[0].empty()) game.password = lines[0];
  }
  game.gfx = filesBelow(folder / "gfx");
  game.sfx = filesBelow(folder / "sfx");
  game.music = filesBelow(folder / "music");
  game.movie = filesBelow(folder / "movie");
  game.fonts = readFonts(folder / "fonts");
  for (const char* name : looseNames)
    if (fs::exists(folder / name)) game.looseFiles.push_back({name, readFile(folder / name)});
  return game;
}

}  // namespace gamegen
