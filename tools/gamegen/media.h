// Tiny pictures and sounds made in code, so that no test needs a committed binary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gamegen {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A PNG file (8-bit RGBA, no compression) of width × height pixels, given row by row from the
// top. Throws std::invalid_argument when the pixel count does not match.
std::string makePng(int width, int height, const std::vector<Rgba>& pixels);
// A PNG of one colour.
std::string makePng(int width, int height, Rgba fill);

// A WAV file of 16-bit PCM samples (interleaved when channels > 1).
std::string makeWav(const std::vector<int16_t>& samples, int sampleRate = 22050, int channels = 1);
// A mono sine tone of the given length.
std::string makeTone(double seconds, int sampleRate = 22050, double frequency = 440.0);

}  // namespace gamegen
