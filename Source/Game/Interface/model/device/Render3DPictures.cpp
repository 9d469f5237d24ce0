// The scene's records and its pictures on the screen: controls, filled boxes, pictures (turned or
// laid on the course), text and lines, and reading colours back from what was drawn.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "Animator/GlyphCache.h"
#include "DXWrap/MemorySurface.h"
#include "DXWrap/MemoryTexture.h"
#include "DXWrap/TextureCache.h"
#include "Image/Image.h"
#include "model/device/CachableTexture.h"
#include "model/device/Render3D.h"
#include "model/math/ColorPacking.h"

using Platform::D3D::GlDevice;
using Platform::D3D::GpuTexture;

// The filter the drawing calls ask before they do their work. An empty list leaves nothing out,
// even with mOnlyLeftOut set. Otherwise the current label is looked up and the flag inverts the
// answer: with the list holding "ball" and the label "tree", the draw is kept when the flag is
// false and left out when it is true.
bool Render3D::LeavesOut() const {
  if (mLeftOut.empty()) return false;
  const bool named = std::find(mLeftOut.begin(), mLeftOut.end(), mDrawLabel) != mLeftOut.end();
  return named != mOnlyLeftOut;
}

// The one way into mScene.draws here. It stamps the label and the owner itself, so values a caller
// put in those two fields are overwritten. It appends at the end, which lets a record's index
// serve as a lasting handle for controls and for mHeld.
HRESULT Render3D::Record(DrawRecord record) {
  if (!mInScene) return D3DERR_INVALIDCALL;
  record.label = mDrawLabel;
  record.owner = mOpenControls.empty() ? -1 : mOpenControls.back();
  mScene.draws.push_back(std::move(record));
  return D3D_OK;
}

// LeavesOut is not asked here, so a measuring pass still gets its control records and the draws
// inside them still find an owner.
int Render3D::BeginControl(const char* kind, std::string name, bool disabled) {
  if (!mInScene) return -1;
  DrawRecord record;
  record.kind = DrawKind::Control;
  record.control = kind ? kind : "";
  record.name = std::move(name);
  record.disabled = disabled;
  // Recorded before its own index goes on mOpenControls, so that a nested control names the
  // enclosing control as its owner and not itself.
  Record(std::move(record));
  const int index = static_cast<int>(mScene.draws.size()) - 1;
  mOpenControls.push_back(index);
  return index;
}

// The index must be the one BeginControl answered in this scene: the range check turns away -1 and
// indices past the end, but the area is written to whatever record stands at an index within
// range.
void Render3D::EndControl(int index, const RECT& area) {
  if (!mInScene || index < 0 || static_cast<std::size_t>(index) >= mScene.draws.size()) return;
  mScene.draws[static_cast<std::size_t>(index)].area = area;
  // A control that ends closes the ones it opened and left open.
  const auto open = std::find(mOpenControls.begin(), mOpenControls.end(), index);
  // Erases from the control to the top of the stack: with 2, 5 and 7 open, ending 5 leaves only 2.
  // An index that is no longer open is not found, and nothing is erased.
  mOpenControls.erase(open, mOpenControls.end());
}

