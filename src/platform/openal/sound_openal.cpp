#include "platform/openal/sound_openal.h"

#include "platform/openal/openalsound.h"

#include <AL/al.h>

#include <algorithm>
#include <chrono>

namespace plat {
namespace {

// Often enough that even a sound played 2.5 times fast never runs out of queued audio.
constexpr auto kRefillPeriod = std::chrono::milliseconds(10);

bool alfailed() { return alGetError() != AL_NO_ERROR; }

}  // namespace

OpenALSound::OpenALSound(LogFn log, Options options)
    : SoundChannels(std::move(log)), options_(std::move(options)) {
  scratch_.resize(kBufferFrames * 2);
}

OpenALSound::~OpenALSound() { shutdown(); }

bool OpenALSound::init() {
  bool heard = SoundChannels::init();
  if (heard && options_.refillThread && !thread_.joinable()) startThread();
  return heard;
}

void OpenALSound::shutdown() {
  stopThread();
  SoundChannels::shutdown();
}

void OpenALSound::startThread() {
  {
    std::lock_guard lock(mu_);
    quit_ = false;
  }
  thread_ = std::thread([this] {
    std::unique_lock lock(mu_);
    while (!quit_) {
      refillLocked();
      wake_.wait_for(lock, kRefillPeriod);
    }
  });
}

void OpenALSound::stopThread() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mu_);
    quit_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

bool OpenALSound::openOutput() {
  if (!openDevice()) {
    if (log_) log_("sound: no sound output; the game goes on silently");
    closeOutput();
    return false;
  }
  return true;
}

bool OpenALSound::openDevice() {
  if (options_.loopback) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    device_ = open && renderSamples_ ? open(nullptr) : nullptr;
  } else {
    device_ = alcOpenDevice(options_.device.empty() ? nullptr : options_.device.c_str());
  }
  if (!device_) return false;
  // The loopback device has no format of its own; a device that does is asked for our rate.
  const ALCint loopAttrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_FLOAT_SOFT,
                              ALC_FREQUENCY,
                              mixRate_,
                              ALC_HRTF_SOFT,
                              ALC_FALSE,
                              0};
  const ALCint attrs[] = {ALC_FREQUENCY, mixRate_, 0};
  context_ = alcCreateContext(device_, options_.loopback ? loopAttrs : attrs);
  if (!context_ || !alcMakeContextCurrent(context_)) return false;
  return alIsExtensionPresent("AL_EXT_FLOAT32");
}

