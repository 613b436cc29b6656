// The fades of the overlays, one step a tick: the sub room, the verb coin, the built-in menu and
// the dialogue. Each counts ticks from 0 up to its total while fading in and back to 0 while
// fading out, where its end action runs; the renderers draw with the colours and alphas set here.
#pragma once

namespace eng {

// Tick step "overlay fades"; it runs while the built-in menu is open too.
void overlayfades();

}  // namespace eng
