// The hover: the thing under a window position, in the order things are tested,
// and the events sent when it changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/hittests.h"
#include "input/mousefixture.h"
#include "support/casename.h"

namespace {

using mousetest::MouseTest;
using Strings = std::vector<std::string>;

// ---- The window position in game pixels
// ----------------------------------------------------

struct MapCase {
  const char* name;
  // The window rectangle the game picture fills, as left, top, right and bottom: {240, 0, 1680,
  // 1080} is 1440 x 1080, so 2.25 window pixels stand for each of the 640 x 480 game pixels.
  eng::rectangle viewrect;
  eng::point window;
  // The game pixel expected in mousepos after the move. It may fall outside 0..639 x 0..479 when
  // the window position lies in a letterbox bar.
  eng::point game;
};

class Mapping : public MouseTest, public ::testing::WithParamInterface<MapCase> {};

// The move subtracts the picture's corner, scales to game pixels and rounds halves to even, with
// nothing clamped. For letterbox_bar, (0 - 240) / 2.25 = -106.7 becomes -107 and 1079 / 2.25 =
// 479.6 becomes 480.
TEST_P(Mapping, WindowPixelGoesToTheGamePixelItShowsHalvesToEven) {
  const MapCase& c = GetParam();
  s().viewrect = c.viewrect;
  move(c.window.X, c.window.Y);
  EXPECT_EQ(s().mousepos, c.game);
}

INSTANTIATE_TEST_SUITE_P(
    Window, Mapping,
    ::testing::Values(MapCase{"one_to_one", {0, 0, 640, 480}, {100, 50}, {100, 50}},
                      // 201 / 2 = 100.5 goes down to 100, 203 / 2 = 101.5 up to 102.
                      MapCase{"doubled_half_down", {0, 0, 1280, 960}, {201, 101}, {100, 50}},
                      MapCase{"doubled_half_up", {0, 0, 1280, 960}, {203, 103}, {102, 52}},
                      // 1920 x 1080: the picture in (240, 0)-(1680, 1080), 2.25 a game pixel.
                      MapCase{"letterboxed", {240, 0, 1680, 1080}, {465, 112}, {100, 50}},
                      MapCase{"letterbox_bar", {240, 0, 1680, 1080}, {0, 1079}, {-107, 480}}),
    testing_support::NameFrom<&MapCase::name>{});

// A view rectangle with no area, either all zero or with left equal to right, leaves mousepos at
// its last value (7, 7) and the hover empty, even over an object that covers the whole screen.
TEST_F(MouseTest, WithoutALayoutTheMouseMapsNowhereAndHoversNothing) {
  object(1, 1, "sign", 0, 0, 640, 480);
  s().mousepos = {7, 7};
  for (eng::rectangle empty : {eng::rectangle{}, eng::rectangle{10, 10, 10, 400}}) {
    s().viewrect = empty;
    move(100, 100);
    EXPECT_EQ(s().mousepos, (eng::point{7, 7}));
    EXPECT_TRUE(s().hovername.empty());
  }
}

TEST_F(MouseTest, AgainUsesTheLastWindowPositionNotTheGamePixelMappedBack) {
  object(1, 1, "sign", 100, 0, 50, 100);
  s().viewrect = {0, 0, 1280, 960};
  // Game pixel 100.5 rounds to 100, on the sign's edge; window pixel 202 is
  // game pixel 101.
  s().mousepos = {100, 10};
  // Called before any window move, the hover comes from mousepos itself. (100, 10) lies on the
  // sign's left edge, and edges do not count, so the floor is hovered.
  eng::mousemoveagain(0);
  EXPECT_EQ(s().hovername, "walk") << "before the mouse moved: where mousepos is shown";
  // Window pixel 202 maps to 202 / 2 = game pixel 101, inside the sign. mousepos is then
  // overwritten so that only a fresh mapping of the window position can find the sign.
  move(202, 20);
  s().mousepos = {100, 10};
  s().lasthovername = "none";
  eng::mousemoveagain(0);
  EXPECT_EQ(s().mousepos, (eng::point{101, 10}));
  EXPECT_EQ(s().hovername, "obj1");
}

// ---- What lies under the mouse
// ---------------------------------------------------------------

struct EdgeCase {
  const char* name;
  eng::point at;
  // The hover name expected: "walk" for the floor, or "obj" followed by the slot number for a room
  // object.
  const char* hover;
};

class Edges : public MouseTest, public ::testing::WithParamInterface<EdgeCase> {};

// The sign covers room pixels 130..150 x 50..60; the room is scrolled 30 to the
// right.
TEST_P(Edges, RectanglesAreOpen) {
  // With the room at position 30, the sign's room pixels 130..150 show at window x 100..120. All
  // four edges lie outside, so x 100 and 120 and y 50 and 60 hover the floor, while 101, 119 and
  // 59 hit the sign.
  s().rooms[1].position = {30, 0};
  object(1, 1, "sign", 130, 50, 20, 10);
  move(GetParam().at.X, GetParam().at.Y);
  EXPECT_EQ(s().hovername, GetParam().hover);
}

INSTANTIATE_TEST_SUITE_P(Object, Edges,
                         ::testing::Values(EdgeCase{"left_edge", {100, 55}, "walk"},
                                           EdgeCase{"inside_left", {101, 55}, "obj1"},
                                           EdgeCase{"right_edge", {120, 55}, "walk"},
                                           EdgeCase{"inside_right", {119, 55}, "obj1"},
                                           EdgeCase{"top_edge", {110, 50}, "walk"},
                                           EdgeCase{"bottom_edge", {110, 60}, "walk"},
                                           EdgeCase{"inside_bottom", {110, 59}, "obj1"}),
                         testing_support::NameFrom<&EdgeCase::name>{});

struct OrderCase {
  const char* name;
  // Style 0 puts the object behind everything and style 2 in front of everything. With style 1 the
  // viewpoint is its depth row, compared with the character's row.
  int style, viewpoint;  // of the object
  int charrow;           // the character's depth row
  // Either "chr4" for the character in slot 4 or "obj1" for the object.
  const char* hover;
};

class HitOrder : public MouseTest, public ::testing::WithParamInterface<OrderCase> {};

// An object and a character overlap at (110, 150); the later in the hover order
// wins.
TEST_P(HitOrder, LaterInStyleRowAndSlotWins) {
  const OrderCase& c = GetParam();
  // The chest spans 90..130 x 130..170 and covers (110, 150), as does anna's frame for row 10
  // (foot at y = 200). At equal rows the character wins, so a style-1 object is on top only with a
  // viewpoint past her row, 11 against 10.
  object(1, 1, "chest", 90, 130, 40, 40, c.style, c.viewpoint);
  // Cells of 20: a foot at y = 20 * row stands in that row. The frame reaches
  // 80 above it.
  character(4, "anna", 110, 20 * c.charrow, 40, 80);
  move(110, 150);
  EXPECT_EQ(s().hovername, c.hover);
}

INSTANTIATE_TEST_SUITE_P(Room, HitOrder,
                         ::testing::Values(OrderCase{"behind_everything", 0, 0, 10, "chr4"},
                                           OrderCase{"same_row_character_wins", 1, 10, 10, "chr4"},
                                           OrderCase{"object_row_after", 1, 11, 10, "obj1"},
                                           OrderCase{"character_row_after", 1, 9, 10, "chr4"},
                                           OrderCase{"in_front", 2, 0, 10, "obj1"}),
                         testing_support::NameFrom<&OrderCase::name>{});

// The player named by playername is skipped even though her frame covers the point. With no player
// set, a character whose iswhere is "attic" is skipped as well.
TEST_F(MouseTest, ThePlayerAndThoseElsewhereAreNeverHovered) {
  character(4, "anna", 110, 200, 40, 80);
  s().playername = "anna";
  move(110, 150);
  EXPECT_EQ(s().hovername, "walk");
  s().playername = eng::kNobody;
  s().roomchars[4].iswhere = "attic";
  move(111, 150);
  EXPECT_EQ(s().hovername, "walk");
}

TEST_F(MouseTest, LeftFacingCharacterIsTestedMirroredAboutItsFoot) {
  // The middle lies 10 from the frame's left: facing right the frame is
  // 100..140, mirrored 80..120.
  eng::Rroomchar& c = character(4, "anna", 110, 200, 40, 80);
  // middle[1] puts the foot 10 from the frame's left. Facing left, the frame is flipped about the
  // foot x of 110, so it spans 80..120 instead of 100..140, and x = 130 and x = 90 each lie in
  // only one of the two.
  s().characters[4].middle[1] = {10, 80};
  for (int dir : {eng::dirright, eng::dirleft}) {
    c.startdirection = uint8_t(dir);
    move(130, 150);
    EXPECT_EQ(s().hovername, dir == eng::dirright ? "chr4" : "walk") << dir;
    move(90, 150);
    EXPECT_EQ(s().hovername, dir == eng::dirright ? "walk" : "chr4") << dir;
  }
  // With useleft set, the frame is used as it stands, so the character still facing left after the
  // loop is hit at 130 again.
  s().characters[4].useleft = true;  // frames of its own: not mirrored
  move(130, 150);
  EXPECT_EQ(s().hovername, "chr4");
}

TEST_F(MouseTest, FlipAndMirrorMoveTheRoomsThingsButNotTheAnyRoom) {
  object(1, 1, "sign", 100, 100, 20, 20);
  s().anyroomname = "bar";
  s().anyroomindex = 3;
  object(3, 1, "badge", 500, 100, 20, 20, 2);
  // With flipon the room's objects are tested at 480 - y, so the sign drawn at 100..120 is found
  // at 360..380 and no longer at 110. The any room's badge, named "any" plus its slot, is found at
  // its own place.
  s().effects.flipon = true;
  move(110, 110);
  EXPECT_EQ(s().hovername, "walk");
  move(110, 370);
  EXPECT_EQ(s().hovername, "obj1") << "flipped: found at 480 - y";
  move(510, 110);
  EXPECT_EQ(s().hovername, "any1") << "the any room stays where it is";
  s().effects.flipon = false;
  // With mirroron, x is taken as 640 - x, so the sign's 100..120 is found at 520..540.
  s().effects.mirroron = true;
  move(530, 110);
  EXPECT_EQ(s().hovername, "obj1") << "mirrored: found at 640 - x";
}

TEST_F(MouseTest, OnlyShownObjectsWithANameAndAScriptCount) {
  struct Case {
    const char* name;
    void (*spoil)(eng::Rroomobj&);
  } cases[] = {{"hidden", [](eng::Rroomobj& o) { o.zustand = 0; }},
               {"nameless", [](eng::Rroomobj& o) { o.instance.clear(); }},
               {"scriptless", [](eng::Rroomobj& o) { o.skript.clear(); }}};
  // Each case spoils one field of the sign that object() returns. zustand 0 hides it, and an empty
  // instance or an empty skript also keeps it out of the hover, leaving the floor.
  for (const Case& c : cases) {
    c.spoil(object(1, 1, "sign", 100, 100, 20, 20));
    move(110, 110);
    EXPECT_EQ(s().hovername, "walk") << c.name;
  }
}

// ---- Inventory grids
// -------------------------------------------------------------------------

struct GridCase {
  const char* name;
  eng::Gridplace place;
  // The list entry shown in the first cell: 1 shows the list from its start, 2 from its second
  // entry.
  int scroll;
  // The screen point tested, relative to the top left of the screen.
  eng::point at;
  int item;  // 0 for none
};

class Grids : public MouseTest, public ::testing::WithParamInterface<GridCase> {};

// Three cells of 40 x 40 side by side; the inventory holds two entries.
TEST_P(Grids, CellShowsTheEntryAtItsPlaceAndNothingPastTheList) {
  const GridCase& c = GetParam();
  eng::Rroom& r = s().rooms[2];
  r.has_itemmap = true;
  r.itemmap = {0, 0, 3, 1};
  r.itemwidth = 0.8;
  r.itemheight = 0.8;
  s().itemcount = 3;
  s().items[1].name = "key";
  s().items[2].name = "map";
  s().items[3].name = "coin";
  s().inventorylists[1] = {"key", "map"};
  s().inventoryscroll[1] = uint16_t(c.scroll);
  s().gameheight = 480;
  s().taskbarheight = 60;
  s().taskbarslide = 10;
  // At the coin the grid is placed from coinpos, so (231, 106) is the same cell as (31, 6) in the
  // sub room.
  s().coinpos = {200, 100};
  // griditem gives the number of the item that the entry under the point names, or 0. With the
  // grid 30 right and 5 down, (109, 44) is 79 x 39 into it: the second cell, "map", item 2. (111,
  // 20) is in the third cell, past the two-entry list, and x = 30 lies on the first cell's edge.
  EXPECT_EQ(eng::griditem(2, c.place, c.at.X, c.at.Y), c.item);
}

INSTANTIATE_TEST_SUITE_P(Inventory, Grids,
                         ::testing::Values(
                             // The sub room's grid starts 30 right and 5 down of its corner.
                             GridCase{"first_cell", eng::Gridplace::subroom, 1, {31, 6}, 1},
                             GridCase{"cell_edge", eng::Gridplace::subroom, 1, {30, 6}, 0},
                             GridCase{"second_cell", eng::Gridplace::subroom, 1, {109, 44}, 2},
                             GridCase{"past_the_list", eng::Gridplace::subroom, 1, {111, 20}, 0},
                             GridCase{"scrolled", eng::Gridplace::subroom, 2, {50, 20}, 2},
                             GridCase{
                                 "scrolled_past_the_list", eng::Gridplace::subroom, 2, {90, 20}, 0},
                             // On the taskbar 480 - 60 + 10 = 430 further down; at the coin beside
                             // the coin.
                             GridCase{"taskbar", eng::Gridplace::taskbar, 1, {50, 436}, 1},
                             GridCase{"taskbar_above", eng::Gridplace::taskbar, 1, {50, 20}, 0},
                             GridCase{"coin", eng::Gridplace::coin, 1, {231, 106}, 1}),
                         testing_support::NameFrom<&GridCase::name>{});

// The verb coin stands at (200, 150); its object "wheel" covers coin pixels 10..40 × 20..40,
// so screen pixels 210..240 × 170..190, over an object of the room shown that the coin hides.
struct CoinCase {
  const char* name;
  eng::point at;
  // With the coin room shown, "coi1" names its object 1. Every point off the wheel hovers nothing
  // at all: neither the chest, which covers (205, 160) and (170, 230), nor the floor at (20, 30).
  const char* hover;
};

class CoinObjects : public MouseTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinObjects, AreFoundWhereTheCoinStands) {
  object(1, 1, "chest", 150, 100, 200, 200);
  object(2, 1, "wheel", 10, 20, 30, 20);
  // coinroomindex names the room whose objects make up the coin; they are offset by coinpos, x to
  // x and y to y.
  s().coinroomindex = 2;
  s().coinroomshown = true;
  s().coinpos = {200, 150};
  move(GetParam().at.X, GetParam().at.Y);
  EXPECT_EQ(s().hovername, GetParam().hover);
}

