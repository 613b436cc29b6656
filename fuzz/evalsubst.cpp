// Variable references and arithmetic in script arguments, with variables that hold numbers,
// negative numbers and texts with brackets of their own: whatever the bytes, substituting and
// evaluating must end in a value or a conversion error, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "state/errors.h"
#include "state/evalexpr.h"
#include "state/mainvars.h"
#include "state/substitute.h"

namespace {

void setvar(int32_t i, const std::string& name, const std::string& text, int32_t wert,
            double kommawert) {
  eng::Rgameint& v = eng::state().gameints[i];
  v.name = name;
  v.isstring = !text.empty();
  v.text = text;
  v.wert = wert;
  v.kommawert = kommawert;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fresh state once: resetting it for every input would cost most of the time, and only
  // the variables below matter here.
  static const bool fresh = (eng::resetstate(), true);
  (void)fresh;
  setvar(1, "a", "", 7, 7.25);
  setvar(2, "b", "", -3, -3.5);
  setvar(3, "s", "x[a]y]", 0, 0);
  setvar(4, "n", "a", 0, 0);
  setvar(5, "big", "", 2147483647, 1e300);
  std::string text(reinterpret_cast<const char*>(data), size);
  for (bool floatmode : {false, true}) eng::substitutevars(text, floatmode);
  eng::resolvevar(text);
  try {
    eng::evalexpr(text);
  } catch (const eng::ConversionError&) {
  }
  try {
    eng::evalarith(text);
  } catch (const eng::ConversionError&) {
  }
  return 0;
}
