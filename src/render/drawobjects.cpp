#include "render/drawobjects.h"

namespace eng {

void drawroomobject(int32_t slot, int32_t room) {}

void drawparticle(int32_t index) {}

void drawinventory(const std::string& player, int32_t room, int32_t barheight, int32_t slide,
                   uint32_t colour, uint8_t alpha, int32_t offsetx, int32_t offsety) {}

}  // namespace eng