INSTANTIATE_TEST_SUITE_P(
    Coin, CoinObjects,
    ::testing::Values(CoinCase{"inside_top_left", {211, 171}, "coi1"},
                      CoinCase{"inside_bottom_right", {239, 189}, "coi1"},
                      CoinCase{"left_edge", {210, 180}, ""}, CoinCase{"right_edge", {240, 180}, ""},
                      CoinCase{"top_edge", {220, 170}, ""}, CoinCase{"bottom_edge", {220, 190}, ""},
                      // Where the wheel would be with the coin at (0, 0), or with the coin's
                      // x and y taken the other way round.
                      CoinCase{"coin_at_the_origin", {20, 30}, ""},
                      CoinCase{"coin_axes_swapped", {170, 230}, ""},
                      CoinCase{"room_object_beside_the_wheel", {205, 160}, ""}),
    testing_support::NameFrom<&CoinCase::name>{});

// A grid of two thousand million columns and rows (a broken game file) is searched only as far
// as the list goes: the mouse finds the entries at once and nothing past them.
TEST_F(MouseTest, AGridOfAbsurdSizeIsSearchedOnlyAsFarAsTheList) {
  eng::Rroom& r = gridroom(2000000000, 2000000000, {"key", "map"}, {"key", "map"});
  EXPECT_EQ(eng::griditem(2, eng::Gridplace::subroom, 31, 6), 1);
  EXPECT_EQ(eng::griditem(2, eng::Gridplace::subroom, 109, 44), 2);
  EXPECT_EQ(eng::griditem(2, eng::Gridplace::subroom, 31, 100), 0) << "the second row is empty";
  // The player's own list scrolled back before its start: the first rows show nothing, the
  // row that reaches the first entry shows it.
  s().playername = "anna";
  s().roomchars[1].instance = "anna";
  s().roomchars[1].inventory[1] = {"key"};
  // The player's own list replaces the shared one, and inventory_pos is the entry shown in the
  // first cell. With a thousand million columns, row 3 begins at -1999999999 + 2 * 1000000000 = 1,
  // the first entry, while rows 1 and 2 begin before the list.
  s().roomchars[1].inventory_pos[1] = -1999999999;
  r.itemmap = {0, 0, 1000000000, 2000000000};
  EXPECT_EQ(eng::griditem(2, eng::Gridplace::subroom, 31, 6), 0);
  // y = 86 is 81 below the grid's top, in the third row of 40-pixel cells.
  EXPECT_EQ(eng::griditem(2, eng::Gridplace::subroom, 31, 86), 1) << "row 3, column 1";
}

