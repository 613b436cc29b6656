/*
 * Assembles a game's data folder from a GameDescription. writeGame turns the password into bytes,
 * builds game.nfo, game.dat and each media archive in memory, then creates the folder and writes
 * them, followed by the loose files. game.dat merges the code-page texts, a game.005 made from the
 * password and divisors, and the raw files.
 */
#include <fstream>
#include <stdexcept>

#include "gamegen/gamegen.h"
#include "gamegen/gametext.h"
#include "state/errors.h"
#include "state/utf8.h"

namespace gamegen {

namespace {

// If the open fails, the stream stays failed, so the write and close do nothing and the check
// after close reports the error.
void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error(file.string() + ": could not be written");
}

// "font.00" + N with N in decimal, the editor's way (font.001, font.0010).
std::string fontArchiveName(int number) { return "font.00" + std::to_string(number); }

std::string game005(const GameDescription& game, std::string_view password) {
  try {
    // The converter's error is rethrown, prefixed with the file name, so callers of writeGame only
    // ever see std::runtime_error.
    return gameText(eng::game005line(password, game.divisors), game.codepage);
  } catch (const eng::ConversionError& e) {
    throw std::runtime_error(std::string("game.005: ") + e.what());
  }
}

// game.001..game.004 from the texts, game.005 from the password, then the raw files over them.
std::vector<File> gameDatEntries(const GameDescription& game, const std::string& password) {
  std::map<std::string, std::string> files;
  for (const auto& [name, text] : game.texts) files[name] = gameText(text, game.codepage);
  // An empty byte string means no password, so no game.005 is made; a raw game.005 can still
  // supply one.
  if (!password.empty()) files["game.005"] = game005(game, password);
  for (const auto& f : game.rawGameFiles) files[f.name] = f.bytes;
  std::vector<File> entries;
  for (auto& [name, bytes] : files) entries.push_back({name, std::move(bytes)});
  return entries;
}

std::vector<File> fontEntries(const GameDescription& game) {
  std::vector<File> inner;
  for (const auto& font : game.fonts)
    inner.push_back({fontArchiveName(font.number), zipArchive(font.files)});
  return inner;
}

std::string nfoText(const GameDescription& game) {
  return gameText(
      game.title + "\n" + std::to_string(game.height) + "\n" + std::to_string(game.width) + "\n",
      game.codepage);
}

}  // namespace

void writeGame(const GameDescription& game, const std::filesystem::path& dataFolder) {
  // Everything is built before the first file is written, so a password the file cannot carry
  // leaves no half-written game behind.
  std::string password = game.password ? passwordBytes(*game.password) : std::string();
  std::vector<File> files = {
      {"game.nfo", nfoText(game)},
      {"game.dat", zipArchive(gameDatEntries(game, password))},
      {"gfx.dat", zipArchive(game.gfx, password)},
      {"sfx.dat", zipArchive(game.sfx, password)},
      {"music.dat", zipArchive(game.music, password)},
      {"fonts.dat", zipArchive(fontEntries(game), password)},
      {"movie.dat", zipArchive(game.movie, password)},
  };
  std::filesystem::create_directories(dataFolder);
  // Archives are written before the loose files, so a loose file with an archive's name replaces
  // that archive.
  for (const auto& f : files) writeFile(dataFolder / f.name, f.bytes);
  for (const auto& f : game.looseFiles) writeFile(dataFolder / f.name, f.bytes);
}

std::string passwordBytes(std::string_view utf8) {
  std::string bytes;
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t c = eng::utf8next(utf8, pos);  // a malformed byte gives U+FFFD, refused below
    // For example, "é" (two UTF-8 bytes) becomes the single byte 0xE9, while "€" is refused.
    if (c > 0xFF)
      throw std::runtime_error(
          "password: only characters U+0001..U+00FF, written as UTF-8, "
          "can be stored");
    bytes.push_back(static_cast<char>(c));
  }
  return bytes;
}

}  // namespace gamegen
