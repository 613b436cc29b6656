/*
 * Encodes small test videos with FFmpeg's libraries into a file in a temporary folder and returns
 * the file's bytes. A Writer owns the contexts of one output; openvideo sets up the picture
 * stream, addaudio an optional PCM track, and drain passes each encoder's packets to the muxer.
 * The order is fixed: add streams, open the file, write the header, send frames, flush each
 * encoder with a null frame, write the trailer.
 */
#include "support/videofiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "support/tempdir.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace testing_support {

namespace {

// Paints one plain colour into a YUV 4:2:0 frame (BT.601, studio range, as the decoder reads it).
void paint(AVFrame* f, uint32_t rgb) {
  // Studio-range BT.601: white (255, 255, 255) gives Y = 16 + 0.859 × 255 ≈ 235 and U = V = 128,
  // since each chroma row of weights sums to zero. The chroma planes are half width and half
  // height.
  const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  const auto clamp = [](double v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v + 0.5); };
  const uint8_t y = clamp(16 + 0.257 * r + 0.504 * g + 0.098 * b);
  const uint8_t u = clamp(128 - 0.148 * r - 0.291 * g + 0.439 * b);
  const uint8_t v = clamp(128 + 0.439 * r - 0.368 * g - 0.071 * b);
  for (int row = 0; row < f->height; ++row)
    for (int x = 0; x < f->width; ++x) f->data[0][row * f->linesize[0] + x] = y;
  for (int row = 0; row < f->height / 2; ++row)
    for (int x = 0; x < f->width / 2; ++x) {
      f->data[1][row * f->linesize[1] + x] = u;
      f->data[2][row * f->linesize[2] + x] = v;
    }
}

struct Writer {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  AVStream* stream = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* audiostream = nullptr;
  // These free functions take null pointers, so a Writer left half built by an early return is
  // freed the same way; pb is closed only when avio_open set it.
  ~Writer() {
    avcodec_free_context(&audio);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format) {
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }
  bool drain(AVCodecContext* c, AVStream* s) {
    // Takes every packet the encoder has ready, moves its timestamps from the codec's time base to
    // the stream's, which the muxer may change when writing the header, and passes it to the
    // interleaving writer; false only when writing fails.
    while (avcodec_receive_packet(c, packet) == 0) {
      av_packet_rescale_ts(packet, c->time_base, s->time_base);
      packet->stream_index = s->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
    return true;
  }
};

// What a written video's one picture stream is: its container, its codec, its size and its
// frame rate.
struct VideoShape {
  const char* container;
  AVCodecID codec;
  int width;
  int height;
  int fps;
};

// Opens the output context of the file with one 4:2:0 picture stream of the given shape, its
// encoder ready. Settings a writer adds (key frames, colour tags) go in through tune before the
// encoder opens.
bool openvideo(Writer& w, const std::filesystem::path& file, const VideoShape& shape,
               const std::function<void(AVCodecContext&)>& tune) {
  if (avformat_alloc_output_context2(&w.format, nullptr, shape.container, file.c_str()) < 0)
    return false;
  const AVCodec* enc = avcodec_find_encoder(shape.codec);
  if (!enc) return false;
  w.stream = avformat_new_stream(w.format, nullptr);
  w.codec = avcodec_alloc_context3(enc);
  if (!w.stream || !w.codec) return false;
  w.codec->width = shape.width;
  w.codec->height = shape.height;
  w.codec->pix_fmt = AV_PIX_FMT_YUV420P;
  // A time base of 1/fps makes a frame's pts its index, as write and writebars set it.
  w.codec->time_base = {1, shape.fps};
  w.codec->framerate = {shape.fps, 1};
  tune(*w.codec);
  // Containers that keep codec headers globally need the encoder to emit them as extradata, which
  // must be asked for before it opens.
  if (w.format->oformat->flags & AVFMT_GLOBALHEADER) w.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(w.codec, enc, nullptr) < 0) return false;
  if (avcodec_parameters_from_context(w.stream->codecpar, w.codec) < 0) return false;
  w.stream->time_base = w.codec->time_base;
  return true;
}

constexpr int kRate = 22050;

