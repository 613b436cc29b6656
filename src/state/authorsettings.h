// The settings of a game that its author gives (in the game files, or the engine's own start
// values where the files give none) and that scripts may change while it plays, but that a save
// game does not hold. The loader keeps a copy of them beside the restart point, so that a
// restart brings the game back as its author set it up, whatever a script changed.
#pragma once

#include <cstdint>

namespace eng {

struct Rauthorsettings {
  int32_t scrollspeed{};
  bool camerafollow{};
  int32_t fadespeed{};
  int32_t speechvolume{};
  int32_t infotextcolor{};
  bool textsceneitems{};
  int64_t transparency{};
  uint8_t transparencyalpha{};
  int32_t particlelayer{};  // the layer the particles are drawn on (`particleview`)
};

}  // namespace eng
