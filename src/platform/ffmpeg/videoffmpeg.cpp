// The video player on FFmpeg's libraries: libavformat reads the file, libavcodec decodes the
// picture stream, libswscale turns each picture into ARGB. Pictures are decoded on a thread a
// few ahead of the one on screen and handed out by their time stamps on the run's clock, so a
// test on a fake clock sees the same pictures every run. The sound track plays through the sound
// layer.
#include "platform/ffmpeg/ffmpegvideo.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/ffmpeg/openstream.h"
#include "platform/ffmpeg/videosound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace plat {

namespace {

// Pictures decoded ahead of the one on screen: enough to ride out a slow frame, little memory.
constexpr size_t kAhead = 6;
// A picture bigger than this is no video the engine can show (and would eat the memory).
constexpr long long kMaxPixels = 4096LL * 4096LL;

struct TimedFrame {
  double seconds = 0;  // when it is due, from the start of play
  Picture frame;
};

// What the scaler that turns a picture into ARGB is made for: its size and pixel format, and
// the matrix (SWS_CS_*) and range its YUV values were written with.
struct ScalerKey {
  int width = 0, height = 0, format = -1;
  int matrix = SWS_CS_DEFAULT;
  bool fullrange = false;
  bool operator==(const ScalerKey&) const = default;
};

// The matrix the picture's file states, the frame's own word first and the stream's after it.
// Where neither says, the picture is read as players read it: BT.709 from HD sizes on, BT.601
// below (what SD video was made with).
int colourmatrix(const AVFrame* f, const AVCodecContext* c) {
  const AVColorSpace space = f->colorspace != AVCOL_SPC_UNSPECIFIED ? f->colorspace : c->colorspace;
  switch (space) {
    case AVCOL_SPC_BT709:
      return SWS_CS_ITU709;
    case AVCOL_SPC_FCC:
      return SWS_CS_FCC;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
      return SWS_CS_ITU601;
    case AVCOL_SPC_SMPTE240M:
      return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
      return SWS_CS_BT2020;
    default:
      return f->width >= 1280 || f->height > 576 ? SWS_CS_ITU709 : SWS_CS_ITU601;
  }
}

// Full range (0..255) when the file says so; the "J" formats of JPEG-based codecs are full
// range by their nature. Anything else is the limited range of video (16..235).
bool fullrange(const AVFrame* f, const AVCodecContext* c) {
  const AVColorRange range =
      f->color_range != AVCOL_RANGE_UNSPECIFIED ? f->color_range : c->color_range;
  if (range == AVCOL_RANGE_JPEG) return true;
  switch (AVPixelFormat(f->format)) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P:
      return true;
    default:
      return false;
  }
}

bool isyuvformat(int format) {
  const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(format));
  return d && !(d->flags & AV_PIX_FMT_FLAG_RGB) && d->nb_components >= 3;
}

// One open file and its picture decoder. Used by one thread at a time: open() before play,
// the decoding thread after.
class Decoder {
 public:
  ~Decoder() { sws_freeContext(sws_); }

  bool open(const std::filesystem::path& file, std::string& error) {
    if (!openBestStream(in_, file, AVMEDIA_TYPE_VIDEO, error)) return false;
    const AVCodecContext* codec = in_.codec;
    if (codec->width <= 0 || codec->height <= 0 ||
        (long long)codec->width * codec->height > kMaxPixels)
      return fail(error, "its picture size is not usable");
    const AVStream* st = in_.format->streams[in_.stream];
    timebase_ = av_q2d(st->time_base);
    start_ = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    const AVRational rate =
        av_guess_frame_rate(in_.format, in_.format->streams[in_.stream], nullptr);
    frameseconds_ = rate.num > 0 && rate.den > 0 ? 1 / av_q2d(rate) : 0;
    duration_ = statedlength();
    if (duration_ <= 0) duration_ = measuredlength(file, in_.stream, start_);
    return true;
  }

  double duration() const { return duration_; }

  // The next picture of the file; false at its end or on a broken stream.
  bool next(TimedFrame& out) {
    while (true) {
      int rc = avcodec_receive_frame(in_.codec, in_.frame);
      if (rc == 0) return convert(out);
      if (rc != AVERROR(EAGAIN)) return false;  // the end, or a decoder fault
      if (drained_) return false;
      rc = av_read_frame(in_.format, in_.packet);
      if (rc < 0) {
        drained_ = true;
        avcodec_send_packet(in_.codec, nullptr);
        continue;
      }
      if (in_.packet->stream_index == in_.stream) avcodec_send_packet(in_.codec, in_.packet);
      av_packet_unref(in_.packet);
    }
  }

