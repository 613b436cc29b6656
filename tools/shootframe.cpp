// shootframe: runs a game on the OpenGL renderer for a number of ticks and writes what its
// window shows as a PNG (see shootframe_lib.h).
//   shootframe <program folder with data/> <ticks> <out.png> [--room NAME] [--run COMMAND]
//              [--key CODE]... [--screenmode N] [--loading]
// The ticks count from the moment the game is in play; with --room, from the loadroom(NAME)
// run once the start cutscene is over; with --run, from the script command run after that; with
// --loading, from the moment the loading picture has faded in. Each --key presses and releases a
// key (a virtual-key code, 27 for Esc) after them.
#include <cstdio>
#include <exception>
#include <string>

#include "shootframe_lib.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: shootframe <program folder with data/> <ticks> <out.png> [--room NAME] "
               "[--run COMMAND] [--key CODE]... [--screenmode N] [--loading]\n");
  return 2;
}

// A whole number of at least `least`, or false.
bool number(const std::string& text, int least, int& out) {
  try {
    size_t used = 0;
    int v = std::stoi(text, &used);
    if (used != text.size() || v < least) return false;
    out = v;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage();
  shootframe::Options o;
  o.program = argv[1];
  o.output = argv[3];
  if (!number(argv[2], 0, o.ticks)) return usage();
  for (int i = 4; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--loading") {
      o.loadingscreen = true;
    } else if (flag == "--room" && i + 1 < argc) {
      o.room = argv[++i];
    } else if (flag == "--run" && i + 1 < argc) {
      o.command = argv[++i];
    } else if (flag == "--key" && i + 1 < argc) {
      int key = 0;
      if (!number(argv[++i], 0, key)) return usage();
      o.keys.push_back(key);
    } else if (flag == "--screenmode" && i + 1 < argc) {
      if (!number(argv[++i], 0, o.screenmode)) return usage();
    } else {
      return usage();
    }
  }
  if (o.loadingscreen && (!o.room.empty() || !o.command.empty() || !o.keys.empty())) return usage();
  shootframe::Shot shot = shootframe::shoot(o);
  if (!shot.ok) {
    std::fprintf(stderr, "shootframe: %s\n", shot.error.c_str());
    return 1;
  }
  std::printf("%s: %d x %d, %llu ticks, game state '%s'\n", o.output.string().c_str(), shot.width,
              shot.height, shot.ticks, shot.gamestate.c_str());
  return 0;
}
