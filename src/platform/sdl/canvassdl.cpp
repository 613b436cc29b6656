#include "platform/sdl/canvassdl.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

struct BlendFactors {
  SDL_BlendFactor src;
  SDL_BlendFactor dst;
  SDL_BlendFactor srcalpha;
  SDL_BlendFactor dstalpha;
};

// Games are made to look right with one blend function for colour and alpha alike, so every
// mode but the eraser uses the same factors for both. The eraser keeps the colour and scales the
// destination's alpha by the source's inverse alpha: opaque source pixels clear it.
constexpr BlendFactors blendtable[blendmodecount] = {
    {SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_SRC_ALPHA,
     SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},  // normal
    {SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ZERO,
     SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},  // shadow
    {SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_SRC_ALPHA,
     SDL_BLENDFACTOR_ONE},  // add
    {SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ZERO,
     SDL_BLENDFACTOR_SRC_COLOR},  // multiply
    {SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDFACTOR_ZERO,
     SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR},  // inverse multiply
    {SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDFACTOR_SRC_COLOR,
     SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR},  // source colour
    {SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_SRC_COLOR,
     SDL_BLENDFACTOR_ONE},  // source-colour add
    {SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO,
     SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},  // eraser
};

SDL_Color sdlColour(Argb c) { return {Uint8(c >> 16), Uint8(c >> 8), Uint8(c), Uint8(c >> 24)}; }

