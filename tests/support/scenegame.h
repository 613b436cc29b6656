// A generated game of one room to draw: a main picture, a parallax picture, room objects, character
// instances and particles, each object and character with a definition of its own that shows one
// picture. The pixel tests and the scene benchmark run it on the headless driver with the OpenGL
// canvas.
//
// Rooms are not entered by script here: `showsceneroom` brings the room on screen the way an
// entered room stands (its pictures loaded through the loader's image batches under the room's, the
// instances' and the particles' keys, the room light switched on, the instances standing in their
// first frame, the fade over), so that what the frame shows is the renderer's work.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/headless.h"
#include "support/tempdir.h"

namespace testing_support {

// A PNG whose pixel (x, y) has the ARGB colour colour(x, y).
std::string pngof(int width, int height, const std::function<uint32_t(int, int)>& colour);

struct ScenePicture {
  std::string name;  // as the game's image list names it; its file is name + ".png"
  int width = 0, height = 0;
  std::string png;
};

// A picture whose pixel (x, y) has the ARGB colour colour(x, y).
ScenePicture scenepicture(const std::string& name, int width, int height,
                          const std::function<uint32_t(int, int)>& colour);

// An object placed at (x, y) in room pixels, showing `picture` in its state 1.
struct SceneObject {
  std::string instance;
  std::string picture;
  int x = 0, y = 0;
  int viewstyle = 0;  // 0 behind, 1 in the depth layers at `viewpoint`, 2 in front
  int viewpoint = 0;
};

// An instance standing with its foot at (footx, footy) in room pixels, facing `direction`; every
// animation is a cell of cellw × cellh whose foot point is (middlex, middley) and shows `picture`
// at the cell's top-left corner.
struct SceneCharacter {
  std::string instance;
  std::string picture;
  int footx = 0, footy = 0;
  int cellw = 0, cellh = 0;
  int middlex = 0, middley = 0;
  int direction = 3;
  int zoom = 100;  // the definition's zoom percent
  std::array<int, 3> light{255, 255, 255};
};

// A particle at screen pixel (x, y), turned by `angle` radians.
struct SceneParticle {
  std::string picture;
  double x = 0, y = 0, angle = 0;
};

struct SceneRoom {
  int gamewidth = 320, gameheight = 240;
  int width = 320, height = 240;
  int positionx = 0, positiony = 0;  // the scroll position
  int deepline1 = 0, deepline2 = 0, zoomfactor = 3;
  std::string mainpicture, parallax;
  std::array<int, 3> light{255, 255, 255};
  std::vector<ScenePicture> pictures;
  std::vector<SceneObject> objects;
  std::vector<SceneCharacter> characters;
  std::vector<SceneParticle> particles;
  int particlelayer = 1;  // 1 in front of everything .. 4 behind the main picture
};

// Writes the game (its room is called "hall", its start scene is empty) under dir.
HeadlessOptions writescenegame(const TempDir& dir, const SceneRoom& room);

// Puts the room on screen in the running game, as described above. Call it once the game is in
// play, after the device is up.
void showsceneroom(const SceneRoom& room);

}  // namespace testing_support
