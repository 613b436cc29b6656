/*
 * Turns every line end into CR LF, ends non-empty text with one, and encodes the result in the
 * code page.
 */
#include "gamegen/gametext.h"

#include "state/codepage.h"

namespace gamegen {

std::string gameText(std::string_view utf8, int codepage) {
  std::string lines;
  for (size_t i = 0; i < utf8.size(); ++i) {
    char c = utf8[i];
    if (c == '\r' || c == '\n') {
      // CR LF counts as one line end, not two.
      if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
      lines += "\r\n";
    } else {
      lines.push_back(c);
    }
  }
  if (!lines.empty() && lines.back() != '\n') lines += "\r\n";
  return eng::encodecp(lines, codepage);
}

}  // namespace gamegen
