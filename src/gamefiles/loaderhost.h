// What the game-data loader needs from the program around it, beyond the platform services it
// reaches through the registry (archives, canvas with its image list, sound): a repaint of the
// loading screen, the error box and the close request. The shell gives the real ones; tests
// give recorders.
#pragma once

#include <string>

namespace eng {

class LoaderHost {
 public:
  virtual ~LoaderHost() = default;

  // Runs the frame handler once, so the loading screen shows `loadingtext`.
  virtual void repaint() = 0;
  // An error box (error icon, one OK button), then the main window is asked to close.
  virtual void errorbox(const std::string& caption, const std::string& text) = 0;
  virtual void requestclose() = 0;
};

}  // namespace eng
