// makegame: writes a game's data folder from a description folder (see gamegen/gamegen.h).
//   makegame <description folder> <data folder> [--codepage N]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "gamegen/gamegen.h"

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--codepage")) {
    std::fprintf(stderr, "usage: makegame <description folder> <data folder> [--codepage N]\n");
    return 2;
  }
  try {
    int codepage = argc == 5 ? std::stoi(argv[4]) : 1252;
    gamegen::writeGame(gamegen::readDescription(argv[1], codepage), argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "makegame: %s\n", e.what());
    return 1;
  }
  return 0;
}
