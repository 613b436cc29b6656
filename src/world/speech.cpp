/*
 * Times spoken lines and starts their voices. voicedtime and unvoicedtime turn a voice length or a
 * visible character count, plus a font's fading, into ticks; startvoice opens the voice through
 * loadsound in `speechslot`, stops the speaker's previous channel, and plays the new one at the
 * speech volume.
 */
#include "world/speech.h"

#include <algorithm>
#include <climits>

#include "gamefiles/loadsound.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "state/fontnumber.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/utf8.h"

namespace eng {

int32_t fontfading(int32_t font) {
  const Engine& s = state();
  return s.fonts.get(usedfont(font)).fading;
}

int32_t voicedtime(double seconds, int32_t fading) {
  // For 2.5 s and fading 10, this gives round(125) + 20 + 15 = 160 ticks.
  return round32(static_cast<long double>(seconds) * 50) + 2 * fading + 15;
}

int32_t unvoicedtime(const std::string& text, int32_t fading) {
  const auto chars = static_cast<int64_t>(utf8length(text));
  // Worked in 64 bits and clamped so that a long text at a high text speed cannot overflow 32
  // bits.
  const int64_t t = 2 * int64_t(fading) + int64_t(state().textspeedlevel) * chars + 50;
  return static_cast<int32_t>(std::clamp<int64_t>(t, INT32_MIN, INT32_MAX));
}

int32_t startvoice(const std::string& voice, int32_t fading, int32_t& lastslot) {
  Engine& s = state();
  if (voice.empty() || voice == "dontwait" || soundfilename(voice).empty()) return -1;
  const uint32_t h = loadsound(voice, s.speechslot);
  plat::SoundSystem* out = plat::services().sound;
  if (h == 0 || !out) return -1;
  const int32_t t = voicedtime(out->length(h), fading);
  // The previous channel is stopped only for a positive time and a `lastslot` within 1..5.
  if (t > 0 && lastslot >= 1 && lastslot <= 5) out->stop(s.speechchannels[lastslot]);
  out->setVolume(h, float(s.speechvolume) / 100.0f);
  out->play(h);
  s.speechactive = true;
  lastslot = s.speechslot;
  return t;
}

}  // namespace eng
