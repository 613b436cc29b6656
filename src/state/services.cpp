/*
 * Keeps one engineservices object, made on first use; resetservices destroys the old one before
 * making an empty replacement.
 */
#include "state/services.h"

namespace eng {

namespace {
std::unique_ptr<engineservices> current;
}  // namespace

engineservices& services() {
  if (!current) current = std::make_unique<engineservices>();
  return *current;
}

void resetservices() {
  current.reset();
  current = std::make_unique<engineservices>();
}

plat::Canvas* canvas() { return services().canvas.get(); }

}  // namespace eng
