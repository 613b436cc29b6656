/*
 * Turns one command text into a call of its table entry. docommand limits how deep commands may
 * nest, keeps its own copy of the text, traces it and catches EngineError only at the outermost
 * level. dispatch finds the entry, extracts the bracket argument and applies the cutscene skip
 * rule. runfrom sets the running flags for its source around docommand, and Keep puts each flag
 * back however the command ends.
 */
#include "scripting/dispatch.h"

#include <string>

#include "scripting/commandtable.h"
#include "scripting/keep.h"
#include "scripting/sources.h"
#include "scripting/trace.h"
#include "state/errors.h"
#include "state/fields.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

namespace {

void dispatch(std::string_view text) {
  Engine& s = state();
  Cmd c;
  c.text = text;
  c.lower = lowercase(text);
  const Commandentry* e = findcommand(c.lower);
  if (!e) return;
  c.name = e->name;
  c.arg = bracketarg(text);
  // While a cutscene is jumped over, skipped commands do nothing. Music and room commands only
  // store their lower-cased text, so the last one stored wins. Instant commands run with c.instant
  // set.
  if (s.cutmode.incutscene && s.cutmode.jumpover) {
    switch (e->skip) {
      case Skipclass::skipped:
        return;
      case Skipclass::music:
        s.cutmode.lastmusic = c.lower;
        return;
      case Skipclass::room:
        s.cutmode.lastroom = c.lower;
        return;
      case Skipclass::instant:
        c.instant = true;
        break;
      case Skipclass::none:
        break;
    }
  }
  e->run(c);
}

}  // namespace

void docommand(std::string_view text) {
  Rscriptrun& run = state().scriptrun;
  // Checked before the depth rises, so the 65th nested command throws here instead of running.
  if (run.commanddepth >= kMaxCommandNesting)
    throw EngineError("commands nested deeper than " + inttostr(kMaxCommandNesting) +
                      " (a function or click that starts itself?)");
  Keep<int32_t> depth(run.commanddepth, run.commanddepth + 1);
  // The command's own copy: callers pass `currentline`, which the command may change.
  const std::string command(text);
  std::size_t place = tracecommand(command);
  try {
    dispatch(command);
  } catch (const EngineError& e) {
    tracefailed(place);
    // An inner command rethrows, so the error stops every enclosing command too. Only depth 1
    // logs: an error at depth 3 passes through depth 2 and becomes one line at depth 1.
    if (run.commanddepth > 1) throw;
    syslog("'" + command + "': " + e.what());
  }
}

void runfrom(std::string_view source, std::string_view command) {
  Engine& s = state();
  Source src = parsesource(source);
  Keep<bool> mainflag(s.runningmain, src.kind == Sourcekind::mai);
  Keep<bool> cutflag(s.runningcutscene, src.kind == Sourcekind::cut);
  Keep<bool> enterexitflag(s.runningenterexit, src.kind == Sourcekind::obo);
  Keep<bool> functionflag(s.runningfunction, src.kind == Sourcekind::obf);
  Keep<bool> loop1flag(s.runningloop1, src.kind == Sourcekind::ob2);
  Keep<bool> loop2flag(s.runningloop2, src.kind == Sourcekind::ob3);
  // Only an "obf" source changes the function slot; every other source keeps the current one.
  Keep<int32_t> slot(s.currentfunction,
                     src.kind == Sourcekind::obf ? src.function : s.currentfunction);
  docommand(command);
}

}  // namespace eng