TEST_F(MouseTest, PlayerWithoutAnInstanceShowsNoGrid) {
  gridroom(1, 1, {"key"}, {"key"});
  s().playername = "nobodyhere";
  // A playername with no room character of that instance shows nothing. Once slot 5 holds
  // "nobodyhere", its inventory and inventory_pos fill the grid.
  EXPECT_EQ(eng::griditem(2, eng::Gridplace::subroom, 50, 20), 0);
  character(5, "nobodyhere", 300, 300, 10, 10).inventory[1] = {"key"};
  s().roomchars[5].inventory_pos[1] = 1;
  EXPECT_EQ(eng::griditem(2, eng::Gridplace::subroom, 50, 20), 1) << "the player's own list";
}

TEST_F(MouseTest, SubRoomShownHidesTheRoomAndTheFloor) {
  object(1, 1, "sign", 100, 100, 20, 20);
  s().subroomshown = true;
  s().subroomindex = 2;
  object(2, 3, "lid", 300, 300, 20, 20);
  // While a sub room is shown, the room below and its floor give "" rather than "walk", and the
  // sub room's objects are named "sub" plus their slot.
  move(110, 110);
  EXPECT_EQ(s().hovername, "");
  move(310, 310);
  EXPECT_EQ(s().hovername, "sub3");
}

