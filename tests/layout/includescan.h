// Reads the #include lines and the code of the sources under src/ and tells what breaks the
// folder order of the README's layout table, or names in the core what only src/platform may:
// a library header, a clock or a wait, a random source, the environment, direct file access, a
// thread, an atomic or a lock. An include of a header of src/ keeps the rules whether it is
// written in quotes or in angle brackets (src/ is an include folder). Inside
// src/platform the interfaces lie at the top, each backend in a folder of its own and the test
// doubles in doubles/: the core includes only the top, the backends only the program entry, the
// doubles only the tests and tools outside src/.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace layout {

// Which folders of src/ each folder may include, besides itself.
using Order = std::map<std::string, std::set<std::string>>;

struct Finding {
  std::string file;  // relative to the source root, e.g. "src/world/scheduling.cpp"
  int line = 0;
  std::string what;  // the included path, "<header>", or the forbidden name as listed
  std::string why;
  bool order = false;  // against the folder order (else a name only src/platform may use)

  std::string text() const;  // "file:line: what: why"
};

// The README's layout table: the rows of folders under src/ with their "may include" column.
// Problems of the table itself (no such column, an unknown folder) go to errors.
Order readorder(std::string_view readme, std::vector<std::string>& errors);

// A cycle of the order as "a -> b -> a"; empty when the order runs one way.
std::string findcycle(const Order& order);

// The text with comments blanked (string and character literals too unless keepstrings), line
// breaks kept, so that what is found still has its line number.
std::string blankcomments(std::string_view text, bool keepstrings);

// Everything in one source file (path relative to the source root) that breaks the order, reaches
// into a folder of src/platform it may not, or, in a core file, names what only src/platform may.
// A file outside src/ (a test, a tool) keeps no folder order and may include every folder of
// src/platform.
std::vector<Finding> scanfile(const std::string& path, std::string_view text, const Order& order);

// Every parameterised or typed suite of a test file that leaves its case names to GoogleTest
// (a dump of the parameter's bytes, or a bare index): each instantiation needs a name generator.
std::vector<Finding> unnamedsuites(const std::string& path, std::string_view text);

// Files outside src/platform that may still name the platform's libraries: the program entry,
// where the real implementations are put together.
bool iscorefile(const std::string& path);

// A line of the list of known exceptions: "file -> what  # reason".
struct Exception {
  std::string file, what, reason;
  int line = 0;
};
std::vector<Exception> readexceptions(std::string_view text, std::vector<std::string>& errors);

}  // namespace layout
