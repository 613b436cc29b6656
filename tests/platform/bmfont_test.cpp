/*
 * Tests the bitmap-font support. parseBmFont turns BMFont XML into a BmFont of line metrics, page
 * file names and glyph cells keyed by code point, and loadBmFont does the same from a file.
 * loadBmFontPages then loads each page image from the font's folder into an ImageList under a key.
 * bmTextWidth, bmTextHeight and bmTextOut measure and draw UTF-8 text from those glyphs, with '?'
 * standing in for missing ones, and fallbackFont builds a usable font without any files.
 */
#include "platform/bmfont.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/doubles/canvasrecord.h"
#include "support/tempdir.h"

namespace {

using testing_support::TempDir;

// Four glyphs: A, B, '?' and id 167, which needs two UTF-8 bytes. B is the tallest glyph and the
// only one with a nonzero xoffset.
const char* fontxml = R"(<?xml version="1.0"?>
<font>
  <info face="Test" size="12"/>
  <common lineHeight="14" base="11" scaleW="64" scaleH="64" pages="1"/>
  <pages><page id="0" file="font.png"/></pages>
  <chars count="4">
    <char id="65" x="1" y="2" width="7" height="9" xoffset="0" yoffset="2" xadvance="8"/>
    <char id="66" x="10" y="2" width="6" height="12" xoffset="1" yoffset="1" xadvance="7"/>
    <char id="63" x="20" y="2" width="5" height="9" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="167" x="30" y="2" width="5" height="10" xoffset="0" yoffset="3" xadvance="5"/>
  </chars>
</font>
)";

// Parses under the file name "font.xml" used in messages. A failure fails the test with the
// parser's error, and an empty BmFont is returned so the caller can go on.
plat::BmFont parse(const std::string& xml = fontxml) {
  std::string error;
  auto font = plat::parseBmFont(xml, "font.xml", error);
  EXPECT_TRUE(font) << error;
  return font.value_or(plat::BmFont{});
}

TEST(BmFont, ReadsTheDescription) {
  plat::BmFont f = parse();
  EXPECT_EQ(f.lineheight, 14);
  EXPECT_EQ(f.base, 11);
  EXPECT_EQ(f.pagefiles.at(0), "font.png");
  ASSERT_EQ(f.glyphs.size(), 4u);
  // at throws if B was not read, which fails the test instead of reading a default glyph.
  const plat::BmGlyph& b = f.glyphs.at(U'B');
  EXPECT_EQ(b.x, 10);
  EXPECT_EQ(b.height, 12);
  EXPECT_EQ(b.xoffset, 1);
  EXPECT_EQ(b.xadvance, 7);
  EXPECT_TRUE(f.glyphs.count(U'\u00A7'));
}

// Each case pairs bad XML with text the error must contain: input cut short, the wrong root, a
// missing lineHeight, no page, a negative width on the third line, and a char lacking attributes.
TEST(BmFont, BadDescriptionsNameTheFileAndLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"<font>\n<common lineHeight=\"14\"\n", "font.xml line "},
      {"<nofont/>", "no <font>"},
      {"<font>\n<pages><page id=\"0\" file=\"a.png\"/></pages></font>", "lineHeight"},
      {"<font><common lineHeight=\"4\"/>\n<pages/></font>", "no <page>"},
      {"<font><common lineHeight=\"4\"/><pages><page id=\"0\" file=\"a.png\"/></pages>\n<chars>\n"
       "<char id=\"65\" x=\"0\" y=\"0\" width=\"-3\" height=\"4\" xadvance=\"4\"/></chars></font>",
       "font.xml line 3"},
      {"<font><common lineHeight=\"4\"/><pages><page id=\"0\" file=\"a.png\"/></pages><chars>"
       "<char id=\"65\" x=\"0\" y=\"0\"/></chars></font>",
       "<char>"},
  };
  for (const auto& [xml, expect] : cases) {
    std::string error;
    EXPECT_FALSE(plat::parseBmFont(xml, "font.xml", error));
    EXPECT_NE(error.find(expect), std::string::npos) << error;
  }
}

TEST(BmFont, MeasuresWidthAndHeightOfUtf8Text) {
  plat::BmFont f = parse();
  // Width sums the advances: A 8 plus B 7 is 15, A 8 plus § 5 is 13, and A 8 plus '?' 6 is 14.
  EXPECT_EQ(plat::bmTextWidth(f, "AB"), 15);
  EXPECT_EQ(plat::bmTextWidth(f, "A\xC2\xA7"), 13);  // "A§"
  EXPECT_EQ(plat::bmTextWidth(f, "AZ"), 14);         // Z has no glyph: the "?" stands in
  EXPECT_EQ(plat::bmTextHeight(f, "AB"), 13);        // B reaches furthest down: 1 + 12
  // With no glyphs the height falls back to lineHeight, 14; A alone would give 2 + 9 = 11.
  EXPECT_EQ(plat::bmTextHeight(f, ""), 14);
}

