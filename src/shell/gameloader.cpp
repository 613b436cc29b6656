#include "shell/gameloader.h"

#include <memory>
#include <string>

#include "gamefiles/loader.h"
#include "platform/archive.h"
#include "platform/messagebox.h"
#include "render/imagelookup.h"
#include "shell/frameloop.h"
#include "shell/windowevents.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/services.h"

namespace eng {

namespace {

class Shellloaderhost : public LoaderHost {
 public:
  plat::Archives& archives() override { return *archives_; }
  void repaint() override { TimerEvent(); }
  void errorbox(const std::string& caption, const std::string& text) override {
    if (plat::MessageBoxes* boxes = services().boxes) boxes->showError(caption, text);
    syslog(caption + ": " + text);
  }
  // A game that cannot be loaded closes the program; the close is accepted while loading only
  // because it is forced.
  void requestclose() override {
    state().forceclose = true;
    eng::requestclose();
  }
  int32_t loadimage(const std::string& prefix, const std::string& name) override {
    return imageindex(prefix, name, true);
  }

 private:
  std::unique_ptr<plat::Archives> archives_ =
      plat::makeZipArchives([](const std::string& line) { syslog(line); },
                            [](std::string_view name) { return lowercase(name); });
};

}  // namespace

void rungameloader() {
  Shellloaderhost host;
  readgamedata(host);
}

}  // namespace eng
