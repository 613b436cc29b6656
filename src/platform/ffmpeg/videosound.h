// A video's sound track, decoded in one go into a 16-bit stereo WAV that the sound layer streams
// beside the pictures.
#pragma once

#include <filesystem>

namespace plat {

// Writes the sound track of `file` to `wav`; false when the file has none that decodes (or the
// WAV cannot be written), and then no `wav` is left behind.
bool writeSoundTrack(const std::filesystem::path& file, const std::filesystem::path& wav);

}  // namespace plat
