// Tiny videos made in code with FFmpeg's libraries: frames of plain colours at a set rate, in
// an AVI (MPEG-4 pictures, PCM sound) or an MPEG-1 stream, for the tests of the video player and of
// the video commands.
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

// The same pictures (64 x 48, no sound) as an MPEG-1 elementary stream, a file with no
// container: its header states the largest bit rate MPEG-1 allows, so a length estimated from
// the bit rate and the file size comes out a small fraction of the real one. `fps` must be a
// rate MPEG-1 knows (24, 25, 30, 50, 60).
std::string colourStream(const std::vector<uint32_t>& colours, int fps);

// How a file states the colours of its YUV values: the matrix (none stated, BT.601, BT.709)
// and the range (none stated, limited 16..235, full 0..255).
enum class YuvMatrix { unstated, bt601, bt709 };
enum class YuvRange { unstated, limited, full };

// Vertical bars of set YUV values (0xYYUUVV each, bar k the k-th equal slice of the width),
// 4:2:0, `frames` pictures at 10 a second, losslessly coded (FFV1 in Matroska) so the decoder
// gives back exactly these values, with the matrix and range written into the file as an
// encoder writes them (the codec context's colorspace and color_range). Empty when the
// libraries could not make it.
std::string yuvBarsVideo(const std::vector<uint32_t>& yuvbars, YuvMatrix matrix, YuvRange range,
                         int width = 64, int height = 48, int frames = 1);

// The length in seconds FFmpeg's demuxer states for a file before any picture is decoded;
// -1 when it states none.
double containerSeconds(const std::filesystem::path& file);

}  // namespace testing_support
