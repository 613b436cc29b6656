// The running system's version as "major.minor", for messages that name it.
#pragma once

#include <string>

namespace plat {

std::string systemVersion();

}  // namespace plat
