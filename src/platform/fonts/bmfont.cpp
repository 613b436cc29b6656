/*
 * Loads bitmap fonts described in XML (a <font> with <common>, <pages> and <chars>), then measures
 * and draws text with them. parseBmFont turns the XML into glyph rectangles and page file names.
 * loadBmFontPages must run next: it loads each page into the ImageList and records the index
 * bmTextOut draws from. Text is walked as UTF-8 one code point at a time, and each is mapped to
 * its glyph, to '?' or to nothing, so width, height and drawing skip the same characters.
 * fallbackFont builds a font in memory.
 */
#include "platform/bmfont.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/filename.h"

namespace plat {
namespace {

// Next code point of UTF-8 text; a malformed byte stands for itself so nothing is lost.
char32_t nextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  // The lead byte's high bits give the count of continuation bytes and the mask keeps its payload:
  // 0xC3 0xA9 gives extra 1 and cp 0x03, then 0x03 << 6 | 0x29 = 0xE9.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
  for (int k = 0; k < extra; ++k) {
    // On a missing continuation byte the lead byte comes back alone, and i is left on the
    // offending byte, which starts the next code point.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return c;
    cp = cp << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

const BmGlyph* glyphOf(const BmFont& font, char32_t cp) {
  auto it = font.glyphs.find(cp);
  // A character the font lacks is drawn as '?'; null only when '?' is missing too.
  if (it == font.glyphs.end()) it = font.glyphs.find(U'?');
  return it == font.glyphs.end() ? nullptr : &it->second;
}

template <typename Fn>
void eachGlyph(const BmFont& font, std::string_view text, Fn fn) {
  for (size_t i = 0; i < text.size();)
    if (const BmGlyph* g = glyphOf(font, nextCodePoint(text, i))) fn(*g);
}

int lineOf(std::string_view text, ptrdiff_t offset) {
  offset = std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

bool readGlyph(const pugi::xml_node& ch, BmGlyph& g, char32_t& id) {
  static constexpr const char* required[] = {"id", "x", "y", "width", "height", "xadvance"};
  for (const char* a : required)
    if (!ch.attribute(a)) return false;
  // xoffset, yoffset and page may be absent and then read as 0; the id is read as long long so a
  // negative or too large value is refused below rather than wrapped.
  long long cp = ch.attribute("id").as_llong(-1);
  g = {ch.attribute("x").as_int(),        ch.attribute("y").as_int(),
       ch.attribute("width").as_int(),    ch.attribute("height").as_int(),
       ch.attribute("xoffset").as_int(),  ch.attribute("yoffset").as_int(),
       ch.attribute("xadvance").as_int(), ch.attribute("page").as_int()};
  if (cp < 0 || cp > 0x10FFFF || g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0) return false;
  id = static_cast<char32_t>(cp);
  return true;
}

}  // namespace

std::optional<BmFont> parseBmFont(std::string_view xml, const std::string& filename,
                                  std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    error = filename + " line " + std::to_string(lineOf(xml, parsed.offset)) + ": " +
            parsed.description();
    return std::nullopt;
  }
  auto fail = [&](const pugi::xml_node& n, const std::string& what) {
    error = filename + " line " + std::to_string(lineOf(xml, n.offset_debug())) + ": " + what;
    return std::nullopt;
  };
  pugi::xml_node root = doc.child("font");
  if (!root) return fail(doc, "no <font> element");
  pugi::xml_node common = root.child("common");
  if (!common || !common.attribute("lineHeight"))
    return fail(root, "<common> with lineHeight expected");
  BmFont font;
  font.lineheight = common.attribute("lineHeight").as_int();
  font.base = common.attribute("base").as_int();
  for (pugi::xml_node page : root.child("pages").children("page")) {
    if (!page.attribute("id") || !page.attribute("file"))
      return fail(page, "<page> needs id and file");
    // A repeated page id, like a repeated char id below, keeps the last one given.
    font.pagefiles[page.attribute("id").as_int()] = page.attribute("file").value();
  }
  for (pugi::xml_node ch : root.child("chars").children("char")) {
    BmGlyph g;
    char32_t id = 0;
    if (!readGlyph(ch, g, id))
      return fail(ch,
                  "<char> with id, x, y, width, height, xadvance "
                  "(none negative) expected");
    font.glyphs[id] = g;
  }
  // Checked after the chars, so a bad <char> is reported before a missing page.
  if (font.pagefiles.empty()) return fail(root, "no <page> given");
  return font;
}

std::optional<BmFont> loadBmFont(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": file not found";
    return std::nullopt;
  }
  std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parseBmFont(xml, file.string(), error);
}

bool loadBmFontPages(BmFont& font, ImageList& images, const std::filesystem::path& folder,
                     const std::string& key, std::string& error) {
  for (const auto& [id, name] : font.pagefiles) {
    if (!isPlainFileName(name)) {
      error = "font page \"" + name + "\" is not a plain file name";
      return false;
    }
    // One page keeps the key as is; several get their id added, so key "ui" with pages 0 and 1
    // loads "ui_0" and "ui_1".
    std::string pagekey = font.pagefiles.size() == 1 ? key : key + "_" + std::to_string(id);
    int index = images.load(pagekey, folder / name);
    // Stops at the first page that fails; pages loaded before it stay in pageimages.
    if (index < 0) {
      error = "cannot load font page " + (folder / name).string();
      return false;
    }
    font.pageimages[id] = index;
  }
  return true;
}

float bmTextWidth(const BmFont& font, std::string_view text) {
  float w = 0;
  eachGlyph(font, text, [&](const BmGlyph& g) { w += g.xadvance; });
  return w;
}

float bmTextHeight(const BmFont& font, std::string_view text) {
  float h = 0;
  bool any = false;
  eachGlyph(font, text, [&](const BmGlyph& g) {
    // In float: a font file may give offsets near the int limits.
    h = std::max(h, float(g.yoffset) + float(g.height));
    any = true;
  });
  // The largest yoffset + height, e.g. yoffset 2 and height 10 give 12; text with no glyph found
  // measures one line height.
  return any ? h : float(font.lineheight);
}

void bmTextOut(Canvas& canvas, const BmFont& font, std::string_view text, float x, float y,
               Argb top, Argb bottom, BlendMode blend) {
  eachGlyph(font, text, [&](const BmGlyph& g) {
    auto page = font.pageimages.find(g.page);
    // A glyph whose page has no image, or with an empty rectangle such as a space, draws nothing
    // but still moves the pen.
    if (page != font.pageimages.end() && g.width > 0 && g.height > 0) {
      RectF dest{x + g.xoffset, y + g.yoffset, float(g.width), float(g.height)};
      canvas.texMap(TexSource::image(page->second),
                    {float(g.x), float(g.y), float(g.width), float(g.height)}, rectQuad(dest),
                    {top, top, bottom, bottom}, blend);
    }
    x += g.xadvance;
  });
}

BmFont fallbackFont(ImageList& images, const std::string& key) {
  // 96 glyphs from code 32 in 16 columns of 6 by 10 cells: a 96 by 60 page, all pixels 0 to start.
  constexpr int cw = 6, ch = 10, cols = 16, first = 32, count = 96;
  Picture page{cw * cols, ch * (count / cols), {}};
  page.pixels.assign(size_t(page.width) * page.height, 0);
  BmFont font;
  font.lineheight = ch;
  font.base = 8;
  font.pagefiles[0] = key;
  for (int k = 0; k < count; ++k) {
    int x0 = (k % cols) * cw, y0 = (k / cols) * ch;
    // Each glyph is the top 5 by 8 pixels of its cell, drawn 1 down and advancing 6; the box fills
    // rows 1 to 7 and columns 0 to 4, so row 0 stays clear.
    font.glyphs[char32_t(first + k)] = {x0, y0, cw - 1, ch - 2, 0, 1, cw, 0};
    if (first + k == ' ') continue;
    // A hollow box per glyph: enough to see where text went.
    for (int y = 1; y < ch - 2; ++y)
      for (int x = 0; x < cw - 1; ++x)
        if (y == 1 || y == ch - 3 || x == 0 || x == cw - 2)
          page.pixels[size_t(y0 + y) * page.width + x0 + x] = 0xFFFFFFFF;
  }
  font.pageimages[0] = images.add(key, std::move(page));
  return font;
}

}  // namespace plat