PointF lerp(PointF a, PointF b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Argb lerpColour(Argb a, Argb b, float t) {
  Argb out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    float ca = float((a >> shift) & 255), cb = float((b >> shift) & 255);
    out |= Argb(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// The point and colour at (u, v) of a quad, both interpolated bilinearly from the corners.
PointF quadPoint(const Quad& q, float u, float v) {
  return lerp(lerp(q[0], q[1], u), lerp(q[3], q[2], u), v);
}

Argb quadColour(const Colours4& c, float u, float v) {
  return lerpColour(lerpColour(c[0], c[1], u), lerpColour(c[3], c[2], u), v);
}

}  // namespace

// A picture's textures: one for a picture within the device's limit, a grid of tiles for a
// bigger one. Freed with the picture's entry or when the device goes.
struct SdlCanvas::ImageTiles {
  struct Tile {
    SDL_Texture* texture;
    SDL_Rect area;  // the part of the picture it holds
  };
  std::vector<Tile> tiles;
  ~ImageTiles() {
    for (Tile& t : tiles) SDL_DestroyTexture(t.texture);
  }
};

std::unique_ptr<SdlCanvas> SdlCanvas::create(SDL_Window* window, LogFn log, std::string& error,
                                             const SdlCanvasOptions& options) {
  int driver = -1;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && options.driver == info.name) driver = i;
  }
  if (driver < 0) {
    error = "no " + options.driver + " render driver";
    return nullptr;
  }
  // SDL turns command batching off when the caller picks the driver; we only ever reach GL
  // through SDL, so batching is safe and saves a GL round per quad.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, driver, flags);
  if (!renderer) {
    error = std::string("cannot create the renderer: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlCanvas> canvas(new SdlCanvas(renderer, std::move(log), options));
  if (!canvas->probe(error)) return nullptr;
  return canvas;
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, LogFn log, const SdlCanvasOptions& options)
    : Canvas(std::move(log)),
      renderer_(renderer),
      keepshown_(options.keepshown),
      shortcuts_(options.shortcuts) {
  images().knowAlpha(shortcuts_);
}

SdlCanvas::~SdlCanvas() {
  images().dropdevicedata();
  for (SDL_Texture* t : targets_)
    if (t) SDL_DestroyTexture(t);
  if (screen_) SDL_DestroyTexture(screen_);
  SDL_DestroyRenderer(renderer_);
}

// Every mode the engine draws with must work on this renderer; SDL's software renderer, for
// one, refuses composed modes, and drawing with a wrong blend is worse than not starting.
bool SdlCanvas::probe(std::string& error) {
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  description_ = std::string("SDL ") + info.name + " renderer";
  maxtexture_ = std::min(info.max_texture_width, info.max_texture_height);
  if (maxtexture_ <= 0) maxtexture_ = 2048;
  tilelimit_ = maxtexture_;
  if (!(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
    error = description_ + " has no render targets";
    return false;
  }
  for (int i = 0; i < blendmodecount; ++i) {
    const BlendFactors& f = blendtable[i];
    SDL_BlendMode mode = SDL_ComposeCustomBlendMode(f.src, f.dst, SDL_BLENDOPERATION_ADD,
                                                    f.srcalpha, f.dstalpha, SDL_BLENDOPERATION_ADD);
    if (SDL_SetRenderDrawBlendMode(renderer_, mode) != 0) {
      error = description_ + " cannot blend in mode " + blendName(BlendMode(i));
      return false;
    }
    modes_.push_back(mode);
  }
  return true;
}

// ---- targets -------------------------------------------------------------------------

int SdlCanvas::createTarget(int width, int height) {
  if (width <= 0 || height <= 0 || width > maxtexture_ || height > maxtexture_) return -1;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     width, height);
  if (!t) return -1;
  // A new target starts transparent, not with whatever the driver left in the memory.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, t);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderTarget(renderer_, previous);
  targets_.push_back(t);
  blank_.push_back(true);
  opaque_.emplace_back();
  return static_cast<int>(targets_.size()) - 1;
}

void SdlCanvas::freeTarget(int index) {
  SDL_Texture* t = targetTexture(index);
  if (!t || std::find(bound_.begin(), bound_.end(), t) != bound_.end()) return;
  keepbefore(index);
  SDL_DestroyTexture(t);
  targets_[index] = nullptr;
}

SDL_Texture* SdlCanvas::targetTexture(int index) const {
  return index >= 0 && index < static_cast<int>(targets_.size()) ? targets_[index] : nullptr;
}

std::array<int, 2> SdlCanvas::targetSize(int index) const {
  int w = 0, h = 0;
  if (SDL_Texture* t = targetTexture(index)) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  return {w, h};
}

void SdlCanvas::bind(SDL_Texture* texture) { SDL_SetRenderTarget(renderer_, texture); }

void SdlCanvas::beginTarget(int index, Argb colour, bool clear) {
  // An unknown target still pairs with endTarget; its drawing goes nowhere visible.
  SDL_Texture* t = targetTexture(index);
  if (t) keepbefore(index);
  bound_.push_back(t);
  boundindex_.push_back(t ? index : -1);
  bind(t);
  // A blank target cleared to transparent again would not change: an overlay with nothing on
  // it costs no clear frame after frame.
  if (clear && t && !(shortcuts_ && colour == 0 && blank_[size_t(index)])) {
    SDL_Color c = sdlColour(colour);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    blank_[size_t(index)] = colour == 0;
    opaque_[size_t(index)].clear();
    if (colour >> 24 == 0xFF) opaque_[size_t(index)].add(0, targetSize(index)[1]);
  }
}

void SdlCanvas::endTarget() {
  if (!bound_.empty()) bound_.pop_back();
  if (!boundindex_.empty()) boundindex_.pop_back();
  bind(bound_.empty() ? nullptr : bound_.back());
}

bool SdlCanvas::targetBlank(int index) const {
  return shortcuts_ && targetTexture(index) && blank_[size_t(index)];
}

bool SdlCanvas::targetOpaque(int index) const {
  return shortcuts_ && targetTexture(index) &&
         opaque_[size_t(index)].covers(0, targetSize(index)[1]);
}

void SdlCanvas::writeTarget(int index, const std::vector<Argb>& pixels) {
  SDL_Texture* t = targetTexture(index);
  auto [w, h] = targetSize(index);
  if (!t || pixels.size() != size_t(w) * h) return;
  keepbefore(index);
  SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
  blank_[size_t(index)] = false;
  opaque_[size_t(index)].clear();
}

// ---- the window ----------------------------------------------------------------------

std::array<int, 2> SdlCanvas::screenSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

void SdlCanvas::makescreensurface() {
  auto [w, h] = screenSize();
  int sw = 0, sh = 0;
  if (screen_) SDL_QueryTexture(screen_, nullptr, nullptr, &sw, &sh);
  if (screen_ && sw == w && sh == h) return;
  // The window changed size: a fresh surface, black like a new swap chain.
  if (screen_) SDL_DestroyTexture(screen_);
  screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              std::max(w, 1), std::max(h, 1));
  bind(screen_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  bind(bound_.empty() ? nullptr : bound_.back());
}

void SdlCanvas::beginScreen() {
  keepScreen();
  makescreensurface();
  bound_.push_back(screen_);
  boundindex_.push_back(-1);
  bind(screen_);
}

// After a present the screen's back buffer holds nothing defined, so only a pass that writes every
// pixel may be drawn into it straight. It saves drawing the pass into the kept surface and copying
// that to the screen: a full-screen picture's worth of work.
void SdlCanvas::beginScreenDirect() {
  if (!shortcuts_) return beginScreen();
  direct_ = true;
  screenbehind_ = false;
  directdraws_.clear();
  ++directpasses_;
  bound_.push_back(nullptr);
  boundindex_.push_back(-1);
  bind(nullptr);
  if (keepshown_) {
    // The screen holds nothing defined here (some drivers keep the last frame, some do not): a
    // pixel the pass leaves unwritten comes out magenta.
    SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 255);
    SDL_RenderClear(renderer_);
  }
}

void SdlCanvas::endScreen() {
  if (!bound_.empty()) bound_.pop_back();
  if (!boundindex_.empty()) boundindex_.pop_back();
  bind(nullptr);
  if (direct_) {
    direct_ = false;
    screenbehind_ = true;
  } else if (screen_) {
    // The back buffer is undefined after a present; the kept surface is what persists.
    SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
  }
  if (keepshown_) {
    auto [w, h] = screenSize();
    shown_.assign(size_t(w) * size_t(h), 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shown_.data(), w * 4))
      shown_.clear();
  }
  SDL_RenderPresent(renderer_);
  bind(bound_.empty() ? nullptr : bound_.back());
}

