// Frames per second of a busy room at 1024 × 768 on the OpenGL canvas: a parallax picture and the
// main picture at full size, 60 room objects in the three view styles, 10 characters zoomed by
// depth and lit, 200 turned particles, fog and noise. The generated game runs on the headless
// driver with the OpenGL canvas; one frame is the program's whole frame (scene into the frame
// target, overlay, present). The baseline, interleaved in the same run, is a plain copy of one
// full-screen picture to the window. Goal: at least 0.33 × the copy's rate (two full-screen layers,
// the fog and noise passes and the present cost several copies). Run under xvfb-run (or with SDL's
// offscreen driver, which it falls back to without a display).
//
// The scene's parts can be left out to see where the time goes: SCENE_BENCH_OFF holds any of
// "parallax", "main", "objects", "characters", "particles", "fog", "noise", separated by commas.
// SCENE_BENCH_PNG names a file that the last frame shown is written into, to be looked at (the
// effect runs write theirs beside it, named after the effect).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/canvassdl.h"
#include "platform/registry.h"
#include "render/frame.h"
#include "shell/graphicsdevice.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/scenegame.h"

namespace {

using namespace testing_support;

constexpr int kW = 1024, kH = 768;

bool left_out(const std::string& part) {
  const char* off = std::getenv("SCENE_BENCH_OFF");
  return off && ("," + std::string(off) + ",").find("," + part + ",") != std::string::npos;
}

// A picture with some structure, so nothing compresses it away; `open` leaves its top third
// transparent (the main picture open onto the parallax).
uint32_t texture(int x, int y, uint32_t seed, bool open) {
  if (open && y < kH / 3) return 0;
  uint32_t v = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ seed;
  return 0xFF000000u | (v & 0x7F7F7F) | 0x404040;
}

SceneRoom busyroom() {
  SceneRoom r;
  r.gamewidth = r.width = kW;
  r.gameheight = r.height = kH;
  r.deepline1 = 4;
  r.deepline2 = 24;
  r.zoomfactor = 3;
  r.light = {230, 220, 200};
  if (!left_out("main")) r.mainpicture = "main";
  if (!left_out("parallax")) r.parallax = "far";
  r.pictures.push_back(
      scenepicture("far", kW, kH, [](int x, int y) { return texture(x, y, 1, false); }));
  r.pictures.push_back(
      scenepicture("main", kW, kH, [](int x, int y) { return texture(x, y, 2, true); }));
  for (int k = 0; k < 6; ++k) {
    const int w = 48 + 16 * k, h = 64 + 12 * k;
    r.pictures.push_back(scenepicture("thing" + std::to_string(k), w, h, [k](int x, int y) {
      return (x + y) % 7 == 0 ? 0u : texture(x, y, 10 + k, false);
    }));
  }
  r.pictures.push_back(scenepicture("figure", 60, 120, [](int x, int y) {
    return x < 8 || x > 52 ? 0u : texture(x, y, 20, false);
  }));
  r.pictures.push_back(scenepicture("spark", 16, 16, [](int x, int y) {
    return (x - 8) * (x - 8) + (y - 8) * (y - 8) < 49 ? 0xC0FFE0A0u : 0u;
  }));
  if (!left_out("objects"))
    for (int k = 0; k < 60; ++k) {
      const int style = k % 3, row = 8 + k % 16;
      r.objects.push_back({"obj" + std::to_string(k), "thing" + std::to_string(k % 6),
                           (k * 167) % (kW - 120), (k * 89) % (kH - 160), style,
                           style == 1 ? row : 0});
    }
  if (!left_out("characters"))
    for (int k = 0; k < 10; ++k) {
      SceneCharacter c;
      c.instance = "who" + std::to_string(k);
      c.picture = "figure";
      c.footx = 60 + k * 95;
      c.footy = 32 * (10 + k);  // rows 10..19: zoomed between 0.58 and 0.85
      c.cellw = 60;
      c.cellh = 120;
      c.middlex = 30;
      c.middley = 120;
      c.direction = k % 2 ? 3 : 4;  // half of them drawn mirrored
      c.light = {255, 200 + k * 5, 180};
      r.characters.push_back(c);
    }
  if (!left_out("particles"))
    for (int k = 0; k < 200; ++k)
      r.particles.push_back({"spark", double((k * 211) % kW), double((k * 97) % kH), k * 0.1});
  r.particlelayer = 2;
  return r;
}

struct Bench {
  SDL_Window* window = nullptr;
  TempDir dir;
  std::unique_ptr<HeadlessEngine> engine;
  std::string error;
  int backdrop = -1;
  void (*glFinish)() = nullptr;