// Adds 16-bit mono PCM at 22050 Hz; it must run before avformat_write_header, and its 1/22050 time
// base counts pts in samples.
bool addaudio(Writer& w) {
  const AVCodec* enc = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
  w.audiostream = avformat_new_stream(w.format, nullptr);
  w.audio = enc ? avcodec_alloc_context3(enc) : nullptr;
  if (!w.audiostream || !w.audio) return false;
  w.audio->sample_fmt = AV_SAMPLE_FMT_S16;
  w.audio->sample_rate = kRate;
  w.audio->time_base = {1, kRate};
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
  if (av_channel_layout_copy(&w.audio->ch_layout, &mono) < 0) return false;
  if (avcodec_open2(w.audio, enc, nullptr) < 0) return false;
  if (avcodec_parameters_from_context(w.audiostream->codecpar, w.audio) < 0) return false;
  w.audiostream->time_base = w.audio->time_base;
  return true;
}

bool writetone(Writer& w, int hz, double seconds) {
  AVFrame* f = av_frame_alloc();
  bool ok = f != nullptr;
  const int64_t total = int64_t(seconds * kRate);
  // Frames of 1024 samples, the last one shorter: 0.2 s gives 4410 samples, four full frames and
  // one of 314. Each frame is unreferenced and given a fresh buffer, as the encoder may still hold
  // the previous one; pts is the index of its first sample.
  for (int64_t at = 0; ok && at < total; at += 1024) {
    av_frame_unref(f);
    f->format = AV_SAMPLE_FMT_S16;
    f->sample_rate = kRate;
    f->nb_samples = int(std::min<int64_t>(1024, total - at));
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    ok = av_channel_layout_copy(&f->ch_layout, &mono) == 0 && av_frame_get_buffer(f, 0) == 0;
    if (!ok) break;
    auto* s = reinterpret_cast<int16_t*>(f->data[0]);
    for (int k = 0; k < f->nb_samples; ++k)
      s[k] = int16_t(12000 * std::sin(2 * M_PI * hz * double(at + k) / kRate));
    f->pts = at;
    ok = avcodec_send_frame(w.audio, f) >= 0 && w.drain(w.audio, w.audiostream);
  }
  av_frame_free(&f);
  return ok && avcodec_send_frame(w.audio, nullptr) >= 0 && w.drain(w.audio, w.audiostream);
}

