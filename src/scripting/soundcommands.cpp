// The subsystem these commands drive is not part of the engine yet: each names itself in one
// console line and changes nothing.
#include "scripting/soundcommands.h"

namespace eng::cmd {

void playsound(const Cmd& c) { notbuilt(c); }
void stopsound(const Cmd& c) { notbuilt(c); }
void loopsound(const Cmd& c) { notbuilt(c); }
void loopstop(const Cmd& c) { notbuilt(c); }
void playmusic(const Cmd& c) { notbuilt(c); }
void stopmusic(const Cmd& c) { notbuilt(c); }
void musicvolume(const Cmd& c) { notbuilt(c); }
void speechvolume(const Cmd& c) { notbuilt(c); }
void fadespeed(const Cmd& c) { notbuilt(c); }
void extractsound(const Cmd& c) { notbuilt(c); }
void setwalksound(const Cmd& c) { notbuilt(c); }

}  // namespace eng::cmd
