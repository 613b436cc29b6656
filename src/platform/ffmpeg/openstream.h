// A file opened with libavformat and the decoder of one of its streams started: what the video
// player and the sound track writer both begin with.
#pragma once

#include <filesystem>
#include <string>

extern "C" {
#include <libavutil/avutil.h>
}

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace plat {

// The open file, its chosen stream's decoder and a frame and a packet to decode with, all freed
// together.
struct OpenStream {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  int stream = -1;  // the chosen stream's index in format

  OpenStream() = default;
  OpenStream(const OpenStream&) = delete;
  OpenStream& operator=(const OpenStream&) = delete;
  ~OpenStream();
};

// Opens `file` into `s` and starts the decoder of its best stream of `type`. False with what
// failed in `error` ("cannot open it: ...", "its picture decoder cannot start: ..."), worded for
// a message that names the file.
bool openBestStream(OpenStream& s, const std::filesystem::path& file, AVMediaType type,
                    std::string& error);

}  // namespace plat
