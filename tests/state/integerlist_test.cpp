/*
 * Tests TIntegerList, a growable int32 list whose sort type decides where Add puts an item and
 * whether it refuses duplicates. The tests cover its capacity steps and sorting, and the calls a
 * sorted list refuses. They also check its German error messages, a binary stream of count, sort
 * type and items, and saving to files. The small helpers build a list from items, read it back
 * into a vector and capture the message of a ListIndexError.
 */
#include "platform/files.h"
#include "state/integerlist.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "state/errors.h"
#include "support/tempdir.h"

namespace {

using eng::TIntegerList;

// The items are added while the list is unsorted and the sort type is set afterwards, so
// SetSortType itself sorts them and drops duplicates.
TIntegerList listof(std::initializer_list<int32_t> items,
                    eng::TIntegerSortOption sort = eng::IntegerSortNone) {
  TIntegerList l;
  for (int32_t v : items) l.Add(v);
  l.SetSortType(sort);
  return l;
}

std::vector<int32_t> itemsof(const TIntegerList& l) {
  std::vector<int32_t> v;
  for (int32_t i = 0; i < l.Count(); ++i) v.push_back(l.Get(i));
  return v;
}

// Only ListIndexError is caught; any other exception escapes into the test. A call that throws
// nothing yields "(no error)".
std::string messageof(const std::function<void()>& f) {
  try {
    f();
  } catch (const eng::ListIndexError& e) {
    return e.what();
  }
  return "(no error)";
}

// Growth goes by 4 up to 8, by 16 up to 64 and then by a quarter: 0→4→8→12 (8 is not above 8),
// 12→28→44→60→76 (60 is not above 64), 76→95 (76/4=19), and 95→118 (95/4=23).
TEST(IntegerList, CapacityGrowsInTheListsOwnSteps) {
  TIntegerList l;
  std::vector<int32_t> seen;
  for (int i = 0; i < 95; ++i) {
    l.Add(i);
    if (seen.empty() || seen.back() != l.Capacity()) seen.push_back(l.Capacity());
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{4, 8, 12, 28, 44, 60, 76, 95}));
  l.Add(95);
  EXPECT_EQ(l.Capacity(), 118);  // above 64 a quarter more
}

TEST(IntegerList, SortedAddsInsertOrRefuseDuplicates) {
  struct Case {
    eng::TIntegerSortOption sort;
    int32_t add;
    int32_t index;
    std::vector<int32_t> after;
  };
  // Each case adds to {1, 5, 9} kept in the given order. A no-duplicate list refuses an existing
  // value and returns -1, a with-duplicate list places it next to its twin, and an unsorted list
  // appends at index 3.
  const Case cases[] = {
      {eng::IntegerSortUpNoDup, 5, -1, {1, 5, 9}},
      {eng::IntegerSortUpWithDup, 5, 1, {1, 5, 5, 9}},
      {eng::IntegerSortUpNoDup, 0, 0, {0, 1, 5, 9}},
      {eng::IntegerSortUpNoDup, 10, 3, {1, 5, 9, 10}},
      {eng::IntegerSortUpNoDup, 6, 2, {1, 5, 6, 9}},
      {eng::IntegerSortDownNoDup, 9, -1, {9, 5, 1}},
      {eng::IntegerSortDownWithDup, 3, 2, {9, 5, 3, 1}},
      {eng::IntegerSortDownWithDup, 10, 0, {10, 9, 5, 1}},
      {eng::IntegerSortNone, 5, 3, {1, 5, 9, 5}},
  };
  for (const auto& c : cases) {
    TIntegerList l = listof({1, 5, 9}, c.sort);
    EXPECT_EQ(l.Add(c.add), c.index) << "sort " << c.sort << " add " << c.add;
    EXPECT_EQ(itemsof(l), c.after) << "sort " << c.sort << " add " << c.add;
  }
}

