// Tiny videos made in code with FFmpeg's libraries: frames of plain colours at a set rate, in
// an AVI (MPEG-4 pictures, PCM sound), for the tests of the video player and of the video commands.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// One colour (0xRRGGBB) for each frame, `fps` frames a second, `width` x `height`, and a sine
// tone of `toneHz` (0: no sound track) as long as the pictures, 16-bit mono at 22050 Hz. The
// bytes of the file; empty when the libraries could not make it.
std::string colourVideo(const std::vector<uint32_t>& colours, int fps, int toneHz = 440,
                        int width = 64, int height = 48);

}  // namespace testing_support
