// Changing the shown room, as the room commands start it: the fade-out of a shown room with the
// load it queues, the load of a room while none is shown (its particle-area mask, its pictures,
// the starting fade level), and the fade-out that queues nothing. The tick runs the fades.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// The fade levels a room change starts from.
inline constexpr int32_t kFadeoutLoadLevel = 270;    // a fade-out that loads another room
inline constexpr int32_t kFadeoutUnloadLevel = 255;  // a fade-out that loads nothing
inline constexpr int32_t kFadeinLevel = -130;
inline constexpr int32_t kFadeinShuttersLevel = 90;
inline constexpr int32_t kFadeinBlendLevel = -10;
// The ticks from a load to the fade-in: the tick switches to "fadein" when the count reaches 5.
inline constexpr int32_t kLoadCountdown = 6;

// Asks the next frame for the snapshot the blend styles cross-fade from, when the style is one.
void blendsnapshot();

// A load (a restart's too) waits for the shown room's fade-out. A room change asked meanwhile
// does not take its place (droproomchange); a load asked after a room change does.
bool loadwaiting();

// Drops a room change asked while a load waits, with a console line naming the room: in the
// load's place it would leave the game unloaded, and a restart's start scene, which has begun
// already, running over the old game. Nothing else of the change is done, not even its
// transition, which would change the fade-out the load waits for.
void droproomchange(const std::string& name);

// The shown (or fading) room fades out; room `name` is loaded when it has (of two room changes
// the later wins). The caller drops it while a load waits (loadwaiting).
void fadeouttoroom(const std::string& name);

// Loads room `room` (1..roomcount) while no room is shown: it becomes the current room, its
// pictures are unpacked (only those missing, in one go) and loaded, and its fade-in is set to
// start.
void loadroomnow(int32_t room);

// The shown room fades out with nothing to load after it (a blend style fades out as
// "fadeblack" and comes back after the next fade-in). Only while a room is fully shown.
void unloadshownroom();

}  // namespace eng
