// Picture decoding into CPU pixels. Most kinds go through SDL2_image; JPEG 2000 (by content)
// through OpenJPEG, Photoshop files through stb_image. DDS, MNG, JNG, PAM and PFM are kinds
// the original framework knew but no decoder here reads: they come back as unsupported.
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

// Sides beyond this are refused before any pixels are allocated.
inline constexpr int maxpictureside = 32768;

DecodeResult decodePicture(const std::filesystem::path& file);
DecodeResult decodePictureBytes(std::string_view bytes, std::string_view extension);

}  // namespace plat
