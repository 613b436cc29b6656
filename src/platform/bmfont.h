// Bitmap fonts described in the AngelCode BMFont XML form (the system font's font.xml):
// glyph cells on page pictures, drawn one textured quad per character through the canvas.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/canvas.h"

namespace plat {

struct BmGlyph {
  int x = 0, y = 0, width = 0, height = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
  int page = 0;
};

struct BmFont {
  int lineheight = 0;
  int base = 0;
  std::map<int, std::string> pagefiles;          // page id -> picture file name
  std::unordered_map<char32_t, BmGlyph> glyphs;  // by code point
  std::map<int, int> pageimages;                 // page id -> image list index
};

// Reads a font description; on failure the message names the file and, for XML that does
// not parse, the line.
std::optional<BmFont> parseBmFont(std::string_view xml, const std::string& filename,
                                  std::string& error);
std::optional<BmFont> loadBmFont(const std::filesystem::path& file, std::string& error);

// Loads the page pictures, named relative to `folder`, into the image list: a one-page font
// under `key`, more pages under key + "_" + page id. False (with the reason) when a page is
// missing, undecodable or its name is not a plain file name.
bool loadBmFontPages(BmFont& font, ImageList& images, const std::filesystem::path& folder,
                     const std::string& key, std::string& error);

// Width of a line of UTF-8 text: the sum of the advances.
float bmTextWidth(const BmFont& font, std::string_view text);
// Height of a line: the lowest glyph bottom below the line's top (line height when empty).
float bmTextHeight(const BmFont& font, std::string_view text);
// Draws a line with its top left at (x, y), the glyphs shaded from `top` to `bottom`.
// Code points the font lacks take the advance of "?" when it has one, else nothing.
void bmTextOut(Canvas& canvas, const BmFont& font, std::string_view text, float x, float y,
               Argb top, Argb bottom, BlendMode blend = BlendMode::normal);

// A small built-in font (printable ASCII as hollow boxes) with its page added under `key`,
// for tests that need text without font files.
BmFont fallbackFont(ImageList& images, const std::string& key);

}  // namespace plat
