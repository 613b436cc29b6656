// The game-folder generator: writes a game's data folder as the editor would, from a
// description held in memory (tests, benchmarks) or read from a folder of readable files
// (the command-line program, the demo game).
//
// The data folder gets game.nfo, game.dat (a plain zip of game.001..game.005), the media
// archives gfx.dat, sfx.dat, music.dat, fonts.dat (one inner zip "font.00N" per game font) and
// movie.dat, encrypted with the game's password when it has one, and the loose files
// (font.png, font.xml, hole.png, a loading picture).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamefiles/password.h"
#include "gamegen/zipwriter.h"

namespace gamegen {

// One game font: the inner archive "font.00" + number, holding "fontdata.00" + number and the
// page images "font" + number + ".pn1" and up.
struct Font {
  int number = 1;
  std::vector<File> files;
};

struct GameDescription {
  // game.nfo: title, height, width.
  std::string title = "Test Game";
  int height = 480;
  int width = 640;
  // The code page game.nfo and game.001..game.004 are written in.
  int codepage = 1252;
  // game.001..game.004 as UTF-8 text; any line ends become CR LF.
  std::map<std::string, std::string> texts;
  // Further entries of game.dat written byte for byte (a hand-made game.005, a cut file);
  // they replace a text or generated file of the same name.
  std::vector<File> rawGameFiles;
  // 20 characters (UTF-8, codes 1..255): written as game.005 and used to encrypt every media
  // archive. Without one there is no game.005 and the media archives are plain.
  std::optional<std::string> password;
  eng::archivedivisors divisors = eng::defaultdivisors;
  // Media archive entries, under the names given (which may carry folders).
  std::vector<File> gfx, sfx, music, movie;
  std::vector<Font> fonts;
  // Files beside the archives: font.png, font.xml, hole.png, loading.png and the like.
  std::vector<File> looseFiles;
};

// Writes the data folder (created when missing; files of the same names are replaced).
// Throws std::runtime_error naming what failed: a password that game.005 cannot carry, a file
// that cannot be written.
void writeGame(const GameDescription& game, const std::filesystem::path& dataFolder);

// Reads a description folder:
//   game.nfo                 three lines: title, height, width (UTF-8)
//   game.001 .. game.004     UTF-8 text (game.004 optional)
//   password                 optional; its first line is the 20-character password (UTF-8)
//   gfx/ sfx/ music/ movie/  media files; a file in a subfolder keeps its path as entry name
//   fonts/<name>/            one folder per game font: "fontdata.00N" and its pages
//   font.png font.xml hole.png loading.(bmp|gif|jpg|png)   copied beside the archives
// Throws std::runtime_error naming the file that is missing or malformed.
GameDescription readDescription(const std::filesystem::path& folder, int codepage = 1252);

// The password as the archives use it: one byte per character, the byte being the code.
// Throws std::runtime_error for text that is not UTF-8 or a character above 255.
std::string passwordBytes(std::string_view utf8);

}  // namespace gamegen
