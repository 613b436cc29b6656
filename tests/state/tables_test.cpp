/*
 * Tests the checked containers. Arr is a fixed array over a named, inclusive index range. Table
 * allocates storage in blocks, only when an entry is written, and reads unwritten entries as one
 * shared empty value. Walkmap is a 192-by-96 grid of blocked and script flags, with script lists
 * kept sparse. poolscanend caps a media scan at the pool's capacity. Any out-of-range index raises
 * ListIndexError, whose message names the container and its range.
 */
#include "state/tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "state/errors.h"
#include "state/pools.h"
#include "state/walkmap.h"

namespace {

using eng::Arr;
using eng::ListIndexError;
using eng::Table;

TEST(CheckedTables, IndexOutsideTheRangeRaisesTheListIndexError) {
  // Template arguments: element type, lowest index, highest index, the Table's block size, and the
  // name used in the error message.
  Arr<int, 1, 3, "light"> a{};
  Table<std::string, -1, 100, 16, "images"> t;
  const auto& ct = t;
  // 1 << 40 must also throw, so a wide index is checked as it stands and not after truncation.
  for (long long i : {0LL, 4LL, -1LL, 1LL << 40}) {
    EXPECT_THROW(a[i], ListIndexError) << i;
    EXPECT_THROW(a.get(i), ListIndexError) << i;
  }
  for (long long i : {-2LL, 101LL}) {
    EXPECT_THROW(t[i], ListIndexError) << i;
    EXPECT_THROW(ct.get(i), ListIndexError) << i;
  }
  EXPECT_NO_THROW(t[-1]);
  try {
    a[4];
    ADD_FAILURE() << "a[4] raised nothing";
  } catch (const ListIndexError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (4) in light [1..3]");
  }
  EXPECT_EQ(t.lo(), -1);
  EXPECT_EQ(t.hi(), 100);
  // The capacity counts both ends: 100 - (-1) + 1 = 102.
  EXPECT_EQ(t.cap(), 102);
}

TEST(CheckedTables, ReadsOfUnwrittenBlocksAllocateNothing) {
  // Blocks of 30 starting at index 1, with the default name.
  Table<std::string, 1, 300, 30> frames;
  EXPECT_EQ(frames.get(45), "");
  EXPECT_FALSE(frames.allocated(45));
  frames[45] = "walk1";
  // Index 45 lies in the second block, 31..60, so that whole block is allocated and 61 is not.
  EXPECT_TRUE(frames.allocated(31));
  EXPECT_TRUE(frames.allocated(60));
  EXPECT_FALSE(frames.allocated(61));
  EXPECT_EQ(frames.get(45), "walk1");
  EXPECT_EQ(frames.get(46), "");
  // An unwritten block reads as the one shared empty entry, never as writable storage.
  EXPECT_EQ(&frames.get(1), &frames.get(299));
  // clear releases the blocks as well as the values.
  frames.clear();
  EXPECT_EQ(frames.get(45), "");
  EXPECT_FALSE(frames.allocated(45));
}

TEST(CheckedTables, EntriesStayPutWhileTheTableFills) {
  // A thousand entries in blocks of 8 must leave the address of entry 1 unchanged as blocks are
  // added.
  Table<std::string, 1, 1000, 8> t;
  std::string* first = &t[1];
  *first = "kept";
  for (int i = 2; i <= 1000; ++i) t[i] = std::to_string(i);
  EXPECT_EQ(first, &t[1]);
  EXPECT_EQ(*first, "kept");
}

TEST(CheckedTables, CopiesAreDeepAndIndependent) {
  Table<int, 1, 100, 10> a;
  a[5] = 7;
  Table<int, 1, 100, 10> b = a;
  b[5] = 8;
  b[50] = 9;
  EXPECT_EQ(a.get(5), 7);
  EXPECT_FALSE(a.allocated(50));
  a = b;
  EXPECT_EQ(a.get(50), 9);
}

TEST(Walkmap, ReadsZeroUntilWrittenAndKeepsScriptsSparse) {
  eng::Walkmap w;
  EXPECT_EQ(w.blocked(192, 96), 0);
  EXPECT_TRUE(w.script(1, 1).empty());
  EXPECT_FALSE(w.allocated());
  // Sets blocked to 1 and the script flag to 0 across the whole map.
  w.fill(1, 0);
  EXPECT_EQ(w.blocked(100, 50), 1);
  w.setblocked(3, 4, 0);
  w.sethas_script(3, 4, 1);
  w.scriptref(3, 4).push_back("on enter");
  EXPECT_EQ(w.blocked(3, 4), 0);
  EXPECT_EQ(w.has_script(3, 4), 1);
  // The swapped cell (4, 3) stays as filled, so x and y are not mixed up.
  EXPECT_EQ(w.blocked(4, 3), 1);
  EXPECT_EQ(w.has_script(4, 3), 0);
  EXPECT_EQ(w.script(3, 4).size(), 1u);
  EXPECT_TRUE(w.script(4, 3).empty());
  // Setting one flag leaves the other alone.
  w.setblocked(3, 4, 1);
  EXPECT_EQ(w.has_script(3, 4), 1);

  eng::Walkmap copy = w;
  copy.setblocked(1, 1, 0);
  // The copy is deep: clearing a cell in the copy leaves the original blocked, and the copy
  // carries the script list.
  EXPECT_EQ(w.blocked(1, 1), 1);
  EXPECT_EQ(copy.script(3, 4).size(), 1u);
}

TEST(Walkmap, CellsOutsideTheMapRaiseTheListIndexError) {
  eng::Walkmap w;
  const std::pair<int, int> outside[] = {{0, 1}, {193, 1}, {1, 0}, {1, 97}, {-5, -5}};
  for (auto [x, y] : outside) {
    EXPECT_THROW(w.blocked(x, y), ListIndexError) << x << "," << y;
    EXPECT_THROW(w.setblocked(x, y, 1), ListIndexError) << x << "," << y;
    EXPECT_THROW(w.scriptref(x, y), ListIndexError) << x << "," << y;
  }
  // The failed calls left the map unallocated, so the range check comes before any allocation.
  EXPECT_FALSE(w.allocated());
}

// A row's cells lie kHeight apart in the map: a row reader or writer that strides wrongly mixes
// rows or columns up, or touches the script flag beside `blocked`.
TEST(Walkmap, RowsReadAndWriteTheirOwnCellsOnly) {
  eng::Walkmap w;
  auto rows = std::make_unique<eng::Walkmap::Rows>();
  (*rows)[95].fill(7);
  // An unallocated map writes zeros over every row, clearing the 7s in row 95.
  w.blockedrows(*rows);
  for (const eng::Walkmap::Row& row : *rows) EXPECT_EQ(row, eng::Walkmap::Row{}) << "never written";
  EXPECT_FALSE(w.allocated());

  // No two cells alike in the first 8 by 8 block, a pattern over the rest, scripts on some.
  auto expected = [](int x, int y) -> uint8_t {
    return x <= 8 && y <= 8 ? (x * 7 + y * 3) % 5 < 2 : (x * 31 + y * 17) % 7 < 3;
  };
  for (int x = 1; x <= 192; ++x)
    for (int y = 1; y <= 96; ++y) {
      w.setblocked(x, y, expected(x, y));
      // Script flags on some cells check that the row reader returns only the blocked flag.
      if ((x + y) % 11 == 0) w.sethas_script(x, y, 1);
    }
  w.blockedrows(*rows);
  for (int y = 1; y <= 96; ++y)
    for (int x = 1; x <= 192; ++x)
      ASSERT_EQ((*rows)[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)],
                expected(x, y))
          << x << "," << y;

