// The rows of a running dialogue on the recording canvas: text bands closed up from the bottom
// with their fills, outlines and the hovered row, the block of item cells, the background
// picture, and the hovered text over it lifted channel by channel.
#include "render/dialoguerows.h"

#include "overlayfixture.h"
#include "support/casename.h"

namespace overlaytest {
namespace {

using testing_support::NameFrom;

// Fixture that puts the engine into a shown dialogue before each test. Its helpers store row texts
// and read back the rectangles the recording canvas received for filled and outlined quads, in
// call order.
class DialogueRows : public OverlayTest {
 protected:
  // Phase 2 with no hovered row (-1), an opaque scene colour and full scene alpha: rows are shown
  // and filled in highlight style 1, with no back outline unless a test changes the styles.
  void SetUp() override {
    OverlayTest::SetUp();
    eng::Rtextmode& t = s().textmode;
    t.intextscene = true;
    t.phase = 2;
    t.mouseover = -1;
    s().textscenecolor = int32_t(0xFF000000u);
    s().textscenealpha = 255;
    s().rowhighlightstyle = 1;
    s().rowbackstyle = 0;
  }
  void rows(const std::vector<std::string>& texts) {
    // Row texts are 1-based, and rowcount counts empty entries too. The first character of each
    // stored text is not drawn, as the expected texts show ("1Hi" is drawn as "Hi").
    for (size_t i = 0; i < texts.size(); ++i) s().rowtexts[long(i) + 1] = texts[i];
    s().textmode.rowcount = int32_t(texts.size());
  }
  std::vector<Rect> fills() const {
    std::vector<Rect> out;
    for (const auto& c : canvas.callsOf("fillquad")) out.push_back(rectof(c.corners));
    return out;
  }
  std::vector<Rect> outlines() const {
    std::vector<Rect> out;
    for (const auto& c : canvas.callsOf("framequad")) out.push_back(rectof(c.corners));
    return out;
  }
};

struct BandCase {
  std::string name;
  std::vector<std::string> rows;
  int32_t y;
  // Colour is zeroed on the drawn side before comparing, so only text and position count.
  std::vector<Drawn> expected;  // colour not compared
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class DialogueBands : public DialogueRows, public ::testing::WithParamInterface<BandCase> {};

// Bands are 20 high; the text stands 5 pixels into its band.
TEST_P(DialogueBands, RowsStandInOrderClosedUpFromTheBottom) {
  // The bottom row is drawn first and each later row one band higher. With y 0 the lowest band's
  // top is 460, ending at 480.
  rows(GetParam().rows);
  s().textmode.x = 30;
  s().textmode.y = GetParam().y;
  render();
  std::vector<Drawn> got = texts();
  for (Drawn& d : got) d.colour = 0;
  EXPECT_EQ(got, GetParam().expected);
  // Bands keep width 640 though x is 30, and each band's top equals its text's y.
  ASSERT_EQ(fills().size(), got.size()) << "one band for each row shown";
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(fills()[i], (Rect{30, got[i].y, 640, 20})) << "band " << i;
}

// Worked case: y 100 with rowcount 3 gives a foot at 100 + 3*20 = 160, so "Why" sits at 140 and
// "Hi" at 120. A negative y falls back to the screen foot.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueBands,
    ::testing::ValuesIn(std::vector<BandCase>{
        {"three rows at the foot of the screen",
         {"1Hi", "2Bye", "3Why"},
         0,
         {{"Why", 35, 460}, {"Bye", 35, 440}, {"Hi", 35, 420}}},
        {"an empty row is closed up", {"1Hi", "", "3Why"}, 0, {{"Why", 35, 460}, {"Hi", 35, 440}}},
        {"placed below the top the block ends rowcount bands down",
         {"1Hi", "", "3Why"},
         100,
         {{"Why", 35, 140}, {"Hi", 35, 120}}},
        {"placed above the screen sits on its foot", {"1Hi"}, -40, {{"Hi", 35, 460}}},
        {"no rows, nothing", {"", ""}, 0, {}},
    }),
    NameFrom<&BandCase::name>{});

TEST_F(DialogueRows, HoveredRowIsFilledInTheHoverColourWithTheStylesBlendAndAlpha) {
  rows({"1Hi", "2Bye"});
  s().rowfillcolor = 0x112233;
  s().rowhovercolor = 0x445566;
  // Row 1 is hovered, and it is drawn second, above row 2.
  s().textmode.mouseover = 1;
  s().textscenealpha = 0x80;
  s().textscenecolor = int32_t(0x80000000u);

  struct Style {
    int32_t style;
    plat::BlendMode blend;
    uint32_t alpha;
  };
  // The alpha byte comes from textscenealpha 0x80: style 1 keeps it, style 2 halves it to 0x40,
  // and style 3 keeps it but blends by adding.
  for (const Style& c : {Style{1, plat::BlendMode::normal, 0x80000000u},
                         Style{2, plat::BlendMode::normal, 0x40000000u},
                         Style{3, plat::BlendMode::add, 0x80000000u}}) {
    SCOPED_TRACE(c.style);
    s().rowhighlightstyle = c.style;
    render();
    const auto f = canvas.callsOf("fillquad");
    ASSERT_EQ(f.size(), 2u);
    // Fill colour is the alpha byte plus the 24-bit row colour, e.g. 0x80000000 + 0x112233 =
    // 0x80112233 for style 1.
    EXPECT_EQ(f[0].colours, plat::sameColour(c.alpha + 0x112233)) << "row 2 at the bottom";
    EXPECT_EQ(f[1].colours, plat::sameColour(c.alpha + 0x445566)) << "row 1 hovered";
    EXPECT_EQ(f[0].blend, c.blend);
  }
  // Styles 0, -1 and 4 draw no fill, yet both rows' texts still appear.
  for (int32_t style : {0, -1, 4}) {
    s().rowhighlightstyle = style;
    render();
    EXPECT_TRUE(fills().empty()) << "style " << style << " has no fill";
    EXPECT_EQ(texts().size(), 2u);
  }
}

// Three rows with an empty middle one leave two bands, at 460 and 440. textmode.x stays 0 here, so
// everything starts at x 0.
TEST_F(DialogueRows, BackStylesOutlineEachBandLineItsTopOrFrameTheBlock) {
  rows({"1Hi", "", "3Why"});
  s().rowframecolor = 0x0000FF;
  s().rowbackstyle = 1;
  render();
  EXPECT_EQ(outlines(), (std::vector<Rect>{{0, 460, 640, 20}, {0, 440, 640, 20}}));
  // The 24-bit frame colour 0x0000FF is drawn fully opaque as 0xFF0000FF.
  EXPECT_EQ(canvas.callsOf("framequad")[0].colours, plat::sameColour(0xFF0000FF));

  // Style 2 replaces the per-band outlines with one zero-height line along each band's top.
  s().rowbackstyle = 2;
  render();
  const auto lines = canvas.callsOf("line");
  ASSERT_EQ(lines.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const float top = i == 0 ? 460 : 440;
    EXPECT_EQ(rectof(lines[i].corners), (Rect{0, top, 640, 0})) << "along the top of band " << i;
    EXPECT_EQ(lines[i].colours, plat::sameColour(0xFF0000FF));
  }
  EXPECT_TRUE(outlines().empty());

  // Style 3 frames the whole block: one outline over both bands (440 to 480) and a second inset by
  // 1 on each side, 638 by 38.
  s().rowbackstyle = 3;
  render();
  EXPECT_EQ(outlines(), (std::vector<Rect>{{0, 440, 640, 40}, {1, 441, 638, 38}}))
      << "two outlines around the two bands shown";
}

// Phase 1 hides the rows, and phase 2 shows them whatever the fade position. Phase 3 shows them
// only while textscenefadepos is not 0. An open menu room hides them even in phase 2.
TEST_F(DialogueRows, NotShownBeforeTheRowsAreBuiltNorAfterTheirFadeNorUnderTheMenuRoom) {
  rows({"1Hi"});
  struct Case {
    const char* name;
    int32_t phase, fadepos;
    bool menuroom;
    bool shown;
  };
  for (const Case& c :
       {Case{"building", 1, 5, false, false}, Case{"shown", 2, 0, false, true},
        Case{"row chosen, still fading", 3, 5, false, true},
        Case{"row chosen, faded", 3, 0, false, false}, Case{"menu room open", 2, 5, true, false}}) {
    s().textmode.phase = c.phase;
    s().textscenefadepos = c.fadepos;
    s().menuroomopen = c.menuroom;
    render();
    EXPECT_EQ(texts().size(), c.shown ? 1u : 0u) << c.name;
  }
}

TEST_F(DialogueRows, BackgroundPictureReplacesTheFillsAndLightsTheHoveredText) {
  // A 64×16 picture under the "tex" prefix; it is placed as "tex_scroll", stretched over the block
  // of both bands.
  picture("tex", "scroll", 64, 16);
  rows({"1Hi", "2Bye"});
  s().textmode.use_bgimage = true;
  s().textmode.bgimage = "scroll";
  // Row 2 is the bottom row, so t[0] below is the hovered one.
  s().textmode.mouseover = 2;
  s().rowtextcolor = 0x00F0E8;  // blue-green-red: no blue, green F0, red E8
  s().rowbackstyle = 1;
  render();
  EXPECT_EQ(placed("tex_scroll"), (std::vector<Rect>{{0, 440, 640, 40}}));
  // The picture is drawn in opaque white, and no band fills or outlines appear even with
  // rowbackstyle 1.
  EXPECT_EQ(canvas.callsOf("texmap")[0].colours, plat::sameColour(0xFFFFFFFF));
  EXPECT_TRUE(fills().empty());
  EXPECT_TRUE(outlines().empty());
  const std::vector<Drawn> t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].colour, 0xFFFFFF20u) << "hovered: each channel up by $20, held at $FF";
  // Unhovered text has its blue-green-red bytes reordered to ARGB with full alpha: red E8, green
  // F0, blue 00. Hovered, E8+20 and F0+20 clamp to FF while 00+20 gives 20.
  EXPECT_EQ(t[1].colour, 0xFFE8F000u);
}