// ---- Dialogue rows
// ---------------------------------------------------------------------------

struct RowCase {
  const char* name;
  int texty, fontheight;
  // texty 0 puts the rows at the bottom of the screen; any other value is the line just above the
  // first row. fontheight is each row's height.
  eng::point at;
  // The row expected, counted from the top, or -1 when the point is in no row.
  int row;
  int font = 1;  // the default font's number; one outside the fonts is measured as font 1
};

class DialogueRows : public MouseTest, public ::testing::WithParamInterface<RowCase> {};

// Four text rows, the dialogue 10 pixels from the left over the whole width.
TEST_P(DialogueRows, TextRowsCountUpFromTheBottom) {
  const RowCase& c = GetParam();
  s().fonts[1].patheight = c.fontheight;
  s().defaultfont = c.font;
  s().textmode.rowcount = 4;
  s().textmode.x = 10;
  s().textmode.y = c.texty;
  // Each row covers fontheight pixels with its top line excluded. At the bottom, row 4 is 461..480
  // and row 1 is 401..420, so 400 is above them all. Across, x 10 through 650 counts and 9 and 651
  // do not. A zero font height finds no row, and font 150 is measured as font 1.
  EXPECT_EQ(eng::dialoguerow(c.at.X, c.at.Y), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Text, DialogueRows,
    ::testing::Values(RowCase{"bottom_row_top", 0, 20, {100, 461}, 4},
                      RowCase{"bottom_row_bottom", 0, 20, {100, 480}, 4},
                      RowCase{"third_row", 0, 20, {100, 460}, 3},
                      RowCase{"first_row", 0, 20, {100, 401}, 1},
                      RowCase{"above_the_rows", 0, 20, {100, 400}, -1},
                      RowCase{"left_of_the_rows", 0, 20, {9, 470}, -1},
                      RowCase{"right_end", 0, 20, {650, 470}, 4},
                      RowCase{"past_the_right_end", 0, 20, {651, 470}, -1},
                      RowCase{"placed_high", 100, 20, {100, 179}, 4},
                      RowCase{"placed_high_first", 100, 20, {100, 101}, 1},
                      RowCase{"no_font_height", 0, 0, {100, 470}, -1},
                      RowCase{"font_outside_the_fonts", 0, 20, {100, 461}, 4, 150}),
    testing_support::NameFrom<&RowCase::name>{});

TEST_F(MouseTest, ItemRowsGoLeftToRightAndNameTheirItem) {
  s().textmode.intextscene = true;
  s().textsceneitems = true;
  s().textmode.rowcount = 3;
  s().itemcount = 2;
  s().items[1].name = "key";
  s().items[2].name = "map";
  s().rowtexts[1] = "1key";
  s().rowtexts[2] = "2map";
  // Cells of 60 from x = 10, in the bottom 60 pixels.
  struct Case {
    eng::point at;
    int row;
    const char* hover;
  } cases[] = {{{75, 450}, 2, "tsi2"},
               {{30, 450}, 1, "tsi1"},
               {{75, 419}, -1, ""},
               {{150, 450}, 3, ""},
               {{250, 450}, -1, ""}};
  for (const Case& c : cases) {
    move(c.at.X, c.at.Y);
    // Three item cells of 60 lie side by side from x = 10, in y 420..480. x 75 is cell 2 and x 30
    // cell 1. x 150 is cell 3, which has no row text and so no hover name. x 250 is past 190 and y
    // 419 is above the cells, so both give -1.
    EXPECT_EQ(s().textmode.mouseover, c.row) << c.at.X << "," << c.at.Y;
    EXPECT_EQ(s().hovername, c.hover) << c.at.X << "," << c.at.Y;
  }
}

// ---- Taskbar
// ---------------------------------------------------------------------------------

TEST_F(MouseTest, BottomTaskbarSlidesInNearTheEdgeAndOutWellAbove) {
  s().taskbarenabled = true;
  s().taskbarheight = 60;
  // Shown, it hides above 480 - 60 - 32 = 388; hidden, it shows below 480 - 13
  // = 467.
  struct Case {
    bool visible;
    int y;
    bool sub;
    bool after;
  } cases[] = {{true, 387, false, false}, {true, 388, false, true},   {true, 450, true, false},
               {false, 468, false, true}, {false, 467, false, false}, {false, 470, true, false}};
  // Each case sets the bar's visibility and the sub room before moving. A shown sub room keeps the
  // bar hidden wherever the mouse is, as the cases at 450 and 470 show.
  for (const Case& c : cases) {
    s().taskbarvisible = c.visible;
    s().subroomshown = c.sub;
    move(300, c.y);
    EXPECT_EQ(s().taskbarvisible, c.after) << c.visible << " at " << c.y << " sub " << c.sub;
  }
}

TEST_F(MouseTest, TopTaskbarSlidesInNearTheTopEdgeAndOutWellBelowIt) {
  s().taskbarenabled = true;
  s().taskbarattop = true;
  s().taskbarsize = 40;
  s().taskbarheight = 2 * 480 - 40;  // how a bar at the top is given
  // Shown, it hides below 480 div 15 + 40 = 72; hidden, it shows above 13.
  struct Case {
    bool visible;
    int y;
    bool sub;
    bool after;
  } cases[] = {{true, 72, false, true},  {true, 73, false, false},  {true, 5, true, false},
               {false, 12, false, true}, {false, 13, false, false}, {false, 5, true, false}};
  // As at the bottom, a shown sub room keeps the bar hidden, even at y = 5 in the band that would
  // show it.
  for (const Case& c : cases) {
    s().taskbarvisible = c.visible;
    s().subroomshown = c.sub;
    move(300, c.y);
    EXPECT_EQ(s().taskbarvisible, c.after) << c.visible << " at " << c.y << " sub " << c.sub;
  }
  s().taskbarenabled = false;
  s().subroomshown = false;
  s().taskbarvisible = false;
  move(300, 5);
  EXPECT_FALSE(s().taskbarvisible) << "a disabled bar never shows";
}

TEST_F(MouseTest, TaskbarObjectsAreFoundOnTheBarAndTheRoomNotUnderIt) {
  s().taskbarenabled = true;
  s().taskbarheight = 60;
  s().taskbarroomindex = 3;
  s().rooms[3].mainimage = "bar";
  object(1, 1, "rug", 0, 400, 640, 80);
  object(3, 2, "purse", 100, 10, 20, 20);
  move(110, 440);  // the bar starts at 420: purse at 430..450
  // Bar objects are named "bed" plus their slot. At (300, 430) on the bar, where no object is,
  // neither the rug of room 1 lying under the bar nor the floor is found; at 410, above the bar,
  // the rug is.
  EXPECT_EQ(s().hovername, "bed2");
  move(300, 430);
  EXPECT_EQ(s().hovername, "") << "neither the room under the bar nor its floor";
  move(300, 410);
  EXPECT_EQ(s().hovername, "obj1");
}

// ---- Events
// ----------------------------------------------------------------------------------

TEST_F(MouseTest, MovingFromThingToThingSendsMouseoutThenMouse) {
  object(1, 1, "sign", 100, 100, 20, 20);
  object(1, 2, "door", 120, 100, 20, 20);
  move(110, 110);
  // queued() lists the events sent so far, each an event name and the object's instance. Staying
  // on one thing adds nothing; a change sends mouseout to the old thing before mouse to the new
  // one.
  EXPECT_EQ(queued(), (Strings{"mouse sign"}));
  move(111, 110);
  EXPECT_EQ(queued(), (Strings{"mouse sign"})) << "the same thing: nothing new";
  move(130, 110);
  EXPECT_EQ(queued(), (Strings{"mouse sign", "mouseout sign", "mouse door"}));
  // mouseovername and lasthovername hold the slot name of the thing now hovered, not its instance.
  EXPECT_EQ(s().mouseovername, "obj2");
  EXPECT_EQ(s().lasthovername, "obj2");
}

TEST_F(MouseTest, InACutsceneOnlyMouseoutIsSent) {
  object(1, 1, "sign", 100, 100, 20, 20);
  object(1, 2, "door", 120, 100, 20, 20);
  move(110, 110);
  s().cutmode.incutscene = true;
  move(130, 110);
  EXPECT_EQ(s().hovername, "obj2") << "the hover still follows the mouse";
  // In a cutscene the hover still changes and the old thing still gets its mouseout, but the new
  // one gets no mouse event. Going back to the sign adds nothing, not even a mouseout for the
  // door.
  EXPECT_EQ(queued(), (Strings{"mouse sign", "mouseout sign"}));
  move(110, 110);
  EXPECT_EQ(queued().size(), 2u);
}

TEST_F(MouseTest, MouseoutGoesToTheRoomTheThingWasHoveredIn) {
  object(1, 1, "sign", 100, 100, 20, 20);
  object(2, 1, "crate", 300, 300, 20, 20);
  move(110, 110);
  s().currentroom = 2;
  move(5, 5);
  // After currentroom changes, the mouseout still names room 1's sign, where the hover began, and
  // not room 2's crate in the same slot.
  EXPECT_EQ(queued(), (Strings{"mouse sign", "mouseout sign"}));
}

TEST_F(MouseTest, ANewThingUndoesHoverStatesAndDropsAnIntelligentVerb) {
  eng::Rroomobj& sign = object(1, 1, "sign", 100, 100, 20, 20);
  eng::Rroomobj& crate = object(2, 4, "crate", 300, 300, 20, 20);
  crate.zustand = 3;
  crate.inst_zustand = 1;
  crate.ani_pos[2] = 7;
  s().infotext = "Sign";
  s().mouserec.intelligent = true;
  s().mouserec.rightclick = 1;
  s().mouserec.currentbefehl = 2;
  s().currentverb = "look";
  move(110, 110);
  // Hovering a new thing resets the hover states of objects, including room 2's crate, which is
  // not shown: zustand 3 goes to 1, inst_zustand to -1, ani_pos[2] to 1 and zustand_speicher[10]
  // to 255. The info text is cleared, and with intelligent verbs the current verb is dropped and
  // verbreset raised.
  EXPECT_EQ(crate.zustand, 1);
  EXPECT_EQ(crate.inst_zustand, -1);
  EXPECT_EQ(crate.ani_pos[2], 1);
  EXPECT_EQ(crate.zustand_speicher[10], 255);
  EXPECT_EQ(sign.zustand, 1);
  EXPECT_TRUE(s().infotext.empty());
  EXPECT_TRUE(s().currentverb.empty());
  EXPECT_TRUE(s().verbreset);
  s().currentverb = "link";
  s().verbreset = false;
  move(5, 5);
  EXPECT_EQ(s().currentverb, "link") << "an item in hand stays";
  EXPECT_FALSE(s().verbreset);
}

TEST_F(MouseTest, BlockedInputAndTextEntryKeepTheHover) {
  object(1, 1, "sign", 100, 100, 20, 20);
  move(110, 110);
  for (int k = 0; k < 2; ++k) {
    s().inputblocked = k == 0;
    s().entertext.active = k == 1;
    move(5, 5);
    EXPECT_EQ(s().hovername, "obj1") << k;
    // With input blocked or a text entry active, the move still updates mousepos but the hover
    // stays on the sign.
    EXPECT_EQ(s().mousepos, (eng::point{5, 5})) << k;
  }
}

TEST_F(MouseTest, NothingBeforeThePlay) {
  object(1, 1, "sign", 100, 100, 20, 20);
  s().gamestate = eng::kLoading;
  move(110, 110);
  // Before play, with gamestate kLoading, a move finds no hover and sends no event.
  EXPECT_TRUE(s().hovername.empty());
  EXPECT_TRUE(queued().empty());
}

}  // namespace