  eng::Walkmap::Row values{};
  // x = 1 gets 9 and other odd x get 1; blocked(1, 5) must still read 1, so any nonzero value is
  // stored as 1.
  for (int x = 1; x <= 192; x += 2) values[static_cast<std::size_t>(x - 1)] = x == 1 ? 9 : 1;
  w.setblockedrow(5, values.data());
  for (int x = 1; x <= 192; ++x) {
    EXPECT_EQ(w.blocked(x, 5), x % 2) << x;
    EXPECT_EQ(w.has_script(x, 5), (x + 5) % 11 == 0) << "the script flag stays, " << x;
    EXPECT_EQ(w.blocked(x, 4), expected(x, 4)) << x;
    EXPECT_EQ(w.blocked(x, 6), expected(x, 6)) << x;
  }
  // Rows run from 1 to 96; anything else throws.
  for (int y : {0, 97, -1}) EXPECT_THROW(w.setblockedrow(y, values.data()), ListIndexError) << y;
}

TEST(MediaPools, ScansStopAtTheCapacity) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},         {-3, 0},        {10, 10},
                                               {15000, 15000}, {15010, 15000}, {INT32_MAX, 15000}};
  // The count is clamped to 0..15000: negative counts scan nothing, and large ones stop at the
  // capacity.
  for (auto [count, end] : cases) EXPECT_EQ(eng::poolscanend(count), end) << count;
}

}  // namespace