TEST(IntegerList, SortTypeChangesSortAndDropDuplicates) {
  struct Case {
    eng::TIntegerSortOption sort;
    std::vector<int32_t> after;
  };
  // Starting from {3, 1, 3, 2}, the no-duplicate orders keep one 3 and IntegerSortNone leaves the
  // insertion order unchanged.
  const Case cases[] = {
      {eng::IntegerSortUpWithDup, {1, 2, 3, 3}},   {eng::IntegerSortUpNoDup, {1, 2, 3}},
      {eng::IntegerSortDownWithDup, {3, 3, 2, 1}}, {eng::IntegerSortDownNoDup, {3, 2, 1}},
      {eng::IntegerSortNone, {3, 1, 3, 2}},
  };
  for (const auto& c : cases) {
    TIntegerList l = listof({3, 1, 3, 2}, c.sort);
    EXPECT_EQ(itemsof(l), c.after) << "sort " << c.sort;
    EXPECT_EQ(l.SortType(), c.sort);
  }
  // From a with-duplicates order to its no-duplicates twin only the duplicates go.
  TIntegerList l = listof({3, 1, 3, 2}, eng::IntegerSortUpWithDup);
  l.SetSortType(eng::IntegerSortUpNoDup);
  EXPECT_EQ(itemsof(l), (std::vector<int32_t>{1, 2, 3}));
}

// SortUp and SortDown reorder once but leave the sort type at none, so a later Add appends at the
// end.
TEST(IntegerList, SortUpLeavesTheListUnsortedForLaterAdds) {
  TIntegerList l = listof({4, 2, 8, 1});
  l.SortUp();
  EXPECT_EQ(itemsof(l), (std::vector<int32_t>{1, 2, 4, 8}));
  EXPECT_EQ(l.SortType(), eng::IntegerSortNone);
  l.Add(3);
  EXPECT_EQ(itemsof(l), (std::vector<int32_t>{1, 2, 4, 8, 3}));
  l.SortDown();
  EXPECT_EQ(itemsof(l), (std::vector<int32_t>{8, 4, 3, 2, 1}));
}

TEST(IntegerList, SortHandlesLargeAndAdversarialInput) {
  TIntegerList l;
  // Alternating signs (0, 1, -2, 3, -4, …) give an input that is neither ordered nor reversed.
  for (int32_t i = 0; i < 100000; ++i) l.Add(i % 2 ? i : -i);  // zig-zag
  l.SetSortType(eng::IntegerSortUpWithDup);
  for (int32_t i = 1; i < l.Count(); ++i) ASSERT_LE(l.Get(i - 1), l.Get(i));
  // The comparator returns -1 when b < a, which orders the items descending, so the first item is
  // the largest odd value, 99999.
  l.Sort([](int32_t a, int32_t b) { return b < a ? -1 : (b > a ? 1 : 0); });
  EXPECT_EQ(l.First(), 99999);
}

// Each pop on an empty list returns the default it is given. FifoPop takes from the front, while
// Push and LifoPop work at the end.
TEST(IntegerList, PopsTakeFromEitherEnd) {
  TIntegerList empty;
  EXPECT_EQ(empty.LifoPop(-7), -7);
  EXPECT_EQ(empty.FifoPop(-8), -8);
  TIntegerList l = listof({7, 8});
  EXPECT_EQ(l.FifoPop(0), 7);
  EXPECT_EQ(itemsof(l), std::vector<int32_t>{8});
  l.Push(9);
  EXPECT_EQ(l.LifoPop(0), 9);
  EXPECT_EQ(itemsof(l), std::vector<int32_t>{8});
}

TEST(IntegerList, EditingCallsOnAnUnsortedList) {
  // Trace: Insert(0, 9) gives {9,1,2,3,2,4}, and Exchange swaps the ends. Move(5, 1) lifts the 9
  // to index 1. Remove(2) deletes the first 2 and returns its index 3, then Pack(2) drops every
  // remaining 2.
  TIntegerList l = listof({1, 2, 3, 2, 4});
  l.Insert(0, 9);
  l.Exchange(0, 5);
  EXPECT_EQ(itemsof(l), (std::vector<int32_t>{4, 1, 2, 3, 2, 9}));
  l.Move(5, 1);
  EXPECT_EQ(itemsof(l), (std::vector<int32_t>{4, 9, 1, 2, 3, 2}));
  EXPECT_EQ(l.Remove(2), 3);
  EXPECT_EQ(l.Remove(42), -1);
  l.Pack(2);
  EXPECT_EQ(itemsof(l), (std::vector<int32_t>{4, 9, 1, 3}));
  l.Put(1, 5);
  l.Delete(0);
  EXPECT_EQ(itemsof(l), (std::vector<int32_t>{5, 1, 3}));
  EXPECT_EQ(l.IndexOf(3), 2);
  // Growing the count fills the new items with 0, and Clear releases the capacity as well as the
  // items.
  l.SetCount(5);
  EXPECT_EQ(itemsof(l), (std::vector<int32_t>{5, 1, 3, 0, 0}));
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.Capacity(), 0);
}

