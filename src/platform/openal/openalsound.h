// The sound layer on OpenAL Soft. Only the program entry and what drives the engine from outside
// src/ make it; the engine reaches it through the registry.
#pragma once

#include <memory>

#include "platform/log.h"
#include "platform/sound.h"

namespace plat {

// The real layer: OpenAL Soft output, decoded and refilled by the layer's own thread.
std::unique_ptr<SoundSystem> makeSoundSystem(LogFn log);

}  // namespace plat
