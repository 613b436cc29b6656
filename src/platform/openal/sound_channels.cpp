#include "platform/openal/sound_channels.h"

#include <cmath>
#include <limits>

namespace plat {

SoundChannels::SoundChannels(LogFn log, int mixRate) : log_(std::move(log)), mixRate_(mixRate) {}

bool SoundChannels::init() {
  std::lock_guard lock(mu_);
  closed_ = false;
  if (!output_) output_ = openOutput();
  return output_;
}

void SoundChannels::stopAll() {
  std::lock_guard lock(mu_);
  for (auto& [h, ch] : channels_) {
    if (!ch.state.playing) continue;
    ch.state.playing = false;
    onStop(ch);
    ch.decoder->park();
  }
}

void SoundChannels::shutdown() {
  std::lock_guard lock(mu_);
  for (auto& [h, ch] : channels_) onStop(ch);
  channels_.clear();
  if (output_) closeOutput();
  output_ = false;
  paused_ = false;
  closed_ = true;
}

void SoundChannels::pauseAll() {
  std::lock_guard lock(mu_);
  paused_ = true;
  onPause();
}

void SoundChannels::resumeAll() {
  std::lock_guard lock(mu_);
  paused_ = false;
  onPause();
}

// Files are opened before the lock is taken: parsing a large module must not hold up the
// refill thread.
SoundHandle SoundChannels::createStream(const std::filesystem::path& file) {
  return add(openSampledSound(file, log_), file, false, false);
}

SoundHandle SoundChannels::loadModule(const std::filesystem::path& file, bool surround) {
  return add(openModule(file, mixRate_, log_), file, true, surround);
}

// A sampled sound lets its file go until it is played: games open a walk sound for every
// character and keep ten effects, five voices and five loops open, and a file handle for each
// of them would run the process out of handles in a long game.
SoundHandle SoundChannels::add(std::unique_ptr<SoundDecoder> decoder,
                               const std::filesystem::path& file, bool module, bool surround) {
  if (!decoder) return 0;
  decoder->park();
  std::lock_guard lock(mu_);
  if (closed_) return 0;
  // Handles are never reused, so after 2^32 - 1 of them there are simply no more.
  if (issued_ >= std::numeric_limits<SoundHandle>::max()) {
    if (log_) log_("sound: out of handles");
    return 0;
  }
  auto h = static_cast<SoundHandle>(++issued_);
  Channel& ch = channels_[h];
  ch.state.module = module;
  ch.state.surround = surround;
  ch.state.looping = module;  // modules are loaded to loop
  ch.state.ownRate = decoder->rate();
  ch.state.rate = ch.state.ownRate;
  ch.state.length = decoder->length();
  decoder->setLooping(ch.state.looping);
  ch.decoder = std::move(decoder);
  ch.file = file;
  return h;
}

SoundChannels::Channel* SoundChannels::find(SoundHandle h) {
  auto it = channels_.find(h);
  return it == channels_.end() ? nullptr : &it->second;
}

void SoundChannels::free(SoundHandle h) {
  std::lock_guard lock(mu_);
  Channel* ch = find(h);
  if (!ch) return;
  onStop(*ch);
  channels_.erase(h);
}

std::optional<std::unique_ptr<SoundDecoder>> SoundChannels::reopenToPlay(SoundHandle h) {
  std::filesystem::path file;
  {
    std::lock_guard lock(mu_);
    Channel* ch = find(h);
    // Without output nothing is read, so the file stays closed.
    if (!ch || !output_ || !ch->decoder->parked()) return std::nullopt;
    file = ch->file;
  }
  return openSampledSound(file, log_);
}

void SoundChannels::play(SoundHandle h) {
  std::optional<std::unique_ptr<SoundDecoder>> reopened = reopenToPlay(h);
  // Gone since it was made (the line is logged): the sound stays silent and stopped.
  if (reopened && !*reopened) return;
  std::lock_guard lock(mu_);
  Channel* ch = find(h);
  if (!ch) return;
  if (reopened && ch->decoder->parked()) {
    (*reopened)->setLooping(ch->state.looping);
    ch->decoder = std::move(*reopened);
  }
  if (!ch->fromOrder) {
    ch->decoder->rewind();
    ch->state.order = 0;
  }
  ch->fromOrder = false;
  ch->state.playing = true;
  ++ch->state.plays;
  onRestart(*ch);
}

// A stopped sound plays again from its start, so it needs its file no more until then.
void SoundChannels::stop(SoundHandle h) {
  std::lock_guard lock(mu_);
  Channel* ch = find(h);
  if (!ch) return;
  ch->state.playing = false;
  onStop(*ch);
  ch->decoder->park();
}

bool SoundChannels::playing(SoundHandle h) {
  std::lock_guard lock(mu_);
  Channel* ch = find(h);
  return ch && ch->state.playing;
}

void SoundChannels::setLooping(SoundHandle h, bool on) {
  std::lock_guard lock(mu_);
  Channel* ch = find(h);
  if (!ch) return;
  ch->state.looping = on;
  ch->decoder->setLooping(on);
}

float SoundChannels::ownRate(SoundHandle h) {
  std::lock_guard lock(mu_);
  Channel* ch = find(h);
  return ch ? ch->state.ownRate : 0.0f;
}

void SoundChannels::setRate(SoundHandle h, float rate) {
  std::lock_guard lock(mu_);
  Channel* ch = find(h);
  if (!ch || !std::isfinite(rate) || rate < 0) return;
  ch->state.rate = rate == 0 ? ch->state.ownRate : rate;
  onRate(*ch);
}

void SoundChannels::setVolume(SoundHandle h, float volume) {
  std::lock_guard lock(mu_);
  Channel* ch = find(h);
  if (!ch) return;
  // Written so that NaN lands on 0 as well.
  ch->state.volume = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
  onVolume(*ch);
}

void SoundChannels::setOrder(SoundHandle h, int order) {
  std::lock_guard lock(mu_);
  Channel* ch = find(h);
  if (!ch || !ch->state.module || !ch->decoder->seekOrder(order)) return;
  ch->state.order = order;
  if (ch->state.playing)
    onRestart(*ch);
  else
    ch->fromOrder = true;
}

// A length the file's header does not tell (an Ogg stream missing its last page) is counted
// when it is first asked for: only voices are asked, and a voice is short, so the count takes a
// few milliseconds where counting every effect and loop as it loads would take far longer.
double SoundChannels::length(SoundHandle h) {
  std::filesystem::path file;
  {
    std::lock_guard lock(mu_);
    Channel* ch = find(h);
    if (!ch) return 0.0;
    if (ch->state.length != SoundDecoder::kUnknownLength) return ch->state.length;
    file = ch->file;
  }
  const double seconds = countedLength(file);
  std::lock_guard lock(mu_);
  if (Channel* ch = find(h)) ch->state.length = seconds;
  return seconds;
}

// Counted outside the lock, so the refill thread keeps every other sound going meanwhile. A
// line said again opens its file again: the count is kept while the file stays as it was.
double SoundChannels::countedLength(const std::filesystem::path& file) {
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(file, error);
  const std::filesystem::file_time_type written =
      error ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(file, error);
  const bool known = !error;
  if (known) {
    std::lock_guard lock(mu_);
    auto it = counted_.find(file.string());
    if (it != counted_.end() && it->second.bytes == bytes && it->second.written == written)
      return it->second.seconds;
  }
  const double seconds = countSampledLength(file, log_);
  if (known) {
    std::lock_guard lock(mu_);
    counted_[file.string()] = {bytes, written, seconds};
  }
  return seconds;
}

std::optional<SoundState> SoundChannels::state(SoundHandle h) {
  std::lock_guard lock(mu_);
  Channel* ch = find(h);
  if (!ch) return std::nullopt;
  return ch->state;
}

bool SoundChannels::paused() {
  std::lock_guard lock(mu_);
  return paused_;
}

std::unique_ptr<SoundSystem> makeNullSoundSystem(LogFn log) {
  return std::make_unique<SoundChannels>(std::move(log));
}

}  // namespace plat