TEST(IntegerList, StatisticsAndSortedEnds) {
  // For {4, -2, 7}: the range is 7-(-2)=9, the sum is 9, the sum of squares is 16+4+49=69 and the
  // average is 3. The sorted copy must give the same minimum and maximum.
  TIntegerList l = listof({4, -2, 7});
  EXPECT_EQ(l.Minimum(), -2);
  EXPECT_EQ(l.Maximum(), 7);
  EXPECT_EQ(l.Range(), 9);
  EXPECT_DOUBLE_EQ(l.Sum(), 9.0);
  EXPECT_DOUBLE_EQ(l.SumSqr(), 69.0);
  EXPECT_DOUBLE_EQ(l.Average(), 3.0);
  TIntegerList down = listof({4, -2, 7}, eng::IntegerSortDownNoDup);
  EXPECT_EQ(down.Minimum(), -2);
  EXPECT_EQ(down.Maximum(), 7);
  // INT32_MAX - INT32_MIN is 4294967295, so Range must be computed in 64 bits.
  TIntegerList wide = listof({INT32_MIN, INT32_MAX});
  EXPECT_EQ(wide.Range(), 4294967295LL);
}

TEST(IntegerList, ErrorsCarryTheListsMessages) {
  TIntegerList l = listof({1, 2});
  TIntegerList sorted = listof({1, 2}, eng::IntegerSortUpWithDup);
  TIntegerList empty;
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // A capacity below the count of 2 is refused, and so is 0x20000000. Insert, Exchange and Move
  // set positions, so they are refused on a sorted list, whose order the list keeps itself.
  const Case cases[] = {
      {[&] { l.Get(2); }, "Listenindex überschreitet das Maximum (2)"},
      {[&] { l.Put(-1, 0); }, "Listenindex überschreitet das Maximum (-1)"},
      {[&] { l.Delete(5); }, "Listenindex überschreitet das Maximum (5)"},
      {[&] { l.Insert(3, 0); }, "Listenindex überschreitet das Maximum (3)"},
      {[&] { empty.Last(); }, "Listenindex überschreitet das Maximum (-1)"},
      {[&] { l.SetCapacity(1); }, "Kapazität der Liste ist erschöpft (1)"},
      {[&] { l.SetCapacity(0x20000000); }, "Kapazität der Liste ist erschöpft (536870912)"},
      {[&] { l.SetCount(-1); }, "Zu viele Einträge in der Liste (-1)"},
      {[&] { sorted.Insert(0, 5); }, "Invalid method call (sorted list)!"},
      {[&] { sorted.Exchange(0, 1); }, "Invalid method call (sorted list)!"},
      {[&] { sorted.Move(0, 1); }, "Invalid method call (sorted list)!"},
      {[&] { empty.Minimum(); }, "Invalid method call (empty list)!"},
      {[&] { empty.Average(); }, "Invalid method call (empty list)!"},
  };
  for (const auto& c : cases) EXPECT_EQ(messageof(c.call), c.message);
}

