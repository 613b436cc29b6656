// Feeds arbitrary bytes to the game.004 parser: it may only return or raise a game-file error.
#include "gamefiles/read004.h"

#include "fuzzlines.h"
#include "state/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    eng::parsegame004(fuzzlines::split(data, size));
  } catch (const eng::GameFileError&) {
  }
  return 0;
}
