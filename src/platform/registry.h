// The one registry of platform services. Every part of the engine reaches the window, the
// canvas, the frame timer, the clock, the random source, sound, archives, video, message boxes,
// folders, files and the file writer through here, and only through here. The registry owns
// nothing: whoever makes a service (the program's entry, the headless driver, a test) keeps it
// alive while it is registered. A service not registered is a null pointer, and the code that
// needs it does nothing; only the file service starts out connected, to the machine's file
// system, because it holds no state and the text services read files in every test.
#pragma once

namespace plat {

class Archives;
class Canvas;
class Clock;
class CloseWatch;
class FileWriter;
class Files;
class Folders;
class FrameTimer;
class InstanceLock;
class MessageBoxes;
class RandomSource;
class SoundSystem;
class VideoPlayer;
class Window;

struct Services {
  Window* window = nullptr;
  // The graphics device's canvas with its image list; null while there is no device. The
  // window makes it (Window::openCanvas) when the first frame needs it.
  Canvas* canvas = nullptr;
  FrameTimer* timer = nullptr;
  Clock* clock = nullptr;
  RandomSource* random = nullptr;
  SoundSystem* sound = nullptr;
  Archives* archives = nullptr;
  VideoPlayer* video = nullptr;
  MessageBoxes* boxes = nullptr;
  Folders* folders = nullptr;
  InstanceLock* lock = nullptr;
  Files* files = nullptr;
  // Replaces files off the main thread (variable files, slot names during play). None: each
  // such write is made at once, as in a test of one part of the engine.
  FileWriter* writer = nullptr;
  // The program's close watch (platform/closewatch.h): told of each frame, of the close's
  // beginning and of what the close removes. None: nothing watches the main thread.
  CloseWatch* closewatch = nullptr;
};

// The services of this run. Always valid.
Services& services();

// Back to none (files to the machine's file system), for the end of a run or of a test.
void resetServices();

}  // namespace plat
