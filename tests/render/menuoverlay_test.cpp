// The built-in menu, its yes/no box and the developer displays on the recording canvas, written
// with a system font whose glyphs are read back from where they were cut.
#include <map>
#include <utility>

#include "overlayfixture.h"
#include "platform/bmfont.h"

namespace overlaytest {
namespace {

// Each test draws with the fallback font under the key sys_font. Every glyph's yoffset is zeroed
// so that one line's glyphs share a top y. cut maps each glyph's position in the font picture to
// its character, so systexts can read a draw back from its source rectangle.
class SystemText : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    plat::BmFont font = plat::fallbackFont(canvas.images(), "sys_font");
    for (auto& [code, glyph] : font.glyphs) {
      glyph.yoffset = 0;
      cut[{int(glyph.x), int(glyph.y)}] = char(code);
    }
    // systexts treats every glyph as this wide, the advance of "a", when it counts blanks between
    // glyphs.
    advance = int(plat::bmTextWidth(font, "a"));
    s().runtime.fontlist.push_back(font);
    s().systemfontindex = 0;
    s().systemfontheight = 16;
    s().menutextalpha = 255;
    s().menutextcolor = 0x112233;
    s().menuhovercolor = 0x445566;
  }
  // The system font's lines in drawing order, read back glyph by glyph.
  std::vector<Drawn> systexts() const {
    std::vector<Drawn> out;
    // next is where a glyph would stand if it came straight after the last one. Its -1 is only
    // seen before the first draw, when out is empty and a new line starts anyway.
    float next = -1;
    for (const plat::CanvasCall& c : canvas.callsOf("texmap")) {
      if (c.imagekey != "sys_font") continue;
      auto found = cut.find({int(c.srcrect.x), int(c.srcrect.y)});
      const char ch = found == cut.end() ? '?' : found->second;
      const float x = c.corners[0].x;
      // A blank draws nothing: a gap of whole advances on the same line is that many blanks.
      const bool sameline = !out.empty() && out.back().y == c.corners[0].y && x >= next &&
                            int(x - next) % advance == 0 && x - next < 4 * advance;
      // For example, with an advance of 6, a glyph at 214 when next is 208 joins the line with one
      // blank before it. A gap of four advances or more, or one that is not a whole number of
      // advances, starts a new line.
      if (!sameline) out.push_back({"", x, c.corners[0].y, c.colours[0]});
      if (sameline) out.back().text += std::string(std::size_t(x - next) / advance, ' ');
      out.back().text += ch;
      next = c.corners[0].x + float(advance);
    }
    return out;
  }
  // A line counts only when its whole text matches, so "LOAD" is not found inside a longer line.
  bool shows(const std::string& text) const {
    for (const Drawn& d : systexts())
      if (d.text == text) return true;
    return false;
  }
  std::map<std::pair<int, int>, char> cut;
  int advance = 0;
};

TEST_F(SystemText, TheBoxReplacesTheMenuWhileItAsks) {
  s().menuopen = true;
  render();
  EXPECT_TRUE(shows("LOAD"));
  EXPECT_FALSE(shows("Really?"));
  // With menuconfirm set, the menu's entries are no longer drawn, and the box's question and
  // answer line are.
  s().menuconfirm = true;
  render();
  EXPECT_TRUE(shows("Really?"));
  EXPECT_TRUE(shows("(y/n)"));
  EXPECT_FALSE(shows("LOAD"));
}

TEST_F(SystemText, MenuTextsStandWhereTheMouseFindsThem) {
  s().menuopen = true;
  s().saveslot = 2;
  s().slotnames[1] = "first";
  s().slotnames[2] = "second";
  s().menuhover = "save";
  s().textspeedlevel = 4;
  render();
  const plat::Argb text = 0xFF000000 | 0x332211, hover = 0xFF000000 | 0x665544;  // drawn as RGB
  auto at = [&](const std::string& t) {
    for (const Drawn& d : systexts())
      if (d.text == t) return d;
    return Drawn{};
  };
  // Slot names stand 16 apart from y 123. The slot saveslot names gets a trailing "<" and the
  // hover colour, as the hovered SAVE entry does.
  EXPECT_EQ(at("first"), (Drawn{"first", 202, 123, text}));
  EXPECT_EQ(at("second<"), (Drawn{"second<", 202, 139, hover})) << "the selected slot";
  EXPECT_EQ(at("SAVE"), (Drawn{"SAVE", 386, 173, hover}));
  EXPECT_EQ(at("LOAD"), (Drawn{"LOAD", 386, 143, text}));
  EXPECT_EQ(at("Textspeed : Slow").x, 257);
  EXPECT_FALSE(shows("Text : ON")) << "only when the game offers it";
}

