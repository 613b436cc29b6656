#include "shell/gameloader.h"

#include <string>

#include "gamefiles/loader.h"
#include "platform/messagebox.h"
#include "shell/frameloop.h"
#include "shell/windowevents.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "platform/registry.h"

namespace eng {

namespace {

class Shellloaderhost : public LoaderHost {
 public:
  void repaint() override { TimerEvent(); }
  void errorbox(const std::string& caption, const std::string& text) override {
    if (plat::MessageBoxes* boxes = plat::services().boxes) boxes->showError(caption, text);
    syslog(caption + ": " + text);
  }
  // A game that cannot be loaded closes the program; the close is accepted while loading only
  // because it is forced.
  void requestclose() override {
    state().forceclose = true;
    eng::requestclose();
  }
};

}  // namespace

void rungameloader() {
  Shellloaderhost host;
  readgamedata(host);
}

}  // namespace eng
