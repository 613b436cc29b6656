// The length of a sampled sound, as voices are timed by it. An Ogg file cut short (missing its
// last page, or a few bytes of it) states no length a file could hold, so the layer counts it by
// decoding; the count is checked against FFmpeg's decoder on the same cut file.
#include <gtest/gtest.h>
#include <sndfile.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>

#include "platform/openal/sound_channels.h"
#include "support/casename.h"
#include "support/soundfiles.h"
#include "support/tempdir.h"

namespace {

using testing_support::TempDir;

// The seconds FFmpeg decodes from the file's first audio stream; -1 when it cannot.
double ffmpegDecodedSeconds(const std::filesystem::path& file) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return -1;
  double seconds = -1;
  const AVCodec* codec = nullptr;
  AVCodecContext* c = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  const int stream = avformat_find_stream_info(format, nullptr) >= 0
                         ? av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0)
                         : -1;
  if (stream >= 0 && (c = avcodec_alloc_context3(codec)) &&
      avcodec_parameters_to_context(c, format->streams[stream]->codecpar) >= 0 &&
      avcodec_open2(c, codec, nullptr) >= 0) {
    int64_t frames = 0;
    const auto drain = [&] {
      while (avcodec_receive_frame(c, frame) == 0) frames += frame->nb_samples;
    };
    while (av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == stream && avcodec_send_packet(c, packet) >= 0) drain();
      av_packet_unref(packet);
    }
    avcodec_send_packet(c, nullptr);
    drain();
    if (c->sample_rate > 0) seconds = double(frames) / c->sample_rate;
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&c);
  avformat_close_input(&format);
  return seconds;
}

// The frame count libsndfile states for a file.
sf_count_t statedFrames(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) return -1;
  sf_close(sf);
  return info.frames;
}

struct CutLengthCase {
  std::string name;
  int format;  // libsndfile's
  int rate, channels;
  size_t cut;  // bytes off the end; 0 the last page
};

void PrintTo(const CutLengthCase& c, std::ostream* os) { *os << c.name; }

constexpr int kVorbisFile = SF_FORMAT_OGG | SF_FORMAT_VORBIS,
              kOpusFile = SF_FORMAT_OGG | SF_FORMAT_OPUS;

// A tone written whole and then cut as the case says.
std::filesystem::path cutTone(const std::filesystem::path& file, const CutLengthCase& c,
                              double seconds) {
  testing_support::ToneShape shape;
  shape.rate = c.rate;
  shape.channels = c.channels;
  shape.seconds = seconds;
  shape.format = c.format;
  EXPECT_TRUE(testing_support::writeTone(file, shape));
  EXPECT_TRUE(testing_support::cutOggEnd(file, c.cut));
  return file;
}

class SoundCutLength : public ::testing::TestWithParam<CutLengthCase> {};

// The voice's length is what a decoder gets out of the cut file. A file cut inside its last page
// states a length of some 10^14 seconds, which is no length; one cut where a page begins states
// the length of the pages it keeps, which is right. Neither is the whole tone's.
TEST_P(SoundCutLength, IsWhatTheCutFileDecodesTo) {
  const CutLengthCase& c = GetParam();
  TempDir dir;
  const auto file = cutTone(dir / (c.format == kOpusFile ? "cut.opus" : "cut.ogg"), c, 4);
  if (c.cut != 0)
    ASSERT_EQ(statedFrames(file), std::numeric_limits<sf_count_t>::max())
        << "the cut file is not one whose length libsndfile cannot tell";
  const double decoded = ffmpegDecodedSeconds(file);
  ASSERT_GT(decoded, 1.0) << "the cut left too little to tell lengths apart";
  ASSERT_LT(decoded, 3.99) << "the cut took nothing away";
  plat::SoundChannels sound{nullptr};
  const plat::SoundHandle h = sound.createStream(file);
  ASSERT_NE(h, 0u);
  EXPECT_NEAR(sound.length(h), decoded, 0.001);
  EXPECT_NEAR(sound.length(h), decoded, 0.001) << "asked again";
  sound.play(h);
  EXPECT_TRUE(sound.playing(h)) << "a cut file plays";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundCutLength,
    ::testing::Values(CutLengthCase{"VorbisLastPage", kVorbisFile, 44100, 1, 0},
                      CutLengthCase{"VorbisLastBytes", kVorbisFile, 44100, 1, 300},
                      CutLengthCase{"VorbisStereo22050LastBytes", kVorbisFile, 22050, 2, 100},
                      CutLengthCase{"OpusLastPage", kOpusFile, 48000, 1, 0},
                      CutLengthCase{"OpusLastBytes", kOpusFile, 48000, 1, 300},
                      CutLengthCase{"OpusStereoLastBytes", kOpusFile, 48000, 2, 40}),
    testing_support::NameFrom<&CutLengthCase::name>{});

