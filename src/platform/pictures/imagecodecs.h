// The decoders behind decodePicture, one unit each, each on a library of its own: PNG on libpng,
// JPEG on libjpeg, TIFF on libtiff, JPEG 2000 on OpenJPEG, Photoshop and Windows icons read from
// their own layouts, the other kinds on SDL2_image. Each hands back pixels in the one layout the
// canvas takes (Picture) or nothing, with the reason in `error`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace plat {

std::optional<Picture> decodePng(std::string_view bytes, std::string& error);
std::optional<Picture> decodeJpeg(std::string_view bytes, std::string& error);
std::optional<Picture> decodeTiff(std::string_view bytes, std::string& error);
// `codestream` is a bare J2K codestream, else a JP2 file.
std::optional<Picture> decodeJpeg2000(std::string_view bytes, bool codestream, std::string& error);
std::optional<Picture> decodePsd(std::string_view bytes, std::string& error);
// Icons and cursors. A cursor's first bytes could start a TGA: it is told by a directory that
// fits the file, or by its extension (lower case, without the dot).
bool looksLikeIcon(std::string_view bytes, std::string_view extension);
std::optional<Picture> decodeIco(std::string_view bytes, std::string& error);
// Every kind SDL2_image reads by content; `extension` names the kind of a file without a
// signature (TGA).
std::optional<Picture> decodeSdlImage(std::string_view bytes, const std::string& extension,
                                      std::string& error);

// Straight (not premultiplied) 8-bit channels into the canvas's 32-bit value.
inline uint32_t argb(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return a << 24 | r << 16 | g << 8 | b;
}

}  // namespace plat
