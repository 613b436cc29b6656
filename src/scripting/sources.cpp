/*
 * Translates source names to kinds and back, finds where each source keeps its text and cursor,
 * and tells from the running flags which source is active. The four queues and the functions share
 * the `cursorlines`/`cursorcolumns` tables through `readerslot`, while the cutscene and the main
 * script read a cutscene's script with cursors of their own.
 */
#include "scripting/sources.h"

#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/statenames.h"

namespace eng {

// Each function gets its own reader after `kFunctionReaders`, so function 3 reads through slot
// `kFunctionReaders + 3`. The cutscene, main and none kinds fall back to slot 0.
int32_t Source::readerslot() const {
  switch (kind) {
    case Sourcekind::obj:
      return kActionReader;
    case Sourcekind::ob2:
      return kLoop1Reader;
    case Sourcekind::ob3:
      return kLoop2Reader;
    case Sourcekind::obo:
      return kEnterExitReader;
    case Sourcekind::obf:
      return kFunctionReaders + function;
    default:
      return 0;
  }
}

// Exact names are matched first. A function name is the function prefix followed by a number, so
// the prefix plus "12" gives kind obf with slot 12; the slot's range is not checked here.
Source parsesource(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    Sourcekind kind;
  } kinds[] = {{kSourceAction, Sourcekind::obj},   {kSourceEnterExit, Sourcekind::obo},
               {kSourceLoop1, Sourcekind::ob2},    {kSourceLoop2, Sourcekind::ob3},
               {kSourceCutscene, Sourcekind::cut}, {kSourceMain, Sourcekind::mai}};
  for (const auto& k : kinds)
    if (name == k.name) return {k.kind, 0};
  int32_t slot = 0;
  constexpr std::string_view function = kSourceFunction;
  // When the text after the prefix is not a number, the name falls through to kind none.
  if (name.starts_with(function) && trystrtoint(name.substr(function.size()), slot))
    return {Sourcekind::obf, slot};
  return {};
}

std::string sourcename(const Source& src) {
  switch (src.kind) {
    case Sourcekind::obj:
      return kSourceAction;
    case Sourcekind::obo:
      return kSourceEnterExit;
    case Sourcekind::ob2:
      return kSourceLoop1;
    case Sourcekind::ob3:
      return kSourceLoop2;
    case Sourcekind::obf:
      return kSourceFunction + inttostr(src.function);
    case Sourcekind::cut:
      return kSourceCutscene;
    case Sourcekind::mai:
      return kSourceMain;
    default:
      return "";
  }
}

Sourceview viewsource(const Source& src, int32_t index) {
  Engine& s = state();
  switch (src.kind) {
    case Sourcekind::obj:
    case Sourcekind::obo:
    case Sourcekind::ob2:
    case Sourcekind::ob3:
    case Sourcekind::obf: {
      // A function's text is its `scriptpart`, picked by the source's slot.
      stringlist* lines = src.kind == Sourcekind::obj   ? &s.actionqueue
                          : src.kind == Sourcekind::obo ? &s.enterexitqueue
                          : src.kind == Sourcekind::ob2 ? &s.loop1queue
                          : src.kind == Sourcekind::ob3
                              ? &s.loop2queue
                              : &s.scriptfunctions[src.function].scriptpart;
      int32_t slot = src.readerslot();
      // Taking the cursor through `readerslot` keeps this view on the same cursor as the reader.
      return {lines, &s.cursorlines[slot], &s.cursorcolumns[slot]};
    }
    case Sourcekind::cut:
      // A cutscene source uses the `index` argument, not the source's own data.
      if (!s.cutscenes.has(index)) return {};
      return {&s.cutscenes[index].skript, &s.cutmode.position.X, &s.cutmode.position.Y};
    case Sourcekind::mai:
      // The main script ignores `index` and always reads the cutscene at `mainscriptindex`.
      if (!s.cutscenes.has(s.mainscriptindex)) return {};
      return {&s.cutscenes[s.mainscriptindex].skript, &s.maincursor.X, &s.maincursor.Y};
    default:
      return {};
  }
}

// When several flags are set, the first check wins, so a function beats a loop.
std::string runningsource() {
  const Engine& s = state();
  if (s.runningfunction) return kSourceFunction + inttostr(s.currentfunction);
  if (s.runningloop1) return kSourceLoop1;
  if (s.runningloop2) return kSourceLoop2;
  if (s.runningenterexit) return kSourceEnterExit;
  if (s.runningmain) return kSourceMain;
  if (s.runningcutscene) return kSourceCutscene;
  return kSourceAction;
}

}  // namespace eng
