// The platform layer never talks to the engine's console itself: each service takes a sink
// for its diagnostics, which the engine points at its console log.
#pragma once

#include <functional>
#include <string>

namespace plat {

using LogFn = std::function<void(const std::string&)>;

}  // namespace plat
