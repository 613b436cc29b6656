/*
 * Writes a test game through the game-folder generator: default texts overridden by the test's
 * own, its media and fonts, a generated system font and the test's loose files. The returned
 * options point the headless driver at the program folder and at documents and temp folders
 * created beside it.
 */
#include "support/testgame.h"

#include "gamegen/gamegen.h"
#include "gamegen/media.h"
#include "support/gamelines.h"

namespace testing_support {

std::string testfontxml(int cellw, int cellh) {
  std::string chars;
  // Glyph k sits in a grid of 16 columns: with the 6 × 10 default, 'A' (id 65) is k = 33 and lands
  // at x = 6, y = 20, 5 wide and 8 tall. The 96 glyphs fill six rows, 96 by 60 pixels, within the
  // 96 × 70 font.png.
  auto glyph = [&](int id, int k) {
    chars += "<char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string((k % 16) * cellw) +
             "\" y=\"" + std::to_string((k / 16) * cellh) + "\" width=\"" +
             std::to_string(cellw - 1) + "\" height=\"" + std::to_string(cellh - 2) +
             "\" xoffset=\"0\" yoffset=\"1\" xadvance=\"" + std::to_string(cellw) +
             "\" page=\"0\"/>\n";
  };
  int k = 0;
  for (int id = 32; id < 127; ++id) glyph(id, k++);
  glyph(167, k++);
  return "<?xml version=\"1.0\"?>\n<font>\n<common lineHeight=\"" + std::to_string(cellh) +
         "\" base=\"" + std::to_string(cellh - 2) +
         "\"/>\n<pages><page id=\"0\" file=\"font.png\"/></pages>\n<chars>\n" + chars +
         "</chars>\n</font>\n";
}

std::string testpng(int width, int height, uint32_t argb) {
  // 0xFF102030 gives red 0x10, green 0x20, blue 0x30 and alpha 0xFF.
  gamegen::Rgba c{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
  return gamegen::makePng(width, height, c);
}

HeadlessOptions writetestgame(const TempDir& dir, const TestGame& game) {
  using gamelines::text;
  gamegen::GameDescription g;
  g.texts = {{"game.001", text(gamelines::game001(0))},
             {"game.002", text(gamelines::game002({gamelines::roomblock("hall")}))},
             {"game.003", text(gamelines::game003({{"//Cutscene intro"}}))}};
  // Assignment by name replaces a default text or adds one the defaults lack.
  for (const auto& [name, t] : game.texts) g.texts[name] = t;
  g.gfx = game.gfx;
  g.sfx = game.sfx;
  g.fonts = game.fonts;
  g.title = game.title;
  g.width = game.width;
  g.height = game.height;
  g.codepage = game.codepage;
  g.looseFiles.push_back({"font.png", testpng(96, 70)});
  if (game.systemfont) g.looseFiles.push_back({"font.xml", testfontxml()});
  g.looseFiles.push_back({"hole.png", testpng(512, 512)});
  for (const auto& f : game.loose) g.looseFiles.push_back(f);
  gamegen::writeGame(g, dir / "program" / "data");
  HeadlessOptions o;
  o.program = dir / "program";
  o.documents = dir / "documents";
  o.temp = dir / "temp";
  std::filesystem::create_directories(o.documents);
  std::filesystem::create_directories(o.temp);
  return o;
}

void HeadlessTest::start(const TestGame& game) {
  engine = std::make_unique<HeadlessEngine>(writetestgame(dir, game));
  ASSERT_TRUE(engine->started());
}

}  // namespace testing_support
