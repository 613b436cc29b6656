#include "state/state.h"

#include <memory>

#include "state/mainvars.h"
#include "state/statenames.h"

namespace eng {

namespace {
// The one engine state. Nothing else in the engine keeps mutable state outside it.
std::unique_ptr<Engine> current;
}  // namespace

Engine& state() {
  if (!current) current = std::make_unique<Engine>();
  return *current;
}

void resetstate() {
  current.reset();  // the old state goes first, so the two never have to fit together
  current = std::make_unique<Engine>();
}

bool ingame() { return state().gamestate == kIngame; }

}  // namespace eng