namespace {

// Right and bottom are outside, as is usual for a RECT, so two areas that share an edge do not
// both claim its pixels, and an empty area holds no point.
bool Inside(const RECT& area, int x, int y) {
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

}  // namespace

// Replays the scene's draws from oldest to newest at one point, keeping the colour so far and
// whether it can be trusted. Pictures can be read only if the scene was detailed when they were
// drawn, since mHeld is filled only then. On a false answer the colour written is not meaningful.
bool Render3D::ColorAt(int x, int y, D3DCOLOR& color) const {
  bool known = false;
  D3DCOLOR under = 0;
  for (std::size_t i = 0; i < mScene.draws.size(); ++i) {
    const DrawRecord& draw = mScene.draws[i];
    switch (draw.kind) {
      case DrawKind::Clear:
        // A clear of depth alone is recorded too and carries the background colour, so the flag
        // must be looked at before its colour counts.
        if ((draw.clearFlags & D3DCLEAR_TARGET) && Inside(draw.area, x, y)) {
          under = draw.color | 0xFF000000u;
          known = true;
        }
        break;
      // The course's pixels are the device's alone.
      case DrawKind::Primitive: known = false; break;
      case DrawKind::Blt: {
        if (!Inside(draw.area, x, y)) break;
        // mHeld runs parallel to the draws but may be shorter, and it has null gaps for records
        // that are not held pictures. A picture laid by BltWorld holds nothing, so the points in
        // its area become unknown.
        CDirect3DTexture* texture = i < mHeld.size() ? mHeld[i].get() : nullptr;
        if (texture == nullptr) {
          known = false;
          break;
        }
        const float step = draw.scale > 0.0f ? draw.scale : 1.0f;
        DWORD texel = 0;
        // Goes back from the target to the picture's own pixel: at scale 2 with the left edge at
        // 10, x = 13 gives 3 / 2 = 1.5, so u is 1.
        const int u = static_cast<int>(static_cast<float>(x - draw.area.left) / step);
        const int v = static_cast<int>(static_cast<float>(y - draw.area.top) / step);
        // Where no texel can be read the picture changes nothing, and what lay below still stands.
        if (!texture->GetPixelAt(u, v, D3DFMT_A8R8G8B8, texel)) break;
        const int alpha = SaturateColorByte(static_cast<float>(texel >> 24) * draw.alpha);
        // A fully opaque texel hides what is below, so it makes the point known again even after a
        // 3-D draw. A translucent one can only be blended over a known colour; over an unknown one
        // the point stays unknown.
        if (alpha >= 255) {
          under = texel | 0xFF000000u;
          known = true;
        } else if (known) {
          under = Image::BlendOver(under, texel, SaturateColorByte(draw.alpha * 255.0f));
        }
        break;
      }
      // Text, lines and controls are passed over: the answer is the ground they stand on, without
      // their own pixels.
      default: break;
    }
  }
  color = under;
  return known;
}

// Averages up to 6 by 3 points, each taken with its own replay of the scene in ColorAt, which is
// why only detailed records ask for it. The result is a mean, so over a two-coloured ground it can
// be a colour that appears nowhere. An empty area answers false.
bool Render3D::ColorUnder(const RECT& area, D3DCOLOR& color) const {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;
  // A few points spread over the area stand for it.
  const int across = std::min(width, 6), down = std::min(height, 3);
  unsigned sums[3] = {0, 0, 0};
  for (int j = 0; j < down; ++j)
    for (int i = 0; i < across; ++i) {
      D3DCOLOR at = 0;
      // Points sit in the middle of equal cells: a width of 60 gives offsets 5, 15, 25, 35, 45 and
      // 55, and a width of 3 gives 0, 1 and 2. One unknown point fails the whole area and leaves
      // the caller's colour untouched.
      if (!ColorAt(area.left + (2 * i + 1) * width / (2 * across), area.top + (2 * j + 1) * height / (2 * down), at))
        return false;
      sums[0] += (at >> 16) & 0xFFu;
      sums[1] += (at >> 8) & 0xFFu;
      sums[2] += at & 0xFFu;
    }
  // At least 1, as the width and height were found positive above, so the divisions below cannot
  // be by zero.
  const unsigned count = static_cast<unsigned>(across * down);
  color = PackColorARGB(255, static_cast<BYTE>(sums[0] / count), static_cast<BYTE>(sums[1] / count),
                        static_cast<BYTE>(sums[2] / count));
  return true;
}

// A left-out fill answers D3D_OK, so the caller goes on as if it had drawn. The depth buffer is
// left alone, and the colour's alpha byte is replaced by full opacity.
HRESULT Render3D::FillRect(const RECT& area, D3DCOLOR color) {
  if (LeavesOut()) return D3D_OK;
  if (!mInScene) return D3DERR_INVALIDCALL;
  // Recorded as a clear of the target in its own colour, so what stands on it is read against it.
  DrawRecord record;
  record.kind = DrawKind::Clear;
  record.area = area;
  record.clearFlags = D3DCLEAR_TARGET;
  record.color = color | 0xFF000000u;
  if (GlDevice* device = SceneDevice())
    device->Clear(record.area, record.color, true, false);
  else if (DXWrap::MemorySurface* software = SoftwareTarget())
    DXWrap::FillSurfaceRect(*software, &record.area, record.color);
  return Record(std::move(record));
}

// LeavesOut is deliberately absent, since a measuring pass needs its cleared target. Outside a
// scene the call ends in Record's refusal.
HRESULT Render3D::Clear(const RECT* area, DWORD flags) {
  DrawRecord record;
  record.kind = DrawKind::Clear;
  record.area = area ? *area : RECT{0, 0, TargetWidth(), TargetHeight()};
  record.clearFlags = flags;
  record.color = GetBackgroundColor();
  if (GlDevice* device = SceneDevice())
    device->Clear(record.area, record.color, (flags & D3DCLEAR_TARGET) != 0, (flags & D3DCLEAR_ZBUFFER) != 0);
  else if (DXWrap::MemorySurface* software = SoftwareTarget(); software && (flags & D3DCLEAR_TARGET))
    DXWrap::FillSurfaceRect(*software, &record.area, record.color);
  // The bound depth surface is kept in memory apart from the device's own depth, so it is filled
  // here in both cases; 1.0 is the farthest depth.
  if (mInScene && mDepth && (flags & D3DCLEAR_ZBUFFER)) DXWrap::FillDepthRect(*mDepth, &record.area, 1.0f);
  return Record(std::move(record));
}

// Fills what the picture draws have in common. Scale, filter, turn and inWorld keep their defaults
// until the caller sets them. The texture must not be null, because its name and size are read
// here.
DrawRecord Render3D::PictureRecord(const RECT& destination, CachableTextureC& texture, float alpha) {
  DrawRecord record;
  record.kind = DrawKind::Blt;
  record.area = destination;
  record.texture = texture->GetName().GetString();
  record.pictureId = DXWrap::TextureCache::PictureIdOfName(texture->GetName());
  int width = 0, height = 0;
  texture->GetSize(&width, &height);
  record.source = SIZE{width, height};
  record.alpha = alpha;
  return record;
}

// The arguments are checked before LeavesOut, so a bad call is refused even when its draw would be
// left out. The order after that is draw, then record: a picture that could not be drawn returns
// E_FAIL and leaves no record.
HRESULT Render3D::Blt(const RECT* destination, CachableTextureC* texture, float scale, bool filter, float alpha) {
  if (destination == nullptr || texture == nullptr || texture->IsNull()) return D3DERR_INVALIDCALL;
  if (LeavesOut()) return D3D_OK;
  DrawRecord record = PictureRecord(*destination, *texture, alpha);
  record.scale = scale;
  record.filter = filter;
  if (SceneDevice() != nullptr) {
    const GpuTexture* gpu = GpuTextureOf(texture);
    if (gpu == nullptr) return E_FAIL;
    // The picture, scaled, stands at the destination's top-left and is cut to the destination.
    const float step = scale > 0.0f ? scale : 1.0f;
    const float width = static_cast<float>(destination->right - destination->left);
    const float height = static_cast<float>(destination->bottom - destination->top);
    const float area[4] = {static_cast<float>(destination->left), static_cast<float>(destination->top),
                           static_cast<float>(destination->right), static_cast<float>(destination->bottom)};
    // The share of the texture that fits the destination: 100 pixels wide at scale 2 from a
    // texture 80 wide gives 100 / 160 = 0.625, its left 50 pixels. The destination cuts the
    // picture and does not stretch it.
    const float uv[4] = {0.0f, 0.0f, width / (step * static_cast<float>(gpu->width)),
                         height / (step * static_cast<float>(gpu->height))};
    SceneDevice()->DrawQuad(*gpu, area, uv, PackColorARGB(SaturateColorByte(alpha * 255.0f), 255, 255, 255), filter);
  } else if (DXWrap::MemorySurface* software = SoftwareTarget()) {
    auto* memory = dynamic_cast<DXWrap::MemoryTexture*>((*texture)->GetInterface());
    if (memory == nullptr || memory->Width() == 0 || memory->Height() == 0) return E_FAIL;
    const float step = scale > 0.0f ? scale : 1.0f;
    // The same layout as TurnedTransform's: the scale on the diagonal, no turn, and the
    // destination's top-left as the shift.
    const float m[6] = {
        step, 0.0f, 0.0f, step, static_cast<float>(destination->left), static_cast<float>(destination->top)};
    const RECT whole{0, 0, static_cast<LONG>(memory->Width()), static_cast<LONG>(memory->Height())};
    DXWrap::DrawTransformed(*software, *destination, memory->Level(0), whole, m,
                            PackColorARGB(SaturateColorByte(alpha * 255.0f), 255, 255, 255));
  }
  const HRESULT recorded = Record(std::move(record));
  // Only after a successful Record is the last draw this picture, so only then may the last slot
  // be filled. The resize puts the texture at its draw's index, where ColorAt looks, and the
  // shared pointer keeps its pixels readable.
  if (mDetailed && SUCCEEDED(recorded)) {
    mHeld.resize(mScene.draws.size());
    mHeld.back() = texture->Shared();
  }
  return recorded;
}

namespace {

// The 2-D transform of BltTurned: picture pixel (u, v) goes to (u m0 + v m2 + m4, u m1 + v m3 + m5).
void TurnedTransform(const POINT& at, const POINT& pivot, float scaleX, float scaleY, float turn, float (&m)[6]) {
  const float c = std::cos(turn);
  const float s = std::sin(turn);
  const auto px = static_cast<float>(pivot.x);
  const auto py = static_cast<float>(pivot.y);
  m[0] = c * scaleX;
  m[1] = s * scaleX;
  m[2] = -s * scaleY;
  m[3] = c * scaleY;
  m[4] = static_cast<float>(at.x) - c * scaleX * px + s * scaleY * py;
  m[5] = static_cast<float>(at.y) - s * scaleX * px - c * scaleY * py;
}

// The picture's corners through the transform: top-left, top-right, bottom-left, bottom-right.
void TurnedCorners(SIZE size, const float (&m)[6], float (&corners)[8]) {
  const float u[4] = {0.0f, static_cast<float>(size.cx), 0.0f, static_cast<float>(size.cx)};
  const float v[4] = {0.0f, 0.0f, static_cast<float>(size.cy), static_cast<float>(size.cy)};
  for (int i = 0; i < 4; ++i) {
    corners[2 * i] = u[i] * m[0] + v[i] * m[2] + m[4];
    corners[2 * i + 1] = u[i] * m[1] + v[i] * m[3] + m[5];
  }
}

// Takes the extremes over the four corners, because a turn or a mirroring scale can put any of
// them leftmost or topmost.
RECT BoxOfCorners(const float (&corners)[8]) {
  float left = corners[0], right = corners[0], top = corners[1], bottom = corners[1];
  for (int i = 1; i < 4; ++i) {
    left = std::min(left, corners[2 * i]);
    right = std::max(right, corners[2 * i]);
    top = std::min(top, corners[2 * i + 1]);
    bottom = std::max(bottom, corners[2 * i + 1]);
  }
  // A hair of float error must not add a whole pixel to the box.
  constexpr float kHair = 1e-3f;
  // Rounds outward to whole pixels after the allowance: a left of 9.9995 becomes 10 instead of 9,
  // and a right of 20.0004 becomes 20 instead of 21.
  return RECT{static_cast<LONG>(std::floor(left + kHair)), static_cast<LONG>(std::floor(top + kHair)),
              static_cast<LONG>(std::ceil(right - kHair)), static_cast<LONG>(std::ceil(bottom - kHair))};
}

}  // namespace

// Built from the same helpers as BltTurned, so the box equals the area that call records. It needs
// no scene and no texture.
RECT Render3D::TurnedBox(SIZE size, const POINT& at, const POINT& pivot, float scaleX, float scaleY, float turn) {
  float m[6];
  TurnedTransform(at, pivot, scaleX, scaleY, turn, m);
  float corners[8];
  TurnedCorners(size, m, corners);
  return BoxOfCorners(corners);
}

// One transform serves the recorded box, the device's corners and the memory drawing, so the three
// agree on where the picture lies.
HRESULT Render3D::BltTurned(CachableTextureC* texture, const POINT& at, const POINT& pivot, float scaleX, float scaleY,
                            float turn, float alpha) {
  if (LeavesOut()) return D3D_OK;
  if (texture == nullptr || texture->IsNull()) return D3DERR_INVALIDCALL;
  int width = 0, height = 0;
  (*texture)->GetSize(&width, &height);
  const SIZE size{width, height};
  float m[6];
  TurnedTransform(at, pivot, scaleX, scaleY, turn, m);
  float corners[8];
  TurnedCorners(size, m, corners);
  DrawRecord record = PictureRecord(BoxOfCorners(corners), *texture, alpha);
  // The record keeps the size of the x scale only: a mirrored picture at -2 reads as 2, and a
  // differing y scale shows only in the box.
  record.scale = std::fabs(scaleX);
  record.turn = turn;
  // Turned, its edges fall between pixels: smoothed as the device draws them.
  record.filter = turn != 0.0f || std::fabs(scaleX) != 1.0f || std::fabs(scaleY) != 1.0f;
  const D3DCOLOR modulate = PackColorARGB(SaturateColorByte(alpha * 255.0f), 255, 255, 255);
  if (SceneDevice() != nullptr) {
    const GpuTexture* gpu = GpuTextureOf(texture);
    if (gpu == nullptr || gpu->width == 0 || gpu->height == 0) return E_FAIL;
    // Only the picture's own part of the GL texture is shown, should that be larger: a width of
    // 100 in a texture of 128 ends at 0.78125.
    const float uv[4] = {0.0f, 0.0f, static_cast<float>(width) / static_cast<float>(gpu->width),
                         static_cast<float>(height) / static_cast<float>(gpu->height)};
    SceneDevice()->DrawQuadCorners(*gpu, corners, uv, modulate, record.filter);
  } else if (DXWrap::MemorySurface* software = SoftwareTarget()) {
    auto* memory = dynamic_cast<DXWrap::MemoryTexture*>((*texture)->GetInterface());
    if (memory == nullptr || memory->Width() == 0 || memory->Height() == 0) return E_FAIL;
    const RECT whole{0, 0, static_cast<LONG>(memory->Width()), static_cast<LONG>(memory->Height())};
    DXWrap::DrawTransformed(*software, record.area, memory->Level(0), whole, m, modulate);
  }
  const HRESULT recorded = Record(std::move(record));
  if (mDetailed && SUCCEEDED(recorded)) {
    mHeld.resize(mScene.draws.size());
    mHeld.back() = texture->Shared();
  }
  return recorded;
}

// The record is made whether or not glyphs reach a device, so a headless scene or a font size of 0
// still leaves the text to be read back.
HRESULT Render3D::DrawString(const RECT* area, const char* text, int fontSize, D3DCOLOR color, const RECT* box) {
  if (LeavesOut()) return D3D_OK;
  if (area == nullptr || text == nullptr) return D3DERR_INVALIDCALL;
  DrawRecord record;
  record.kind = DrawKind::Text;
  record.area = *area;
  record.box = box ? *box : *area;
  record.extent = *area;
  record.color = color;
  record.text = text;
  record.fontSize = fontSize;
  record.alpha = static_cast<float>(color >> 24) / 255.0f;
  if (mDetailed && mInScene && fontSize > 0) {
    // The glyphs' own pixels, not the line's, are what must stay in the box.
    RECT ink{};
    bool any = false;
    Anim::ForEachGlyph(Anim::FontDesc{fontSize, Anim::FontFace::Sans}, text, area->left, area->top,
                       [&](const Anim::CachedGlyph& glyph, int left, int top) {
                         const RECT quad{left, top, left + glyph.width, top + glyph.height};
                         // The first glyph starts the box and later ones widen it. Starting from
                         // the zero rectangle would pull the extent to the target's corner.
                         ink = any ? RECT{std::min(ink.left, quad.left), std::min(ink.top, quad.top),
                                          std::max(ink.right, quad.right), std::max(ink.bottom, quad.bottom)}
                                   : quad;
                         any = true;
                       });
    if (any) record.extent = ink;
    // Asked over the ink's extent, or the whole area when no glyph was visited, and before Record
    // takes the record away.
    record.standsOnKnown = ColorUnder(record.extent, record.standsOn);
  }
  if (GlDevice* device = SceneDevice(); device != nullptr && fontSize > 0) {
    Anim::GlyphCache& cache = Anim::GlyphCache::Instance();
    const Anim::FontDesc font{fontSize, Anim::FontFace::Sans};
    constexpr float kPage = static_cast<float>(Anim::GlyphCache::kPageSide);
    // Every glyph of the text rendered first: a page is then sent to the device once for the text,
    // not once for each glyph it gained.
    Anim::ForEachGlyph(font, text, 0, 0, [](const Anim::CachedGlyph&, int, int) {});
    Anim::ForEachGlyph(font, text, area->left, area->top, [&](const Anim::CachedGlyph& glyph, int left, int top) {
      DXWrap::MemoryTexture* atlas = cache.Page(glyph.page);
      GpuTexture& gpu = atlas->Gpu();
      // The page is sent again when its GL object belongs to another device or glyphs were added
      // since the last upload; drawing from a stale page would miss them. On failure the return
      // leaves only this glyph out, and the text is still recorded.
      if (gpu.device != device->Id() || gpu.revision != atlas->Revision()) {
        std::string problem;
        if (!device->Upload(gpu, reinterpret_cast<const std::uint32_t*>(atlas->Pixels()),
                            static_cast<int>(atlas->Width()), static_cast<int>(atlas->Height()), atlas->Revision(),
                            problem))
          return;
      }
      const float quad[4] = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + glyph.width),
                             static_cast<float>(top + glyph.height)};
      const float uv[4] = {static_cast<float>(glyph.x) / kPage, static_cast<float>(glyph.y) / kPage,
                           static_cast<float>(glyph.x + glyph.width) / kPage,
                           static_cast<float>(glyph.y + glyph.height) / kPage};
      // Each glyph covers as many target pixels as it has in the page, so no smoothing is asked
      // for.
      device->DrawQuad(gpu, quad, uv, color, false);
    });
  }
  return Record(std::move(record));
}

