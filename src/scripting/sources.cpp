#include "scripting/sources.h"

#include "state/mainvars.h"
#include "state/numbers.h"

namespace eng {

int32_t Source::readerslot() const {
  switch (kind) {
    case Sourcekind::obj: return 1;
    case Sourcekind::ob2: return 2;
    case Sourcekind::ob3: return 3;
    case Sourcekind::obo: return 5;
    case Sourcekind::obf: return 5 + function;
    default: return 0;
  }
}

Source parsesource(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    Sourcekind kind;
  } kinds[] = {{"obj", Sourcekind::obj}, {"obo", Sourcekind::obo}, {"ob2", Sourcekind::ob2},
               {"ob3", Sourcekind::ob3}, {"cut", Sourcekind::cut}, {"mai", Sourcekind::mai}};
  for (const auto& k : kinds)
    if (name == k.name) return {k.kind, 0};
  int32_t slot = 0;
  if (name.starts_with("obf") && trystrtoint(name.substr(3), slot))
    return {Sourcekind::obf, slot};
  return {};
}

std::string sourcename(const Source& src) {
  switch (src.kind) {
    case Sourcekind::obj: return "obj";
    case Sourcekind::obo: return "obo";
    case Sourcekind::ob2: return "ob2";
    case Sourcekind::ob3: return "ob3";
    case Sourcekind::obf: return "obf" + inttostr(src.function);
    case Sourcekind::cut: return "cut";
    case Sourcekind::mai: return "mai";
    default: return "";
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
      stringlist* lines = src.kind == Sourcekind::obj   ? &s.actionqueue
                          : src.kind == Sourcekind::obo ? &s.enterexitqueue
                          : src.kind == Sourcekind::ob2 ? &s.loop1queue
                          : src.kind == Sourcekind::ob3
                              ? &s.loop2queue
                              : &s.scriptfunctions[src.function].scriptpart;
      int32_t slot = src.readerslot();
      return {lines, &s.cursorlines[slot], &s.cursorcolumns[slot]};
    }
    case Sourcekind::cut:
      if (!s.cutscenes.has(index)) return {};
      return {&s.cutscenes[index].skript, &s.cutmode.position.X, &s.cutmode.position.Y};
    case Sourcekind::mai:
      if (!s.cutscenes.has(s.mainscriptindex)) return {};
      return {&s.cutscenes[s.mainscriptindex].skript, &s.maincursor.X, &s.maincursor.Y};
    default:
      return {};
  }
}

std::string runningsource() {
  const Engine& s = state();
  if (s.runningfunction) return "obf" + inttostr(s.currentfunction);
  if (s.runningloop1) return "ob2";
  if (s.runningloop2) return "ob3";
  if (s.runningenterexit) return "obo";
  if (s.runningmain) return "mai";
  if (s.runningcutscene) return "cut";
  return "obj";
}

}  // namespace eng