TEST(IntegerList, StreamHoldsCountSortTypeAndItemsLittleEndian) {
  TIntegerList l = listof({2, 1}, eng::IntegerSortUpWithDup);
  std::ostringstream out;
  l.SaveToStream(out);
  // Four little-endian 32-bit words: the count 2, the sort-type word, then the items 1 and 2 in
  // their sorted order.
  const std::string expected("\x02\0\0\0\x01\0\0\0\x01\0\0\0\x02\0\0\0", 16);
  EXPECT_EQ(out.str(), expected);

  std::istringstream in(out.str());
  TIntegerList back = listof({5});
  // With false, the load replaces the earlier {5} and takes the sort type from the stream.
  back.LoadFromStream(in, false);
  EXPECT_EQ(itemsof(back), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(back.SortType(), eng::IntegerSortUpWithDup);

  // Keeping the sort type re-sorts the loaded items to it.
  std::istringstream again(out.str());
  // With true, the list keeps its own descending no-duplicate type and re-sorts {1, 2} to {2, 1}.
  TIntegerList down = listof({}, eng::IntegerSortDownNoDup);
  down.LoadFromStream(again, true);
  EXPECT_EQ(itemsof(down), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(down.SortType(), eng::IntegerSortDownNoDup);
}

TEST(IntegerList, DamagedStreamsFailWithoutHugeAllocations) {
  // A count that promises far more than the stream holds, and a stream cut short.
  const std::string huge("\xFF\xFF\xFF\x1F\0\0\0\0\x01\0\0\0", 12);
  const std::string cut("\x02\0\0\0\0\0\0\0\x01\0", 10);
  for (const std::string& bytes : {huge, cut}) {
    std::istringstream in(bytes);
    TIntegerList l = listof({3});
    EXPECT_THROW(l.LoadFromStream(in, false), eng::FileError);
    EXPECT_EQ(l.Count(), 0);
  }
  // A count of -1 gives the too-many-entries message rather than a FileError.
  std::istringstream negative(std::string("\xFF\xFF\xFF\xFF\0\0\0\0", 8));
  TIntegerList l;
  EXPECT_EQ(messageof([&] { l.LoadFromStream(negative, false); }),
            "Zu viele Einträge in der Liste (-1)");
  // A stream whose sort-type word is 9 is rejected with a FileError.
  std::istringstream badsort(std::string("\0\0\0\0\x09\0\0\0", 8));
  EXPECT_THROW(l.LoadFromStream(badsort, false), eng::FileError);
}

// A save replaces the file whole, as every other file the engine writes: it never writes into
// the old one in place, so a link standing there is replaced and its target left alone.
TEST(IntegerList, SavingReplacesTheFileInsteadOfWritingIntoIt) {
  testing_support::TempDir dir;
  const std::filesystem::path target = dir.write("elsewhere.bin", "keep");
  std::filesystem::create_symlink(target, dir / "counts.bin");
  // The list is saved through the symlink's path. Afterwards the link must be gone, its target
  // must still read "keep", and the new file must hold the list.
  listof({1, 2}, eng::IntegerSortNone).SaveToFile(dir / "counts.bin");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "counts.bin"));
  TIntegerList back;
  back.LoadFromFile(dir / "counts.bin", false);
  EXPECT_EQ(itemsof(back), (std::vector<int32_t>{1, 2}));
  std::string text, error;
  ASSERT_TRUE(plat::systemFiles().read(target, text, error)) << error;
  EXPECT_EQ(text, "keep");
}

TEST(IntegerList, FilesRoundTripAndCopiesKeepOrMoveTheSortType) {
  testing_support::TempDir dir;
  TIntegerList l = listof({5, 3, 5}, eng::IntegerSortUpWithDup);
  l.SaveToFile(dir / "counts.bin");
  TIntegerList back;
  back.LoadFromFile(dir / "counts.bin", false);
  EXPECT_EQ(itemsof(back), (std::vector<int32_t>{3, 5, 5}));
  EXPECT_THROW(back.LoadFromFile(dir / "missing.bin", false), eng::FileError);

  // With true, CopyFrom keeps the target's descending no-duplicate type, so {3, 5, 5} arrives as
  // {5, 3}. With false, CopyTo hands over the source's type along with the items.
  TIntegerList kept = listof({}, eng::IntegerSortDownNoDup);
  kept.CopyFrom(l, true);
  EXPECT_EQ(itemsof(kept), (std::vector<int32_t>{5, 3}));
  TIntegerList taken;
  l.CopyTo(taken, false);
  EXPECT_EQ(taken.SortType(), eng::IntegerSortUpWithDup);
  EXPECT_EQ(itemsof(taken), (std::vector<int32_t>{3, 5, 5}));
}

TEST(IntegerList, ShowListDescribesEachItem) {
  TIntegerList l = listof({10, 20});
  std::vector<std::string> lines{"old"};
  // A null formatter gives "Items[i] = v" lines appended after the existing ones. Passing true
  // clears the lines first, and the formatter here prints i+v: 0+10 and 1+20.
  l.ShowList(lines, nullptr, false);
  EXPECT_EQ(lines, (std::vector<std::string>{"old", "Items[0] = 10", "Items[1] = 20"}));
  l.ShowList(
      lines, [](int32_t i, int32_t v) { return std::to_string(i + v); }, true);
  EXPECT_EQ(lines, (std::vector<std::string>{"10", "21"}));
}

}  // namespace
