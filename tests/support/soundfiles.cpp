/*
 * Makes sound fixtures and checks sound output for the sound tests. writeTone renders a sine
 * through libsndfile, cutOggEnd shortens a file in place, and writeMod assembles a ProTracker MOD
 * byte by byte. toneLevel measures one frequency with a Goertzel filter, and the handle counters
 * read /proc/self/fd through one shared walker.
 */
#include "support/soundfiles.h"

#include <dirent.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace testing_support {

bool writeTone(const std::filesystem::path& file, const ToneShape& shape) {
  // A non-empty toneOf decides the channel count and overrides `channels`.
  const int channels = shape.toneOf.empty() ? shape.channels : int(shape.toneOf.size());
  SF_INFO info{};
  info.samplerate = shape.rate;
  info.channels = channels;
  info.format = shape.format ? shape.format : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!sf) return false;
  // The map must have exactly one entry per channel, and the format must accept it. Otherwise the
  // file is closed and the call fails.
  if (!shape.channelMap.empty()) {
    std::vector<int> map = shape.channelMap;
    if (map.size() != size_t(channels) ||
        !sf_command(sf, SFC_SET_CHANNEL_MAP_INFO, map.data(), int(map.size() * sizeof(int)))) {
      sf_close(sf);
      return false;
    }
  }
  // Frames are rounded from seconds times rate; for example, 1.0 s at 22050 gives 22050 frames.
  auto frames = static_cast<size_t>(std::llround(shape.seconds * shape.rate));
  std::vector<float> data(frames * channels);
  for (size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / shape.rate;
    for (int c = 0; c < channels; ++c) {
      const double f = shape.toneOf.empty() ? shape.frequency : shape.toneOf[size_t(c)];
      data[i * channels + c] =
          static_cast<float>(shape.amplitude * std::sin(2 * std::numbers::pi * f * t));
    }
  }
  bool ok = sf_writef_float(sf, data.data(), static_cast<sf_count_t>(frames)) ==
            static_cast<sf_count_t>(frames);
  // Fails when either the write came up short or the close failed.
  return sf_close(sf) == 0 && ok;
}

bool cutOggEnd(const std::filesystem::path& file, size_t bytes) {
  std::string data;
  {
    std::ifstream in(file, std::ios::binary);
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // With bytes=100 on a 1000-byte file, keep is 900. With bytes 0, keep is the offset of the last
  // "OggS", so the file ends where its last page began.
  const size_t keep = bytes ? (data.size() > bytes ? data.size() - bytes : 0) : data.rfind("OggS");
  // A file whose only page starts at offset 0, or one that has no page, cannot be cut.
  if (keep == 0 || keep == std::string::npos) return false;
  std::error_code error;
  std::filesystem::resize_file(file, keep, error);
  return !error;
}

namespace {

void put16be(std::string& out, int v) {
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>(v & 0xFF);
}

// One 64-row pattern: a C-3 of sample 1 on channel 1 at row 0, silence elsewhere.
std::string pattern() {
  // 64 rows of four channels with four bytes per note, all zero except the first note.
  std::string rows(64 * 4 * 4, '\0');
  const int period = 428;
  rows[0] = static_cast<char>(period >> 8);  // sample 1 has no high nibble
  rows[1] = static_cast<char>(period & 0xFF);
  rows[2] = static_cast<char>(0x10);  // sample 1, no effect
  return rows;
}

}  // namespace

void writeMod(const std::filesystem::path& file, int orders) {
  const int samplewords = 16;
  // 20-byte song name, zero-padded after "testsong".
  std::string mod(20, '\0');
  mod.replace(0, 8, "testsong");
  // 31 sample headers of 30 bytes each: a 22-byte zero name, then length, finetune, volume, loop
  // start and loop length, with lengths counted in 16-bit words.
  for (int s = 1; s <= 31; ++s) {
    std::string header(22, '\0');
    if (s == 1) {
      put16be(header, samplewords);
      header += '\0';      // finetune
      header += char(64);  // volume
      put16be(header, 0);  // loop start
      put16be(header, samplewords);
    } else {
      // Unused samples have length 0 and a loop length of 1.
      put16be(header, 0);
      header += '\0';
      header += '\0';
      put16be(header, 0);
      put16be(header, 1);
    }
    mod += header;
  }
  // Song length, which is the number of orders used.
  mod += static_cast<char>(orders);
  mod += static_cast<char>(127);
  // One pattern is enough for a single order. Otherwise orders alternate between patterns 0 and 1,
  // for example 0,1,0,1 for four orders.
  const int patterns = orders > 1 ? 2 : 1;
  std::string table(128, '\0');
  for (int k = 0; k < orders; ++k) table[k] = static_cast<char>(k % patterns);
  mod += table;
  mod += "M.K.";
  for (int p = 0; p < patterns; ++p) mod += pattern();
  // Sample 1 is 32 bytes: 16 at +100 then 16 at -100, one square-wave period that loops over its
  // full length.
  for (int i = 0; i < samplewords * 2; ++i) mod += static_cast<char>(i < samplewords ? 100 : -100);
  std::ofstream(file, std::ios::binary) << mod;
}

double toneLevel(const std::vector<float>& samples, int channels, int channel, double frequency,
                 int rate) {
  const size_t frames = samples.size() / size_t(channels);
  if (frames == 0) return 0;
  // Goertzel coefficient 2cos(2πf/rate), run over the chosen channel's interleaved samples.
  const double k = 2 * std::cos(2 * std::numbers::pi * frequency / rate);
  double s1 = 0, s2 = 0;
  for (size_t i = 0; i < frames; ++i) {
    const double s0 = samples[i * size_t(channels) + size_t(channel)] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // Clamped at zero so rounding cannot pass a negative value to sqrt.
  const double power = std::max(s1 * s1 + s2 * s2 - k * s1 * s2, 0.0);
  // A sine of amplitude a over N frames gives a magnitude of about aN/2, so dividing by N and
  // doubling yields about a.
  return 2 * std::sqrt(power) / double(frames);
}

namespace {

// Calls `each` with the target of every file handle the process holds, but the listing's own.
template <typename Each>
void forEachOpenHandle(Each each) {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return;
  // The directory's own descriptor is skipped, so it does not count itself.
  const int own = dirfd(dir);
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    const int fd = std::atoi(e->d_name);
    if (fd == own) continue;
    char target[4096];
    const std::string link = std::string("/proc/self/fd/") + e->d_name;
    const ssize_t n = readlink(link.c_str(), target, sizeof(target) - 1);
    // A link that cannot be read is reported as an empty target but is still counted.
    each(n > 0 ? std::string(target, size_t(n)) : std::string());
  }
  closedir(dir);
}

}  // namespace

int openFileHandles() {
  int n = 0;
  forEachOpenHandle([&](const std::string&) { ++n; });
  return n;
}

int openHandlesOn(const std::filesystem::path& file) {
  std::error_code ec;
  // Canonicalised so the path compares equal to the absolute targets that readlink returns.
  const std::filesystem::path wanted = std::filesystem::weakly_canonical(file, ec);
  int n = 0;
  forEachOpenHandle([&](const std::string& target) { n += target == wanted.string(); });
  return n;
}

}  // namespace testing_support