bool write(const std::filesystem::path& file, const std::vector<uint32_t>& colours, int fps,
           int toneHz, int width, int height, bool elementary) {
  Writer w;
  const VideoShape shape{elementary ? "mpeg1video" : "avi",
                         elementary ? AV_CODEC_ID_MPEG1VIDEO : AV_CODEC_ID_MPEG4, width, height,
                         fps};
  // A group size of 1 makes every frame a key frame, and qmin equal to qmax fixes the quantizer at
  // a fine 2.
  const auto everyframekey = [](AVCodecContext& c) {
    c.gop_size = 1;
    c.qmin = c.qmax = 2;
  };
  if (!openvideo(w, file, shape, everyframekey)) return false;
  if (toneHz > 0 && !addaudio(w)) return false;
  if (avio_open(&w.format->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) return false;
  if (avformat_write_header(w.format, nullptr) < 0) return false;
  w.frame = av_frame_alloc();
  w.packet = av_packet_alloc();
  w.frame->format = AV_PIX_FMT_YUV420P;
  w.frame->width = width;
  w.frame->height = height;
  if (av_frame_get_buffer(w.frame, 0) < 0) return false;
  for (size_t k = 0; k < colours.size(); ++k) {
    // The encoder may still reference the last frame's buffer; make_writable gives a fresh one
    // then instead of painting over it.
    if (av_frame_make_writable(w.frame) < 0) return false;
    paint(w.frame, colours[k]);
    w.frame->pts = int64_t(k);
    if (avcodec_send_frame(w.codec, w.frame) < 0 || !w.drain(w.codec, w.stream)) return false;
  }
  // Video is flushed completely before any audio is written; the interleaving writer orders
  // packets by timestamp.
  if (avcodec_send_frame(w.codec, nullptr) < 0 || !w.drain(w.codec, w.stream)) return false;
  // The tone lasts as long as the pictures: 5 colours at 10 fps give 0.5 s.
  if (toneHz > 0 && !writetone(w, toneHz, double(colours.size()) / fps)) return false;
  return av_write_trailer(w.format) == 0;
}

// The bars painted straight in YUV, each chroma sample taking the bar of its left luma pixel.
void paintbars(AVFrame* f, const std::vector<uint32_t>& bars) {
  // The bar of column x is x × n / width rounded down: three bars over 64 columns give columns 0
  // to 21 bar 0, 22 to 42 bar 1, 43 to 63 bar 2.
  const auto barat = [&](int x) { return bars[size_t(x) * bars.size() / size_t(f->width)]; };
  for (int row = 0; row < f->height; ++row)
    for (int x = 0; x < f->width; ++x)
      f->data[0][row * f->linesize[0] + x] = uint8_t(barat(x) >> 16);
  for (int row = 0; row < f->height / 2; ++row)
    for (int x = 0; x < f->width / 2; ++x) {
      // Each chroma sample covers columns 2x and 2x + 1 and takes the left one's bar.
      const uint32_t yuv = barat(2 * x);
      f->data[1][row * f->linesize[1] + x] = uint8_t(yuv >> 8);
      f->data[2][row * f->linesize[2] + x] = uint8_t(yuv);
    }
}

bool writebars(const std::filesystem::path& file, const std::vector<uint32_t>& bars,
               YuvMatrix matrix, YuvRange range, int width, int height, int frames) {
  Writer w;
  // barat indexes bars, so an empty list is refused before anything is opened.
  if (bars.empty()) return false;
  const auto colourtags = [&](AVCodecContext& c) {
    c.colorspace = matrix == YuvMatrix::bt709   ? AVCOL_SPC_BT709
                   : matrix == YuvMatrix::bt601 ? AVCOL_SPC_SMPTE170M
                                                : AVCOL_SPC_UNSPECIFIED;
    c.color_range = range == YuvRange::full      ? AVCOL_RANGE_JPEG
                    : range == YuvRange::limited ? AVCOL_RANGE_MPEG
                                                 : AVCOL_RANGE_UNSPECIFIED;
  };
  if (!openvideo(w, file, {"matroska", AV_CODEC_ID_FFV1, width, height, 10}, colourtags))
    return false;
  if (avio_open(&w.format->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) return false;
  if (avformat_write_header(w.format, nullptr) < 0) return false;
  w.frame = av_frame_alloc();
  w.packet = av_packet_alloc();
  if (!w.frame || !w.packet) return false;
  w.frame->format = AV_PIX_FMT_YUV420P;
  w.frame->width = width;
  w.frame->height = height;
  w.frame->colorspace = w.codec->colorspace;
  w.frame->color_range = w.codec->color_range;
  if (av_frame_get_buffer(w.frame, 0) < 0) return false;
  for (int k = 0; k < frames; ++k) {
    if (av_frame_make_writable(w.frame) < 0) return false;
    paintbars(w.frame, bars);
    w.frame->pts = k;
    if (avcodec_send_frame(w.codec, w.frame) < 0 || !w.drain(w.codec, w.stream)) return false;
  }
  if (avcodec_send_frame(w.codec, nullptr) < 0 || !w.drain(w.codec, w.stream)) return false;
  return av_write_trailer(w.format) == 0;
}

}  // namespace

std::string yuvBarsVideo(const std::vector<uint32_t>& yuvbars, YuvMatrix matrix, YuvRange range,
                         int width, int height, int frames) {
  // The folder and its file are removed when dir goes out of scope, after the bytes are read.
  TempDir dir;
  const std::filesystem::path file = dir / "bars.mkv";
  if (!writebars(file, yuvbars, matrix, range, width, height, frames)) return {};
  return TempDir::read(file);
}

std::string colourVideo(const std::vector<uint32_t>& colours, int fps, int toneHz, int width,
                        int height) {
  TempDir dir;
  const std::filesystem::path file = dir / "video.avi";
  if (!write(file, colours, fps, toneHz, width, height, false)) return {};
  return TempDir::read(file);
}

std::string colourStream(const std::vector<uint32_t>& colours, int fps) {
  TempDir dir;
  const std::filesystem::path file = dir / "video.m1v";
  if (!write(file, colours, fps, 0, 64, 48, true)) return {};
  return TempDir::read(file);
}

double containerSeconds(const std::filesystem::path& file) {
  AVFormatContext* f = nullptr;
  // The duration comes in AV_TIME_BASE units (microseconds); a failed open or an unknown duration
  // gives -1, and an opened input is closed either way.
  if (avformat_open_input(&f, file.c_str(), nullptr, nullptr) < 0) return -1;
  double seconds = -1;
  if (avformat_find_stream_info(f, nullptr) >= 0 && f->duration != AV_NOPTS_VALUE)
    seconds = double(f->duration) / AV_TIME_BASE;
  avformat_close_input(&f);
  return seconds;
}

}  // namespace testing_support
