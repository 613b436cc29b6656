/*
 * Tests the engine's global state. resetstate builds a fresh Engine. Its checked tables read an
 * empty entry at any unwritten index inside their range, raise ListIndexError outside it, and
 * allocate nothing until an entry is written. The file also covers reading a source definition
 * through a room entry's sourcenum, reading font widths both by file position and by glyph code,
 * and the console log, which keeps 100 lines and counts the typed ones. SetUp resets before each
 * test, so writes made in one test never reach the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "state/errors.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/sourcedef.h"
#include "state/state.h"
#include "state/statenames.h"

namespace {

using eng::state;

class EngineState : public ::testing::Test {
 protected:
  void SetUp() override { eng::resetstate(); }
};

// A lookup by name over the whole table, the way the name lookups scan it.
int firstroomnamed(const std::string& name) {
  const auto& rooms = state().rooms;
  for (long long i = rooms.lo(); i <= rooms.hi(); ++i)
    if (rooms.get(i).name == name) return static_cast<int>(i);
  return -1;
}

TEST_F(EngineState, EntriesAboveTheCountersReadEmpty) {
  auto& s = state();
  for (int i = 1; i <= 3; ++i) s.rooms[i].name = "room" + std::to_string(i);
  s.roomcount = 3;
  s.rooms[2].objekt[1].instance = "door";
  s.rooms[2].maxobj = 1;

  // Rooms 1 to 3 are named, so room 4 is the first whose name reads empty, and the lookup of ""
  // lands on roomcount + 1 = 4.
  EXPECT_EQ(firstroomnamed(""), s.roomcount + 1);
  EXPECT_EQ(firstroomnamed("room2"), 2);
  EXPECT_EQ(s.rooms.get(4).name, "");
  // Room 1000 was never written, yet reading cell (192, 96), the far corner of its walkmap, gives
  // 0 without throwing.
  EXPECT_EQ(s.rooms.get(1000).walkmap.blocked(192, 96), 0);
  EXPECT_EQ(s.rooms.get(2).objekt.get(2).instance, "");
  EXPECT_EQ(s.objects.get(2000).frame.get(300).image1, "");
  EXPECT_EQ(s.items.get(1000).frame.get(500), "");
  EXPECT_EQ(s.imagestore.name.get(15000), "");
  EXPECT_EQ(s.textmode.rows.get(5000)[9][9], 0);
}

TEST_F(EngineState, IndicesFromOutsideRaiseTheListIndexError) {
  auto& s = state();
  // Each index lies one step past the range its table accepts, on the low side or the high side:
  // rooms 1..1000, objekt up to 200, roomchars up to 300, anipos up to 36, frames 1..300, images
  // -1..15100, gameints up to 3000, text rows up to 5000, keytable up to 255 and soundstore up to
  // 15000.
  EXPECT_THROW(s.rooms[0], eng::ListIndexError);
  EXPECT_THROW(s.rooms[1001], eng::ListIndexError);
  EXPECT_THROW(s.rooms[1].objekt[201], eng::ListIndexError);
  EXPECT_THROW(s.roomchars[301], eng::ListIndexError);
  EXPECT_THROW(s.roomchars[1].anipos[37], eng::ListIndexError);
  EXPECT_THROW(s.objects[1].frame[301], eng::ListIndexError);
  EXPECT_THROW(s.items[1].frame[0], eng::ListIndexError);
  EXPECT_THROW(s.images[-2], eng::ListIndexError);
  EXPECT_THROW(s.images[15101], eng::ListIndexError);
  EXPECT_THROW(s.gameints[3001], eng::ListIndexError);
  EXPECT_THROW(s.textmode.rows[5001], eng::ListIndexError);
  EXPECT_THROW(s.keytable[256], eng::ListIndexError);
  EXPECT_THROW(s.walkgrid[-3][0], eng::ListIndexError);
  EXPECT_THROW(s.soundstore.name[15001], eng::ListIndexError);
  EXPECT_NO_THROW(s.images[-1]);  // the spare entry a failed lookup reads
  EXPECT_NO_THROW(s.walkgrid[197][99]);
  try {
    s.rooms[1001];
    ADD_FAILURE() << "rooms[1001] raised nothing";
  } catch (const eng::ListIndexError& e) {
    // The message names the index, the table and its inclusive range, in the form used by every
    // checked table.
    EXPECT_STREQ(e.what(), "List index out of bounds (1001) in rooms [1..1000]");
  }
}

TEST_F(EngineState, AFreshStateIsIndependentOfThePreviousOne) {
  auto& s = state();
  s.rooms[7].name = "kitchen";
  s.roomcount = 7;
  s.gamestate = eng::kIngame;
  s.currentroom = 7;
  s.roomchars[1].inventory[2].push_back("key");
  eng::konsolelog("typed");
  eng::resetstate();
  // The reference is taken again after the reset rather than reusing s.
  auto& f = state();
  EXPECT_EQ(f.rooms.get(7).name, "");
  // The reset releases the block as well as blanking the name.
  EXPECT_FALSE(f.rooms.allocated(7));
  EXPECT_EQ(f.roomcount, 0);
  EXPECT_EQ(f.gamestate, "prepreloading");
  EXPECT_EQ(f.currentroom, 1);
  EXPECT_TRUE(f.roomchars.get(1).inventory.get(2).empty());
  EXPECT_TRUE(f.konsole.liste.empty());
}

TEST_F(EngineState, AFreshStateHoldsNoTableEntries) {
  // Tests make a fresh state all the time; the big tables must cost nothing until written.
  const auto& s = state();
  EXPECT_FALSE(s.rooms.allocated(1));
  EXPECT_FALSE(s.objects.allocated(1));
  EXPECT_FALSE(s.characters.allocated(1));
  EXPECT_FALSE(s.items.allocated(1));
  EXPECT_FALSE(s.cutscenes.allocated(1));
  EXPECT_FALSE(s.images.allocated(-1));
  EXPECT_FALSE(s.imagestore.name.allocated(1));
  EXPECT_FALSE(s.textmode.rows.allocated(1));
}

TEST_F(EngineState, UnknownSourceReadsTheEmptyDefinition) {
  auto& s = state();
  s.objects[3].name = "lamp";
  s.objects[3].width = 40;
  s.characters[2].name = "hero";
  eng::Rroomobj ro;
  eng::Rroomchar rc;
  const std::pair<int32_t, bool> cases[] = {
      {3, true}, {2, true}, {-1, false}, {0, false}, {9999, false}};
  // Objects 3 and characters 2 are defined; -1, 0 and 9999 must read the empty definition without
  // throwing. Index 3 read as a character, or 2 read as an object, reads blank because that entry
  // was never written.
  for (auto [num, known] : cases) {
    ro.sourcenum = num;
    rc.sourcenum = num;
    EXPECT_EQ(eng::sourceobj(ro).name, known && num == 3 ? "lamp" : "") << num;
    EXPECT_EQ(eng::sourcechar(rc).name, known && num == 2 ? "hero" : "") << num;
  }
  ro.sourcenum = -1;
  EXPECT_EQ(eng::sourceobj(ro).width, 0);
  EXPECT_EQ(eng::sourceobj(ro).frame.get(1).image1, "");
}

TEST_F(EngineState, CharwidthsReadByFileEntryAndByGlyphCode) {
  eng::Rfont& f = state().fonts[1];
  // item(i) counts from the file's first glyph, and [] takes the glyph code, which is i + 31. So
  // item 1 is code 32, item 34 is code 65 and item 224 is code 255.
  for (int i = 1; i <= 224; ++i) f.charwidths.item(i) = i;  // the font file's order
  EXPECT_EQ(f.charwidths[32], 1);                           // the first glyph, the blank
  EXPECT_EQ(f.charwidths[65], 34);                          // "A"
  EXPECT_EQ(f.charwidths[255], 224);
  EXPECT_EQ(f.charwidths[0], 0);  // control codes have no glyph
  EXPECT_EQ(f.charwidths[31], 0);
  EXPECT_THROW(f.charwidths[256], eng::ListIndexError);
  EXPECT_THROW(f.charwidths.item(225), eng::ListIndexError);
}

TEST_F(EngineState, ConsoleKeepsTheLast100LinesAndCountsTypedOnes) {
  for (int i = 1; i <= 101; ++i) eng::konsolelog("line " + std::to_string(i));
  auto& k = state().konsole;
  ASSERT_EQ(k.liste.size(), 100u);
  EXPECT_EQ(k.liste.front(), "line 2");
  EXPECT_EQ(k.maxpos, 100);
  ::testing::internal::CaptureStderr();
  // syslog writes the line, with a prefix, to the console and to stderr; stderr also gets a
  // newline.
  eng::syslog("file not found");
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(k.liste.back(),
            "\xC2\xA6"
            "file not found");
  EXPECT_EQ(err,
            "\xC2\xA6"
            "file not found\n");
  EXPECT_EQ(k.maxpos, 99);  // the engine's own line is no input history; line 2 fell out
  eng::konsolelog("");
  EXPECT_EQ(k.maxpos, 99);  // line 3 fell out, the empty line counts
}

}  // namespace
