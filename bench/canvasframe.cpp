// A 1024 × 768 frame of 200 textured quads (normal and add blends) drawn into a target and
// presented, against a plain copy of one full-screen picture to the screen, interleaved in
// the same run so the ratio holds on a shared, noisy machine. Run under xvfb-run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/sdl/canvassdl.h"

namespace {

// The frame target is 1024 × 1024, so a whole 1024 × 768 screen fits inside it.
constexpr int screenw = 1024, screenh = 768;

// Holds the window, the canvas and the ids of the target, sprite and backdrop, which stay -1 until
// made. A null canvas marks failure, with the reason kept in error.
struct Scene {
  SDL_Window* window = nullptr;
  std::unique_ptr<plat::SdlCanvas> canvas;
  std::string error;
  int frame = -1, sprite = -1, backdrop = -1;
  void (*glFinish)() = nullptr;

  Scene() {
    // If the default video driver fails, it retries once with the offscreen driver. A second
    // failure records SDL's message and leaves the canvas null.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return;
      }
    }
    window =
        SDL_CreateWindow("bench", 0, 0, screenw, screenh, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
      error = SDL_GetError();
      return;
    }
    // On failure, create is given error to fill, and the ids stay -1.
    canvas = plat::SdlCanvas::create(window, nullptr, error);
    if (!canvas) return;
    // The driver queues its work: wait for it, or we would time only the queueing.
    glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    frame = canvas->createTarget(1024, 1024);
    plat::Picture spr{64, 64, {}};
    // Every sprite pixel has 0x80 in its top byte. The low bytes come from a multiply and shift of
    // the index.
    for (int i = 0; i < 64 * 64; ++i) spr.pixels.push_back(0x80000000u | (i * 2654435761u >> 8));
    sprite = canvas->images().add("spr", spr);
    plat::Picture back{screenw, screenh, {}};
    // The backdrop's top byte is 0xFF in every pixel.
    for (int i = 0; i < screenw * screenh; ++i) back.pixels.push_back(0xFF000000u | i * 40503u);
    backdrop = canvas->images().add("back", back);
  }
  ~Scene() {
    // The canvas is released before the window it was created on.
    canvas.reset();
    if (window) SDL_DestroyWindow(window);
  }

  void finish() {
    if (glFinish) glFinish();
  }

  void drawFrame(int n) {
    canvas->renderToTarget(frame, 0, true, [&] {
      for (int i = 0; i < 200; ++i) {
        // x moves 3 px per frame, and the modulo 960 keeps each 64-pixel sprite on screen. For
        // example, i = 1, n = 2 gives x = (97 + 6) % 960 = 103 and y = 61 % 704 = 61.
        float x = float((i * 97 + n * 3) % (screenw - 64)), y = float((i * 61) % (screenh - 64));
        canvas->texMap(plat::TexSource::image(sprite), {0, 0, 64, 64},
                       plat::rectQuad({x, y, 64, 64}), plat::sameColour(0xFFFFFFFF),
                       i % 2 ? plat::BlendMode::add : plat::BlendMode::normal);
      }
    });
    canvas->renderToScreen([&] {
      canvas->texMap(plat::TexSource::target(frame), {0, 0, screenw, screenh},
                     plat::rectQuad({0, 0, screenw, screenh}), plat::sameColour(0xFFFFFFFF),
                     plat::BlendMode::normal);
    });
    finish();
  }

  void plainCopy() {
    canvas->renderToScreen([&] {
      canvas->texMap(plat::TexSource::image(backdrop), {0, 0, screenw, screenh},
                     plat::rectQuad({0, 0, screenw, screenh}), plat::sameColour(0xFFFFFFFF),
                     plat::BlendMode::normal);
    });
    finish();
  }
};

Scene& scene() {
  // The scene is built on first use and shared by every run.
  static Scene s;
  return s;
}

double seconds(const std::function<void()>& fn) {
  auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_FrameAgainstPlainCopy(benchmark::State& state) {
  Scene& s = scene();
  if (!s.canvas) {
    state.SkipWithError(("no OpenGL canvas: " + s.error).c_str());
    return;
  }
  // A first frame and copy run before timing, so texture creation is not counted.
  s.drawFrame(0);  // textures made before timing
  s.plainCopy();
  double frames = 0, copies = 0;
  int n = 0;
  for (auto _ : state) {
    // A frame and a copy alternate in every iteration, so both see the same machine load.
    frames += seconds([&] { s.drawFrame(++n); });
    copies += seconds([&] { s.plainCopy(); });
  }
  double it = double(state.iterations());
  state.counters["frame_fps"] = it / frames;
  state.counters["copy_fps"] = it / copies;
  // This equals copy time over frame time. For example, 2 s of frames against 1 s of copies gives
  // 0.5.
  state.counters["frame_to_copy"] = (it / frames) / (it / copies);
}
BENCHMARK(BM_FrameAgainstPlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
