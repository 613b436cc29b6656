#include "state/konsole.h"

#include <algorithm>
#include <cstdio>

#include "state/mainvars.h"

namespace eng {

namespace {
constexpr std::size_t kMaxLines = 100;
constexpr std::string_view kEngineMark = "\xC2\xA6";  // "¦": a line the engine wrote itself
}  // namespace

bool enginemarked(const std::string& line) { return line.starts_with(kEngineMark); }

void konsolelog(const std::string& line) {
  Rkonsole& k = state().konsole;
  k.liste.push_back(line);
  if (k.liste.size() > kMaxLines) k.liste.erase(k.liste.begin());
  // The input history the Up and Down keys walk is every line the player typed.
  k.maxpos = static_cast<int32_t>(std::count_if(
      k.liste.begin(), k.liste.end(), [](const std::string& l) { return !enginemarked(l); }));
}

void syslog(const std::string& text) {
  std::string line = std::string(kEngineMark) + text;
  // stdio rather than std::cerr: one failed write (a full disk, a closed pipe) would leave
  // the stream failed for the rest of the run and silence every later diagnostic.
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  konsolelog(line);
}

void konsolereply(std::string_view text) {
  konsolelog(std::string(kEngineMark) + std::string(text));
}

}  // namespace eng
