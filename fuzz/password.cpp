// game.005 and the "ArchiveDivisors" value under libFuzzer: any bytes end in a password or a
// clean engine error, never a crash; a password that comes out writes back to the same line.
#include "gamefiles/password.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "state/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    eng::parsedivisors(text);
  } catch (const eng::ConversionError&) {
  }
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  try {
    std::string pw = eng::game005password(lines, eng::defaultdivisors);
    if (pw.size() != eng::passwordlength || pw.find('\0') != std::string::npos) __builtin_trap();
    std::string line = eng::game005line(pw, eng::defaultdivisors);
    if (eng::game005password({line}, eng::defaultdivisors) != pw) __builtin_trap();
  } catch (const eng::GameFileError&) {
  }
  return 0;
}
