// Feeds arbitrary bytes to the game.001 parser: it may only return or raise a game-file error.
#include "gamefiles/read001.h"

#include "fuzzlines.h"
#include "state/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    eng::parsegame001(fuzzlines::split(data, size));
  } catch (const eng::GameFileError&) {
  }
  return 0;
}
