/*
 * next hands out lines in order by moving pos_. The conversion helpers accept a text only if it is
 * strictly a number or a Boolean. Every failure ends in failat, which throws a GameFileError
 * carrying the file name and a line number.
 */
#include "gamefiles/linereader.h"

#include "state/errors.h"
#include "state/fields.h"
#include "state/numbers.h"
#include "state/utf8.h"

namespace eng::gf {

LineReader::LineReader(std::string file, const std::vector<std::string>& lines)
    : file_(std::move(file)), lines_(lines) {}

const std::string& LineReader::next(std::string_view what) {
  if (atend())
    failat(static_cast<int>(lines_.size()) + 1,
           "unexpected end of file, expected " + std::string(what));
  return lines_[pos_++];
}

void LineReader::skip(size_t n, std::string_view what) {
  // Each skipped line goes through next, so running out fails with the same message.
  for (size_t i = 0; i < n; ++i) next(what);
}

point LineReader::wholepoint(std::string_view what) {
  const std::string name(what);
  point p;
  // x is read from the first line and y from the second.
  p.X = whole(name + " x");
  p.Y = whole(name + " y");
  return p;
}

int32_t LineReader::towhole(std::string_view text, std::string_view what) const {
  int32_t v = 0;
  // The error names lastline(), the line the text was taken from.
  if (!trystrtoint(text, v))
    fail("expected a whole number (" + std::string(what) + "), got " + quoted(text));
  return v;
}

bool LineReader::toboolean(std::string_view text, std::string_view what) const {
  bool v = false;
  if (!tryboolean(text, v))
    fail("expected a Boolean (" + std::string(what) + "), got " + quoted(text));
  return v;
}

double LineReader::toreal(std::string_view text, std::string_view what) const {
  double v = 0;
  if (!trystrtofloat(text, v))
    fail("expected a real number (" + std::string(what) + "), got " + quoted(text));
  return v;
}

int32_t LineReader::wholefield(std::string_view line, int n, std::string_view what) const {
  return towhole(fieldof(line, n), what);
}

// lastline() equals pos_ after next, so it is the 1-based number of the line just returned.
void LineReader::fail(const std::string& what) const { failat(lastline(), what); }

void LineReader::failat(int line, const std::string& what) const {
  throw GameFileError(file_, line, what);
}

std::string noteat(std::string_view file, int line, std::string_view what) {
  return std::string(file) + " line " + std::to_string(line) + ": " + std::string(what);
}

std::string quoted(std::string_view text) {
  constexpr size_t kMax = 40;
  // A text of up to 40 characters is quoted whole. A longer one is cut to its first 40, followed
  // by an ellipsis inside the quotes.
  if (utf8length(text) <= kMax) return "'" + std::string(text) + "'";
  return "'" + charsat(text, 1, kMax) + "...'";
}

}  // namespace eng::gf
