// Error boxes: a caption, a text, one OK button, shown before the game runs or when it must end.
#pragma once

#include <string>
#include <vector>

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

// Keeps every box in order instead of showing it.
class RecordingMessageBoxes : public MessageBoxes {
 public:
  struct Box {
    std::string caption, text;
  };
  void showError(const std::string& caption, const std::string& text) override {
    boxes.push_back({caption, text});
  }
  std::vector<Box> boxes;
};

}  // namespace plat
