// The message boxes on SDL, made by the program entry; the engine reaches them through the
// registry.
#pragma once

#include <string>

#include "platform/messagebox.h"

namespace plat {

// SDL's simple message box; with no display to show it on, the text goes to stderr.
class SdlMessageBoxes : public MessageBoxes {
 public:
  void showError(const std::string& caption, const std::string& text) override;
};

}  // namespace plat