  Bench() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return;
      }
    }
    window = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
      error = SDL_GetError();
      return;
    }
    const SceneRoom room = busyroom();
    HeadlessOptions options = writescenegame(dir, room);
    options.tracing = false;
    engine = std::make_unique<HeadlessEngine>(options);
    engine->window.canvasmaker = [this](std::string& e) -> std::unique_ptr<plat::Canvas> {
      return plat::SdlCanvas::create(window, nullptr, e);
    };
    eng::Engine& st = engine->st();
    st.viewrect = {0, 0, kW, kH};
    st.monitorwidth = kW;
    st.monitorheight = kH;
    if (!engine->rununtil([&] { return st.gamestate == eng::kIngame; }, 5000) ||
        !plat::services().canvas) {
      error = "the generated game did not reach play";
      engine.reset();
      return;
    }
    showsceneroom(room);
    if (!left_out("fog")) st.effects.fogist = 0x50000000u;
    if (!left_out("noise")) {
      st.effects.noiseist = 0x30000000u;
      st.runtime.effecttexturesdue = true;  // the patterns, as the loader asks for them
    }
    glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    plat::Picture back{kW, kH, {}};
    back.pixels.reserve(size_t(kW * kH));
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) back.pixels.push_back(texture(x, y, 3, false));
    backdrop = plat::services().canvas->images().add("plain", back);
  }
  ~Bench() {
    if (engine) eng::detachcanvas();
    engine.reset();
    if (window) SDL_DestroyWindow(window);
  }

  void finish() {
    if (glFinish) glFinish();
  }

  // One frame as the frame loop draws it, without its ticks.
  void frame() {
    eng::drawframe();
    eng::state().frameparity = 1 - eng::state().frameparity;
    finish();
  }

  void plaincopy() {
    plat::Canvas& c = *plat::services().canvas;
    c.renderToScreen([&] {
      c.texMap(plat::TexSource::image(backdrop), {0, 0, kW, kH}, plat::rectQuad({0, 0, kW, kH}),
               plat::sameColour(0xFFFFFFFF), plat::BlendMode::normal);
    });
    finish();
  }
};