 private:
  // The length the file states, or 0 when it states none worth having: a length estimated from
  // the bit rate (all a bare stream such as MPEG-1 video without a container has) is only as
  // good as the rate in its header, which encoders often set to the highest the format allows.
  double statedlength() const {
    if (in_.format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE) return 0;
    if (in_.format->duration > 0) return double(in_.format->duration) / AV_TIME_BASE;
    const AVStream* st = in_.format->streams[in_.stream];
    return st->duration > 0 ? double(st->duration) * timebase_ : 0;
  }

  // The length of the picture stream read from the file itself: the end of its last packet, or
  // the packets counted at the stream's frame rate when they carry no times. Reads the whole
  // file (packets only, nothing is decoded), which only files without a stated length need.
  static double measuredlength(const std::filesystem::path& file, int stream, int64_t start) {
    AVFormatContext* f = nullptr;
    if (avformat_open_input(&f, file.c_str(), nullptr, nullptr) < 0) return 0;
    AVPacket* p = av_packet_alloc();
    int64_t end = AV_NOPTS_VALUE, count = 0;
    if (p && avformat_find_stream_info(f, nullptr) >= 0 && stream < int(f->nb_streams)) {
      while (av_read_frame(f, p) >= 0) {
        if (p->stream_index == stream) {
          ++count;
          const int64_t at = p->pts != AV_NOPTS_VALUE ? p->pts : p->dts;
          if (at != AV_NOPTS_VALUE) end = std::max(end, at + std::max<int64_t>(p->duration, 0));
        }
        av_packet_unref(p);
      }
    }
    double seconds = 0;
    if (stream < int(f->nb_streams)) {
      const AVStream* st = f->streams[stream];
      const AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
      if (end != AV_NOPTS_VALUE)
        seconds = double(end - start) * av_q2d(st->time_base);
      else if (rate.num > 0 && rate.den > 0)
        seconds = double(count) / av_q2d(rate);
    }
    av_packet_free(&p);
    avformat_close_input(&f);
    return seconds;
  }

  static bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
  }

  bool convert(TimedFrame& out) {
    const int w = in_.frame->width, h = in_.frame->height;
    if (w <= 0 || h <= 0 || (long long)w * h > kMaxPixels) {
      av_frame_unref(in_.frame);
      return false;
    }
    if (!scalerfor(in_.frame)) {
      av_frame_unref(in_.frame);
      return false;
    }
    out.frame.width = w;
    out.frame.height = h;
    out.frame.pixels.assign(size_t(w) * size_t(h), 0);
    // BGRA byte order is ARGB in a little-endian 32-bit word.
    uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(out.frame.pixels.data()), nullptr, nullptr,
                          nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(sws_, in_.frame->data, in_.frame->linesize, 0, h, planes, strides);
    for (uint32_t& p : out.frame.pixels) p |= 0xFF000000u;
    int64_t pts = in_.frame->best_effort_timestamp;
    // A picture without a time (the last one of a bare stream has none) follows the one before
    // it by one frame, so that it is shown rather than passed over.
    out.seconds =
        pts == AV_NOPTS_VALUE ? lastseconds_ + frameseconds_ : double(pts - start_) * timebase_;
    if (out.seconds < 0) out.seconds = 0;
    lastseconds_ = out.seconds;
    av_frame_unref(in_.frame);
    return true;
  }

  // The scaler for this picture, made anew when its size, format or colours change. The
  // scaler's own default is BT.601 in limited range whatever the file says, which puts an HD
  // video's colours (BT.709) off by up to 35 levels: it is told the picture's own.
  bool scalerfor(const AVFrame* f) {
    const ScalerKey key{f->width, f->height, f->format, colourmatrix(f, in_.codec),
                        fullrange(f, in_.codec)};
    if (sws_ && key == scalerkey_) return true;
    sws_freeContext(sws_);
    sws_ = sws_getContext(key.width, key.height, AVPixelFormat(key.format), key.width, key.height,
                          AV_PIX_FMT_BGRA, SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT,
                          nullptr, nullptr, nullptr);
    if (!sws_) return false;
    scalerkey_ = key;
    if (isyuvformat(key.format)) {
      const int* matrix = sws_getCoefficients(key.matrix);
      sws_setColorspaceDetails(sws_, matrix, key.fullrange ? 1 : 0, matrix, 1, 0, 1 << 16, 1 << 16);
    }
    return true;
  }

  OpenStream in_;  // the file and its picture stream's decoder
  SwsContext* sws_ = nullptr;
  ScalerKey scalerkey_;
  double timebase_ = 0;
  int64_t start_ = 0;
  double duration_ = 0;
  double lastseconds_ = 0;
  double frameseconds_ = 0;  // one frame's time at the stream's rate; 0 when it has none
  bool drained_ = false;
};

