#include "input/menu.h"

namespace eng {

void menuhover(point) {}

void menuclick(const std::string&) {}

}  // namespace eng
