/*
 * Wraps the null sound system: each call is passed through, and plays, stops of sounds still
 * playing, pauses and resumes are logged with the current tick. Sounds are known by their
 * lowercased file names, keyed by the handles that createStream and loadModule return. Handle 0 is
 * never recorded.
 */
#include "support/soundlog.h"

#include <algorithm>
#include <utility>

#include "state/lowercase.h"
#include "state/mainvars.h"

namespace testing_support {

SoundLog::SoundLog(plat::LogFn log, std::function<unsigned long long()> tick)
    : inner_(plat::makeNullSoundSystem(std::move(log))), tick_(std::move(tick)) {}

std::function<std::unique_ptr<plat::SoundSystem>(plat::LogFn)> SoundLog::factory() {
  return [](plat::LogFn log) -> std::unique_ptr<plat::SoundSystem> {
    // Systems from this factory read the tick from the engine state's tickstotal at each event.
    return std::make_unique<SoundLog>(std::move(log),
                                      [] { return eng::state().runtime.tickstotal; });
  };
}

void SoundLog::note(const std::string& what) { events_.push_back({tick_(), what}); }

// Hands over the events so far and empties the log, so each take returns only what came after the
// previous one.
std::vector<SoundLog::Event> SoundLog::take() { return std::exchange(events_, {}); }

std::vector<std::string> SoundLog::playingnow() {
  std::vector<std::string> out;
  for (const auto& [h, file] : files_)
    if (inner_->playing(h)) out.push_back(file);
  // Sorted by name, so the result does not depend on handle order.
  std::sort(out.begin(), out.end());
  return out;
}

void SoundLog::silenced(plat::SoundHandle h, const char* how) {
  auto it = files_.find(h);
  // A stop is logged only for a known handle that the inner system still reports as playing, so
  // stopping a silent sound leaves no entry.
  if (it != files_.end() && inner_->playing(h)) note(std::string(how) + " " + it->second);
}

void SoundLog::stopAll() {
  // Logged before the inner stopAll, while the inner system can still report which handles are
  // playing.
  for (const auto& [h, file] : files_) silenced(h, "stop");
  inner_->stopAll();
}

void SoundLog::pauseAll() {
  note("pause");
  inner_->pauseAll();
}

void SoundLog::resumeAll() {
  note("resume");
  inner_->resumeAll();
}

plat::SoundHandle SoundLog::createStream(const std::filesystem::path& file) {
  plat::SoundHandle h = inner_->createStream(file);
  if (h != 0) files_[h] = eng::lowercase(file.filename().string());
  return h;
}

plat::SoundHandle SoundLog::loadModule(const std::filesystem::path& file, bool surround) {
  plat::SoundHandle h = inner_->loadModule(file, surround);
  if (h != 0) files_[h] = eng::lowercase(file.filename().string());
  return h;
}

void SoundLog::free(plat::SoundHandle h) {
  // Logged and forgotten before the inner free, while the handle can still be asked whether it
  // plays.
  silenced(h, "stop");
  files_.erase(h);
  inner_->free(h);
}

void SoundLog::play(plat::SoundHandle h) {
  auto it = files_.find(h);
  if (it != files_.end()) note("play " + it->second);
  inner_->play(h);
}

void SoundLog::stop(plat::SoundHandle h) {
  silenced(h, "stop");
  inner_->stop(h);
}

}  // namespace testing_support
