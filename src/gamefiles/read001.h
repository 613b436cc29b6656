// The settings file of the game, game.001: version, game fonts, game-wide settings, boolean
// variables, verb commands and the four media pools. parsegame001 turns the decoded lines into
// plain data and touches no engine state; applygame001 (apply001.h) puts that data in place.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The limits of the tables game.001 fills.
inline constexpr int kMaxGameFonts = 99;  // font 100 is the system font
inline constexpr int kMaxGameBools = 1000;
inline constexpr int kMaxCommandPairs = 20;
inline constexpr int kMaxPoolEntries = 15000;

struct GameFontLine {
  int32_t charset = 0;
  std::string charsetname;
  int32_t fading = 0;  // ticks
};

struct GameBoolLine {
  std::string name;
  bool checked = false;
};

struct CommandPair {
  std::string name;  // lower-cased
  std::string text;  // as it stands
};

struct PoolEntry {
  std::string name;    // as it stands
  std::string endung;  // lower-cased extension
};

// The settings of the settings block (the lines after the font lines). Values that need the
// game's size or the walk-map cell are kept raw here and worked out when applied.
struct Game001Settings {
  bool use_bgimage = false;
  std::string bgimage, startscene, mainscriptname, anyroomname;
  int32_t fadestyle = 0;
  bool showtextoption = false, itemoncursor = false, taskbarallowed = false, taskbarenabled = false,
       antialias = true, taskbarattop = false, stackitems = false;
  int32_t statusoffset = 0;
  bool usemenuroom = false;
  std::string menuroomname;
  int32_t taskbarsize = 0;
  std::string taskbarroomname;
  int32_t taskbarmode = 0;
  bool taskbarhide = false;  // field 2 of the cursor mode line is "hide": taskbarhide := walkcell
  bool intelligent = false, donothing = false;
  bool usewheel = false;
  int32_t menufadetotal = 0, textscenefadetotal = 0;
  uint8_t transparencyalpha = 255;
  int64_t transparency = 0xFF000000LL;
  int32_t menuhovercolor = 0, menucolor = 0, menutextcolor = 0;
  int32_t offtextcolor = 0, infotextcolor = 0;
  int32_t rowhighlightstyle = 0, rowbackstyle = 0;
  int32_t rowframecolor = 0, rowfillcolor = 0, rowhovercolor = 0, rowtextcolor = 0;
  bool textsceneitems = false, duckmusic = false, coinenabled = false, coinrightclick = false;
  std::string coinroomname;
  int32_t coinfadetime = 0;
  int32_t coinoffsety_raw = 0;  // coinoffsety := Round(gameheight / 150 * raw)
  int32_t coinoffsetx_raw = 0;  // coinoffsetx := Round(gamewidth / 200 * raw)
  std::string linkword, giveword, walkword;
};

struct Game001 {
  std::string versiontext;  // the first three characters of line 1
  double versionnumber = 0;
  bool accepted = false;  // false: nothing after the version line was read
  std::vector<GameFontLine> fonts;
  Game001Settings settings;
  std::vector<GameBoolLine> gamebools;
  std::vector<CommandPair> commands;
  std::vector<PoolEntry> imagestore, soundstore, musicstore, moviestore;
};

// The version number of a version text (its first three characters); 0 when unknown.
double game001version(const std::string& versionline);

// Raises GameFileError for a file that does not say what it must. A refused version is not an
// error here: the result has accepted == false and the caller shows the refusal.
Game001 parsegame001(const std::vector<std::string>& lines);

}  // namespace eng
