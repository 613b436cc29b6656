// The interpreter's tests of sounds, music and speech: the silent sound layer registered, the
// scratch folder a temporary folder, and sound and music pool entries with files made in code.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/registry.h"
#include "platform/openal/sound_channels.h"
#include "scriptfixture.h"
#include "support/soundfiles.h"
#include "support/tempdir.h"

namespace scripttest {

class SoundTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    sound.init();
    plat::services().sound = &sound;
    s().tempfolder = dir.path().string();
    s().exefolder = (dir / "program").string();
    s().soundpoolcount = 10;
    s().speechslot = 3;  // as a new game starts
    std::filesystem::create_directories(dir / "music");
  }

  // A sound pool entry whose file is unpacked already: a tone of `seconds`.
  void pooled(const std::string& name, double seconds = 0.5, int rate = 22050) {
    poolonly(name, "WAV");
    testing_support::ToneShape shape;
    shape.seconds = seconds;
    shape.rate = rate;
    ASSERT_TRUE(testing_support::writeTone(dir / (name + ".wav"), shape));
  }
  // A sound pool entry alone (no file anywhere).
  void poolonly(const std::string& name, const std::string& ext = "wav") {
    const int32_t k = s().soundpoolcount - 9;
    s().soundstore.name[k] = name;
    s().soundstore.endung[k] = ext;
    ++s().soundpoolcount;
  }
  // A music pool entry with its file in the music folder: a tone, or a module of `orders`.
  void music(const std::string& name, const std::string& ext, int orders = 4) {
    const int32_t k = ++s().musicpoolcount;
    s().musicstore.name[k] = name;
    s().musicstore.endung[k] = ext;
    const auto file = dir / "music" / (name + "." + ext);
    if (ext == "mod")
      testing_support::writeMod(file, orders);
    else
      ASSERT_TRUE(testing_support::writeTone(file, {}));
  }

  std::optional<plat::SoundState> st(uint32_t h) { return sound.state(h); }
  bool playing(uint32_t h) { return sound.playing(h); }
  void run(const std::string& command) { eng::docommand(command); }

  testing_support::TempDir dir;
  plat::SoundChannels sound{nullptr};
};

}  // namespace scripttest
