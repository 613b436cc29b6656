#include "platform/filename.h"

namespace plat {

bool isPlainFileName(std::string_view name) {
  // "." alone names the folder itself; ".." anywhere is refused, so "..", "a..b" go too.
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

}  // namespace plat
