// The canvas on SDL's renderer, forced onto its OpenGL driver: render-target textures,
// SDL_RenderGeometry for quads with a colour per corner, and custom blend modes composed so
// that colour and alpha blend with the same factors.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/sdl/opaquerows.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace plat {

struct SdlCanvasOptions {
  bool vsync = false;
  // The render driver to use; anything but "opengl" is for tests of the failure path.
  std::string driver = "opengl";
  // Shortcuts that leave every pixel as it would be without them: texels that meet pixels one
  // to one are sampled without filtering, a blank target is neither cleared again nor said to
  // hold anything (targetBlank), the opaque rows of pictures (ImageList::knowAlpha) and targets
  // (targetOpaque) are known, so what a picture will cover need not be drawn, and a window pass
  // may be drawn straight to the screen (beginScreenDirect). Tests turn them off to compare the
  // pictures.
  bool shortcuts = true;
  // Keeps a copy of what each window pass left on the screen, read back before it is shown
  // (shownPixels): for tests, which cannot read the screen once it is shown. A pass drawn
  // straight to the screen then starts on a magenta screen, so a pixel it leaves shows.
  bool keepshown = false;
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
  bool targetBlank(int index) const override;
  bool targetOpaque(int index) const override;

  void beginScreen() override;
  void endScreen() override;
  void beginScreenDirect() override;
  void keepScreen() override;
  void discardScreen() override;
  std::array<int, 2> screenSize() const override;

  void texMap(TexSource src, const RectF& srcrect, const Quad& corners, const Colours4& colours,
              BlendMode blend) override;
  void fillQuad(const Quad& corners, const Colours4& colours, BlendMode blend) override;
  void frameQuad(const Quad& corners, const Colours4& colours, BlendMode blend) override;
  void line(PointF a, PointF b, Argb ca, Argb cb, BlendMode blend, bool smooth) override;
  void setFiltering(bool on) override { filtering_ = on; }

  std::vector<Argb> readPixels(int index) override;

  // What the last window pass put on the screen (with keepshown), row-major ARGB.
  const std::vector<Argb>& shownPixels() const { return shown_; }
  // How many window passes were drawn straight to the screen.
  int directPasses() const { return directpasses_; }

 private:
  SdlCanvas(SDL_Renderer* renderer, LogFn log, const SdlCanvasOptions& options);
  bool probe(std::string& error);
  SDL_Texture* targetTexture(int index) const;
  void bind(SDL_Texture* texture);
  void matchFiltering(SDL_Texture* texture, bool linear);
  void geometry(SDL_Texture* texture, const Quad& corners, const Colours4& colours, const RectF& uv,
                BlendMode blend);
  bool onetoone(SDL_Texture* texture, const Quad& corners, const RectF& uv) const;
  std::optional<AlphaDraw> opacitydraw(const Quad& corners, const Colours4& colours,
                                       BlendMode blend) const;
  void noteonbound(const AlphaDraw& draw);
  void noteopacity(TexSource src, const RectF& srcrect, const Quad& corners,
                   const Colours4& colours, BlendMode blend);
  void noteopacity(const Quad& corners, const Colours4& colours, BlendMode blend);
  bool simplemap(TexSource src, const RectF& srcrect);
  void keepbefore(int index);
  void drawImage(int index, RectF srcrect, Quad corners, Colours4 colours, BlendMode blend);
  void drawTilePart(SDL_Texture* texture, const SDL_Rect& area, const RectF& srcrect,
                    const Quad& corners, const Colours4& colours, BlendMode blend);
  struct ImageTiles;
  ImageTiles* tilesOf(int index);
  void makescreensurface();

  // One drawing of a frame drawn straight into the window, to draw again into the kept surface.
  struct DirectDraw {
    bool textured;
    TexSource src;
    RectF srcrect;
    Quad corners;
    Colours4 colours;
    BlendMode blend;
    bool filtering;
  };
  void remember(const DirectDraw& d);

  SDL_Renderer* renderer_ = nullptr;
  std::vector<int> modes_;  // SDL_BlendMode per BlendMode
  std::vector<SDL_Texture*> targets_;
  std::vector<bool> blank_;         // per target: nothing in it (see targetBlank)
  std::vector<OpaqueRows> opaque_;  // per target: the rows known opaque (see targetOpaque)
  std::vector<SDL_Texture*> bound_;
  std::vector<int> boundindex_;  // the target index of each entry of bound_, -1 for the window
  SDL_Texture* screen_ = nullptr;
  bool direct_ = false;                  // the window pass now draws straight into the window
  bool screenbehind_ = false;            // the kept surface lacks the last direct frames
  std::vector<DirectDraw> directdraws_;  // what the last direct frame drew
  int directpasses_ = 0;
  bool keepshown_ = false;
  std::vector<Argb> shown_;
  std::string description_;
  int maxtexture_ = 0;
  int tilelimit_ = 0;
  bool filtering_ = false;
  bool shortcuts_ = true;
};

}  // namespace plat
