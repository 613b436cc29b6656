#include "render/drawcharacters.h"

namespace eng {

double depthzoom(const Rroomchar& instance, double row) { return 1.0; }

void drawcharacter(int32_t instance, bool mirrored) {}

void drawcharacterfx(int32_t instance, bool mirrored) {}

void drawcharactermirror(int32_t instance, int32_t offsetx, int32_t offsety, int32_t middle,
                         bool useroompos) {}

}  // namespace eng
