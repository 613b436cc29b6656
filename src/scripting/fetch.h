// The command reader: the next command of a script source, with its conditions evaluated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// The next command of `source` ("obj", "obo", "ob2", "ob3", "obf" + slot, "cut", "mai") as
// written, leading blanks removed, or "\"end\"" when the source has nothing more. `index` is the
// cutscene for "cut" (the others pass 4999). Conditions that hold are replaced by what follows
// them and the bodies of those that do not are skipped; the source's cursor moves past all of
// it. An error while reading is raised to the running command when there is one; otherwise it
// is logged here and the source gives "\"end\"" for now.
std::string getnextcommand(std::string_view source, int32_t index = 4999);

}  // namespace eng
