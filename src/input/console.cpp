#include "input/console.h"

#include <cstdint>
#include <string>

#include "input/keycodes.h"
#include "scripting/dispatch.h"
#include "state/errors.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/utf8.h"

namespace eng {

namespace {

// The n-th typed line (not written by the engine) counted back from the newest, from 1; empty
// when there are fewer.
std::string typedline(int32_t n) {
  const stringlist& liste = state().konsole.liste;
  for (auto line = liste.rbegin(); line != liste.rend(); ++line)
    if (!enginemarked(*line) && --n == 0) return *line;
  return {};
}

void historyup() {
  Rkonsole& k = state().konsole;
  if (k.pos >= k.maxpos) return;
  ++k.pos;
  k.zeile = typedline(k.pos);
}

void historydown() {
  Rkonsole& k = state().konsole;
  if (k.pos <= 0) return;
  --k.pos;
  k.zeile = k.pos > 0 ? typedline(k.pos) : std::string();
}

// The words that only get a reply, tested in this order on the start of the lower-cased line.
struct Joke {
  std::string_view start;
  std::initializer_list<std::string_view> reply;
};

const Joke kJokes[] = {
    {"iddqd", {"GodMode \"On\""}},
    {"efg", {"Epic Failure Detected!"}},
    {"fuck", {"NO U!"}},
    {"wow", {"GTFO"}},
    {"format", {"Formatting...    ", ".....", "12%", "29%", "47%", "66%", "83%", "100%  DONE!"}},
    {"keswel", {"Kneel before your GOD!"}},
    {"lol", {"RoflVarnoquist"}},
    {"dnstuff", {"Hail to the King Baby!"}},
    {"http://", {"Does this actually look like a browser to you?"}},
};

bool joke(const std::string& lower) {
  for (const Joke& j : kJokes) {
    if (!lower.starts_with(j.start)) continue;
    for (std::string_view line : j.reply) konsolereply(line);
    return true;
  }
  return false;
}

// An inspection, with the typed line logged before its reply. False when the line is none.
bool inspection(const std::string& zeile, std::string lower) {
  if (lower.starts_with("room ")) {
    konsolelog(zeile);
    inspectroom(trimspaces(fromchar(zeile, 5)));
    return true;
  }
  if (lower.starts_with("object")) {
    konsolelog(zeile);
    inspectobject(trimspaces(fromchar(zeile, 7)));
    return true;
  }
  if (lower.starts_with("character")) lower = "char " + fromchar(lower, 10);
  if (lower.starts_with("char ")) {
    konsolelog(zeile);
    inspectcharacter(trimspaces(fromchar(lower, 5)));
    return true;
  }
  using Listing = void (*)();
  static const std::pair<std::string_view, Listing> kListings[] = {
      {"functions", inspectfunctions},
      {"variables", inspectvariables},
      {"textouts", inspecttextouts},
  };
  for (const auto& [start, listing] : kListings) {
    if (!lower.starts_with(start)) continue;
    konsolelog(zeile);
    listing();
    return true;
  }
  return false;
}

// Any other line is a script command, run as the scripts run theirs; an error it raises ends
// the command, not the console.
void scriptline(const std::string& zeile) {
  try {
    docommand(zeile);
  } catch (const EngineError& e) {
    syslog(std::string("Console: ") + e.what());
  }
  konsolelog(zeile);
}

}  // namespace

std::string trimspaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

void openconsole() {
  Engine& s = state();
  s.konsole.active = true;
  s.inputblocked = true;
  s.mousevisible = false;
}

void closeconsole(bool resetpositions) {
  Engine& s = state();
  s.konsole.active = false;
  s.inputblocked = false;
  s.mousevisible = true;
  if (!resetpositions) return;
  s.konsole.pos = 0;
  s.konsole.scrollpos = 0;
}

void konsolekey(int32_t key) {
  Rkonsole& k = state().konsole;
  const auto lines = static_cast<int64_t>(k.liste.size());
  if (key == kPageup && k.scrollpos + 2 < lines) k.scrollpos += 2;
  if (key == kPagedown && k.scrollpos > 0) k.scrollpos -= 2;
  if (key == kUp) historyup();
  if (key == kDown) historydown();
  if (key == kEnter) runkonsoleline();
}

void konsolechar(char32_t c) {
  std::string& zeile = state().konsole.zeile;
  if (c == 8) {
    // The last character, however many bytes it takes.
    std::size_t pos = 0, last = 0;
    while (pos < zeile.size()) {
      last = pos;
      utf8next(zeile, pos);
    }
    zeile.resize(last);
    return;
  }
  if (c < 32 || c == '{' || c == '}' || c == 127 || c == kPilcrow) return;
  utf8append(zeile, c);
}

void runkonsoleline() {
  Rkonsole& k = state().konsole;
  k.pos = 0;
  k.scrollpos = 0;
  k.zeile = trimspaces(k.zeile);
  if (k.zeile.empty()) return;
  // The command may log lines of its own; the line it ran from is taken now.
  const std::string zeile = k.zeile;
  const std::string lower = lowercase(zeile);
  if (!joke(lower) && !inspection(zeile, lower) && !lower.starts_with("timer")) scriptline(zeile);
  state().konsole.zeile.clear();
}

}  // namespace eng
