// Tracker modules (it, xm, s3m, mod, mo3, umx and the rest libopenmpt knows) as a decoder.
#include <libopenmpt/libopenmpt.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/openal/sound_decoder.h"

namespace plat {
namespace {

class ModuleDecoder final : public SoundDecoder {
 public:
  ModuleDecoder(std::unique_ptr<openmpt::module> mod, int mixRate)
      : mod_(std::move(mod)), mixRate_(mixRate) {}

  float rate() const override { return static_cast<float>(mixRate_); }
  double length() const override { return mod_->get_duration_seconds(); }

  size_t read(float* out, size_t frames) override {
    return mod_->read_interleaved_stereo(mixRate_, frames, out);
  }
  void rewind() override { mod_->set_position_seconds(0.0); }
  // The module loops inside the player, from its own restart position.
  void setLooping(bool on) override { mod_->set_repeat_count(on ? -1 : 0); }

  bool seekOrder(int order) override {
    if (order < 0 || order >= mod_->get_num_orders()) return false;
    mod_->set_position_order_row(order, 0);
    return true;
  }

 private:
  std::unique_ptr<openmpt::module> mod_;
  int mixRate_;
};

}  // namespace

std::unique_ptr<SoundDecoder> openModule(const std::filesystem::path& file, int mixRate,
                                         const LogFn& log) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream notes;  // libopenmpt's own warnings; kept off stderr
  try {
    if (!in) throw std::runtime_error("file not found");
    auto mod = std::make_unique<openmpt::module>(in, notes);
    return std::make_unique<ModuleDecoder>(std::move(mod), mixRate);
  } catch (const std::exception& e) {
    if (log) log("sound: cannot load module " + file.string() + ": " + e.what());
    return nullptr;
  }
}

}  // namespace plat