class FfmpegVideoPlayer : public VideoPlayer {
 public:
  FfmpegVideoPlayer(const Clock& clock, SoundSystem* sound) : clock_(clock), sound_(sound) {}
  ~FfmpegVideoPlayer() override { stop(); }

  bool open(const std::filesystem::path& file, std::string& error) override {
    stop();
    auto decoder = std::make_unique<Decoder>();
    if (!decoder->open(file, error)) return false;
    // The first picture now: a file that decodes none is no video, and the picture is there
    // the moment play starts.
    TimedFrame first;
    if (!decoder->next(first)) {
      error = "it holds no picture";
      return false;
    }
    first.seconds = 0;
    decoder_ = std::move(decoder);
    duration_ = decoder_->duration();
    queue_.push_back(std::move(first));
    opensound(file);
    return true;
  }

  double durationSeconds() const override { return decoder_ ? duration_ : 0; }

  void play() override {
    if (!decoder_ || thread_.joinable()) return;
    startms_ = clock_.monotonicMs();
    playing_ = true;
    if (track_) sound_->play(track_);
    thread_ = std::thread([this] { decodeahead(); });
  }

  void stop() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (track_) {
      sound_->stop(track_);
      sound_->free(track_);
      track_ = 0;
    }
    decoder_.reset();
    queue_.clear();
    quit_ = false;
    ended_ = false;
    playing_ = false;
    duration_ = 0;
  }

  bool playing() const override {
    if (!playing_) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return !(ended_ && queue_.empty());
  }

  bool takeFrame(Picture& frame) override {
    if (!playing_) return false;
    const double now = (clock_.monotonicMs() - startms_) / 1000.0;
    std::unique_lock<std::mutex> lock(mutex_);
    // The first picture is there at once, as it was decoded in open. Pictures the thread has
    // not reached yet are waited for until one lies ahead of the clock: the picture shown is
    // always the last one due, however slow the decoder.
    bool taken = false;
    while (true) {
      while (!queue_.empty() && queue_.front().seconds <= now) {
        frame = std::move(queue_.front().frame);
        queue_.pop_front();
        taken = true;
      }
      if (!queue_.empty() || ended_) break;
      wake_.notify_all();
      ready_.wait(lock, [&] { return !queue_.empty() || ended_; });
    }
    lock.unlock();
    wake_.notify_all();
    return taken;
  }

 private:
  // The sound track goes beside the video ("intro.avi.wav") and plays through the sound layer
  // from the same moment as the pictures. A video without one plays silent.
  void opensound(const std::filesystem::path& file) {
    if (!sound_) return;
    const std::filesystem::path wav = file.parent_path() / (file.filename().string() + ".wav");
    if (writeSoundTrack(file, wav)) track_ = sound_->createStream(wav);
  }

  void decodeahead() {
    while (true) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return quit_ || queue_.size() < kAhead; });
        if (quit_) return;
      }
      TimedFrame next;
      const bool got = decoder_->next(next);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (got)
          queue_.push_back(std::move(next));
        else
          ended_ = true;
      }
      ready_.notify_all();
      if (!got) return;
    }
  }

  const Clock& clock_;
  SoundSystem* sound_;
  SoundHandle track_ = 0;
  std::unique_ptr<Decoder> decoder_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;   // the decoding thread: room in the queue, or quit
  std::condition_variable ready_;  // the drawing side: a picture, or the end
  std::deque<TimedFrame> queue_;
  bool quit_ = false;
  bool ended_ = false;
  bool playing_ = false;
  double startms_ = 0;
  double duration_ = 0;
};

}  // namespace

std::unique_ptr<VideoPlayer> makeFfmpegVideoPlayer(const Clock& clock, SoundSystem* sound) {
  // The reasons reach the console through open's error; the library's own chatter stays off.
  av_log_set_level(AV_LOG_QUIET);
  return std::make_unique<FfmpegVideoPlayer>(clock, sound);
}

}  // namespace plat
