// The OpenGL tests' frames are kept only in the folder a developer names for them: a test run
// with ENGINE_TEST_FRAMES unset leaves nothing in the temporary folder.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/imagedecode.h"
#include "support/keptframes.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

namespace {

namespace ts = testing_support;

// A frame of 3 × 2 pixels, one of them partly clear: the kept picture is opaque.
const std::vector<uint32_t> kFrame = {0xFF102030, 0x80405060, 0xFF708090,
                                      0xFFA0B0C0, 0xFFD0E0F0, 0xFF000000};

// Points every temporary folder a test could reach at a fresh empty one; `keep` lies elsewhere.
struct KeptFrames : ::testing::Test {
  ts::TempDir tmp, keep;
  ts::ScopedEnv env;
  KeptFrames() {
    env.set("TMPDIR", tmp.path().string());
    env.set("TEST_TMPDIR", tmp.path().string());
  }
  bool tmpempty() const { return std::filesystem::is_empty(tmp.path()); }
};

TEST_F(KeptFrames, AreNotWrittenUnlessAFolderIsNamed) {
  for (const std::optional<std::string>& v :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    env.set(ts::kKeptFramesVariable, v);
    ts::keepframe("scene_plain", 3, 2, kFrame);
    EXPECT_TRUE(tmpempty()) << (v ? "set empty" : "unset");
  }
}

TEST_F(KeptFrames, AreWrittenIntoTheNamedFolderAsOpaquePictures) {
  const std::filesystem::path folder = keep / "frames" / "today";
  env.set(ts::kKeptFramesVariable, folder.string());
  ts::keepframe("scene_plain", 3, 2, kFrame);
  EXPECT_TRUE(tmpempty());
  const plat::DecodeResult r =
      plat::decodePictureBytes(ts::TempDir::read(folder / "scene_plain.png"), "png");
  ASSERT_TRUE(r.picture) << r.error;
  EXPECT_EQ(r.picture->width, 3);
  EXPECT_EQ(r.picture->height, 2);
  std::vector<uint32_t> opaque = kFrame;
  for (uint32_t& p : opaque) p |= 0xFF000000u;
  EXPECT_EQ(r.picture->pixels, opaque);
}

TEST_F(KeptFrames, FailTheTestWhereTheNamedFolderCannotBeWritten) {
  const std::filesystem::path file = tmp.write("taken", "a file, not a folder");
  env.set(ts::kKeptFramesVariable, file.string());
  EXPECT_NONFATAL_FAILURE(ts::keepframe("scene_plain", 3, 2, kFrame), "cannot write the frame");
}

}  // namespace
