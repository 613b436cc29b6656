// What the game-data loader needs from the rest of the program: the archives, a repaint of the
// loading screen, the error box and the close request, and the resources that live in the
// platform layer (font pages, images, effect textures, walk-sound streams). The shell gives the
// real ones; tests give recorders. A service not there yet keeps its default, which loads
// nothing and says so where that matters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/archive.h"

namespace eng {

class LoaderHost {
 public:
  virtual ~LoaderHost() = default;

  virtual plat::Archives& archives() = 0;

  // Runs the frame handler once, so the loading screen shows `loadingtext`.
  virtual void repaint() = 0;
  // An error box (error icon, one OK button), then the main window is asked to close.
  virtual void errorbox(const std::string& caption, const std::string& text) = 0;
  virtual void requestclose() = 0;

  // Writes the restart point (save slot 99); false when it was not written.
  virtual bool writerestartpoint() { return false; }
  // Loads a font page into the image list under key (mipmapped); its index, or -1.
  virtual int32_t loadfontpage(const std::filesystem::path& file, const std::string& key) {
    return -1;
  }
  // Looks an image up with loading under a key prefix; its slot in `images`, or -1.
  virtual int32_t loadimage(const std::string& prefix, const std::string& name) { return -1; }
  // Draws the noise, colour-noise and scan-line textures once.
  virtual void rendereffecttextures() {}
  // Opens a walk sound as a stream; 0 when it cannot.
  virtual uint32_t openwalksound(const std::filesystem::path& file) { return 0; }
};

}  // namespace eng