double seconds(const std::function<void()>& fn) {
  auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SceneAgainstPlainCopy(benchmark::State& state) {
  Bench b;
  if (!b.engine) {
    state.SkipWithError(("no OpenGL scene: " + b.error).c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) {  // textures and targets made before timing
    b.frame();
    b.plaincopy();
  }
  double frames = 0, copies = 0;
  for (auto _ : state) {
    frames += seconds([&] { b.frame(); });
    copies += seconds([&] { b.plaincopy(); });
  }
  const double it = double(state.iterations());
  state.counters["scene_fps"] = it / frames;
  state.counters["copy_fps"] = it / copies;
  state.counters["scene_to_copy"] = copies / frames;
  if (const char* png = std::getenv("SCENE_BENCH_PNG")) {
    b.frame();
    b.frame();  // the window shows the frame built one frame before
    std::vector<uint32_t> screen = plat::services().canvas->readPixels(-1);
    if (screen.size() == size_t(kW * kH))
      std::ofstream(png, std::ios::binary)
          << pngof(kW, kH, [&](int x, int y) { return screen[size_t(y * kW + x)] | 0xFF000000u; });
  }
  const eng::Engine& st = eng::state();
  // A check that the room was drawn as described: the instances' zoom written back.
  state.counters["zoom_first"] = st.roomchars.get(1).zoom;
}
BENCHMARK(BM_SceneAgainstPlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The full-screen effects on the same busy room, one at a time and all together. Each run
// interleaves three things: the plain copy, the room with no screen effect at all, and the room
// with the effect; it reports the effect frame's rate against the copy (goal: at least 0.15 ×
// the copy's rate with all of them on) and what the effect adds to a frame in milliseconds.
enum effectcase { fog, noise, scanlines, heat, blur, all, effectcases };
const char* const kEffectNames[effectcases] = {"fog", "noise", "scanlines", "heat", "blur", "all"};

void noeffects(eng::Reffects& fx) {
  fx.fogist = fx.noiseist = 0;
  fx.scanlineson = fx.bluron = false;
  fx.heatfill = 0;
}

void seteffect(eng::Engine& st, int which) {
  eng::Reffects& fx = st.effects;
  const bool every = which == all;
  if (every || which == fog) fx.fogist = 0x50000000u;
  if (every || which == noise) fx.noiseist = 0x30000000u;
  if (every || which == scanlines) {
    fx.scanlineson = true;
    fx.scanlinesalpha = 0x60000000u;
  }
  if (every || which == heat) {
    // Bands as the heat command lays them: runs of up to ten rows of band 0, 1 or 2.
    fx.heaton = true;
    fx.heatfill = st.gameheight;
    fx.heatrows.resize(size_t(st.gameheight) + 1);
    for (int y = 0; y <= st.gameheight; ++y) fx.heatrows[size_t(y)] = uint8_t((y / 7 + y / 13) % 3);
  }
  if (every || which == blur) {
    fx.bluron = true;
    fx.blurlevel = 2;
    st.antialias = true;
  }
}

void BM_EffectAgainstPlainCopy(benchmark::State& state) {
  const int which = int(state.range(0));
  state.SetLabel(kEffectNames[which]);
  Bench b;
  if (!b.engine) {
    state.SkipWithError(("no OpenGL scene: " + b.error).c_str());
    return;
  }
  eng::Engine& st = eng::state();
  st.runtime.effecttexturesdue = true;  // the patterns, as the loader asks for them
  auto plain = [&] {
    noeffects(st.effects);
    b.frame();
  };
  auto effect = [&] {
    seteffect(st, which);
    b.frame();
  };
  for (int i = 0; i < 3; ++i) {  // textures and targets made before timing
    effect();
    plain();
    b.plaincopy();
  }
  double withfx = 0, without = 0, copies = 0;
  for (auto _ : state) {
    withfx += seconds(effect);
    without += seconds(plain);
    copies += seconds([&] { b.plaincopy(); });
  }
  const double it = double(state.iterations());
  state.counters["effect_fps"] = it / withfx;
  state.counters["room_fps"] = it / without;
  state.counters["copy_fps"] = it / copies;
  state.counters["effect_to_copy"] = copies / withfx;
  state.counters["pass_ms"] = (withfx - without) / it * 1000;
  if (const char* png = std::getenv("SCENE_BENCH_PNG")) {
    effect();
    effect();
    std::vector<uint32_t> screen = plat::services().canvas->readPixels(-1);
    if (screen.size() == size_t(kW * kH))
      std::ofstream(std::string(png) + "." + kEffectNames[which] + ".png", std::ios::binary)
          << pngof(kW, kH, [&](int x, int y) { return screen[size_t(y * kW + x)] | 0xFF000000u; });
  }
}
BENCHMARK(BM_EffectAgainstPlainCopy)
    ->DenseRange(0, effectcases - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
