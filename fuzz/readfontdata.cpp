// Feeds arbitrary bytes to the font-description parser: it may only return or raise a
// game-file error.
#include "gamefiles/readfontdata.h"

#include "fuzzlines.h"
#include "state/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    eng::parsefontdata(fuzzlines::split(data, size), 1);
  } catch (const eng::GameFileError&) {
  }
  return 0;
}
