/*
 * Builds PNG and WAV files byte by byte, without any codec library. makePng lays out each row as a
 * filter byte followed by RGBA pixels. It wraps the rows in a zlib stream of stored deflate blocks
 * and frames the header, data and end as PNG chunks, each with a CRC-32. makeWav writes a 44-byte
 * RIFF header before 16-bit little-endian samples, and makeTone feeds it a sine wave.
 */
#include "gamegen/media.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace gamegen {

namespace {

void putBe32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

// Writes the low `bytes` bytes of v, least significant first, as the deflate block lengths and the
// WAV fields need.
void putLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

uint32_t crc32(std::string_view data) {
  // The table is built once, on the first call: entry n is n run through eight shifts with the
  // reflected CRC-32 polynomial.
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Starting from all ones and inverting at the end is part of CRC-32; a PNG reader rejects a
  // chunk whose CRC differs.
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Adler-32 closes the zlib stream. For the bytes 1 and 2, a goes 2, 4 and b goes 2, 6, giving
// 0x00060004.
uint32_t adler32(std::string_view data) {
  uint32_t a = 1, b = 0;
  for (unsigned char c : data) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void putChunk(std::string& png, const char* type, std::string_view body) {
  putBe32(png, static_cast<uint32_t>(body.size()));
  // The CRC covers the four type letters and the body, but not the length written before them.
  std::string typed = std::string(type, 4) + std::string(body);
  png += typed;
  putBe32(png, crc32(typed));
}

// A zlib stream of stored (uncompressed) deflate blocks: valid for every PNG reader and needs
// no compressor.
std::string storedZlib(std::string_view raw) {
  // A zlib header whose check bits hold: 0x7801 is a multiple of 31.
  std::string out = "\x78\x01";
  constexpr size_t maxBlock = 65535;
  size_t pos = 0;
  // The do-while emits one final empty block when raw is empty, so the stream still has a last
  // block.
  do {
    size_t len = std::min(maxBlock, raw.size() - pos);
    bool last = pos + len == raw.size();
    // The low bit marks the last block. For example, 70000 raw bytes become blocks of 65535 and
    // 4465.
    out.push_back(last ? 1 : 0);
    putLe(out, static_cast<uint32_t>(len), 2);
    putLe(out, static_cast<uint32_t>(~len & 0xFFFF), 2);
    out.append(raw.substr(pos, len));
    pos += len;
  } while (pos < raw.size());
  putBe32(out, adler32(raw));
  return out;
}

}  // namespace

std::string makePng(int width, int height, const std::vector<Rgba>& pixels) {
  if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * height)
    throw std::invalid_argument("makePng: the pixels do not fill the picture");
  std::string raw;
  // Each row is one filter byte plus four bytes per pixel, so a 2 × 2 picture gives 18 raw bytes.
  raw.reserve(static_cast<size_t>(height) * (1 + 4 * width));
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');  // filter type none
    for (int x = 0; x < width; ++x) {
      const Rgba& p = pixels[static_cast<size_t>(y) * width + x];
      raw += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b),
              static_cast<char>(p.a)};
    }
  }
  std::string header;
  putBe32(header, static_cast<uint32_t>(width));
  putBe32(header, static_cast<uint32_t>(height));
  header += {8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", storedZlib(raw));
  putChunk(png, "IEND", {});
  return png;
}

std::string makePng(int width, int height, Rgba fill) {
  return makePng(
      width, height,
      std::vector<Rgba>(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), fill));
}

std::string makeWav(const std::vector<int16_t>& samples, int sampleRate, int channels) {
  auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string wav = "RIFF";
  // The RIFF size counts everything after this field: the 36 header bytes still to come plus the
  // data.
  putLe(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  putLe(wav, 16, 4);
  putLe(wav, 1, 2);  // PCM
  putLe(wav, static_cast<uint32_t>(channels), 2);
  putLe(wav, static_cast<uint32_t>(sampleRate), 4);
  // Byte rate and block align assume 16-bit samples: 22050 Hz mono gives 44100 bytes a second and
  // 2 bytes a frame.
  putLe(wav, static_cast<uint32_t>(sampleRate * channels * 2), 4);
  putLe(wav, static_cast<uint32_t>(channels * 2), 2);
  putLe(wav, 16, 2);
  wav += "data";
  putLe(wav, dataBytes, 4);
  for (int16_t s : samples) putLe(wav, static_cast<uint16_t>(s), 2);
  return wav;
}

std::string makeTone(double seconds, int sampleRate, double frequency) {
  // Fractions of a sample are dropped: 0.5 s at 22050 Hz gives 11025 samples, and a negative
  // length gives none.
  auto count = static_cast<size_t>(std::max(0.0, seconds) * sampleRate);
  std::vector<int16_t> samples(count);
  // An amplitude of 8000 keeps every sample well inside the int16 range.
  for (size_t i = 0; i < count; ++i)
    samples[i] =
        static_cast<int16_t>(std::lround(8000.0 * std::sin(2.0 * std::numbers::pi * frequency *
                                                           static_cast<double>(i) / sampleRate)));
  return makeWav(samples, sampleRate, 1);
}

}  // namespace gamegen
