#include "scripting/blocks.h"

#include <string>

#include "state/fields.h"
#include "state/mainvars.h"
#include "state/scripttext.h"

namespace eng {

namespace {

char lowerascii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// True when text[0..end) ends with `word` (already lower case), letters compared in any case.
bool endswithword(std::string_view text, std::size_t end, std::string_view word) {
  if (end < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (lowerascii(text[end - word.size() + k]) != word[k]) return false;
  return true;
}

// Line breaks mean nothing to the block reader: it reads the lines as one stream.
std::string joined(const stringlist& script) {
  std::string text;
  for (const std::string& line : script) text += line;
  return text;
}

// One piece of a body starting at text[at] (not a blank): a braced block up to its matching
// "}", or a single command up to its first ")". Either may run into the end of the text.
std::string_view readpiece(std::string_view text, std::size_t at) {
  if (text[at] == '{') {
    auto close = static_cast<std::size_t>(matchbrace(text, int32_t(at + 1)));  // from 1
    return text.substr(at, std::min(close, text.size()) - at);
  }
  std::size_t close = text.find(')', at);
  return text.substr(at, close == std::string_view::npos ? std::string_view::npos : close + 1 - at);
}

bool beginswithif(std::string_view piece) {
  return piece.size() >= 2 && lowerascii(piece[0]) == 'i' && lowerascii(piece[1]) == 'f';
}

// The body after a header: one piece, and while a piece is a condition, the piece after it.
// A braced first piece keeps its "{" but not its closing "}"; the command reader drops braces.
std::string readbody(std::string_view text, std::size_t at) {
  std::string body;
  for (bool first = true;; first = false) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) break;
    std::string_view piece = readpiece(text, at);
    at += piece.size();
    if (first && piece.size() > 1 && piece.front() == '{' && piece.back() == '}')
      piece.remove_suffix(1);
    body += piece;
    if (!beginswithif(piece)) break;
  }
  return body;
}

void deliver(std::string body, std::string_view eventname, bool store, std::string_view keyword) {
  Engine& s = state();
  if (store) {
    (keyword == "on" ? s.pendingaction : s.levelblock) = std::move(body);
  } else if (eventname == "loop1") {
    s.loop1queue.push_back(std::move(body));
  } else if (eventname == "loop2") {
    s.loop2queue.push_back(std::move(body));
  } else if (eventname == "enter" || eventname == "exit") {
    s.enterexitqueue.push_back(std::move(body));
  } else {
    s.actionqueue.push_back(std::move(body));
  }
}

}  // namespace

void geteventblock(const stringlist& script, std::string_view eventname, bool store,
                   std::string_view keyword) {
  const std::string text = joined(script);
  // The keyword is recognised anywhere, inside longer words too ("function" holds "on"); such
  // places read as headers whose name does not match. Only "goto" in front of it is excluded,
  // so a gotolevel command is no level header.
  for (std::size_t end = 1; end <= text.size(); ++end) {
    if (!endswithword(text, end, keyword)) continue;
    std::size_t start = end - keyword.size();
    if (endswithword(text, start, "goto")) continue;
    std::size_t close = text.find(')', end);
    if (close == std::string::npos) return;  // a header never closed ends the search
    std::string header = bracketarg(std::string_view(text).substr(start, close + 1 - start));
    std::string name = fieldof(header, 1);
    bool rowmatch = keyword == "row" && !name.empty() && eventname == name.substr(0, 1);
    if (name == eventname || rowmatch) {
      if (keyword == "row") state().rowargs = header;
      deliver(readbody(text, close + 1), eventname, store, keyword);
      return;
    }
    end = close + 1;  // the search goes on after the header; the loop steps once more
  }
}

}  // namespace eng
