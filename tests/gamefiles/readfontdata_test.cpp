/*
 * Tests that parsefontdata reads the page count, layout numbers and 224 glyph widths, and throws
 * GameFileError naming the file, line and cause when input would overrun the tables.
 */
#include "gamefiles/readfontdata.h"

#include <gtest/gtest.h>

#include "state/errors.h"

namespace {

// A valid file: the page count, four layout numbers, then 224 widths cycling 1 to 12.
std::vector<std::string> fontdata(const std::string& pages) {
  std::vector<std::string> l = {pages, "16", "18", "16", "14"};
  for (int i = 0; i < 224; ++i) l.push_back(std::to_string(i % 12 + 1));
  return l;
}

}  // namespace

TEST(ReadFontdata, ReadsTheLayoutAndEveryGlyphWidth) {
  const eng::FontData f = eng::parsefontdata(fontdata("3"), 1);
  EXPECT_EQ(f.bmpcount, 3);
  EXPECT_EQ(f.patheight, 18);
  EXPECT_EQ(f.colcount, 14);
  EXPECT_EQ(f.charwidths[0], 1);
  EXPECT_EQ(f.charwidths[223], 223 % 12 + 1);
  // The font number is padded to four digits.
  EXPECT_EQ(eng::fontdatafile(10), "fontdata.0010");
}

TEST(ReadFontdata, RefusesWhatWouldOverrunTheFontTables) {
  struct Case {
    std::vector<std::string> lines;
    int line;
    const char* text;
  };
  std::vector<std::string> shortfile = fontdata("1");
  shortfile.pop_back();
  std::vector<std::string> badwidth = fontdata("1");
  badwidth[100] = "wide";
  const Case cases[] = {{fontdata("31"), 1, "page count 31 above 30"},
                        {shortfile, 229, "end of file"},
                        {badwidth, 101, "glyph width"}};
  // 30 is the highest page count accepted.
  EXPECT_EQ(eng::parsefontdata(fontdata("30"), 1).bmpcount, 30);
  for (const Case& c : cases) {
    try {
      eng::parsefontdata(c.lines, 10);
      ADD_FAILURE() << c.text;
    } catch (const eng::GameFileError& e) {
      EXPECT_EQ(e.file, "fontdata.0010");
      EXPECT_EQ(e.line, c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
    }
  }
}
