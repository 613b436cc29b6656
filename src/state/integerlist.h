// TIntegerList: a growable list of int32, indexed from 0, that can keep its items sorted
// (ascending or descending, with or without duplicates), pop like a stack or a queue, give
// statistics and store itself in a stream or a file. The engine keeps the item counts of the
// inventories in it and uses only Clear, Add (unsorted), Get, Put and Delete; the rest belongs to
// the class and is kept whole, error texts included.
//
// Errors raise eng::ListIndexError with the list's own messages; a stream or file that cannot be
// read or written raises eng::FileError.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {

enum TIntegerSortOption : int32_t {
  IntegerSortNone = 0,
  IntegerSortUpWithDup = 1,
  IntegerSortUpNoDup = 2,
  IntegerSortDownWithDup = 3,
  IntegerSortDownNoDup = 4,
};

// Below 0, 0 or above 0 as item1 comes before, with or after item2.
using TIntegerListSortCompare = std::function<int32_t(int32_t item1, int32_t item2)>;
// The text shown for an item.
using TIntegerDescriptor = std::function<std::string(int32_t index, int32_t item)>;

class TIntegerList {
 public:
  TIntegerList() = default;
  virtual ~TIntegerList() = default;
  TIntegerList(const TIntegerList&) = default;
  TIntegerList& operator=(const TIntegerList&) = default;

  void Clear();
  int32_t Add(int32_t item);
  int32_t Push(int32_t item) { return Add(item); }
  void Insert(int32_t index, int32_t item);
  void Delete(int32_t index);
  int32_t Remove(int32_t item);
  void Pack(int32_t nilvalue);
  void Exchange(int32_t index1, int32_t index2);
  void Move(int32_t curindex, int32_t newindex);
  int32_t Get(int32_t index) const;
  void Put(int32_t index, int32_t item);
  int32_t First() const { return Get(0); }
  int32_t Last() const { return Get(FCount - 1); }
  int32_t LifoPop(int32_t defvalue);
  int32_t FifoPop(int32_t defvalue);
  int32_t IndexOf(int32_t item) const;
  TIntegerList& Expand();
  void Sort(const TIntegerListSortCompare& compare);
  void SortUp();
  void SortDown();
  int32_t Minimum() const;
  int32_t Maximum() const;
  int64_t Range() const;  // int64: the difference of two int32 can exceed int32
  double Sum() const;
  double SumSqr() const;
  double Average() const;
  void CopyFrom(const TIntegerList& source, bool keepsorttype);
  void CopyTo(TIntegerList& dest, bool keepsorttype) const;
  void SaveToStream(std::ostream& stream) const;
  void LoadFromStream(std::istream& stream, bool keepsorttype);
  void SaveToFile(const std::filesystem::path& filename) const;
  void LoadFromFile(const std::filesystem::path& filename, bool keepsorttype);
  void ShowList(std::vector<std::string>& list, const TIntegerDescriptor& descriptor,
                bool clearit) const;
  [[noreturn]] static void ErrMsg(const std::string& msg, int32_t data);

  // Properties.
  int32_t Capacity() const { return FCapacity; }
  void SetCapacity(int32_t newcapacity);
  int32_t Count() const { return FCount; }
  void SetCount(int32_t newcount);
  TIntegerSortOption SortType() const { return FSortType; }
  void SetSortType(TIntegerSortOption newsorttype);
  const int32_t* List() const { return FList.data(); }

 protected:
  virtual void Grow();

 private:
  bool Find(int32_t item, int32_t& pos) const;
  void InsertAt(int32_t index, int32_t item);
  void QuickSort(int32_t lo, int32_t hi, const TIntegerListSortCompare& compare);
  void SortWith(TIntegerSortOption order);
  void RemoveDuplicates();
  void CheckIndex(int32_t index) const;
  void CheckUnsorted() const;
  void CheckNotEmpty() const;
  bool Descending() const;

  std::vector<int32_t> FList;  // FCapacity entries, the first FCount of them items
  int32_t FCount = 0;
  int32_t FCapacity = 0;
  TIntegerSortOption FSortType = IntegerSortNone;
};

}  // namespace eng
