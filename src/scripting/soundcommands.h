// Sound and music commands: sounds, loops, music and their volumes and fades, sounds taken
// out of the archive and the walk sounds.
#pragma once

#include "scripting/arguments.h"

namespace eng::cmd {

void playsound(const Cmd& c);
void stopsound(const Cmd& c);
void loopsound(const Cmd& c);
void loopstop(const Cmd& c);
void playmusic(const Cmd& c);
void stopmusic(const Cmd& c);
void musicvolume(const Cmd& c);
void speechvolume(const Cmd& c);
void fadespeed(const Cmd& c);
void extractsound(const Cmd& c);
void setwalksound(const Cmd& c);

}  // namespace eng::cmd