// yoffset at the int maximum plus height 18 would overflow an int, so the height is expected as a
// float sum.
TEST(BmFont, MeasuresGlyphsWithOffsetsAtTheIntLimit) {
  std::string error;
  auto f = plat::parseBmFont(
      "<font><common lineHeight=\"4\"/><pages><page id=\"0\" file=\"a.png\"/></pages><chars>"
      "<char id=\"65\" x=\"0\" y=\"0\" width=\"3\" height=\"18\" xoffset=\"0\" "
      "yoffset=\"2147483647\" xadvance=\"4\"/></chars></font>",
      "font.xml", error);
  ASSERT_TRUE(f) << error;
  EXPECT_FLOAT_EQ(plat::bmTextHeight(*f, "A"), 2147483647.0f + 18.0f);
}

TEST(BmFont, DrawsOneShadedQuadPerGlyphFromItsCell) {
  plat::BmFont f = parse();
  plat::RecordingCanvas canvas;
  // A one-pixel white image registered as page 0 under "systemfont"; every quad records that key.
  f.pageimages[0] = canvas.images().add("systemfont", {1, 1, {0xFFFFFFFF}});
  plat::bmTextOut(canvas, f, "AB", 10, 20, 0xFF112233, 0x80445566);
  auto quads = canvas.callsOf("texmap");
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].imagekey, "systemfont");
  EXPECT_EQ(quads[1].srcrect.x, 10);
  EXPECT_EQ(quads[1].srcrect.w, 6);
  EXPECT_EQ(quads[1].srcrect.h, 12);
  // B follows A's advance of 8 and sits at its own offset.
  EXPECT_EQ(quads[1].corners[0].x, 10 + 8 + 1);
  EXPECT_EQ(quads[1].corners[0].y, 20 + 1);
  // Corner 2 is the opposite corner, one glyph width (6) and height (12) past corner 0.
  EXPECT_EQ(quads[1].corners[2].x, 10 + 8 + 1 + 6);
  EXPECT_EQ(quads[1].corners[2].y, 20 + 1 + 12);
  // Each quad's first two corners take the first colour and its last two the second.
  plat::Colours4 shade = {0xFF112233, 0xFF112233, 0x80445566, 0x80445566};
  EXPECT_EQ(quads[0].colours, shade);
}

TEST(BmFont, PagesLoadFromTheFontFolderUnderTheKey) {
  TempDir dir;
  // A blank 64x64 PNG saved as font.png beside font.xml, matching the page file named in fontxml.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_EQ(IMG_SavePNG(s, (dir / "font.png").c_str()), 0);
  SDL_FreeSurface(s);
  dir.write("font.xml", fontxml);
  std::string error;
  auto f = plat::loadBmFont(dir / "font.xml", error);
  ASSERT_TRUE(f) << error;
  plat::ImageList images;
  ASSERT_TRUE(plat::loadBmFontPages(*f, images, dir.path(), "systemfont", error)) << error;
  // The page is stored under the given key, and the loaded image has the PNG's width.
  EXPECT_EQ(images.key(f->pageimages.at(0)), "systemfont");
  EXPECT_EQ(images.width(f->pageimages.at(0)), 64);
}

TEST(BmFont, PageNamesThatLeaveTheFolderAreRefused) {
  // Parent references, subfolders, backslashes, drive prefixes and an empty name are all refused,
  // and no image is added.
  for (const char* name : {"../font.png", "sub/font.png", "a\\b.png", "c:font.png", ""}) {
    plat::BmFont f = parse();
    f.pagefiles[0] = name;
    plat::ImageList images;
    std::string error;
    EXPECT_FALSE(plat::loadBmFontPages(f, images, "/tmp", "k", error)) << name;
    EXPECT_EQ(images.count(), 0);
  }
}

TEST(BmFont, MissingFileIsReported) {
  std::string error;
  EXPECT_FALSE(plat::loadBmFont("/nonexistent/font.xml", error));
  // The error names the path that was asked for.
  EXPECT_NE(error.find("/nonexistent/font.xml"), std::string::npos);
}

TEST(BmFont, FallbackFontDrawsPrintableText) {
  plat::RecordingCanvas canvas;
  plat::BmFont f = plat::fallbackFont(canvas.images(), "systemfont");
  // fallbackFont registers its page in the canvas's images under the given key, and the six
  // characters of "Hello!" measure 36.
  EXPECT_EQ(canvas.images().find("systemfont"), f.pageimages.at(0));
  EXPECT_EQ(plat::bmTextWidth(f, "Hello!"), 36);
  plat::bmTextOut(canvas, f, "a b", 0, 0, 0xFFFFFFFF, 0xFFFFFFFF);
  EXPECT_EQ(canvas.callsOf("texmap").size(), 3u);  // the blank is a glyph too
}

}  // namespace