struct LiftCase {
  std::string name;
  uint32_t colour, lifted;
};
void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.name; }

class Brightened : public ::testing::TestWithParam<LiftCase> {};

TEST_P(Brightened, EachChannelSaturatesOnItsOwn) {
  // Each byte is raised by 0x20 and clamped at 0xFF on its own, so in 0x0000FF the full low byte
  // never carries into the next.
  EXPECT_EQ(eng::brightened(GetParam().colour), GetParam().lifted);
}

INSTANTIATE_TEST_SUITE_P(Cases, Brightened,
                         ::testing::ValuesIn(std::vector<LiftCase>{
                             {"dark grey", 0x101010, 0x303030},
                             {"full red stays full without reaching green", 0x0000FF, 0x2020FF},
                             {"near-full green and red", 0x00F0E8, 0x20FFFF},
                             {"white stays white", 0xFFFFFF, 0xFFFFFF},
                         }),
                         NameFrom<&LiftCase::name>{});

struct ItemCase {
  std::string name;
  // itemsize is the cell edge. In these cases gamewidth 320 gives borders of 5 and 640 gives 10.
  int32_t gamewidth, itemsize, y;
  std::vector<Rect> cells;  // left, top, size, size of each cell
  // The filled rectangle behind all cells, drawn before them.
  Rect block;
};
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class DialogueItems : public DialogueRows, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(DialogueItems, CellsStandInARowWithTheBordersOfTheScreenSize) {
  const ItemCase& c = GetParam();
  // Worked case at 320: the block is 40 + 2*5 = 50 high, so its top is 240 - 50 = 190 with y 0.
  // Its width is the whole gamewidth. Cells start at 20 + 5 and step by 40 + 5, with their top at
  // 195.
  s().gamewidth = c.gamewidth;
  s().gameheight = 240;
  s().textsceneitems = true;
  s().textmode.itemsize = c.itemsize;
  s().textmode.x = 20;
  s().textmode.y = c.y;
  s().rowbackstyle = 1;
  // The empty second row gives no cell, so four rows yield three cells.
  rows({"1apple", "", "3pear", "4plum"});
  std::vector<Rect> want = {c.block};
  want.insert(want.end(), c.cells.begin(), c.cells.end());
  render();
  EXPECT_EQ(fills(), want) << "the block, then each cell";
}

