// Steps of the processing tick that belong to subsystems not built yet: the editor link, the
// fades and transitions, sound, light and effect upkeep, character movement and the frame
// animations. Each is an empty function named for what it will do, so the tick already runs
// them in their places; the unit that builds one replaces it here.
#pragma once

namespace eng {

void animatecursor();            // the cursor's frame animation
void editorlink();               // the close file and the script-update file, once a second
void overlayfades();             // sub room, verb coin, built-in menu, dialogue
void framesequenceandtexts();    // frame-sequence animation, text lines, text entry, text fades
void updateparticles();
void updatescreeneffects();      // effects, slow motion and the timer speed, rates, lightning
void easelights();               // characters, the current room and its objects
void slideandshake();            // slide offset and screen shake
void speechandducking();         // speech activity and music ducking
void musicvolumeandfade();       // music volume and cross-fade
void movetextsandobjects();      // text-line and room-object movement
void roomtransitions();          // taskbar, following the player, room fades, scrolling
void camerastep();               // camera; a fading-in room already scrolled to the player
void characterstep();            // image cache, speech, movement, facing, animation, idling
void frameanimations();          // characters, items, particles and room objects
void runhoververb();             // the deferred verb

}  // namespace eng
