#include "gamefiles/readfontdata.h"

#include "gamefiles/linereader.h"

namespace eng {

std::string fontdatafile(int n) { return "fontdata.00" + std::to_string(n); }

FontData parsefontdata(const std::vector<std::string>& lines, int n) {
  gf::LineReader r(fontdatafile(n), lines);
  FontData f;
  f.bmpcount = r.whole("page count");
  // Page images go into a table of 30; more would write past it.
  if (f.bmpcount > kMaxFontPages) r.fail("page count " + std::to_string(f.bmpcount) + " above 30");
  f.patwidth = r.whole("cell width");
  f.patheight = r.whole("cell height");
  f.rowcount = r.whole("cells in a row");
  f.colcount = r.whole("rows of cells");
  for (int32_t& w : f.charwidths) w = r.whole("glyph width");
  return f;
}

}  // namespace eng
