// Error boxes: a caption, a text, one OK button, shown before the game runs or when it must end.
#pragma once

#include <string>

namespace plat {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows an error box and returns when the player has closed it.
  virtual void showError(const std::string& caption, const std::string& text) = 0;
};

// SDL's simple message box; with no display to show it on, the text goes to stderr.
class SdlMessageBoxes : public MessageBoxes {
 public:
  void showError(const std::string& caption, const std::string& text) override;
};

}  // namespace plat