TEST_F(SystemText, DebugPagesShowTheirShareAndSayWhetherMoreFollow) {
  s().gameheight = 95;  // (95 - 65) div 15: two entries a page
  s().debuginfo = true;
  for (int i = 1; i <= 5; ++i) {
    s().gameints[i * 2].name = "v" + std::to_string(i);
    s().gameints[i * 2].wert = i * 10;
  }
  // Entry 3 holds a string and no page lists it: the named integer entries 2, 4, 6, 8 and 10 are
  // paged two at a time.
  s().gameints[3].name = "t";
  s().gameints[3].isstring = true;
  struct Page {
    int32_t page;
    std::vector<std::string> shown;
    bool more;
  } pages[] = {{1, {"v1 = 10", "v2 = 20"}, true},
               {2, {"v3 = 30", "v4 = 40"}, true},
               {3, {"v5 = 50"}, false}};
  for (const Page& p : pages) {
    s().debugpage = p.page;
    render();
    std::vector<std::string> entries;
    for (const Drawn& d : systexts())
      if (d.x == 20) entries.push_back(d.text);
    EXPECT_EQ(entries, p.shown) << "page " << p.page;
    // debugmore stays true while a later page has entries, and it is false on page 3, which holds
    // the last one.
    EXPECT_EQ(s().debugmore, p.more) << "page " << p.page;
  }
}

TEST_F(SystemText, ConsoleShowsTheNewestFifteenLinesNewestLowest) {
  s().konsole.active = true;
  // Even lines carry a two-byte prefix; they are drawn without it in 0xFFBBCCDD, and odd lines in
  // 0xFFAAEEFF.
  for (int i = 1; i <= 20; ++i)
    s().konsole.liste.push_back(i % 2 ? "line" + std::to_string(i)
                                      : "\xC2\xA6sys" + std::to_string(i));
  s().konsole.zeile = "typed";
  render();
  std::vector<Drawn> lines;
  for (const Drawn& d : systexts())
    if (d.x == 4) lines.push_back(d);
  ASSERT_EQ(lines.size(), 16u) << "fifteen lines and the input line";
  // Rows are 14 apart, newest lowest: sys20 at 160 - 14 - 27 = 119, line19 at 105, and so on up to
  // sys6. The input line, drawn last, sits lower at 139.
  const float h3 = 160;
  EXPECT_EQ(lines[0], (Drawn{"sys20", 4, h3 - 14 - 27, 0xFFBBCCDD})) << "newest lowest";
  EXPECT_EQ(lines[1], (Drawn{"line19", 4, h3 - 28 - 27, 0xFFAAEEFF}));
  EXPECT_EQ(lines[14].text, "sys6") << "the fifteenth newest";
  EXPECT_EQ(lines[15], (Drawn{"typed", 4, h3 - 21, 0xFFAAEEFF}));
}

TEST_F(SystemText, DeveloperLineNamesTheThingSpeedAndPause) {
  s().devmode = true;
  s().currentroom = 1;
  s().rooms[1].objekt[3].instance = "lamp";
  s().hovername = "obj3";
  // 1.2000000000000002 still shows as 1.2X. hovername obj3 names object 3 of the current room,
  // shown by its instance name lamp, and paused adds [PAUSE].
  s().gamespeed = 1.2000000000000002;
  s().paused = true;
  render();
  ASSERT_FALSE(systexts().empty());
  EXPECT_EQ(systexts()[0], (Drawn{"lamp >> 1.2X [PAUSE] 0", 1, 1, 0xFFFFFFFF}));
}

}  // namespace
}  // namespace overlaytest
