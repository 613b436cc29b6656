// Script text run by the interpreter: whatever the bytes, finding blocks, reading commands with
// their conditions and running them must end without a crash or a hang.
#include <cstdint>
#include <string>

#include "fuzzlines.h"
#include "scripting/blocks.h"
#include "scripting/dispatch.h"
#include "scripting/fetch.h"
#include "state/codepage.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "state/textfile.h"

namespace {

// Reads and runs a source the way the tick does (a break ends it), for a bounded number of
// commands.
void run(const char* source, int index) {
  eng::Engine& s = eng::state();
  for (int i = 0; i < 500; ++i) {
    s.alreadyfetched = false;
    s.currentline = eng::getnextcommand(source, index);
    if (s.currentline == eng::kSourceEnd) return;
    eng::runfrom(source, s.currentline);
    if (s.currentline == eng::kSourceEnd) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::resetstate();
  eng::Engine& s = eng::state();
  s.userfolder = "/nonexistent-fuzz-folder";
  auto lines =
      eng::splitlines(eng::decodecp(std::string(reinterpret_cast<const char*>(data), size), 1252));
  s.cutscenes[1].name = "f";
  s.cutscenes[1].skript = lines;
  s.mainscriptindex = 1;
  s.cutmode.incutscene = true;
  s.cutmode.name_of_scene = "f";
  eng::geteventblock(lines, "click", false, "on");
  eng::geteventblock(lines, "1", true, "row");
  s.loop1queue = {s.levelblock};
  run(eng::kSourceAction, 4999);
  run(eng::kSourceLoop1, 4999);
  run(eng::kSourceMain, 4999);
  run(eng::kSourceCutscene, 1);
  run(eng::kSourceEnterExit, 4999);
  return 0;
}