// A voice file written anew where the last one lay is counted anew, not given the last one's
// count (the scratch folder keeps a file for the run, but a game may ship two sounds of a name).
TEST(SoundCutLengthCount, AFileWrittenAnewIsCountedAnew) {
  TempDir dir;
  plat::SoundChannels sound{nullptr};
  const CutLengthCase c{"Vorbis", kVorbisFile, 44100, 1, 300};
  const auto file = dir / "voice.ogg";
  cutTone(file, c, 4);
  const double before = sound.length(sound.createStream(file));
  cutTone(file, c, 7);
  const double decoded = ffmpegDecodedSeconds(file);
  ASSERT_GT(decoded, before + 0.5);
  EXPECT_NEAR(sound.length(sound.createStream(file)), decoded, 0.001);
}

// A voice file rewritten at the same size (another take of the line, copied over the first) is
// told apart by the time it was written: its count is not the last one's.
TEST(SoundCutLengthCount, AFileRewrittenAtTheSameSizeIsCountedAnew) {
  TempDir dir;
  plat::SoundChannels sound{nullptr};
  const auto file = dir / "voice.ogg";
  cutTone(file, {"Vorbis", kVorbisFile, 44100, 1, 300}, 4);
  const uintmax_t size = std::filesystem::file_size(file);
  const auto written = std::filesystem::last_write_time(file);
  const double before = sound.length(sound.createStream(file));
  // A longer take at half the rate, which Vorbis codes in fewer bytes a second, cut to that size.
  testing_support::ToneShape shape;
  shape.rate = 22050;
  shape.seconds = 12;
  shape.format = kVorbisFile;
  ASSERT_TRUE(testing_support::writeTone(file, shape));
  ASSERT_GT(std::filesystem::file_size(file), size);
  ASSERT_TRUE(testing_support::cutOggEnd(file, std::filesystem::file_size(file) - size));
  ASSERT_EQ(std::filesystem::file_size(file), size);
  // A file system that keeps whole seconds could give both the same time; a copy is later.
  if (std::filesystem::last_write_time(file) == written)
    std::filesystem::last_write_time(file, written + std::chrono::seconds(2));
  ASSERT_EQ(statedFrames(file), std::numeric_limits<sf_count_t>::max())
      << "the take is not cut inside a page, so its length is stated, not counted";
  const double decoded = ffmpegDecodedSeconds(file);
  ASSERT_GT(std::abs(decoded - before), 0.5) << "the takes last alike: " << before;
  EXPECT_NEAR(sound.length(sound.createStream(file)), decoded, 0.001);
}

// Whole files keep the length their header states, which is what they decode to.
TEST(SoundCutLengthCount, AWholeFileIsTimedByItsHeader) {
  TempDir dir;
  plat::SoundChannels sound{nullptr};
  for (const int format : {kVorbisFile, kOpusFile, SF_FORMAT_WAV | SF_FORMAT_PCM_16}) {
    testing_support::ToneShape shape;
    shape.rate = 48000;
    shape.seconds = 2.5;
    shape.format = format;
    const auto file = dir / ("whole" + std::to_string(format));
    ASSERT_TRUE(testing_support::writeTone(file, shape));
    const plat::SoundHandle h = sound.createStream(file);
    EXPECT_NEAR(sound.length(h), 2.5, 1e-9) << std::hex << format;
    EXPECT_NEAR(sound.length(h), ffmpegDecodedSeconds(file), 0.001) << std::hex << format;
  }
}

}  // namespace
