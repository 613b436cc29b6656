#include "scripting/fetch.h"

#include <algorithm>

#include "scripting/conditions.h"
#include "scripting/keep.h"
#include "scripting/sources.h"
#include "state/errors.h"
#include "state/fields.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/scripttext.h"

namespace eng {

namespace {

// Every condition reads what follows it from within its own fetch, so a chain of them nests,
// and a loop or function whose last condition skips past its end starts again from its top in
// the same fetch: a script whose top does that again would nest without end. Real chains are a
// few conditions long.
constexpr int kMaxNesting = 200;
constexpr std::size_t kMaxCommand = 9999;

// A source's text and cursor while one fetch reads it.
struct Cursor {
  Source src;
  Sourceview v;

  stringlist& lines() const { return *v.lines; }
  bool within() const { return *v.line >= 0 && *v.line < int32_t(v.lines->size()); }
  // The character under the cursor; -1 when the position lies beyond the line.
  int under() const {
    const std::string& text = lines()[std::size_t(*v.line)];
    int32_t col = *v.column;
    return (col >= 1 && col <= int32_t(text.size())) ? static_cast<unsigned char>(text[col - 1])
                                                     : -1;
  }
  // One step on: the next position, or the next line at position 1. The consuming sources drop
  // the line they leave instead, so their cursor stays on line 0.
  void advance() const {
    if (*v.column < int32_t(lines()[std::size_t(*v.line)].size())) {
      ++*v.column;
      return;
    }
    *v.column = 1;
    if (src.consuming())
      lines().erase(lines().begin());
    else
      ++*v.line;
  }
  void exhaust() const {
    if (src.rewinding()) *v.line = 0;
    if (src.rewinding() || src.consuming()) *v.column = 1;
    if (src.kind == Sourcekind::cut) state().cutmode.incutscene = false;
  }
  // From the "{" under the cursor to its matching "}", by the one counting rule of the brace
  // tables, so a jump lands where counting would.
  void jumpblock() const {
    Bracepos close = matchbrace(lines(), {*v.line, *v.column});
    if (src.consuming()) {
      lines().erase(lines().begin(), lines().begin() + close.line);
      close.line = 0;
    }
    *v.line = close.line;
    *v.column = close.column;
  }
};

void fetch(const Cursor& cur, std::string& command, int depth);

// The characters up to and including the first ")", braces dropped; empty when the source
// runs out first.
std::string readcommand(const Cursor& cur) {
  std::string text;
  while (cur.within() && (text.empty() || text.back() != ')')) {
    int c = cur.under();
    if (c >= 0 && c != '{' && c != '}') text += char(c);
    cur.advance();
  }
  if (text.empty() || text.back() != ')') return {};
  return text.substr(text.find_first_not_of(' '), kMaxCommand);
}

// The body of a condition that does not hold: a braced block is jumped over, a single command
// is read under `skipnext` (so a condition or timer in it skips its own body). Then the command
// after the body is fetched, unless a nested skip has fetched it already.
void skipbody(const Cursor& cur, std::string& command, int depth) {
  Engine& s = state();
  while (true) {
    if (!cur.within()) return;
    int c = cur.under();
    if (c >= 0 && c != ' ') break;
    cur.advance();
  }
  if (cur.under() != '{') {
    s.skipnext = true;
    fetch(cur, command, depth + 1);
    s.skipnext = false;
    if (!s.alreadyfetched) {
      fetch(cur, command, depth + 1);
      s.alreadyfetched = true;
    }
  } else {
    s.skipnext = false;
    cur.jumpblock();
    fetch(cur, command, depth + 1);
    s.alreadyfetched = true;
  }
}

void examine(const Cursor& cur, std::string& command, int depth) {
  Engine& s = state();
  std::string lower = lowercase(command);
  if (lower.starts_with("c1")) s.selfchar = strtoint(fieldof(bracketarg(lower), 1));
  if (lower.starts_with("c2")) s.selfchar = -1;
  bool negate = lower.starts_with("ifnot");
  if (negate) lower = "if" + lower.substr(5);
  Outcome o = testcondition(lower);
  bool met = o == Outcome::met;
  bool unmet = o == Outcome::unmet || o == Outcome::failed;
  if (negate && o == Outcome::neither)
    met = unmet = true;  // an unknown test both holds and fails
  else if (negate && o != Outcome::failed)
    std::swap(met, unmet);
  if (s.skipnext && (lower.starts_with("if") || lower.starts_with("timer"))) {
    met = false;
    unmet = true;
  }
  if (met) fetch(cur, command, depth + 1);
  if (unmet) skipbody(cur, command, depth);
}

void fetch(const Cursor& cur, std::string& command, int depth) {
  if (depth > kMaxNesting)
    throw EngineError("conditions nested deeper than " + inttostr(kMaxNesting));
  command = kSourceEnd;
  stringlist& lines = cur.lines();
  if (cur.src.consuming()) *cur.v.line = 0;
  if (cur.src.queue() && lines.size() == 1 && lines[0].size() < 2) {
    *cur.v.line = 0;
    // An empty handler leaves its opening "{" as the last line: the consuming queues drop it,
    // or the queue would never run empty and a minicut or dialogue never end.
    if (cur.src.consuming()) {
      lines.clear();
      *cur.v.column = 1;
    }
    return;
  }
  std::string text = readcommand(cur);
  if (text.empty()) {
    cur.exhaust();
    return;
  }
  command = std::move(text);
  examine(cur, command, depth);
}

}  // namespace

std::string getnextcommand(std::string_view source, int32_t index) {
  Engine& s = state();
  Source src = parsesource(source);
  std::string command = kSourceEnd;
  if (src.kind == Sourcekind::none) return command;
  // skipnext and alreadyfetched only mean something within one fetch.
  s.skipnext = false;
  s.alreadyfetched = false;
  Keep<bool> clearskip(s.skipnext, false);
  if (src.kind == Sourcekind::cut && !s.cutscenes.has(index)) {
    syslog("the cutscene to run does not exist (script " + inttostr(index) + "); it ends");
    s.cutmode.incutscene = false;
    return command;
  }
  if (src.kind == Sourcekind::mai && !s.cutscenes.has(s.mainscriptindex)) return command;
  if (s.scriptrun.commanddepth > 0) {
    fetch({src, viewsource(src, index)}, command, 0);
    return command;
  }
  try {
    fetch({src, viewsource(src, index)}, command, 0);
  } catch (const EngineError& e) {
    // The source counts as run out for now; its cursor stays past the faulty text, so the next
    // fetch goes on from there. A tick step that reads until "end" thus always ends.
    syslog("script " + std::string(source) + ", '" + command + "': " + e.what());
    command = kSourceEnd;
  }
  return command;
}

}  // namespace eng
