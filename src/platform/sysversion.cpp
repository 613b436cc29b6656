/*
 * Takes the kernel release from uname and keeps its leading major.minor part; "0.0" when uname
 * fails.
 */
#include "platform/sysversion.h"

#include <sys/utsname.h>

namespace plat {

std::string systemVersion() {
  utsname u{};
  if (uname(&u) != 0) return "0.0";
  // The kernel release: "6.1.0-18-amd64" gives "6.1".
  std::string release = u.release;
  size_t first = release.find('.');
  // A release with no dot is returned whole.
  if (first == std::string::npos) return release;
  size_t second = release.find_first_not_of("0123456789", first + 1);
  return release.substr(0, second);
}

}  // namespace plat