HRESULT Render3D::DrawLine(const POINT& from, const POINT& to, D3DCOLOR color) {
  if (LeavesOut()) return D3D_OK;
  DrawRecord record;
  record.kind = DrawKind::Line;
  // The ends are not sorted: a line from (50, 10) to (20, 40) has left 50 and right 20. Sorting
  // them would lose which way the line slopes.
  record.area = RECT{from.x, from.y, to.x, to.y};
  record.color = color;
  record.alpha = static_cast<float>(color >> 24) / 255.0f;
  if (GlDevice* device = SceneDevice())
    device->DrawLine(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x),
                     static_cast<float>(to.y), color);
  return Record(std::move(record));
}

// The screen points go only into the record and the course points only to the device. Nothing
// compares them, so the caller must pass two views of the same line.
HRESULT Render3D::DrawWorldLine(const POINT& from, const POINT& to, const CVector3& worldFrom, const CVector3& worldTo,
                                D3DCOLOR color) {
  if (LeavesOut()) return D3D_OK;
  DrawRecord record;
  record.kind = DrawKind::Line;
  record.area = RECT{from.x, from.y, to.x, to.y};
  record.color = color;
  record.alpha = static_cast<float>(color >> 24) / 255.0f;
  if (SceneDevice() != nullptr) {
    SceneVertex line[2];
    for (int i = 0; i < 2; ++i) {
      const CVector3& end = i == 0 ? worldFrom : worldTo;
      line[i].x = end.x;
      line[i].y = end.y;
      line[i].z = end.z;
      line[i].color = color;
    }
    DrawOnCourse(Platform::D3D::Primitive::Lines, line, 2, nullptr);
  }
  return Record(std::move(record));
}

