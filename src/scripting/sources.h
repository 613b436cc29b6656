// The seven kinds of script source the command reader reads from, and where each keeps its
// text and its cursor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/basictypes.h"

namespace eng {

enum class Sourcekind { obj, obo, ob2, ob3, obf, cut, mai, none };

struct Source {
  Sourcekind kind = Sourcekind::none;
  int32_t function = 0;  // slot 1..100 of "obf"
  // The action and enter/exit queues lose each line once it has been read to its end.
  bool consuming() const { return kind == Sourcekind::obj || kind == Sourcekind::obo; }
  // Loop bodies and functions go back to their top when they run out.
  bool rewinding() const {
    return kind == Sourcekind::ob2 || kind == Sourcekind::ob3 || kind == Sourcekind::obf;
  }
  bool queue() const { return consuming() || rewinding(); }
  // Reader slot in `cursorlines`/`cursorcolumns` of a queue source.
  int32_t readerslot() const;
};

// "obj", "obo", "ob2", "ob3", "obf" + slot, "cut", "mai"; anything else is kind none.
Source parsesource(std::string_view name);
// The name of a source the way the reader and the trace write it.
std::string sourcename(const Source& src);

// A source's text and cursor, reached once per fetch. For "cut" the text is the script of
// cutscene `index`; a cutscene index outside the table gives no text.
struct Sourceview {
  stringlist* lines = nullptr;
  int32_t* line = nullptr;    // from 0
  int32_t* column = nullptr;  // from 1
};
Sourceview viewsource(const Source& src, int32_t index);

// The source a command runs from, by the running flags set around it; "obj" when none is set
// (the action queue, or a command called directly).
std::string runningsource();

}  // namespace eng
