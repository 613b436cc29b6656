#include "world/editorlink.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/linkfiles.h"
#include "state/closing.h"
#include "state/codepage.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/names.h"
#include "state/numbers.h"
#include "state/scripttext.h"
#include "state/textfile.h"
#include "state/utf8.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

constexpr std::size_t kMaxUpdateBytes = 1 << 20;
constexpr std::size_t kMaxName = 999;

// A warning about the link itself (the folder, something under a link file's
// name that cannot be read or deleted) comes again second after second: it is
// written when it first comes, and again only after a look without it.
void note(const std::string& text) {
  Engine& e = state();
  auto said = [&](const std::vector<std::string>& notes) {
    return std::find(notes.begin(), notes.end(), text) != notes.end();
  };
  if (!said(e.editorlinknotes) && !said(e.editorlinknotesnow)) syslog(text);
  e.editorlinknotesnow.push_back(text);
}

// What an update replaces: the list, and the kind and position the
// pre-processing takes.
struct Target {
  stringlist* list;
  int32_t kind, a, b, c;
};

std::string nameat(const std::string& line1, std::size_t from) {
  return lowercase(charsat(line1, from, kMaxName));
}

// A number field of line 1 within lo..hi; none, with a console line, otherwise.
std::optional<int32_t> numberat(const std::string& text, const char* what, int32_t lo, int32_t hi) {
  int32_t n = 0;
  if (trystrtoint(text, n) && n >= lo && n <= hi) return n;
  syslog("Script-Update: " + std::string(what) + " '" + text + "' is not a number in " +
         inttostr(lo) + ".." + inttostr(hi) + "; nothing changed");
  return std::nullopt;
}

// A script found by the name of what owns it, from the third character of line 1 on: a
// cutscene's, an item's or a room's; the first of the name.
template <auto Table, auto Name, auto Script, int32_t Kind>
std::optional<Target> namedtarget(Engine& e, const std::string& line1, const char* label) {
  std::string name = nameat(line1, 2);
  syslog("Script-Update received for " + std::string(label) + " : " + name + ".");
  auto& table = e.*Table;
  if (long long i = name.empty() ? 0 : firstnamed(table, name, Name))
    return Target{&(table[i].*Script), Kind, int32_t(i), 0, 0};
  return std::nullopt;
}

std::optional<Target> charactertarget(Engine& e, const std::string& line1, const char* label) {
  std::string text = fromchar(line1, 2);
  syslog("Script-Update received for " + std::string(label) + " : " + text + ".");
  std::optional<int32_t> n = numberat(text, "character instance", 1, int32_t(e.roomchars.hi()));
  if (!n || e.roomchars.get(*n).instance.empty()) return std::nullopt;
  return Target{&e.roomchars[*n].charskript, 4, *n, 0, 0};
}

// The first room of the name for which used(room) holds; 0 for none.
template <typename Used>
int32_t roomwith(const Engine& e, const std::string& name, Used used) {
  for (int32_t r = 1; r <= int32_t(e.rooms.hi()); ++r)
    if (e.rooms.get(r).name == name && used(e.rooms.get(r))) return r;
  return 0;
}

std::optional<Target> objecttarget(Engine& e, const std::string& line1, const char* label) {
  syslog("Script-Update received for " + std::string(label) + ".");
  std::optional<int32_t> slot = numberat(charsat(line1, 2, 3), "object slot", 1, 200);
  std::string name = nameat(line1, 5);
  if (!slot || name.empty()) return std::nullopt;
  int32_t r = roomwith(e, name,
                       [&](const Rroom& room) { return !room.objekt.get(*slot).instance.empty(); });
  if (!r) return std::nullopt;
  return Target{&e.rooms[r].objekt[*slot].skript, 5, r, *slot, 0};
}

