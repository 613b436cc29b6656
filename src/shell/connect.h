// Wiring the engine to its platform. The program's entry makes the real services and the
// headless driver test ones (the engine itself makes none: it names no backend); both hand them
// to connectservices, which registers every one of them and sets the engine up the same way, so
// the program and the tests cannot drift apart. The caller keeps the services alive until
// disconnectservices.
#pragma once

#include <string>

#include "platform/archive.h"  // NameFoldFn
#include "platform/log.h"
#include "platform/registry.h"  // the service classes, declared

namespace eng {

struct platformset {
  plat::Window& window;
  plat::Clock& clock;
  plat::RandomSource& random;
  plat::FrameTimer& timer;  // runs on `clock`
  plat::SoundSystem& sound;
  plat::Archives& archives;
  plat::MessageBoxes& boxes;
  plat::Folders& folders;
  plat::InstanceLock& lock;
  plat::FileWriter& writer;            // writes through the registry's file service (the machine's)
  plat::VideoPlayer* video = nullptr;  // none: videos are refused with a console line
  std::string systemversion;           // "major.minor", for the device-failure box
  std::string userlocale;              // the user's language, for the system code page
  plat::CloseWatch* closewatch = nullptr;  // none: nothing watches the main thread
};

// Registers the services; the engine state keeps the system version and the user's locale.
void connectservices(const platformset& platform);

// What the file writer still holds reaches the disk (its failures on the console), the graphics
// device goes (the canvas, its pictures and targets, on the window), then the registry forgets
// every service. The engine state stays.
void disconnectservices();

// The engine's console as a sink for the platform's diagnostics.
plat::LogFn consolesink();

// How the game's archives lower-case the names they unpack under: as the engine's lookups do,
// so that a file unpacked is found again. Whoever makes the archives hands it in.
plat::NameFoldFn archivenamefold();

}  // namespace eng
