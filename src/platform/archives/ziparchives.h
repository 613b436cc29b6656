// The game's archives on libzip. Only the program entry and what drives the engine from outside
// src/ (the headless driver, the tools, the tests) make them; the engine reaches them through
// the registry.
#pragma once

#include <memory>

#include "platform/archive.h"
#include "platform/log.h"

namespace plat {

// The libzip implementation. Diagnostics (a missing or damaged archive, an entry that failed,
// a name refused) go to log, one line each; the password never does.
std::unique_ptr<Archives> makeZipArchives(LogFn log, NameFoldFn fold = nullptr);

}  // namespace plat