void SdlCanvas::remember(const DirectDraw& d) {
  // Only the window pass itself is drawn again, not a target drawn into within it.
  if (direct_ && !bound_.empty() && bound_.back() == nullptr) directdraws_.push_back(d);
}

void SdlCanvas::discardScreen() {
  screenbehind_ = false;
  directdraws_.clear();
}

// Before target `index` changes: the last direct pass drawn again while the targets it drew from
// still hold what it showed, when it drew from this one.
void SdlCanvas::keepbefore(int index) {
  if (!screenbehind_) return;
  for (const DirectDraw& d : directdraws_)
    if (d.textured && d.src.kind == TexSource::Kind::target && d.src.index == index)
      return keepScreen();
}

// The last direct pass drawn again into the kept surface: it wrote every pixel, so what the
// surface held before does not matter.
void SdlCanvas::keepScreen() {
  if (!screenbehind_ || direct_) return;
  screenbehind_ = false;
  makescreensurface();
  const bool filtering = filtering_;
  bound_.push_back(screen_);
  boundindex_.push_back(-1);
  bind(screen_);
  for (const DirectDraw& d : directdraws_) {
    filtering_ = d.filtering;
    if (d.textured)
      texMap(d.src, d.srcrect, d.corners, d.colours, d.blend);
    else
      fillQuad(d.corners, d.colours, d.blend);
  }
  filtering_ = filtering;
  bound_.pop_back();
  boundindex_.pop_back();
  bind(bound_.empty() ? nullptr : bound_.back());
}

// ---- drawing -------------------------------------------------------------------------

