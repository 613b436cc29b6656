#include "state/scripttext.h"

#include "state/mainvars.h"

namespace eng {

namespace {

// Cuts the comments out of one line; `inside` carries an open comment over to the next line.
// The "*" that ends a comment must stand in the same line as its ")".
std::string uncomment(std::string_view line, bool& inside) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (inside) {
      if (line[i] == ')' && i > 0 && line[i - 1] == '*') inside = false;
    } else if (line[i] == '(' && i + 1 < line.size() && line[i + 1] == '*') {
      inside = true;
    } else {
      out += line[i];
    }
  }
  return out;
}

// Steps the count over one character; true when it closes the block.
bool closes(char c, int& depth) {
  if (c == '{') ++depth;
  if (c == '}' && --depth == 0) return true;
  return false;
}

}  // namespace

void removecomments(std::vector<std::string>& lines) {
  bool inside = false;
  for (std::string& line : lines) {
    line = uncomment(line, inside);
    if (line.empty()) line = "      ";
  }
}

Bracepos matchbrace(const std::vector<std::string>& lines, Bracepos open) {
  int depth = 1;
  std::size_t column = static_cast<std::size_t>(open.column);  // the 0-based index after the "{"
  for (std::size_t line = static_cast<std::size_t>(open.line); line < lines.size(); ++line) {
    const std::string& text = lines[line];
    for (; column < text.size(); ++column)
      if (closes(text[column], depth)) return {int32_t(line), int32_t(column + 1)};
    column = 0;
  }
  if (lines.empty()) return open;
  return {int32_t(lines.size() - 1), int32_t(lines.back().size() + 1)};
}

int32_t matchbrace(std::string_view text, int32_t open) {
  int depth = 1;
  for (std::size_t i = static_cast<std::size_t>(open); i < text.size(); ++i)
    if (closes(text[i], depth)) return int32_t(i + 1);
  return int32_t(text.size() + 1);
}

// Both tables are made in one pass with a stack of the entries still open: scanning on from
// every "{" to its match takes a time that grows with the square of the text when braces are
// nested deep or left open, which a broken script can do with a few thousand of them.
std::vector<Rmainbrace> buildmainbraces(const std::vector<std::string>& lines) {
  std::vector<Rmainbrace> table;
  std::vector<std::size_t> open;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const std::string& text = lines[line];
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '{') {
        open.push_back(table.size());
        table.push_back({int32_t(line), int32_t(i + 1), 0, 0});
      } else if (text[i] == '}' && !open.empty()) {
        table[open.back()].endline = int32_t(line);
        table[open.back()].endcolumn = int32_t(i + 1);
        open.pop_back();
      }
    }
  }
  // Left open: past the end of the last line, as matchbrace has it.
  for (std::size_t k : open) {
    table[k].endline = int32_t(lines.size() - 1);
    table[k].endcolumn = int32_t(lines.back().size() + 1);
  }
  return table;
}

std::vector<Rloopbrace> buildloopbraces(std::string_view text) {
  std::vector<Rloopbrace> table;
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      open.push_back(table.size());
      table.push_back({int32_t(i + 1), int32_t(text.size() + 1)});
    } else if (text[i] == '}' && !open.empty()) {
      table[open.back()].close = int32_t(i + 1);
      open.pop_back();
    }
  }
  return table;
}

namespace {

// The list a kind names; nullptr for a kind without one, or a walk-map cell without a script.
stringlist* scriptof(Engine& e, int32_t kind, int32_t a, int32_t b, int32_t c) {
  switch (kind) {
    case 1:
      return &e.rooms[a].skript;
    case 2:
      return &e.cutscenes[a].skript;
    case 3:
      return &e.items[a].skript;
    case 4:
      return &e.roomchars[a].charskript;
    case 5:
      return &e.rooms[a].objekt[b].skript;
    case 6:
      if (e.rooms.get(a).walkmap.script(b, c).empty()) return nullptr;  // nothing to make
      return &e.rooms[a].walkmap.scriptref(b, c);
    default:
      return nullptr;
  }
}

}  // namespace

void scriptlist(int32_t kind, int32_t a, int32_t b, int32_t c) {
  if (stringlist* lines = scriptof(state(), kind, a, b, c)) removecomments(*lines);
}

bool scriptbraces(int32_t index) {
  Engine& e = state();
  e.mainbraces = buildmainbraces(e.cutscenes.get(index).skript);
  return false;
}

bool bracetable(int32_t kind, std::string_view text) {
  Engine& e = state();
  if (kind == 1) e.loop1braces = buildloopbraces(text);
  if (kind == 2) e.loop2braces = buildloopbraces(text);
  return false;
}

}  // namespace eng
