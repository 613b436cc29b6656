/*
 * Writes a test's read-back frame as a PNG into the folder the environment variable names, and
 * only when that variable is set and non-empty; a pixel count that doesn't match the size fails
 * the test instead.
 */
#include "support/keptframes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/scenegame.h"

namespace testing_support {

void keepframe(const std::string& name, int width, int height,
               const std::vector<uint32_t>& pixels) {
  const char* folder = std::getenv(kKeptFramesVariable);
  if (!folder || !*folder) return;
  if (pixels.size() != size_t(width) * size_t(height)) {
    ADD_FAILURE() << "frame " << name << " holds " << pixels.size() << " pixels, not " << width
                  << " × " << height;
    return;
  }
  const std::filesystem::path file = std::filesystem::path(folder) / (name + ".png");
  std::error_code ec;
  // The error code is not looked at, so a folder that cannot be made shows up as the stream
  // failing below.
  std::filesystem::create_directories(folder, ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << pngof(width, height, [&](int x, int y) {
    // Setting the top byte makes every pixel opaque.
    return pixels[size_t(y) * size_t(width) + size_t(x)] | 0xFF000000u;
  });
  out.close();
  if (!out)
    ADD_FAILURE() << "cannot write the frame " << file << " asked for by " << kKeptFramesVariable;
}

}  // namespace testing_support