// SDL's GL renderer binds a texture the moment its scale mode is set: outside the queue of
// batched draws, and without updating its own note of which texture is bound. A queued draw
// of the texture SDL believes bound would then sample this one instead (text coming out as
// magnified scraps of whatever was drawn after it). So the mode is set only when it changes,
// and the queue is run first: the draw queued next is then this texture's own, which binds it
// or finds it bound.
void SdlCanvas::matchFiltering(SDL_Texture* texture, bool linear) {
  const SDL_ScaleMode mode = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  SDL_ScaleMode current = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == mode) return;
  SDL_RenderFlush(renderer_);
  SDL_SetTextureScaleMode(texture, mode);
}

// A quad that maps texels one to one onto whole pixels puts every pixel centre on a texel
// centre, where filtering gives the texel itself: the unfiltered draw is the same picture for less
// work (the scene's pictures, the effect patterns and copies, the present at the game's own size
// are all drawn so).
bool SdlCanvas::onetoone(SDL_Texture* texture, const Quad& q, const RectF& uv) const {
  if (!shortcuts_) return false;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return oneToOne(q, {uv.x * float(w), uv.y * float(h), uv.w * float(w), uv.h * float(h)});
}

void SdlCanvas::geometry(SDL_Texture* texture, const Quad& corners, const Colours4& colours,
                         const RectF& uv, BlendMode blend) {
  // A mode outside the eight (a bad value worked out from game data) draws as normal.
  int m = static_cast<int>(blend);
  SDL_BlendMode mode = static_cast<SDL_BlendMode>(modes_[m >= 0 && m < blendmodecount ? m : 0]);
  static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
  const float us[4] = {uv.x, uv.x + uv.w, uv.x + uv.w, uv.x};
  const float vs[4] = {uv.y, uv.y, uv.y + uv.h, uv.y + uv.h};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = {{corners[i].x, corners[i].y}, sdlColour(colours[i]), {us[i], vs[i]}};
  if (!boundindex_.empty() && boundindex_.back() >= 0) blank_[size_t(boundindex_.back())] = false;
  if (texture) {
    SDL_SetTextureBlendMode(texture, mode);
    matchFiltering(texture, filtering_ && !onetoone(texture, corners, uv));
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

namespace {

// Whether a source rectangle, mirrored or not, lies within a picture of w × h. The device
// refuses a draw whose texture coordinates leave 0..1 whole, so one that reaches past the
// picture is cut to it instead.
bool within(const RectF& s, float w, float h) {
  return std::min(s.x, s.x + s.w) >= 0 && std::max(s.x, s.x + s.w) <= w &&
         std::min(s.y, s.y + s.h) >= 0 && std::max(s.y, s.y + s.h) <= h;
}

// A mirrored source rectangle made upright, with the quad and colours mirrored to match.
// False when nothing is left to draw.
bool upright(RectF& s, Quad& q, Colours4& c) {
  if (s.w < 0) {
    s = {s.x + s.w, s.y, -s.w, s.h};
    q = {q[1], q[0], q[3], q[2]};
    c = {c[1], c[0], c[3], c[2]};
  }
  if (s.h < 0) {
    s = {s.x, s.y + s.h, s.w, -s.h};
    q = {q[3], q[2], q[1], q[0]};
    c = {c[3], c[2], c[1], c[0]};
  }
  return s.w > 0 && s.h > 0;
}

}  // namespace

void SdlCanvas::texMap(TexSource src, const RectF& srcrect, const Quad& corners,
                       const Colours4& colours, BlendMode blend) {
  remember({true, src, srcrect, corners, colours, blend, filtering_});
  noteopacity(src, srcrect, corners, colours, blend);
  if (src.kind == TexSource::Kind::image) {
    drawImage(src.index, srcrect, corners, colours, blend);
    return;
  }
  SDL_Texture* t = targetTexture(src.index);
  auto [w, h] = targetSize(src.index);
  if (!t || w <= 0 || h <= 0) return;
  if (within(srcrect, float(w), float(h))) {
    RectF uv{srcrect.x / w, srcrect.y / h, srcrect.w / w, srcrect.h / h};
    geometry(t, corners, colours, uv, blend);
    return;
  }
  RectF s = srcrect;
  Quad q = corners;
  Colours4 c = colours;
  if (upright(s, q, c)) drawTilePart(t, SDL_Rect{0, 0, w, h}, s, q, c, blend);
}

// Whether a draw reaches the device as one quad of one texture, as asked: then it is filtered
// exactly when the canvas's filtering is on and the quad is not one to one.
bool SdlCanvas::simplemap(TexSource src, const RectF& srcrect) {
  if (src.kind == TexSource::Kind::target) {
    auto [w, h] = targetSize(src.index);
    return within(srcrect, float(w), float(h));
  }
  ImageTiles* tiles = tilesOf(src.index);
  return tiles && tiles->tiles.size() == 1 &&
         within(srcrect, float(tiles->tiles[0].area.w), float(tiles->tiles[0].area.h));
}

// The draw as the opacity note sees it, while the shortcuts are on and a target is bound:
// without them no note is kept.
std::optional<AlphaDraw> SdlCanvas::opacitydraw(const Quad& corners, const Colours4& colours,
                                                BlendMode blend) const {
  if (!shortcuts_ || boundindex_.empty() || boundindex_.back() < 0) return std::nullopt;
  AlphaDraw d;
  d.corners = corners;
  d.colours = colours;
  d.blend = blend;
  return d;
}

// Notes the draw on the target bound now, one opacitydraw gave.
void SdlCanvas::noteonbound(const AlphaDraw& d) {
  const int target = boundindex_.back();
  auto [w, h] = targetSize(target);
  noteDraw(opaque_[size_t(target)], w, h, d);
}

void SdlCanvas::noteopacity(TexSource src, const RectF& srcrect, const Quad& corners,
                            const Colours4& colours, BlendMode blend) {
  std::optional<AlphaDraw> d = opacitydraw(corners, colours, blend);
  if (!d) return;
  OpaqueRows picturerows;
  if (src.kind == TexSource::Kind::target) {
    if (!targetTexture(src.index)) return;  // draws nothing
    d->source = &opaque_[size_t(src.index)];
    const std::array<int, 2> size = targetSize(src.index);
    d->sourcewidth = size[0];
    d->sourceheight = size[1];
  } else {
    const ImageList& list = images();
    if (!list.valid(src.index)) return;
    const auto [first, count] = list.opaqueRows(src.index);
    picturerows.add(first, first + count);
    d->source = &picturerows;
    d->sourcewidth = list.width(src.index);
    d->sourceheight = list.height(src.index);
    d->sourcebinary = list.binaryAlpha(src.index);
  }
  d->srcrect = srcrect;
  d->filtered = filtering_ && !(simplemap(src, srcrect) && oneToOne(corners, srcrect));
  noteonbound(*d);
}

void SdlCanvas::noteopacity(const Quad& corners, const Colours4& colours, BlendMode blend) {
  if (std::optional<AlphaDraw> d = opacitydraw(corners, colours, blend)) noteonbound(*d);
}

SdlCanvas::ImageTiles* SdlCanvas::tilesOf(int index) {
  std::shared_ptr<void>* slot = images().devicedata(index);
  if (!slot) return nullptr;
  if (*slot) return static_cast<ImageTiles*>(slot->get());
  // Textures are made when a picture is first drawn, cut into tiles the device can hold.
  const Picture& p = *images().picture(index);
  auto tiles = std::make_shared<ImageTiles>();
  for (int y = 0; y < p.height; y += tilelimit_) {
    for (int x = 0; x < p.width; x += tilelimit_) {
      SDL_Rect area{x, y, std::min(tilelimit_, p.width - x), std::min(tilelimit_, p.height - y)};
      SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, area.w, area.h);
      if (!t) return nullptr;
      SDL_UpdateTexture(t, nullptr, &p.pixels[size_t(y) * p.width + x], p.width * 4);
      tiles->tiles.push_back({t, area});
    }
  }
  *slot = tiles;
  return tiles.get();
}

void SdlCanvas::drawImage(int index, RectF s, Quad q, Colours4 c, BlendMode blend) {
  ImageTiles* tiles = tilesOf(index);
  if (!tiles || tiles->tiles.empty()) return;
  if (tiles->tiles.size() == 1) {
    const SDL_Rect& a = tiles->tiles[0].area;
    if (within(s, float(a.w), float(a.h))) {
      geometry(tiles->tiles[0].texture, q, c, {s.x / a.w, s.y / a.h, s.w / a.w, s.h / a.h}, blend);
      return;
    }
  }
  // A split picture, or a source reaching past the picture's edge: each tile draws the part of
  // the source rectangle it holds into the matching part of the quad, and the rest of the quad
  // stays undrawn. A mirrored source rectangle becomes a mirrored quad first.
  if (!upright(s, q, c)) return;
  for (const ImageTiles::Tile& t : tiles->tiles) drawTilePart(t.texture, t.area, s, q, c, blend);
}

void SdlCanvas::drawTilePart(SDL_Texture* texture, const SDL_Rect& area, const RectF& s,
                             const Quad& q, const Colours4& c, BlendMode blend) {
  float x0 = std::max(s.x, float(area.x)), x1 = std::min(s.x + s.w, float(area.x + area.w));
  float y0 = std::max(s.y, float(area.y)), y1 = std::min(s.y + s.h, float(area.y + area.h));
  if (x0 >= x1 || y0 >= y1) return;
  float u0 = (x0 - s.x) / s.w, u1 = (x1 - s.x) / s.w;
  float v0 = (y0 - s.y) / s.h, v1 = (y1 - s.y) / s.h;
  Quad part = {quadPoint(q, u0, v0), quadPoint(q, u1, v0), quadPoint(q, u1, v1),
               quadPoint(q, u0, v1)};
  Colours4 pc = {quadColour(c, u0, v0), quadColour(c, u1, v0), quadColour(c, u1, v1),
                 quadColour(c, u0, v1)};
  RectF uv{(x0 - area.x) / area.w, (y0 - area.y) / area.h, (x1 - x0) / area.w, (y1 - y0) / area.h};
  geometry(texture, part, pc, uv, blend);
}

void SdlCanvas::fillQuad(const Quad& corners, const Colours4& colours, BlendMode blend) {
  remember({false, {}, {}, corners, colours, blend, filtering_});
  noteopacity(corners, colours, blend);
  geometry(nullptr, corners, colours, {}, blend);
}

void SdlCanvas::frameQuad(const Quad& q, const Colours4& c, BlendMode blend) {
  for (int i = 0; i < 4; ++i) line(q[i], q[(i + 1) % 4], c[i], c[(i + 1) % 4], blend, false);
}

void SdlCanvas::line(PointF a, PointF b, Argb ca, Argb cb, BlendMode blend, bool smooth) {
  // A line is a quad one pixel across, centred on the pixel centres of its end points, so
  // a horizontal line at y covers exactly row y. Filtering does not apply to plain quads:
  // smooth lines come out as ordinary ones.
  float dx = b.x - a.x, dy = b.y - a.y;
  float len = std::sqrt(dx * dx + dy * dy);
  float ex = 0.5f, ey = 0;  // half a pixel along the line, so both end pixels are whole
  if (len > 0) ex = dx / len * 0.5f, ey = dy / len * 0.5f;
  float nx = -ey, ny = ex;  // half a pixel across it
  PointF p{a.x + 0.5f - ex, a.y + 0.5f - ey}, r{b.x + 0.5f + ex, b.y + 0.5f + ey};
  fillQuad(
      {{{p.x + nx, p.y + ny}, {r.x + nx, r.y + ny}, {r.x - nx, r.y - ny}, {p.x - nx, p.y - ny}}},
      {ca, cb, cb, ca}, blend);
}

std::vector<Argb> SdlCanvas::readPixels(int index) {
  if (index == -1) keepScreen();
  SDL_Texture* t = index == -1 ? screen_ : targetTexture(index);
  if (!t) return {};
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  std::vector<Argb> out(size_t(w) * h);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  bind(t);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) != 0)
    out.clear();
  bind(previous);
  return out;
}

}  // namespace plat
