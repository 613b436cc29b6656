// Reads a game file's decoded lines one at a time and turns every way a line can fail into a
// game-file error naming the file, the line and what was expected. The readers never index the
// lines themselves, so the end of the file always ends a loop instead of being read past.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/basictypes.h"

namespace eng::gf {

class LineReader {
 public:
  LineReader(std::string file, const std::vector<std::string>& lines);

  const std::string& file() const { return file_; }
  bool atend() const { return pos_ >= lines_.size(); }
  // Number (from 1) of the line last returned by next(); 0 before the first.
  int lastline() const { return static_cast<int>(pos_); }
  // The line next() would return; only when !atend().
  const std::string& peek() const { return lines_[pos_]; }

  // The next line; at the end of the file a game-file error "expected <what>".
  const std::string& next(std::string_view what);
  void skip(size_t n, std::string_view what);

  // The next line converted strictly.
  int32_t whole(std::string_view what) { return towhole(next(what), what); }
  bool boolean(std::string_view what) { return toboolean(next(what), what); }
  // The next two lines, x then y; errors name "<what> x" and "<what> y".
  point wholepoint(std::string_view what);

  // A part of the line last read, converted strictly; errors name that line.
  int32_t towhole(std::string_view text, std::string_view what) const;
  bool toboolean(std::string_view text, std::string_view what) const;
  double toreal(std::string_view text, std::string_view what) const;
  // Field n of a line, converted strictly.
  int32_t wholefield(std::string_view line, int n, std::string_view what) const;

  [[noreturn]] void fail(const std::string& what) const;
  [[noreturn]] void failat(int line, const std::string& what) const;

 private:
  std::string file_;
  const std::vector<std::string>& lines_;
  size_t pos_ = 0;
};

// Shortens a text quoted in an error so that a whole walk-map line never lands in a message.
std::string quoted(std::string_view text);

// A console note about a place in a game file, in the form its errors take:
// "<file> line <line>: <what>".
std::string noteat(std::string_view file, int line, std::string_view what);

}  // namespace eng::gf
