// Reading the one engine state back, for any test or benchmark: console lines, game variables
// and booleans, and the command trace.
#pragma once

#include <cstdint>
#include <string>

#include "state/mainvars.h"

namespace testing_support {

// The console lines that contain `text`.
int consolelines(const std::string& text);
// The first game variable of that name; an empty record when there is none.
const eng::Rgameint& gameint(const std::string& name);
// The first game boolean of that name; null when there is none.
const eng::RGamebool* gamebool(const std::string& name);
// The tick the first traced command with this text ran in; -1 when none ran.
int64_t tickof(const std::string& command);

}  // namespace testing_support
