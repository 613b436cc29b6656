// The settings files (config.cfg, and the strings.sav and nums.sav behind loadstring and
// loadnum) come from the player's folder, where anything may have written them: whatever the
// bytes, reading a key must end in a value or nothing, never a crash. A value written over the
// file must then read back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "scratchfolder.h"
#include "state/errors.h"
#include "state/numbers.h"
#include "state/settings.h"

namespace fs = std::filesystem;

// Input: a code-page byte, the key up to the first LF, then the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& folder = fuzzfiles::scratchfolder("settings");
  if (size == 0) return 0;
  const int codepage = 1250 + data[0] % 9;
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t lf = rest.find('\n');
  std::string key = lf == std::string::npos ? rest : rest.substr(0, lf);
  std::string bytes = lf == std::string::npos ? std::string() : rest.substr(lf + 1);
  {
    std::ofstream out(folder / "nums.sav", std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  try {
    for (const std::string& k : {key, std::string("volume"), std::string()}) {
      std::string value = eng::readsetting("nums.sav", folder, k, codepage);
      try {
        eng::strtoint(value);
      } catch (const eng::ConversionError&) {
      }
    }
  } catch (const eng::FileError&) {
    return 0;
  }
  // A plain key and value come back as they were written, whatever else the file holds.
  if (!eng::writesetting("nums.sav", folder, "score", "42 points", codepage)) return 0;
  if (eng::findsetting("nums.sav", folder, "score", codepage) != "42 points") std::abort();
  return 0;
}
