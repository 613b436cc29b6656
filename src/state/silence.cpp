#include "state/silence.h"

#include "platform/registry.h"
#include "platform/sound.h"
#include "state/mainvars.h"

namespace eng {

namespace {

// Entries 1..5 of `speechchannels`, 2..11 of `soundchannels` (entry 1 is not an effect's).
constexpr int kSpeechChannels = 5;
constexpr int kFirstEffectChannel = 2;
constexpr int kLastEffectChannel = 11;

void stophandle(uint32_t handle) {
  plat::SoundSystem* sound = plat::services().sound;
  if (sound && handle != 0) sound->stop(handle);
}

}  // namespace

void silencecharacters() {
  Engine& s = state();
  // All 300: a character beyond the ones the tick visits may have been given a line. A line
  // said before keeps its text, which is shown only while its time lasts.
  for (long long k = 1; k <= 300; ++k) {
    const Rroomchar& rc = s.roomchars.get(k);
    if (rc.instance.empty() || rc.speaktime <= 0) continue;
    Rroomchar& speaker = s.roomchars[k];
    speaker.speaktime = 0;
    speaker.speaktext.clear();
  }
  for (int k = 1; k <= kSpeechChannels; ++k) stophandle(s.speechchannels.get(k));
}

void silenceall() {
  Engine& s = state();
  silencecharacters();
  s.offspeechtime = 0;
  for (int k = kFirstEffectChannel; k <= kLastEffectChannel; ++k)
    stophandle(s.soundchannels.get(k));
}

}  // namespace eng