// At 640 the same rules use border 10 and cell 50: height 70, top 170, cells from 30 in steps of
// 60. With y 30 the block starts at 30 instead of standing on the foot.
INSTANTIATE_TEST_SUITE_P(Cases, DialogueItems,
                         ::testing::ValuesIn(std::vector<ItemCase>{
                             {"320 wide: cells of 40 with 5 between and 5 above and below",
                              320,
                              40,
                              0,
                              {{25, 195, 40, 40}, {70, 195, 40, 40}, {115, 195, 40, 40}},
                              {20, 190, 320, 50}},
                             {"wider: borders of 10",
                              640,
                              50,
                              0,
                              {{30, 180, 50, 50}, {90, 180, 50, 50}, {150, 180, 50, 50}},
                              {20, 170, 640, 70}},
                             {"placed at y 30: the block starts there",
                              320,
                              40,
                              30,
                              {{25, 35, 40, 40}, {70, 35, 40, 40}, {115, 35, 40, 40}},
                              {20, 30, 320, 50}},
                         }),
                         NameFrom<&ItemCase::name>{});

TEST_F(DialogueRows, ItemCellShowsTheFirstItemOfItsNameThatHasAPictureAndLightsWhenHovered) {
  // textmode.x stays 0 here, so the cells start at 5 and the second one at 50.
  s().gamewidth = 320;
  s().gameheight = 240;
  s().textsceneitems = true;
  s().textmode.itemsize = 40;
  s().rowfillcolor = 0x111111;
  s().rowhovercolor = 0x222222;
  s().rowbackstyle = 0;
  picture("ite", "pear_b", 8, 8);
  item(1, "pear", "");        // the first pear has no picture
  item(2, "pear", "pear_b");  // the second has
  // Row 3 becomes the second cell because the empty row 2 gives none. For items, mouseover counts
  // cells shown, not row numbers.
  rows({"1apple", "", "3pear"});
  s().textmode.mouseover = 2;  // the second cell shown
  render();
  // Only the second pear's picture is placed, under the "ite" prefix, filling the second cell.
  EXPECT_EQ(placed("ite_pear_b"), (std::vector<Rect>{{50, 195, 40, 40}}));
  const auto f = canvas.callsOf("fillquad");
  ASSERT_EQ(f.size(), 3u);
  // f[0] is the block. The first cell gets the opaque row fill, and the hovered second cell gets
  // the hover colour.
  EXPECT_EQ(f[1].colours, plat::sameColour(0xFF111111));
  EXPECT_EQ(f[2].colours, plat::sameColour(0xFF222222)) << "hovered by its place among the cells";
}

}  // namespace
}  // namespace overlaytest
