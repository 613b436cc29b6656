/*
 * Opens a media file, picks its best stream of one type and starts that stream's decoder. The
 * steps run in order, and each failure ends the call with a message. Whatever was allocated before
 * a failure stays in the OpenStream and is freed together by its destructor.
 */
#include "platform/ffmpeg/openstream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace plat {

namespace {

std::string averror(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// What the messages call a stream of the type.
std::string streamword(AVMediaType type) {
  if (type == AVMEDIA_TYPE_VIDEO) return "picture";
  if (type == AVMEDIA_TYPE_AUDIO) return "sound";
  const char* name = av_get_media_type_string(type);
  return name ? name : "media";
}

bool fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

}  // namespace

OpenStream::~OpenStream() {
  // Each free function takes the pointer's address, nulls it and accepts one still null. A stream
  // whose opening stopped midway therefore frees only what it has.
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
}

bool openBestStream(OpenStream& s, const std::filesystem::path& file, AVMediaType type,
                    std::string& error) {
  int rc = avformat_open_input(&s.format, file.c_str(), nullptr, nullptr);
  if (rc < 0) return fail(error, "cannot open it: " + averror(rc));
  rc = avformat_find_stream_info(s.format, nullptr);
  if (rc < 0) return fail(error, "cannot read its streams: " + averror(rc));
  const std::string word = streamword(type);
  const AVCodec* codec = nullptr;
  // Passing -1 for the wanted and related streams lets libavformat choose. The call also hands
  // back the decoder it found, and a negative index when no stream fits.
  s.stream = av_find_best_stream(s.format, type, -1, -1, &codec, 0);
  if (s.stream < 0 || !codec)
    return fail(error, "it holds no " + word + " stream this engine can decode");
  s.codec = avcodec_alloc_context3(codec);
  if (!s.codec || avcodec_parameters_to_context(s.codec, s.format->streams[s.stream]->codecpar) < 0)
    return fail(error, "its " + word + " decoder cannot be set up");
  rc = avcodec_open2(s.codec, codec, nullptr);
  if (rc < 0) return fail(error, "its " + word + " decoder cannot start: " + averror(rc));
  s.frame = av_frame_alloc();
  s.packet = av_packet_alloc();
  if (!s.frame || !s.packet) return fail(error, "out of memory");
  return true;
}

}  // namespace plat
