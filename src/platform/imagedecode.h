// Picture decoding into CPU pixels in the canvas's one layout (Picture). PNG, JPEG, TIFF, JPEG
// 2000 and Photoshop files and Windows icons, found by their content, each go to a decoder of their
// own (pictures/imagecodecs.h); the other kinds to SDL2_image. DDS, MNG, JNG, PAM and PFM are kinds
// a game may name but no decoder here reads: they come back as unsupported.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace plat {

struct DecodeResult {
  std::optional<Picture> picture;
  // Name of a recognised kind that is not decoded ("DDS", "MNG", ...), else empty.
  std::string unsupported;
  // Why decoding failed, for the log; empty on success.
  std::string error;
};

// Sides beyond this, or more pixels in all than the area limit (512 MB of ARGB), are refused
// before the engine allocates pixels: a few bytes of header can otherwise ask for gigabytes.
inline constexpr int maxpictureside = 32768;
inline constexpr long long maxpicturearea = 1LL << 27;
bool pictureSizeOk(long long w, long long h);

DecodeResult decodePicture(const std::filesystem::path& file);
DecodeResult decodePictureBytes(std::string_view bytes, std::string_view extension);

}  // namespace plat
