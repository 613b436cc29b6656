// Keeps the window black until the canvas draws into it: the window's content is undefined
// until something presents a frame.
#pragma once

struct SDL_Renderer;

namespace plat {

class SdlWindow;

class BlackScreen {
 public:
  explicit BlackScreen(SdlWindow& window);
  ~BlackScreen();
  BlackScreen(const BlackScreen&) = delete;
  BlackScreen& operator=(const BlackScreen&) = delete;

  // Clears the window to black and shows it.
  void present();

 private:
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace plat
