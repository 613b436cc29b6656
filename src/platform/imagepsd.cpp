// Photoshop pictures through stb_image, kept in a unit of its own because stb_image is
// compiled into it.
#include <algorithm>
#include <climits>

#include "platform/imagecodecs.h"
#include "platform/imagedecode.h"

// stb_image is built here with its functions static; the ones this unit does not call are
// expected to go unused.
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PSD
#define STBI_NO_STDIO
#include <stb_image.h>

namespace plat {

std::optional<Picture> decodePsd(std::string_view bytes, std::string& error) {
  int w = 0, h = 0, n = 0;
  auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int len = static_cast<int>(std::min<size_t>(bytes.size(), INT_MAX));
  if (!stbi_info_from_memory(data, len, &w, &h, &n) || !pictureSizeOk(w, h)) {
    error = "undecodable Photoshop data";
    return std::nullopt;
  }
  stbi_uc* rgba = stbi_load_from_memory(data, len, &w, &h, &n, 4);
  if (!rgba) {
    error = stbi_failure_reason();
    return std::nullopt;
  }
  Picture p{w, h, std::vector<uint32_t>(size_t(w) * h)};
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    const stbi_uc* q = rgba + i * 4;
    p.pixels[i] = argb(q[0], q[1], q[2], q[3]);
  }
  stbi_image_free(rgba);
  return p;
}

}  // namespace plat
