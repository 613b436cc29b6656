// Error boxes kept in order instead of shown, so that tests and headless tools can read what the
// player would have been told without a display to show it on.
#pragma once

#include <string>
#include <vector>

#include "platform/messagebox.h"

namespace plat {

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
