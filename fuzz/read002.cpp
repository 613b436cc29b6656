// Feeds arbitrary bytes to the game.002 parser: it may only return or raise a game-file error.
// An input whose first byte is odd gets ten valid cursors put in front of it, so that the
// fuzzer reaches the blocks instead of spending its time on the 292 cursor lines.
#include "gamefiles/read002.h"

#include "fuzzlines.h"
#include "state/errors.h"

namespace {

std::vector<std::string> withcursors(std::vector<std::string> rest) {
  std::vector<std::string> lines = {"game.002", ""};
  for (int c = 0; c < 10; ++c) {
    lines.insert(lines.end(), 25, "");
    lines.insert(lines.end(), 4, "0");
  }
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<std::string> lines = fuzzlines::split(data + 1, size - 1);
  if (data[0] & 1) lines = withcursors(std::move(lines));
  try {
    eng::parsegame002(lines);
  } catch (const eng::GameFileError&) {
  }
  return 0;
}