std::optional<Target> celltarget(Engine& e, const std::string& line1, const char* label) {
  syslog("Script-Update received for " + std::string(label) + ".");
  std::optional<int32_t> x = numberat(charsat(line1, 2, 2), "cell x", 1, Walkmap::kWidth);
  std::optional<int32_t> y = numberat(charsat(line1, 4, 2), "cell y", 1, Walkmap::kHeight);
  std::string name = nameat(line1, 6);
  if (!x || !y || name.empty()) return std::nullopt;
  int32_t r =
      roomwith(e, name, [&](const Rroom& room) { return !room.walkmap.script(*x, *y).empty(); });
  if (!r) return std::nullopt;
  return Target{&e.rooms[r].walkmap.scriptref(*x, *y), 6, r, *x, *y};
}

// The kinds of script an update replaces: the code that starts line 1, the name the console
// line gives the kind, and how its script is found (the kind number in each Target is the one
// the pre-processing takes).
struct Targetkind {
  char code;
  const char* label;
  std::optional<Target> (*find)(Engine&, const std::string& line1, const char* label);
};

constexpr Targetkind kTargetkinds[] = {
    {'0', "Script", namedtarget<&Engine::cutscenes, &Rcutscene::name, &Rcutscene::skript, 2>},
    {'1', "Item", namedtarget<&Engine::items, &RItem::name, &RItem::skript, 3>},
    {'8', "Room", namedtarget<&Engine::rooms, &Rroom::name, &Rroom::skript, 1>},
    {'7', "Character", charactertarget},
    {'6', "Roomobject", objecttarget},
    {'5', "Walkmapscript", celltarget},
};

std::optional<Target> findtarget(Engine& e, const std::string& line1) {
  for (const Targetkind& k : kTargetkinds)
    if (k.code == line1[0]) return k.find(e, line1, k.label);
  return std::nullopt;
}

void closefile(const fs::path& file) {
  plat::LinkEntry entry = plat::linkEntry(file);
  if (entry == plat::LinkEntry::none) return;
  std::string error;
  if (!plat::removeLinkFile(file, error)) note("Editor link: " + error);
  if (entry == plat::LinkEntry::file)
    askclose();
  else
    note("Editor link: " + file.string() + " is no regular file; ignored");
}

void updatefile(const fs::path& file) {
  if (plat::linkEntry(file) == plat::LinkEntry::none) return;
  std::string bytes, error;
  if (plat::readLinkFile(file, kMaxUpdateBytes, bytes, error))
    applyscriptupdate(splitlines(decodecp(bytes, state().codepage)));
  else
    note("Script-Update: " + error + "; nothing changed");
  if (!plat::removeLinkFile(file, error)) note("Editor link: " + error);
}

}  // namespace

bool applyscriptupdate(const std::vector<std::string>& lines) {
  Engine& e = state();
  if (lines.empty() || lines[0].empty()) {
    syslog("Script-Update: the first line names no script; nothing changed");
    return false;
  }
  std::optional<Target> t = findtarget(e, lines[0]);
  if (!t) return false;
  // A file of line 1 alone still gives the script one (empty) line.
  if (lines.size() == 1)
    *t->list = {std::string()};
  else
    t->list->assign(lines.begin() + 1, lines.end());
  scriptlist(t->kind, t->a, t->b, t->c);
  // The reader jumps over unmet blocks of the main script by its brace table,
  // which must describe the new text.
  if (t->kind == 2 && t->a == e.mainscriptindex) scriptbraces(t->a);
  return true;
}

void editorlink() {
  Engine& e = state();
  if (!e.editorlinkon) return;
  e.editorlinknotes = std::move(e.editorlinknotesnow);
  e.editorlinknotesnow.clear();
  fs::path folder = e.exefolder;
  if (std::string why = plat::checkOwnFolder(folder); !why.empty()) {
    note("Editor link off: " + why);
    return;
  }
  closefile(folder / "twowhales");
  updatefile(folder / "updatescript.txt");
}

}  // namespace eng
