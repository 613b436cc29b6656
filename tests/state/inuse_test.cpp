// The tables that know which of their entries may hold something: every write notes its entry,
// reads note nothing, a walk visits the noted entries in order (and those noted above it while
// it runs), a released entry comes back with its next write, and a copy carries the note.
#include "state/inuse.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "state/errors.h"
#include "state/tables.h"

namespace {

using Lines = eng::Tracked<eng::Table<std::string, 1, 200, 32, "lines">>;
using Sparks = eng::Tracked<eng::Arr<int, 1, 70, "sparks">>;

std::vector<long long> walked(const Lines& t, long long from = Lines::lo(),
                              long long to = Lines::hi()) {
  std::vector<long long> out;
  for (long long i : t.inuse(from, to)) out.push_back(i);
  return out;
}

TEST(InUse, WritesAreNotedReadsAreNot) {
  Lines t;
  EXPECT_EQ(t.get(5), "");
  EXPECT_EQ(std::as_const(t)[7], "");
  EXPECT_TRUE(walked(t).empty());
  t[130] = "c";
  t[5] = "a";
  t[64] = "b";
  t[64] = "b again";  // noted once
  EXPECT_EQ(walked(t), (std::vector<long long>{5, 64, 130}));
  EXPECT_EQ(t.get(64), "b again");
  EXPECT_THROW(t[0], eng::ListIndexError);
  EXPECT_THROW(t[201], eng::ListIndexError);
  EXPECT_EQ(walked(t), (std::vector<long long>{5, 64, 130}));
}

// The note is kept in 64-entry words: the walk's bounds and the entries on either side of a
// word's edge, the first and the last entry of the table.
TEST(InUse, AWalkKeepsToItsBoundsAcrossWordEdges) {
  Lines t;
  for (long long i : {1, 63, 64, 65, 128, 129, 200}) t[i] = "x";
  const struct {
    long long from, to;
    std::vector<long long> want;
  } cases[] = {{1, 200, {1, 63, 64, 65, 128, 129, 200}},
               {2, 64, {63, 64}},
               {64, 64, {64}},
               {66, 127, {}},
               {129, 199, {129}},
               {130, 500, {200}},
               {-5, 1, {1}},
               {90, 80, {}}};
  for (const auto& c : cases) EXPECT_EQ(walked(t, c.from, c.to), c.want) << c.from << ".." << c.to;
}

// What a walk meets as it goes: an entry written above the one it stands on is visited in the
// same walk, one written below is not (a loop over every index would do the same), and an entry
// released ahead of the walk is skipped.
TEST(InUse, AWalkReadsTheNoteAsItGoes) {
  Lines t;
  t[10] = "a";
  t[100] = "b";
  t[150] = "c";
  std::vector<long long> seen;
  for (long long i : t.inuse()) {
    seen.push_back(i);
    if (i == 10) {
      t[3] = "below";
      t[70] = "above";
      t.release(150);
    }
  }
  EXPECT_EQ(seen, (std::vector<long long>{10, 70, 100}));
}

TEST(InUse, AReleasedEntryComesBackWithItsNextWrite) {
  Lines t;
  t[20] = "held";
  t.release(20);
  t.release(0);  // outside the table: nothing happens
  EXPECT_FALSE(t.noted(20));
  EXPECT_EQ(t.get(20), "held") << "releasing keeps the entry";
  t[20].clear();
  EXPECT_TRUE(t.noted(20));
}

TEST(InUse, ACopyCarriesTheNoteAndClearDropsIt) {
  Lines t;
  t[42] = "kept";
  Lines copy = t;
  EXPECT_EQ(walked(copy), (std::vector<long long>{42}));
  EXPECT_EQ(copy.get(42), "kept");
  copy[43] = "only in the copy";
  EXPECT_EQ(walked(t), (std::vector<long long>{42}));
  t.clear();
  EXPECT_TRUE(walked(t).empty());
  EXPECT_EQ(t.get(42), "");
}

// A writable range-for hands out every entry, so every one is noted; a read-only one none.
TEST(InUse, AWritableRangeForNotesEveryEntry) {
  Sparks t;
  int sum = 0;
  for (int v : std::as_const(t)) sum += v;
  EXPECT_EQ(t.nextnoted(0), 71);
  for (int& v : t) v = 1;
  int count = 0;
  for (long long i : t.inuse()) count += t.get(i);
  EXPECT_EQ(count, 70);
  EXPECT_EQ(sum, 0);
}

}  // namespace