HRESULT Render3D::BltWorld(const RECT* destination, CachableTextureC* texture, const CVector3 (&corners)[4],
                           float alpha, D3DCOLOR tint) {
  if (destination == nullptr || texture == nullptr || texture->IsNull()) return D3DERR_INVALIDCALL;
  if (LeavesOut()) return D3D_OK;
  DrawRecord record = PictureRecord(*destination, *texture, alpha);
  record.inWorld = true;
  // The corners come back edge first, so that edge takes v = 1, the picture's bottom row, and the
  // front edge takes v = 0, its top.
  static constexpr float kUv[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
  SceneVertex quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i].x = corners[i].x;
    quad[i].y = corners[i].y;
    quad[i].z = corners[i].z;
    quad[i].u = kUv[i][0];
    quad[i].v = kUv[i][1];
    // The tint gives only red, green and blue; its alpha byte is dropped for the call's own
    // opacity. A tint of 0x80FFEEDD at alpha 1.0 becomes 0xFFFFEEDD.
    quad[i].color = (tint & 0x00FFFFFFu) | static_cast<D3DCOLOR>(SaturateColorByte(alpha * 255.0f)) << 24;
  }
  // Where the picture shows is its label's, as a 3-D draw's is (the ball is such a picture).
  if (mDetailed && mInScene) {
    // Its corners are on the course, whatever world transform the last 3-D draw left.
    const CMatrix4 world = mWorld;
    mWorld = mIdentity;
    // The fan makes the triangles 0-1-2 and 0-2-3 from the four corners in order, so no indices
    // are needed. The saved world matrix is put back afterwards for the 3-D draws that follow.
    AddToShape(D3DPT_TRIANGLEFAN, 4, 2, nullptr, quad);
    mWorld = world;
  }
  if (SceneDevice() != nullptr) {
    const GpuTexture* gpu = GpuTextureOf(texture);
    if (gpu == nullptr) return E_FAIL;
    DrawOnCourse(Platform::D3D::Primitive::TriangleFan, quad, 4, gpu);
  }
  return Record(std::move(record));
}
