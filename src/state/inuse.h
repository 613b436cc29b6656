// A checked table (state/tables.h) that also knows which of its entries may hold something, so
// the tick can walk those alone: a game shows a handful of its 1000 text lines and 127 room
// characters, and walking every entry each tick cost more than the rest of an idle tick.
//
// The note is kept by the table itself, so nothing that writes to the table can miss it: every
// entry handed out for writing (t[i], and every entry of a range-for over a writable Arr) is
// noted. The walks drop the entries they find holding nothing (t.release(i)); the next write
// notes them again. The note is derived data, never saved: a fresh table notes nothing, and a
// copied one carries its source's note, which covers the copy just as well.
//
//   for (long long i : t.inuse()) ...   the noted entries in increasing order. The walk reads
//                                       the note as it goes: an entry noted above the current one
//                                       during the walk is visited in this walk, one below is not,
//                                       exactly as a loop over every index that skips the empty
//                                       ones would do.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace eng {

template <typename Tab>
class Tracked {
  static constexpr long long kWords = (Tab::cap() + 63) / 64;

 public:
  static constexpr long long lo() { return Tab::lo(); }
  static constexpr long long hi() { return Tab::hi(); }
  static constexpr long long cap() { return Tab::cap(); }
  static constexpr bool has(long long i) { return Tab::has(i); }

  // The entry for writing: noted. The table checks the index before anything is noted.
  auto& operator[](long long i) {
    auto& entry = table_[i];
    note(i);
    return entry;
  }
  const auto& operator[](long long i) const { return table_.get(i); }
  const auto& get(long long i) const { return table_.get(i); }
  bool allocated(long long i) const { return table_.allocated(i); }

  void clear() {
    table_.clear();
    bits_ = {};
  }

  // Range-for over all entries: the writable form hands each one out for writing.
  auto begin() {
    for (long long i = lo(); i <= hi(); ++i) note(i);
    return table_.begin();
  }
  auto end() { return table_.end(); }
  auto begin() const { return table_.begin(); }
  auto end() const { return table_.end(); }

  // Whether entry i is noted (i in range).
  bool noted(long long i) const {
    const long long k = i - lo();
    return (bits_[std::size_t(k / 64)] >> (k % 64)) & 1u;
  }
  // Entry i holds nothing the walk needs: it leaves the note until it is written again.
  void release(long long i) {
    if (!has(i)) return;
    const long long k = i - lo();
    bits_[std::size_t(k / 64)] &= ~(uint64_t{1} << (k % 64));
  }

  // The first noted entry above `after`, or hi() + 1 when none.
  long long nextnoted(long long after) const {
    long long k = after < lo() ? 0 : after - lo() + 1;
    while (k < cap()) {
      const uint64_t word = bits_[std::size_t(k / 64)] >> (k % 64);
      if (word != 0) {
        k += std::countr_zero(word);
        return k < cap() ? lo() + k : hi() + 1;
      }
      k = (k / 64 + 1) * 64;
    }
    return hi() + 1;
  }

  class walk {
   public:
    class iterator {
     public:
      long long operator*() const { return i_; }
      iterator& operator++() {
        i_ = t_->nextnoted(i_);
        if (i_ > to_) i_ = to_ + 1;
        return *this;
      }
      bool operator!=(const iterator& o) const { return i_ != o.i_; }

     private:
      friend class walk;
      iterator(const Tracked* t, long long i, long long to) : t_(t), i_(i), to_(to) {
        if (i_ > to_) i_ = to_ + 1;
      }
      const Tracked* t_;
      long long i_, to_;
    };
    iterator begin() const { return {t_, t_->nextnoted(from_ - 1), to_}; }
    iterator end() const { return {t_, to_ + 1, to_}; }

   private:
    friend class Tracked;
    walk(const Tracked* t, long long from, long long to) : t_(t), from_(from), to_(to) {}
    const Tracked* t_;
    long long from_, to_;
  };
  // The noted entries from..to (the whole table by default), in increasing order.
  walk inuse(long long from = lo(), long long to = hi()) const {
    return {this, from < lo() ? lo() : from, to > hi() ? hi() : to};
  }

 private:
  void note(long long i) {
    const long long k = i - lo();
    bits_[std::size_t(k / 64)] |= uint64_t{1} << (k % 64);
  }

  Tab table_{};
  std::array<uint64_t, std::size_t(kWords)> bits_{};
};

}  // namespace eng
