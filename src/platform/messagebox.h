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

}  // namespace plat
