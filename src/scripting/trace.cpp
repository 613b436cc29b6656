/*
 * Records each command with its tick and source while tracing is on. The returned index marks the
 * entry failed later; when tracing is off, `kNone` is returned and `tracefailed` ignores it as out
 * of range.
 */
#include "scripting/trace.h"

#include <string>

#include "scripting/sources.h"
#include "state/mainvars.h"

namespace eng {

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
}

std::size_t tracecommand(std::string_view text) {
  Rscriptrun& run = state().scriptrun;
  if (!run.tracing) return kNone;
  run.trace.push_back({run.tick, runningsource(), std::string(text), false});
  return run.trace.size() - 1;
}

void tracefailed(std::size_t place) {
  auto& trace = state().scriptrun.trace;
  if (place < trace.size()) trace[place].failed = true;
}

}  // namespace eng
