// A room-sized picture (2000 × 1500, photo-like: soft gradients, shapes and grain) decoded by
// the engine against the same library's own simplest read of the same bytes, PNG through libpng
// and JPEG through libjpeg. Each iteration decodes the file both ways, in turn, and the counters
// give the mean time of each and their ratio (engine / library): what the engine adds to the
// library, its own copies and fills, shows as a ratio above 1.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/imagedecode.h"

namespace {

constexpr int kRoomW = 2000, kRoomH = 1500;

// RGB bytes of a picture a camera could have taken: light across the frame, a few soft discs,
// fine texture and sensor grain, so neither codec finds long flat runs.
std::vector<uint8_t> photolike() {
  std::vector<uint8_t> rgb(size_t(kRoomW) * kRoomH * 3);
  std::mt19937 noise(20240611);
  std::normal_distribution<float> grain(0.0f, 6.0f);
  for (int y = 0; y < kRoomH; ++y)
    for (int x = 0; x < kRoomW; ++x) {
      const float fx = float(x) / kRoomW, fy = float(y) / kRoomH;
      float c[3] = {60 + 140 * fx, 80 + 100 * fy, 150 - 90 * fx * fy};
      for (int d = 0; d < 5; ++d) {
        const float dx = fx - 0.15f - 0.18f * float(d), dy = fy - 0.3f - 0.1f * float(d % 3);
        const float disc = std::exp(-(dx * dx + dy * dy) * 60.0f);
        c[d % 3] += 90 * disc;
      }
      const float texture = 12 * std::sin(float(x) * 0.21f + 3 * std::sin(float(y) * 0.05f));
      for (int k = 0; k < 3; ++k) {
        const float v = c[k] + texture + grain(noise);
        rgb[(size_t(y) * kRoomW + size_t(x)) * 3 + size_t(k)] =
            uint8_t(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
      }
    }
  return rgb;
}

std::string writepng(const std::vector<uint8_t>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kRoomW;
  image.height = kRoomH;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr))
    throw std::runtime_error("libpng could not write the bench picture");
  out.resize(size);
  return out;
}

std::string writejpeg(const std::vector<uint8_t>& rgb) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = kRoomW;
  info.image_height = kRoomH;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(&rgb[size_t(info.next_scanline) * kRoomW * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::string out(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&info);
  free(buffer);
  return out;
}

const std::string& pngbytes() {
  static const std::string bytes = writepng(photolike());
  return bytes;
}
const std::string& jpegbytes() {
  static const std::string bytes = writejpeg(photolike());
  return bytes;
}

// libpng's simplified read into a buffer nobody fills first.
size_t librarypng(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
  image.format = PNG_FORMAT_BGRA;
  std::unique_ptr<uint8_t[]> pixels(new uint8_t[PNG_IMAGE_SIZE(image)]);
  png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr);
  benchmark::DoNotOptimize(pixels.get());
  return size_t(image.width) * image.height;
}

// libjpeg's plain scan-line read, in the library's default colour layout.
size_t libraryjpeg(const std::string& bytes) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  const size_t stride = size_t(info.output_width) * size_t(info.output_components);
  std::unique_ptr<uint8_t[]> pixels(new uint8_t[stride * info.output_height]);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.get() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  const size_t n = size_t(info.output_width) * info.output_height;
  jpeg_destroy_decompress(&info);
  benchmark::DoNotOptimize(pixels.get());
  return n;
}

size_t engine(const std::string& bytes, const char* extension) {
  plat::DecodeResult r = plat::decodePictureBytes(bytes, extension);
  if (!r.picture) throw std::runtime_error("the engine refused the bench picture: " + r.error);
  benchmark::DoNotOptimize(r.picture->pixels.data());
  return r.picture->pixels.size();
}

template <class F>
double millis(F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void compare(benchmark::State& s, const std::string& bytes, const char* extension,
             size_t (*library)(const std::string&)) {
  double ours = 0, theirs = 0;
  int64_t n = 0;
  for (auto _ : s) {
    // In turn, so that neither always runs on a warm cache the other left.
    if (n % 2) {
      ours += millis([&] { engine(bytes, extension); });
      theirs += millis([&] { library(bytes); });
    } else {
      theirs += millis([&] { library(bytes); });
      ours += millis([&] { engine(bytes, extension); });
    }
    ++n;
  }
  s.counters["engine_ms"] = ours / double(n);
  s.counters["library_ms"] = theirs / double(n);
  s.counters["ratio"] = ours / theirs;
}

void BM_RoomPng(benchmark::State& s) { compare(s, pngbytes(), "png", librarypng); }
BENCHMARK(BM_RoomPng)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RoomJpeg(benchmark::State& s) { compare(s, jpegbytes(), "jpg", libraryjpeg); }
BENCHMARK(BM_RoomJpeg)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
