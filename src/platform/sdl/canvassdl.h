// The canvas on SDL's renderer, forced onto its OpenGL driver: render-target textures,
// SDL_RenderGeometry for quads with a colour per corner, and custom blend modes composed so
// that colour and alpha blend with the same factors.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace plat {

struct SdlCanvasOptions {
  bool vsync = false;
  // The render driver to use; anything but "opengl" is for tests of the failure path.
  std::string driver = "opengl";
};

class SdlCanvas : public Canvas {
 public:
  // The canvas on the window, or null with the reason in `error` when the device cannot
  // start: no such driver, no render targets, or a blend mode the renderer refuses. The
  // caller then takes the device-failure path.
  static std::unique_ptr<SdlCanvas> create(SDL_Window* window, LogFn log, std::string& error,
                                           const SdlCanvasOptions& options = {});
  ~SdlCanvas() override;

  std::string description() const override { return description_; }
  int maxTextureSize() const override { return maxtexture_; }
  // Tests split pictures at a smaller size than the device's limit.
  void setTileLimit(int side) { tilelimit_ = side > 0 ? side : maxtexture_; }

  int createTarget(int width, int height) override;
  void freeTarget(int index) override;
  std::array<int, 2> targetSize(int index) const override;
  void beginTarget(int index, Argb colour, bool clear) override;
  void endTarget() override;
  void writeTarget(int index, const std::vector<Argb>& pixels) override;

  void beginScreen() override;
  void endScreen() override;
  std::array<int, 2> screenSize() const override;

  void texMap(TexSource src, const RectF& srcrect, const Quad& corners,
              const Colours4& colours, BlendMode blend) override;
  void fillQuad(const Quad& corners, const Colours4& colours, BlendMode blend) override;
  void frameQuad(const Quad& corners, const Colours4& colours, BlendMode blend) override;
  void line(PointF a, PointF b, Argb ca, Argb cb, BlendMode blend, bool smooth) override;
  void setFiltering(bool on) override { filtering_ = on; }

  std::vector<Argb> readPixels(int index) override;

 private:
  SdlCanvas(SDL_Renderer* renderer, LogFn log);
  bool probe(std::string& error);
  SDL_Texture* targetTexture(int index) const;
  void bind(SDL_Texture* texture);
  void matchFiltering(SDL_Texture* texture, bool linear);
  void geometry(SDL_Texture* texture, const Quad& corners, const Colours4& colours,
                const RectF& uv, BlendMode blend);
  void drawImage(int index, RectF srcrect, Quad corners, Colours4 colours, BlendMode blend);
  void drawTilePart(SDL_Texture* texture, const SDL_Rect& area, const RectF& srcrect,
                    const Quad& corners, const Colours4& colours, BlendMode blend);
  struct ImageTiles;
  ImageTiles* tilesOf(int index);

  SDL_Renderer* renderer_ = nullptr;
  std::vector<int> modes_;  // SDL_BlendMode per BlendMode
  std::vector<SDL_Texture*> targets_;
  std::vector<SDL_Texture*> bound_;
  SDL_Texture* screen_ = nullptr;
  std::string description_;
  int maxtexture_ = 0;
  int tilelimit_ = 0;
  bool filtering_ = false;
};

}  // namespace plat
