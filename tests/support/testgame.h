// The smallest game folder the engine starts on: game.nfo, an empty game.dat, the system font
// (font.png with its font.xml), hole.png, and whatever loose files a test adds (loading
// pictures). Written with the game-folder generator into a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gamegen/gamegen.h"
#include "gamegen/zipwriter.h"
#include "support/headless.h"
#include "support/tempdir.h"

namespace testing_support {

struct TestGame {
  std::string title = "Test Game";
  int width = 640;
  int height = 480;
  int codepage = 1252;               // of game.nfo and game.001 to game.004
  bool systemfont = true;            // font.xml beside font.png
  std::vector<gamegen::File> loose;  // further files beside game.dat
  // game.001 to game.004 by name, as UTF-8 text; a name not given gets the smallest game the
  // loader takes (one room "hall", an empty start scene "intro").
  std::map<std::string, std::string> texts;
  // Media archive entries and game fonts, written as the generator writes them.
  std::vector<gamegen::File> gfx, sfx;
  std::vector<gamegen::Font> fonts;
};

// Writes the game under dir/"program"/data and gives the driver options on dir's folders.
HeadlessOptions writetestgame(const TempDir& dir, const TestGame& game = {});

// A BMFont XML description of a font whose glyphs are all cellw × cellh on one page "font.png",
// covering printable ASCII and "§".
std::string testfontxml(int cellw = 6, int cellh = 10);

// A PNG of one colour.
std::string testpng(int width, int height, uint32_t argb = 0xFFFFFFFF);

// A test that runs one test game on the headless driver.
class HeadlessTest : public ::testing::Test {
 protected:
  // Writes the game and starts the engine on it.
  void start(const TestGame& game = {});
  eng::Engine& st() { return engine->st(); }

  TempDir dir;
  std::unique_ptr<HeadlessEngine> engine;
};

}  // namespace testing_support
