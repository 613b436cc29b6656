/*
 * Implements TIntegerList over a vector whose size is the capacity, with the first FCount entries
 * holding items and the rest left as they were. A sort type other than none makes Add place each
 * item by binary search (Find), makes IndexOf search the same way, and refuses Insert, Exchange
 * and Move. Errors go through ErrMsg, which fills in the message's %d and throws ListIndexError.
 * Streams hold the count, the sort type and the items, each as four little-endian bytes.
 */
#include "state/integerlist.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <istream>
#include <ostream>

#include "state/errors.h"
#include "state/textfile.h"
#include "state/writebehind.h"

namespace eng {

namespace {
constexpr int32_t kMaxListSize = 0x1FFFFFFF;
constexpr const char* kIndexMsg = "Listenindex überschreitet das Maximum (%d)";
constexpr const char* kCapacityMsg = "Kapazität der Liste ist erschöpft (%d)";
constexpr const char* kCountMsg = "Zu viele Einträge in der Liste (%d)";
constexpr const char* kSortedMsg = "Invalid method call (sorted list)!";
constexpr const char* kEmptyMsg = "Invalid method call (empty list)!";

int32_t compareup(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
int32_t comparedown(int32_t a, int32_t b) { return compareup(b, a); }

bool downward(TIntegerSortOption o) {
  return o == IntegerSortDownWithDup || o == IntegerSortDownNoDup;
}
bool withoutdups(TIntegerSortOption o) {
  return o == IntegerSortUpNoDup || o == IntegerSortDownNoDup;
}

void writeint(std::ostream& out, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  std::array<char, 4> b{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                        static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
  out.write(b.data(), 4);
}

// Reads four bytes as a little-endian int32; a stream that ends early raises FileError instead of
// yielding a partial number.
int32_t readint(std::istream& in) {
  std::array<unsigned char, 4> b{};
  in.read(reinterpret_cast<char*>(b.data()), 4);
  if (in.gcount() != 4) throw FileError("Stream read error");
  return static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                              (static_cast<uint32_t>(b[3]) << 24));
}
}  // namespace

// Replaces only the first %d in msg with the number, then always throws.
void TIntegerList::ErrMsg(const std::string& msg, int32_t data) {
  std::string text = msg;
  auto at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(data));
  throw ListIndexError(text);
}

void TIntegerList::CheckIndex(int32_t index) const {
  if (index < 0 || index >= FCount) ErrMsg(kIndexMsg, index);
}

void TIntegerList::CheckUnsorted() const {
  if (FSortType != IntegerSortNone) throw ListIndexError(kSortedMsg);
}

void TIntegerList::CheckNotEmpty() const {
  if (FCount == 0) throw ListIndexError(kEmptyMsg);
}

bool TIntegerList::Descending() const { return downward(FSortType); }

void TIntegerList::Grow() {
  // Growth step: a quarter of the capacity above 64, 16 above 8, else 4. From 0 the capacity runs
  // 4, 8, 12, 28, 44, 60, 76, 95.
  int32_t delta = FCapacity > 64 ? FCapacity / 4 : (FCapacity > 8 ? 16 : 4);
  SetCapacity(FCapacity + delta);
}

void TIntegerList::SetCapacity(int32_t newcapacity) {
  // A capacity below the count would drop items, so it is refused like one above kMaxListSize;
  // shrink_to_fit lets a smaller capacity free memory.
  if (newcapacity < FCount || newcapacity > kMaxListSize) ErrMsg(kCapacityMsg, newcapacity);
  if (newcapacity == FCapacity) return;
  FList.resize(static_cast<std::size_t>(newcapacity));
  FList.shrink_to_fit();
  FCapacity = newcapacity;
}

void TIntegerList::SetCount(int32_t newcount) {
  if (newcount < 0 || newcount > kMaxListSize) ErrMsg(kCountMsg, newcount);
  if (newcount > FCapacity) SetCapacity(newcount);
  // Entries between the old count and the capacity may still hold items left by Delete or LifoPop,
  // so the new items are zeroed here.
  if (newcount > FCount) std::fill(FList.begin() + FCount, FList.begin() + newcount, 0);
  FCount = newcount;
}

void TIntegerList::Clear() {
  FList.clear();
  FList.shrink_to_fit();
  FCount = 0;
  FCapacity = 0;
}

// Binary search of a sorted list (descending lists search mirrored). Returns the index of an
// equal item or -1; pos is where the item would be inserted.
bool TIntegerList::Find(int32_t item, int32_t& pos) const {
  bool desc = Descending();
  auto before = [desc](int32_t a, int32_t b) { return desc ? a > b : a < b; };
  pos = 0;
  if (FCount == 0) return false;
  // The loop can stop without comparing index 0 for equality (with two items it probes only index
  // 1), so the first item is tested here. An item that comes before it belongs at 0.
  if (item == FList[0]) return true;
  if (before(item, FList[0])) return false;
  int32_t lo = 0, hi = FCount, mid = 0;
  do {
    mid = (lo + hi) / 2;
    pos = mid;
    if (FList[mid] == item) return true;
    if (before(item, FList[mid]))
      hi = mid;
    else
      lo = mid;
  } while (hi - lo > 1);
  // mid is the last probed index; if its item comes before the sought one, the insert goes after
  // it. Ascending [2, 5, 9] with 6: the loop probes 5 (lo = 1), then 9 (hi = 2) and ends with mid
  // 2. 9 is not before 6, so pos stays 2 and Add gives [2, 5, 6, 9].
  if (before(FList[mid], item)) pos = mid + 1;
  return false;
}

// Places an item without checking the index, which callers do, and grows first when full; items
// from index on shift up one place.
void TIntegerList::InsertAt(int32_t index, int32_t item) {
  if (FCount == FCapacity) Grow();
  std::copy_backward(FList.begin() + index, FList.begin() + FCount, FList.begin() + FCount + 1);
  FList[index] = item;
  ++FCount;
}

int32_t TIntegerList::Add(int32_t item) {
  int32_t pos = FCount;
  // A sorted list takes the position Find gives, and a no-duplicate list that already holds the
  // item returns -1 unchanged; an unsorted list appends.
  if (FSortType != IntegerSortNone) {
    bool found = Find(item, pos);
    bool nodup = FSortType == IntegerSortUpNoDup || FSortType == IntegerSortDownNoDup;
    if (found && nodup) return -1;
  }
  InsertAt(pos, item);
  return pos;
}

void TIntegerList::Insert(int32_t index, int32_t item) {
  CheckUnsorted();
  if (index < 0 || index > FCount) ErrMsg(kIndexMsg, index);
  InsertAt(index, item);
}

void TIntegerList::Delete(int32_t index) {
  CheckIndex(index);
  std::copy(FList.begin() + index + 1, FList.begin() + FCount, FList.begin() + index);
  --FCount;
}

// Removes an item equal to `item` found by IndexOf and returns its former index, or -1 when there
// is none.
int32_t TIntegerList::Remove(int32_t item) {
  int32_t i = IndexOf(item);
  if (i >= 0) Delete(i);
  return i;
}

void TIntegerList::Pack(int32_t nilvalue) {
  // Walking down keeps the indices still to visit in place after each Delete.
  for (int32_t i = FCount - 1; i >= 0; --i)
    if (FList[i] == nilvalue) Delete(i);
}

void TIntegerList::Exchange(int32_t index1, int32_t index2) {
  CheckUnsorted();
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(FList[index1], FList[index2]);
}

void TIntegerList::Move(int32_t curindex, int32_t newindex) {
  // The item is taken out and put back at newindex in the list without it: moving 0 to 2 in [a, b,
  // c] gives [b, c, a].
  CheckUnsorted();
  if (curindex == newindex) return;
  CheckIndex(curindex);
  CheckIndex(newindex);
  int32_t item = FList[curindex];
  Delete(curindex);
  InsertAt(newindex, item);
}

int32_t TIntegerList::Get(int32_t index) const {
  CheckIndex(index);
  return FList[index];
}

void TIntegerList::Put(int32_t index, int32_t item) {
  CheckIndex(index);
  FList[index] = item;
}

int32_t TIntegerList::LifoPop(int32_t defvalue) {
  // The count drops but the entry itself is left in place.
  if (FCount == 0) return defvalue;
  return FList[--FCount];
}

int32_t TIntegerList::FifoPop(int32_t defvalue) {
  if (FCount == 0) return defvalue;
  int32_t item = FList[0];
  Delete(0);
  return item;
}

int32_t TIntegerList::IndexOf(int32_t item) const {
  if (FSortType != IntegerSortNone) {
    int32_t pos = 0;
    return Find(item, pos) ? pos : -1;
  }
  for (int32_t i = 0; i < FCount; ++i)
    if (FList[i] == item) return i;
  return -1;
}

TIntegerList& TIntegerList::Expand() {
  if (FCount == FCapacity) Grow();
  return *this;
}

// Hoare partition around the middle item. Recursing into the smaller part and looping on the
// larger keeps the stack shallow whatever the data; the order produced is the same.
void TIntegerList::QuickSort(int32_t lo, int32_t hi, const TIntegerListSortCompare& compare) {
  while (lo < hi) {
    int32_t i = lo, j = hi;
    // The pivot is copied, so swaps that move the middle entry do not change it.
    int32_t p = FList[lo + (hi - lo) / 2];
    do {
      while (compare(FList[i], p) < 0) ++i;
      while (compare(FList[j], p) > 0) --j;
      if (i <= j) {
        std::swap(FList[i], FList[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - lo < hi - i) {
      QuickSort(lo, j, compare);
      lo = i;
    } else {
      QuickSort(i, hi, compare);
      hi = j;
    }
  }
}

void TIntegerList::Sort(const TIntegerListSortCompare& compare) {
  if (FCount > 1) QuickSort(0, FCount - 1, compare);
}

void TIntegerList::SortWith(TIntegerSortOption order) {
  Sort(downward(order) ? TIntegerListSortCompare(comparedown) : TIntegerListSortCompare(compareup));
}

// Sorts once and then sets the type to none, so later Adds append instead of keeping the order.
void TIntegerList::SortUp() {
  Sort(compareup);
  FSortType = IntegerSortNone;
}

void TIntegerList::SortDown() {
  Sort(comparedown);
  FSortType = IntegerSortNone;
}

// Drops only adjacent equal items, so it relies on a sorted list; walking down keeps Delete from
// skipping an entry.
void TIntegerList::RemoveDuplicates() {
  for (int32_t i = FCount - 2; i >= 0; --i)
    if (FList[i] == FList[i + 1]) Delete(i);
}

// A sort type other than none sorts the items and, for the no-duplicate types, removes duplicates;
// setting none keeps the order the items have.
void TIntegerList::SetSortType(TIntegerSortOption newsorttype) {
  if (newsorttype == FSortType) return;
  if (newsorttype != IntegerSortNone) {
    // A list already sorted the same way keeps its order; only its duplicates may go.
    if (FSortType == IntegerSortNone || downward(FSortType) != downward(newsorttype))
      SortWith(newsorttype);
    if (withoutdups(newsorttype)) RemoveDuplicates();
  }
  FSortType = newsorttype;
}

int32_t TIntegerList::Minimum() const {
  CheckNotEmpty();
  if (FSortType == IntegerSortNone) return *std::min_element(FList.begin(), FList.begin() + FCount);
  return Descending() ? FList[FCount - 1] : FList[0];
}

int32_t TIntegerList::Maximum() const {
  CheckNotEmpty();
  if (FSortType == IntegerSortNone) return *std::max_element(FList.begin(), FList.begin() + FCount);
  return Descending() ? FList[0] : FList[FCount - 1];
}

int64_t TIntegerList::Range() const { return static_cast<int64_t>(Maximum()) - Minimum(); }

double TIntegerList::Sum() const {
  double s = 0;
  for (int32_t i = 0; i < FCount; ++i) s += FList[i];
  return s;
}

double TIntegerList::SumSqr() const {
  double s = 0;
  for (int32_t i = 0; i < FCount; ++i) s += static_cast<double>(FList[i]) * FList[i];
  return s;
}

double TIntegerList::Average() const {
  CheckNotEmpty();
  return Sum() / FCount;
}

void TIntegerList::CopyFrom(const TIntegerList& source, bool keepsorttype) {
  // Copying onto itself does nothing. The copy takes the source's items and sort type, with
  // capacity equal to its count; with keepsorttype the list then takes back its former sort type,
  // sorting as SetSortType does.
  if (&source == this) return;
  TIntegerSortOption kept = FSortType;
  FList.assign(source.FList.begin(), source.FList.begin() + source.FCount);
  FCount = source.FCount;
  FCapacity = source.FCount;
  FSortType = source.FSortType;
  if (keepsorttype && FSortType != kept) SetSortType(kept);
}

void TIntegerList::CopyTo(TIntegerList& dest, bool keepsorttype) const {
  dest.CopyFrom(*this, keepsorttype);
}

void TIntegerList::SaveToStream(std::ostream& stream) const {
  // A list [7] of type none writes 01 00 00 00, 00 00 00 00, 07 00 00 00. The stream's state is
  // checked once, after everything is written.
  writeint(stream, FCount);
  writeint(stream, FSortType);
  for (int32_t i = 0; i < FCount; ++i) writeint(stream, FList[i]);
  if (!stream) throw FileError("Stream write error");
}

// The items are read as they arrive, so a count field that promises more than the stream holds
// fails with a read error instead of reserving memory for it first.
void TIntegerList::LoadFromStream(std::istream& stream, bool keepsorttype) {
  // The list is emptied before anything is read, so any failure below leaves it empty.
  TIntegerSortOption kept = FSortType;
  Clear();
  int32_t count = readint(stream);
  int32_t stored = readint(stream);
  if (count < 0 || count > kMaxListSize) ErrMsg(kCountMsg, count);
  if (stored < IntegerSortNone || stored > IntegerSortDownNoDup)
    throw FileError("Invalid sort type in stream (" + std::to_string(stored) + ")");
  try {
    for (int32_t i = 0; i < count; ++i) InsertAt(FCount, readint(stream));
  } catch (...) {
    Clear();
    throw;
  }
  // The stored sort type is taken without sorting the items, which keep their stored order.
  FSortType = static_cast<TIntegerSortOption>(stored);
  if (keepsorttype && FSortType != kept) SetSortType(kept);
}

// Written behind the tick, whole to a temporary file renamed over the old one: a failed save
// keeps the old and is logged. A load right after reads what was saved.
void TIntegerList::SaveToFile(const std::filesystem::path& filename) const {
  std::ostringstream out(std::ios::binary);
  SaveToStream(out);
  writefilelater(filename, std::move(out).str());
}

void TIntegerList::LoadFromFile(const std::filesystem::path& filename, bool keepsorttype) {
  std::istringstream in(readfilebytes(filename), std::ios::binary);
  LoadFromStream(in, keepsorttype);
}

void TIntegerList::ShowList(std::vector<std::string>& list, const TIntegerDescriptor& descriptor,
                            bool clearit) const {
  if (clearit) list.clear();
  for (int32_t i = 0; i < FCount; ++i)
    list.push_back(descriptor ? descriptor(i, FList[i])
                              : "Items[" + std::to_string(i) + "] = " + std::to_string(FList[i]));
}

}  // namespace eng
