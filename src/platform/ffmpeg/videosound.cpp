#include "platform/ffmpeg/videosound.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ffmpeg/openstream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace plat {

namespace {

constexpr int kChannels = 2;
// A sound track longer than this is cut: the WAV's sizes are 32-bit, and no intro runs an hour.
constexpr size_t kMaxBytes = size_t(1) << 30;

// The file's sound stream being decoded, and its conversion to 16-bit stereo.
struct Track : OpenStream {
  SwrContext* swr = nullptr;
  ~Track() { swr_free(&swr); }
};

bool open(Track& t, const std::filesystem::path& file) {
  // The reasons go unsaid: a video whose sound track fails plays silent.
  std::string error;
  if (!openBestStream(t, file, AVMEDIA_TYPE_AUDIO, error) || t.codec->sample_rate <= 0)
    return false;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  return swr_alloc_set_opts2(&t.swr, &stereo, AV_SAMPLE_FMT_S16, t.codec->sample_rate,
                             &t.codec->ch_layout, t.codec->sample_fmt, t.codec->sample_rate, 0,
                             nullptr) >= 0 &&
         swr_init(t.swr) >= 0;
}

// Appends the decoder's pictures of sound, turned into 16-bit stereo.
bool drain(Track& t, std::vector<int16_t>& out) {
  while (avcodec_receive_frame(t.codec, t.frame) == 0) {
    const int room = swr_get_out_samples(t.swr, t.frame->nb_samples);
    if (room < 0) return false;
    const size_t at = out.size();
    out.resize(at + size_t(room) * kChannels);
    uint8_t* dst = reinterpret_cast<uint8_t*>(out.data() + at);
    const int got =
        swr_convert(t.swr, &dst, room, const_cast<const uint8_t**>(t.frame->extended_data),
                    t.frame->nb_samples);
    av_frame_unref(t.frame);
    if (got < 0) return false;
    out.resize(at + size_t(got) * kChannels);
    if (out.size() * sizeof(int16_t) > kMaxBytes) return false;
  }
  return true;
}

void put32(std::string& s, uint32_t v) {
  for (int k = 0; k < 4; ++k) s.push_back(char((v >> (8 * k)) & 0xFF));
}
void put16(std::string& s, uint16_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char(v >> 8));
}

std::string wavheader(uint32_t rate, uint32_t databytes) {
  std::string h = "RIFF";
  put32(h, 36 + databytes);
  h += "WAVEfmt ";
  put32(h, 16);
  put16(h, 1);  // PCM
  put16(h, kChannels);
  put32(h, rate);
  put32(h, rate * kChannels * 2);
  put16(h, kChannels * 2);
  put16(h, 16);
  h += "data";
  put32(h, databytes);
  return h;
}

}  // namespace

bool writeSoundTrack(const std::filesystem::path& file, const std::filesystem::path& wav) {
  Track t;
  if (!open(t, file)) return false;
  std::vector<int16_t> samples;
  bool whole = true;
  while (whole && av_read_frame(t.format, t.packet) >= 0) {
    if (t.packet->stream_index == t.stream && avcodec_send_packet(t.codec, t.packet) >= 0)
      whole = drain(t, samples);
    av_packet_unref(t.packet);
  }
  avcodec_send_packet(t.codec, nullptr);
  drain(t, samples);
  if (samples.empty()) return false;
  const size_t bytes = std::min(samples.size() * sizeof(int16_t), kMaxBytes);
  // Written beside and renamed over: a half-written track never stands under the real name.
  std::filesystem::path part = wav;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    const std::string header = wavheader(uint32_t(t.codec->sample_rate), uint32_t(bytes));
    out.write(header.data(), std::streamsize(header.size()));
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(bytes));
    if (!out) {
      out.close();
      std::error_code ec;
      std::filesystem::remove(part, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, wav, ec);
  return !ec;
}

}  // namespace plat
