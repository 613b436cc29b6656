// Photoshop pictures through stb_image, kept in a unit of its own because stb_image is
// compiled into it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace plat {

// The merged picture of a PSD file, or nullopt with the reason in `error`.
std::optional<Picture> decodePsd(std::string_view bytes, std::string& error);

}  // namespace plat
