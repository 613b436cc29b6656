// The engine's checked tables. Every table and array field keeps its capacity and index range
// for the whole run, and an index from a game file, a script or a save game can be anything, so
// each access checks it and raises the list-index error instead of reading past the table.
//
// Two kinds, one API:
//
//   Arr<T, Lo, Hi>            the entries live inline, all of them from the start. For small
//                             arrays and tables.
//   Table<T, Lo, Hi, Block>   the entries live in blocks of Block entries, each block allocated
//                             the first time one of its entries is written. For big tables that
//                             games fill only in part (animation frames, room objects, pools).
//   Sized<T, Lo>              the entries Lo..hi() live in one block whose top index is set at
//                             run time (resize). For tables that follow the game's size, such as
//                             one entry per screen row.
//
//   t[i]        checked; gives the entry for writing (a Table allocates its block here).
//   t.get(i)    checked; gives the entry for reading. A Table never allocates here: an entry of
//               an absent block reads as the shared empty (zeroed) entry.
//   t.has(i)    i lies in Lo..Hi (no error).
//   t.lo(), t.hi(), t.cap()   the index range and the number of entries.
//
// An index outside Lo..Hi raises eng::ListIndexError naming the table (a global table passes its
// name as the fifth template argument; fields report "array").
//
// Entries of a Table never move once allocated, so a reference or a pointer to one stays valid
// for the life of the table (the renderer keeps pointers to the record it draws).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "state/errors.h"

namespace eng {

// A table name usable as a template argument.
template <std::size_t N>
struct TableName {
  constexpr TableName(const char (&s)[N]) { std::copy_n(s, N, text); }
  char text[N];
};

// One zeroed T shared by every reader of an absent entry. It is const: nobody writes through it.
template <typename T>
const T& emptyentry() {
  static const T empty{};
  return empty;
}

template <typename T, long long Lo, long long Hi, TableName Name = "array">
class Arr {
  static_assert(Hi >= Lo);

 public:
  static constexpr long long lo() { return Lo; }
  static constexpr long long hi() { return Hi; }
  static constexpr long long cap() { return Hi - Lo + 1; }
  static constexpr bool has(long long i) { return i >= Lo && i <= Hi; }

  T& operator[](long long i) { return v[slot(i)]; }
  const T& operator[](long long i) const { return v[slot(i)]; }
  const T& get(long long i) const { return v[slot(i)]; }

  // Every entry back to zero (a fresh table).
  void clear() { v = {}; }
  void fill(const T& x) { v.fill(x); }

  // Range-for over all entries, Lo first.
  auto begin() { return v.begin(); }
  auto end() { return v.end(); }
  auto begin() const { return v.begin(); }
  auto end() const { return v.end(); }

  bool operator==(const Arr&) const = default;

 private:
  static std::size_t slot(long long i) {
    if (!has(i)) listindexerror(Name.text, i, Lo, Hi);
    return static_cast<std::size_t>(i - Lo);
  }
  std::array<T, static_cast<std::size_t>(Hi - Lo + 1)> v{};
};

template <typename T, long long Lo, long long Hi, long long Block, TableName Name = "array">
class Table {
  static_assert(Hi >= Lo && Block > 0);
  static constexpr long long kBlocks = (Hi - Lo + 1 + Block - 1) / Block;
  using BlockT = std::array<T, static_cast<std::size_t>(Block)>;

 public:
  static constexpr long long lo() { return Lo; }
  static constexpr long long hi() { return Hi; }
  static constexpr long long cap() { return Hi - Lo + 1; }
  static constexpr bool has(long long i) { return i >= Lo && i <= Hi; }

  Table() = default;
  Table(const Table& o) { copyfrom(o); }
  Table& operator=(const Table& o) {
    if (this != &o) copyfrom(o);
    return *this;
  }
  Table(Table&&) noexcept = default;
  Table& operator=(Table&&) noexcept = default;

  T& operator[](long long i) {
    long long k = index(i);
    auto& b = blocks[static_cast<std::size_t>(k / Block)];
    if (!b) b = std::make_unique<BlockT>();
    return (*b)[static_cast<std::size_t>(k % Block)];
  }
  const T& operator[](long long i) const { return get(i); }
  const T& get(long long i) const {
    long long k = index(i);
    const auto& b = blocks[static_cast<std::size_t>(k / Block)];
    return b ? (*b)[static_cast<std::size_t>(k % Block)] : emptyentry<T>();
  }

  // True when entry i has storage (was written, or shares a block with one that was).
  bool allocated(long long i) const {
    return blocks[static_cast<std::size_t>(index(i) / Block)] != nullptr;
  }
  // Every entry back to zero; the storage is released.
  void clear() {
    for (auto& b : blocks) b.reset();
  }

 private:
  static long long index(long long i) {
    if (!has(i)) listindexerror(Name.text, i, Lo, Hi);
    return i - Lo;
  }
  void copyfrom(const Table& o) {
    for (std::size_t k = 0; k < blocks.size(); ++k)
      blocks[k] = o.blocks[k] ? std::make_unique<BlockT>(*o.blocks[k]) : nullptr;
  }
  std::array<std::unique_ptr<BlockT>, static_cast<std::size_t>(kBlocks)> blocks{};
};

template <typename T, long long Lo, TableName Name = "array">
class Sized {
 public:
  static constexpr long long lo() { return Lo; }
  long long hi() const { return Lo + static_cast<long long>(v.size()) - 1; }
  long long cap() const { return static_cast<long long>(v.size()); }
  bool has(long long i) const { return i >= Lo && i <= hi(); }

  // Entries Lo..newhi (none when newhi < Lo); the entries kept keep their values, new ones are
  // zero.
  void resize(long long newhi) {
    v.resize(newhi < Lo ? 0 : static_cast<std::size_t>(newhi - Lo + 1));
  }

  T& operator[](long long i) { return v[slot(i)]; }
  const T& operator[](long long i) const { return v[slot(i)]; }
  const T& get(long long i) const { return v[slot(i)]; }

  void clear() { std::fill(v.begin(), v.end(), T{}); }
  void fill(const T& x) { std::fill(v.begin(), v.end(), x); }

  auto begin() { return v.begin(); }
  auto end() { return v.end(); }
  auto begin() const { return v.begin(); }
  auto end() const { return v.end(); }

  bool operator==(const Sized&) const = default;

 private:
  std::size_t slot(long long i) const {
    if (!has(i)) listindexerror(Name.text, i, Lo, hi());
    return static_cast<std::size_t>(i - Lo);
  }
  std::vector<T> v;
};

}  // namespace eng