void OpenALSound::closeOutput() {
  if (context_) {
    for (Voice& v : voices_) {
      alDeleteSources(1, &v.source);
      alDeleteBuffers(static_cast<ALsizei>(v.spare.size()), v.spare.data());
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
  voices_.clear();
  freeVoices_.clear();
  context_ = nullptr;
  device_ = nullptr;
}

// A voice is a source with its buffers. Sources are few (OpenAL Soft allows a few hundred),
// so a handle holds one only while it sounds and gives it back when it stops or ends.
int OpenALSound::acquireVoice() {
  if (!freeVoices_.empty()) {
    int v = freeVoices_.back();
    freeVoices_.pop_back();
    return v;
  }
  Voice voice;
  alGetError();
  alGenSources(1, &voice.source);
  if (alfailed()) {
    if (!warnedSources_ && log_) log_("sound: no more OpenAL sources; some sounds stay silent");
    warnedSources_ = true;
    return -1;
  }
  voice.spare.resize(kBuffers);
  alGenBuffers(kBuffers, voice.spare.data());
  if (alfailed()) {
    alDeleteSources(1, &voice.source);
    return -1;
  }
  // The engine's sounds are not placed in space: heard as they are, at the listener.
  alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(voice.source, AL_POSITION, 0, 0, 0);
  alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0);
  // Left and right go straight to the two speakers, as the file has them.
  alSourcei(voice.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  voices_.push_back(std::move(voice));
  return static_cast<int>(voices_.size()) - 1;
}

// Takes the source's played buffers back, or all of them from a stopped source (once stopped
// every queued buffer counts as played).
void OpenALSound::takeBack(Voice& v, int which) {
  ALint count = 0;
  alGetSourcei(v.source, which, &count);
  for (ALint i = 0; i < count; ++i) {
    ALuint b = 0;
    alSourceUnqueueBuffers(v.source, 1, &b);
    v.spare.push_back(b);
  }
}

void OpenALSound::flush(Voice& v) {
  alSourceStop(v.source);
  takeBack(v, AL_BUFFERS_QUEUED);
}

void OpenALSound::releaseVoice(Channel& ch) {
  if (ch.voice < 0) return;
  flush(voices_[ch.voice]);
  freeVoices_.push_back(ch.voice);
  ch.voice = -1;
}

// Decodes the next piece of the handle into one buffer; false at its end.
bool OpenALSound::fill(Channel& ch, unsigned buffer) {
  SoundDecoder& dec = *ch.decoder;
  size_t frames = dec.read(scratch_.data(), kBufferFrames);
  if (frames == 0) return false;
  alGetError();
  alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, scratch_.data(),
               static_cast<ALsizei>(frames * 2 * sizeof(float)), static_cast<ALsizei>(dec.rate()));
  return !alfailed();
}

// Queues whatever the voice has spare; a source that ran dry while queued audio was missing
// starts again unless output is paused.
void OpenALSound::feed(Channel& ch) {
  Voice& v = voices_[ch.voice];
  while (!v.spare.empty() && fill(ch, v.spare.back())) {
    alSourceQueueBuffers(v.source, 1, &v.spare.back());
    v.spare.pop_back();
  }
  ALint queued = 0, state = 0;
  alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  if (queued == 0) {
    ch.state.playing = false;  // played to its end
    releaseVoice(ch);
    ch.decoder->park();  // the decoder let its file go at the end already, unless OpenAL failed
    return;
  }
  if (state != AL_PLAYING && !paused_) alSourcePlay(v.source);
}

void OpenALSound::onRestart(Channel& ch) {
  if (!context_) return;
  if (ch.voice >= 0)
    flush(voices_[ch.voice]);
  else
    ch.voice = acquireVoice();
  if (ch.voice < 0) {
    ch.decoder->park();  // silent for want of a source: nothing reads its file
    return;
  }
  onRate(ch);
  onVolume(ch);
  feed(ch);
}

void OpenALSound::onStop(Channel& ch) {
  if (context_) releaseVoice(ch);
}

void OpenALSound::onRate(Channel& ch) {
  if (ch.voice < 0) return;
  alSourcef(voices_[ch.voice].source, AL_PITCH, ch.state.rate / ch.state.ownRate);
}

void OpenALSound::onVolume(Channel& ch) {
  if (ch.voice < 0) return;
  alSourcef(voices_[ch.voice].source, AL_GAIN, ch.state.volume);
}

void OpenALSound::onPause() {
  for (auto& [h, ch] : channels_) {
    if (ch.voice < 0) continue;
    ALuint src = voices_[ch.voice].source;
    ALint state = 0;
    alGetSourcei(src, AL_SOURCE_STATE, &state);
    if (paused_ && state == AL_PLAYING) alSourcePause(src);
    if (!paused_ && state != AL_PLAYING) alSourcePlay(src);
  }
}

void OpenALSound::refillLocked() {
  if (!context_) return;
  for (auto& [h, ch] : channels_) {
    if (ch.voice < 0) continue;
    takeBack(voices_[ch.voice], AL_BUFFERS_PROCESSED);
    feed(ch);
  }
}

void OpenALSound::refill() {
  std::lock_guard lock(mu_);
  refillLocked();
}

void OpenALSound::render(float* out, int frames) {
  std::lock_guard lock(mu_);
  if (renderSamples_ && device_)
    renderSamples_(device_, out, frames);
  else
    std::fill(out, out + 2 * frames, 0.0f);
}

bool OpenALSound::audible(SoundHandle h) {
  std::lock_guard lock(mu_);
  auto it = channels_.find(h);
  if (!context_ || it == channels_.end() || it->second.voice < 0) return false;
  ALint state = 0;
  alGetSourcei(voices_[it->second.voice].source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

std::unique_ptr<SoundSystem> makeSoundSystem(LogFn log) {
  return std::make_unique<OpenALSound>(std::move(log), OpenALSound::Options{});
}

}  // namespace plat
