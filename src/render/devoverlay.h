// What the developer mode draws over everything: the developer line (the thing under the mouse,
// the game speed, the pause and the frame rate), the debug page of the game's variables and the
// developer console. They write with the system font in fixed colours of their own.
#pragma once

namespace eng {

void drawdeveloperline();
void drawdebugpage();
void drawconsole();

}  // namespace eng
