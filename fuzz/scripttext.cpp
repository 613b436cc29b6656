// Script text and number texts from game files: whatever the bytes, the pre-processing and the
// arithmetic must end without a crash, and every code page must give the bytes back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "state/codepage.h"
#include "state/errors.h"
#include "state/evalexpr.h"
#include "state/fields.h"
#include "state/lowercase.h"
#include "state/scripttext.h"
#include "state/substitute.h"
#include "state/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (int page = 1250; page <= 1258; ++page)
    if (eng::encodecp(eng::decodecp(bytes, page), page) != bytes) std::abort();

  std::string text = eng::decodecp(bytes, 1252);
  auto lines = eng::splitlines(text);
  eng::removecomments(lines);
  for (const auto& e : eng::buildmainbraces(lines))
    if (e.endline < e.line || (e.endline == e.line && e.endcolumn <= e.column)) std::abort();
  for (const auto& e : eng::buildloopbraces(text))
    if (e.close <= e.open || e.close > int32_t(text.size()) + 1) std::abort();

  eng::fieldof(text, 2);
  eng::bracketarg(text);
  eng::lowercase(text);
  eng::substitutevars(text, false);
  try {
    eng::evalexpr(text);
  } catch (const eng::ConversionError&) {
  }
  return 0;
}
