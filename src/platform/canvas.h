// The 2D drawing surface the engine renders through: render targets, textured and plain
// quads with a colour per corner, lines, eight blend modes, and the image list the pictures
// live in. The core only ever sees this interface; the real one sits on SDL's OpenGL
// renderer, tests use the recording or the null canvas.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/image.h"

namespace plat {

// 32-bit colour, alpha in bits 24-31, then red, green, blue.
using Argb = uint32_t;

struct PointF {
  float x = 0;
  float y = 0;
};

// A rectangle as left, top, width and height (the way the renderers give source rectangles).
struct RectF {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
};

// Corners in drawing order: top left, top right, bottom right, bottom left.
using Quad = std::array<PointF, 4>;
// One colour per corner, in the order of Quad.
using Colours4 = std::array<Argb, 4>;

enum class BlendMode {
  normal,       // source over destination by source alpha
  shadow,       // darkens the destination by source alpha, source colour ignored
  add,          // source weighted by its alpha added to the destination
  multiply,     // destination times source colour
  invmultiply,  // destination times inverse source colour
  srccolor,     // source colour as its own weight
  srccoloradd,  // source colour as weight, added
  eraser,       // lowers destination alpha by source alpha, colour kept
};
inline constexpr int blendmodecount = 8;
const char* blendName(BlendMode mode);

// What a textured quad samples from: a picture of the image list or a render target.
struct TexSource {
  enum class Kind { image, target };
  Kind kind = Kind::image;
  int index = -1;
  static TexSource image(int i) { return {Kind::image, i}; }
  static TexSource target(int i) { return {Kind::target, i}; }
};

Quad rectQuad(const RectF& r);
Colours4 sameColour(Argb c);

class Canvas {
 public:
  explicit Canvas(LogFn log = nullptr) : images_(std::move(log)) {}
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // What the device says about itself, for the device-failure message.
  virtual std::string description() const = 0;
  // The largest texture side; bigger pictures are split inside the layer.
  virtual int maxTextureSize() const = 0;

  // Render targets: ARGB with alpha. Index -1 when the target cannot be made. Indices are
  // handed out in increasing order and never reused, so a run made in one go is consecutive.
  virtual int createTarget(int width, int height) = 0;
  virtual void freeTarget(int index) = 0;
  // Width and height of a target, (0, 0) for an unknown index.
  virtual std::array<int, 2> targetSize(int index) const = 0;
  // Makes the target the drawing surface (clearing it to colour when asked) until the
  // matching endTarget, which restores the surface that was current before. Nests.
  virtual void beginTarget(int index, Argb colour, bool clear) = 0;
  virtual void endTarget() = 0;
  // Overwrites a whole target with pixels (row-major ARGB, width × height of the target):
  // the noise and scan-line patterns are made on the CPU in one go.
  virtual void writeTarget(int index, const std::vector<Argb>& pixels) = 0;
  // True when the target holds nothing: it was made or last cleared to transparent black, and
  // nothing has been drawn or written into it since. Drawing it changes nothing, so a pass
  // that left it so need not be drawn. False where the canvas does not keep track.
  virtual bool targetBlank(int index) const { return false; }
  // True when every pixel of the target is known to be opaque, so a picture drawn from it with
  // the normal blend hides what it is drawn over. False where the canvas does not keep track.
  virtual bool targetOpaque(int index) const { return false; }

  // The window: a persistent surface of the window's size that keeps what was drawn into
  // it across frames (the present pass relies on an uncleared swap chain), copied to the
  // screen and presented by endScreen.
  virtual void beginScreen() = 0;
  virtual void endScreen() = 0;
  // Draws straight into the window, passing by the kept surface, for a pass that writes every
  // pixel of the window whatever it held (closed by endScreen). The canvas remembers what the
  // pass drew, so that keepScreen can bring the kept surface up to what the window shows once a
  // later pass needs it; the kept surface alone where the canvas has no such path.
  virtual void beginScreenDirect() { beginScreen(); }
  // Puts into the kept surface what the last direct pass drew. It draws from the targets that
  // pass drew from, so the canvas calls it itself before one of them is drawn into, written,
  // cleared or freed; beginScreen and reading the window's pixels call it too.
  virtual void keepScreen() {}
  // The next window pass is direct and hides everything: what the last direct pass drew need
  // not reach the kept surface. The frame loop says so before it draws into the targets, so
  // that they can change without that pass being drawn again first.
  virtual void discardScreen() {}
  // Size of the window's drawing area in pixels.
  virtual std::array<int, 2> screenSize() const = 0;

  // Drawing into the current surface.
  virtual void texMap(TexSource src, const RectF& srcrect, const Quad& corners,
                      const Colours4& colours, BlendMode blend) = 0;
  virtual void fillQuad(const Quad& corners, const Colours4& colours, BlendMode blend) = 0;
  // Outline of a quad, one pixel wide, each edge running between its corners' colours.
  virtual void frameQuad(const Quad& corners, const Colours4& colours, BlendMode blend) = 0;
  // A one-pixel line from a to b, the colour running from ca to cb; smooth asks for an
  // antialiased line where the device can draw one.
  virtual void line(PointF a, PointF b, Argb ca, Argb cb, BlendMode blend, bool smooth) = 0;
  // Texture filtering of the quads that follow (the game's antialias switch).
  virtual void setFiltering(bool on) = 0;

  // Reads back a target (or the screen surface with index -1), row-major ARGB; empty
  // where the canvas keeps no pixels.
  virtual std::vector<Argb> readPixels(int index) = 0;

  // Convenience forms the renderers use everywhere.
  void fillRect(const RectF& r, const Colours4& colours, BlendMode blend) {
    fillQuad(rectQuad(r), colours, blend);
  }
  void frameRect(const RectF& r, const Colours4& colours, BlendMode blend) {
    frameQuad(rectQuad(r), colours, blend);
  }
  // A run of `count` targets at consecutive indices: the first index, or -1 when not even
  // the first could be made; `made` gets how many were (a run can come out short).
  int createTargetRun(int count, int width, int height, int* made = nullptr);
  // Draws `handler` into a target: bind, clear when asked, draw, restore.
  void renderToTarget(int index, Argb colour, bool clear, const std::function<void()>& handler);
  // Draws `handler` into the window surface and presents it.
  void renderToScreen(const std::function<void()>& handler);

  ImageList& images() { return images_; }
  const ImageList& images() const { return images_; }

 private:
  ImageList images_;
};

}  // namespace plat
