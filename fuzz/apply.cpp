// game.001 to game.004 parsed and put into a fresh engine state, in the loader's order: whatever
// the bytes, applying what the parsers accepted must end without a crash. The input holds the
// four files one after the other, each ended by a line "#####"; a missing file stops the run
// where the loader would have stopped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzlines.h"
#include "gamefiles/apply001.h"
#include "gamefiles/apply002.h"
#include "gamefiles/apply003.h"
#include "gamefiles/apply004.h"
#include "state/errors.h"
#include "state/mainvars.h"

namespace {

std::vector<std::vector<std::string>> files(const uint8_t* data, size_t size) {
  std::vector<std::vector<std::string>> out(1);
  for (std::string& line : fuzzlines::split(data, size)) {
    if (line == "#####")
      out.emplace_back();
    else
      out.back().push_back(std::move(line));
  }
  return out;
}

void load(const std::vector<std::vector<std::string>>& f) {
  const eng::Game001 g1 = eng::parsegame001(f[0]);
  if (!g1.accepted) return;
  eng::applygame001(g1);
  if (f.size() < 2) return;
  eng::applygame002(eng::parsegame002(f[1], eng::state().gamewidth));
  if (f.size() < 3) return;
  eng::applygame003(eng::parsegame003(f[2]));
  if (f.size() < 4) return;
  eng::applygame004(eng::parsegame004(f[3]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::resetstate();
  try {
    load(files(data, size));
  } catch (const eng::GameFileError&) {
  }
  return 0;
}
