/*
 * Keeps surfaces as pixel arrays in memory and fills, copies and draws them in software. A pixel
 * is stored low byte first in the surface's format, and colour work goes through 32-bit ARGB by
 * way of PixelToArgb and ArgbToPixel. Bits allocates the array on first use, or refills one that
 * LetPixelsGo freed. Operations that write pixels finish with Touch, which raises the revision and
 * drops the refill; code that writes through Bits itself has to do the same, or stale pixels could
 * come back later.
 */
#include "DXWrap/MemorySurface.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Host/Video.h"
#include "model/math/ColorPacking.h"

namespace DXWrap {

UINT BytesPerPixel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_D32:
    case D3DFMT_D24S8:
    case D3DFMT_D24X8: return 4;
    case D3DFMT_R8G8B8: return 3;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_D16: return 2;
    default: return 0;
  }
}

bool IsDepthFormat(D3DFORMAT format) {
  return format == D3DFMT_D16 || format == D3DFMT_D24S8 || format == D3DFMT_D24X8 || format == D3DFMT_D32;
}

namespace {

// A channel of `bits` bits widened to 8, and an 8-bit one narrowed to `bits`.
DWORD Widen(DWORD value, int bits) {
  const DWORD top = (1u << bits) - 1;
  // Half of top is added to round to nearest: a 5-bit 16 gives (16 * 255 + 15) / 31 = 132, and the
  // full 31 gives 255.
  return (value * 255 + top / 2) / top;
}
DWORD Narrow(DWORD value, int bits) {
  const DWORD top = (1u << bits) - 1;
  // Rounds to nearest as well, so a widened value comes back unchanged: 132 to 5 bits is (132 * 31
  // + 127) / 255 = 16.
  return (value * top + 127) / 255;
}

DWORD Load(const BYTE* pixel, UINT bytes) {
  DWORD value = 0;
  // Put together byte by byte, so the result does not depend on the machine's byte order or on the
  // pixel's alignment.
  for (UINT i = 0; i < bytes; ++i) value |= static_cast<DWORD>(pixel[i]) << (8 * i);
  return value;
}

void Store(BYTE* pixel, UINT bytes, DWORD value) {
  for (UINT i = 0; i < bytes; ++i) pixel[i] = static_cast<BYTE>(value >> (8 * i));
}

// Channels (alpha, red, green, blue) of a 16-bit format: bits and shift of each; 0 bits: opaque.
struct Layout16 {
  int bits[4];
  int shift[4];
};

bool Layout16Of(D3DFORMAT format, Layout16& layout) {
  switch (format) {
    case D3DFMT_R5G6B5: layout = {{0, 5, 6, 5}, {0, 11, 5, 0}}; return true;
    case D3DFMT_X1R5G5B5: layout = {{0, 5, 5, 5}, {0, 10, 5, 0}}; return true;
    case D3DFMT_A1R5G5B5: layout = {{1, 5, 5, 5}, {15, 10, 5, 0}}; return true;
    case D3DFMT_A4R4G4B4: layout = {{4, 4, 4, 4}, {12, 8, 4, 0}}; return true;
    default: return false;
  }
}

}  // namespace

DWORD PixelToArgb(D3DFORMAT format, const BYTE* pixel) {
  switch (format) {
    case D3DFMT_A8R8G8B8: return Load(pixel, 4);
    // The fourth byte may hold anything in this format, so alpha is forced to opaque.
    case D3DFMT_X8R8G8B8: return Load(pixel, 4) | 0xFF000000u;
    case D3DFMT_R8G8B8: return Load(pixel, 3) | 0xFF000000u;
    default: break;
  }
  Layout16 layout;
  // A depth format, or one not held, reads as 0: black and fully transparent.
  if (!Layout16Of(format, layout)) return 0;
  const DWORD value = Load(pixel, 2);
  DWORD argb = 0;
  // The channels go from alpha to blue, landing at shifts 24, 16, 8 and 0. In R5G6B5, 0xF800 has
  // red 31 and no green or blue, and with alpha opaque it becomes 0xFFFF0000.
  for (int c = 0; c < 4; ++c) {
    const DWORD channel =
        layout.bits[c] == 0 ? 255 : Widen((value >> layout.shift[c]) & ((1u << layout.bits[c]) - 1), layout.bits[c]);
    argb |= channel << (24 - 8 * c);
  }
  return argb;
}

void ArgbToPixel(D3DFORMAT format, DWORD argb, BYTE* pixel) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: Store(pixel, 4, argb); return;
    // Only the low three bytes are written, so alpha is dropped.
    case D3DFMT_R8G8B8: Store(pixel, 3, argb); return;
    default: break;
  }
  Layout16 layout;
  // For other formats the pixel is left as it was.
  if (!Layout16Of(format, layout)) return;
  // Channels of 0 bits are skipped below, so the spare bit of X1R5G5B5 is stored as 0.
  DWORD value = 0;
  for (int c = 0; c < 4; ++c)
    if (layout.bits[c] != 0) value |= Narrow((argb >> (24 - 8 * c)) & 0xFF, layout.bits[c]) << layout.shift[c];
  Store(pixel, 2, value);
}

MemorySurface* MemorySurface::Create(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool) {
  // The limit on the sides also keeps sizes within 32 bits: 4096 by 4096 at 4 bytes is 64 MiB.
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide || BytesPerPixel(format) == 0)
    return nullptr;
  return new MemorySurface(width, height, format, usage, pool, nullptr);
}

MemorySurface::~MemorySurface() {
  // Has to happen while mGpu still exists, since it goes with the surface. There may be no video
  // device by now.
  if (Platform::D3D::GlDevice* device = Platform::Video::Device()) device->Forget(mGpu);
}

// Holding one level therefore keeps the whole texture alive. The level's own count plays no part;
// the texture deletes its levels itself.
ULONG MemorySurface::AddRef() { return mContainer ? mContainer->AddRef() : DeviceObject::AddRef(); }

ULONG MemorySurface::Release() { return mContainer ? mContainer->Release() : DeviceObject::Release(); }

DWORD MemorySurface::SetPriority(DWORD priority) {
  const DWORD previous = mPriority;
  mPriority = priority;
  return previous;
}

HRESULT MemorySurface::GetDesc(D3DSURFACE_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = D3DSURFACE_DESC{};
  desc->Format = mFormat;
  desc->Type = D3DRTYPE_SURFACE;
  desc->Usage = mUsage;
  desc->Pool = mPool;
  desc->Width = mWidth;
  desc->Height = mHeight;
  return D3D_OK;
}

BYTE* MemorySurface::Bits() {
  if (!mBits.empty()) return mBits.data();
  mBits.assign(static_cast<size_t>(Pitch()) * mHeight, 0);
  // A first use keeps the zeros; only pixels that were let go are asked of the refill. The
  // revision stays as it is, because the refill gives back the same pixels.
  if (mLetGo) {
    mLetGo = false;
    std::vector<std::uint32_t> argb;
    // The count must match exactly: the loop runs over what the refill gave, and a longer answer
    // would write past the array.
    if (mRefill && mRefill(argb) && argb.size() == static_cast<size_t>(mWidth) * mHeight) {
      const UINT bytes = BytesPerPixel(mFormat);
      for (size_t i = 0; i < argb.size(); ++i) ArgbToPixel(mFormat, argb[i], mBits.data() + i * bytes);
    } else {
      // The file changed or went since: the picture shows clear rather than something else.
      std::fprintf(stderr, "quillon: a picture's pixels cannot be read again; it is left clear\n");
      // Without a refill LetPixelsGo refuses from now on, so the failed reading is not tried
      // again.
      mRefill = nullptr;
    }
  }
  return mBits.data();
}

bool MemorySurface::LetPixelsGo() {
  // While a lock is held the caller has a pointer into the array, so it cannot be freed.
  if (!mRefill || mLocked || mBits.empty() || IsDepthFormat(mFormat)) return false;
  // Swapping with an empty vector frees the memory; clear() would keep the capacity.
  std::vector<BYTE>().swap(mBits);
  mLetGo = true;
  return true;
}

HRESULT MemorySurface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (locked == nullptr || mLocked) return D3DERR_INVALIDCALL;
  RECT area{0, 0, static_cast<LONG>(mWidth), static_cast<LONG>(mHeight)};
  if (rect != nullptr) {
    // An empty rectangle, with left equal to right, is accepted.
    if (rect->left < 0 || rect->top < 0 || rect->left > rect->right || rect->top > rect->bottom ||
        rect->right > area.right || rect->bottom > area.bottom)
      return D3DERR_INVALIDCALL;
    area = *rect;
  }
  BYTE* bits = Bits();
  locked->Pitch = static_cast<INT>(Pitch());
  // The pointer is to the rectangle's top-left, while the pitch stays that of the whole surface.
  // With 4-byte pixels and a width of 10, left 2 and top 3 start at 3 * 40 + 2 * 4 = 128.
  locked->pBits = bits == nullptr ? nullptr
                                  : bits + static_cast<size_t>(area.top) * Pitch() +
                                        static_cast<size_t>(area.left) * BytesPerPixel(mFormat);
  mLocked = true;
  mLockedReadOnly = (flags & D3DLOCK_READONLY) != 0;
  return D3D_OK;
}

HRESULT MemorySurface::UnlockRect() {
  if (!mLocked) return D3DERR_INVALIDCALL;
  mLocked = false;
  // A read-only lock leaves the revision and the refill alone, so the pixels can still be let go
  // afterwards.
  if (!mLockedReadOnly) Touch();
  return D3D_OK;
}

std::vector<std::uint32_t> MemorySurface::ReadArgb() {
  std::vector<std::uint32_t> argb;
  if (IsDepthFormat(mFormat)) return argb;
  const UINT bytes = BytesPerPixel(mFormat);
  const BYTE* bits = Bits();
  argb.resize(static_cast<size_t>(mWidth) * mHeight);
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = PixelToArgb(mFormat, bits + i * bytes);
  return argb;
}

const std::uint32_t* MemorySurface::ArgbInPlace() {
  // Pixels are stored low byte first, so only a little-endian machine reads them as the same
  // words. X8R8G8B8 is turned away too, since its fourth byte need not be opaque.
  if (mFormat != D3DFMT_A8R8G8B8 || std::endian::native != std::endian::little) return nullptr;
  return reinterpret_cast<const std::uint32_t*>(Bits());
}

void MemorySurface::WriteArgb(const std::vector<std::uint32_t>& argb) {
  // A wrong pixel count is ignored without an error, and the revision does not move.
  if (IsDepthFormat(mFormat) || argb.size() != static_cast<size_t>(mWidth) * mHeight) return;
  const UINT bytes = BytesPerPixel(mFormat);
  BYTE* bits = Bits();
  for (size_t i = 0; i < argb.size(); ++i) ArgbToPixel(mFormat, argb[i], bits + i * bytes);
  Touch();
}

namespace {

// The rectangle (null: all) cut to the surface; false for an inverted one.
bool CutTo(const MemorySurface& surface, const RECT* rect, RECT& cut) {
  const RECT all{0, 0, static_cast<LONG>(surface.Width()), static_cast<LONG>(surface.Height())};
  if (rect == nullptr) {
    cut = all;
    return true;
  }
  if (rect->left > rect->right || rect->top > rect->bottom) return false;
  // Both edges are clamped, so a rectangle wholly outside becomes empty instead of failing: 50 to
  // 60 on a surface 40 wide becomes 40 to 40, and nothing is filled.
  cut.left = std::clamp(rect->left, all.left, all.right);
  cut.right = std::clamp(rect->right, all.left, all.right);
  cut.top = std::clamp(rect->top, all.top, all.bottom);
  cut.bottom = std::clamp(rect->bottom, all.top, all.bottom);
  return true;
}

// The pattern is one pixel already in the surface's format; its first BytesPerPixel bytes are
// repeated over the cut rectangle.
HRESULT FillPattern(MemorySurface& surface, const RECT* rect, const BYTE* pattern) {
  RECT cut;
  if (surface.IsLocked() || !CutTo(surface, rect, cut)) return D3DERR_INVALIDCALL;
  const UINT bytes = BytesPerPixel(surface.Format());
  BYTE* bits = surface.Bits();
  for (LONG y = cut.top; y < cut.bottom; ++y) {
    BYTE* row = bits + static_cast<size_t>(y) * surface.Pitch();
    for (LONG x = cut.left; x < cut.right; ++x) std::memcpy(row + static_cast<size_t>(x) * bytes, pattern, bytes);
  }
  surface.Touch();
  return D3D_OK;
}

}  // namespace

HRESULT FillSurfaceRect(MemorySurface& surface, const RECT* rect, DWORD argb) {
  if (IsDepthFormat(surface.Format())) return D3DERR_INVALIDCALL;
  BYTE pattern[4] = {};
  ArgbToPixel(surface.Format(), argb, pattern);
  return FillPattern(surface, rect, pattern);
}

HRESULT FillDepthRect(MemorySurface& surface, const RECT* rect, float depth) {
  // Testing for the valid range and negating it refuses NaN too.
  if (!IsDepthFormat(surface.Format()) || !(depth >= 0.0f && depth <= 1.0f)) return D3DERR_INVALIDCALL;
  // A float cannot hold 0xFFFFFFFF exactly: a depth of 1 would round up to 2^32 and no longer fit
  // the DWORD.
  const double d = depth;
  DWORD value = 0;
  switch (surface.Format()) {
    case D3DFMT_D16: value = static_cast<DWORD>(std::lround(d * 0xFFFF)); break;
    // llround, because a long may have only 32 bits and could not hold the upper half of this
    // range.
    case D3DFMT_D32: value = static_cast<DWORD>(std::llround(d * 0xFFFFFFFFu)); break;
    // The stencil byte becomes 0. A depth of 0.5 rounds to 0x800000 and is stored as 0x80000000.
    default: value = static_cast<DWORD>(std::lround(d * 0xFFFFFF)) << 8; break;  // depth above the stencil
  }
  BYTE pattern[4] = {};
  Store(pattern, BytesPerPixel(surface.Format()), value);
  return FillPattern(surface, rect, pattern);
}

HRESULT CopySurfaceRects(MemorySurface& source, const RECT* rects, UINT count, MemorySurface& destination,
                         const POINT* points) {
  // The formats must match because rows are copied as raw bytes, with no conversion.
  if (source.Format() != destination.Format() || source.IsLocked() || destination.IsLocked() ||
      (rects == nullptr && count != 0) || (rects != nullptr && count == 0))
    return D3DERR_INVALIDCALL;
  const RECT whole{0, 0, static_cast<LONG>(source.Width()), static_cast<LONG>(source.Height())};
  const UINT n = rects ? count : 1;
  // Every rectangle is checked before the first copy, so an inverted one leaves the destination
  // untouched.
  for (UINT i = 0; i < n; ++i)
    if (rects && (rects[i].left > rects[i].right || rects[i].top > rects[i].bottom)) return D3DERR_INVALIDCALL;
  const UINT bytes = BytesPerPixel(source.Format());
  // A copy within one surface reads what it was before the copy began.
  const std::vector<BYTE> before =
      &source == &destination ? std::vector<BYTE>(source.Bits(), source.Bits() + source.Pitch() * source.Height())
                              : std::vector<BYTE>();
  const BYTE* from = &source == &destination ? before.data() : source.Bits();
  BYTE* to = destination.Bits();
  for (UINT i = 0; i < n; ++i) {
    const RECT& asked = rects ? rects[i] : whole;
    // Where the rectangle's top-left lands, in 64 bits so far-off points cannot wrap.
    const long long dx = points ? static_cast<long long>(points[i].x) - asked.left : 0;
    const long long dy = points ? static_cast<long long>(points[i].y) - asked.top : 0;
    // The edges stay in source coordinates, with the destination's bounds moved back by dx and dy.
    // A rectangle from 0 to 10 sent to x = -3 has dx = -3, so left becomes 3 and lands at 0.
    const long long left = std::max<long long>({asked.left, 0, -dx});
    const long long top = std::max<long long>({asked.top, 0, -dy});
    const long long right =
        std::min<long long>({asked.right, static_cast<long long>(source.Width()), destination.Width() - dx});
    const long long bottom =
        std::min<long long>({asked.bottom, static_cast<long long>(source.Height()), destination.Height() - dy});
    // A rectangle cut to nothing is passed over, and the rest are still copied.
    if (left >= right || top >= bottom) continue;
    const size_t span = static_cast<size_t>(right - left) * bytes;
    for (long long y = top; y < bottom; ++y)
      std::memcpy(to + static_cast<size_t>(y + dy) * destination.Pitch() + static_cast<size_t>(left + dx) * bytes,
                  from + static_cast<size_t>(y) * source.Pitch() + static_cast<size_t>(left) * bytes, span);
  }
  destination.Touch();
  return D3D_OK;
}

void DrawTransformed(MemorySurface& destination, const RECT& clip, MemorySurface& picture, const RECT& source,
                     const float m[6], D3DCOLOR modulate, bool blend) {
  // The loop below divides by the determinant. One near 0 means the picture is flattened to a line
  // or a point, and nothing is drawn; the negated test catches NaN too.
  const double det = static_cast<double>(m[0]) * m[3] - static_cast<double>(m[1]) * m[2];
  if (IsDepthFormat(destination.Format()) || IsDepthFormat(picture.Format()) || !(std::fabs(det) >= 1e-12) ||
      source.left < 0 || source.top < 0 || source.left >= source.right || source.top >= source.bottom ||
      source.right > static_cast<LONG>(picture.Width()) || source.bottom > static_cast<LONG>(picture.Height()))
    return;
  const double w = source.right - source.left, h = source.bottom - source.top;
  // The destination pixels the transformed picture may touch, cut to the clip and the surface.
  double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
  const double corners[4][2] = {{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}};
  // The smallest upright box around the four moved corners holds the whole picture, even when it
  // is rotated or mirrored.
  for (const auto& corner : corners) {
    const double x = corner[0] * m[0] + corner[1] * m[2] + m[4], y = corner[0] * m[1] + corner[1] * m[3] + m[5];
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  RECT area;
  if (!CutTo(destination, &clip, area)) return;
  // Rounded outward so no touched pixel is missed; the test on u and v drops the extra ones. The
  // box is cut while still in doubles, since far-off corners might not fit a LONG.
  const double x0 = std::max<double>(area.left, std::floor(minX)), x1 = std::min<double>(area.right, std::ceil(maxX));
  const double y0 = std::max<double>(area.top, std::floor(minY)), y1 = std::min<double>(area.bottom, std::ceil(maxY));
  if (x0 >= x1 || y0 >= y1) return;
  const UINT toBytes = BytesPerPixel(destination.Format()), fromBytes = BytesPerPixel(picture.Format());
  const BYTE* from = picture.Bits();
  BYTE* to = destination.Bits();
  // The modulating colour as factors from 0 to 1, in the order alpha, red, green, blue used by the
  // channel loop.
  const double tint[4] = {(modulate >> 24) / 255.0, ((modulate >> 16) & 0xFF) / 255.0, ((modulate >> 8) & 0xFF) / 255.0,
                          (modulate & 0xFF) / 255.0};
  for (auto y = static_cast<LONG>(y0); y < static_cast<LONG>(y1); ++y)
    for (auto x = static_cast<LONG>(x0); x < static_cast<LONG>(x1); ++x) {
      // The inverse transform of the pixel's centre.
      const double px = x + 0.5 - m[4], py = y + 0.5 - m[5];
      // At a scale of 2 with no offset, pixel 3 has its centre at 3.5 and det is 4, so u = 3.5 * 2
      // / 4 = 1.75, which takes texel 1.
      const double u = (px * m[3] - py * m[2]) / det, v = (py * m[0] - px * m[1]) / det;
      // The upper bounds are exclusive, so the truncated texel position stays inside the source
      // rectangle.
      if (!(u >= 0.0 && u < w && v >= 0.0 && v < h)) continue;
      const auto tx = static_cast<size_t>(source.left + static_cast<LONG>(u));
      const auto ty = static_cast<size_t>(source.top + static_cast<LONG>(v));
      const DWORD texel = PixelToArgb(picture.Format(), from + ty * picture.Pitch() + tx * fromBytes);
      BYTE* pixel = to + static_cast<size_t>(y) * destination.Pitch() + static_cast<size_t>(x) * toBytes;
      const DWORD under = PixelToArgb(destination.Format(), pixel);
      double out[4];
      // Without blending alpha is 1, which cancels what lies below in the colour channels.
      const double alpha = blend ? (texel >> 24) / 255.0 * tint[0] : 1.0;
      for (int c = 0; c < 4; ++c) {
        const int shift = 24 - 8 * c;
        const double over = ((texel >> shift) & 0xFF) / 255.0 * tint[c];
        const double below = ((under >> shift) & 0xFF) / 255.0;
        // Colour over by its alpha; alpha adds up as the device's blend does.
        out[c] = c != 0 ? over * alpha + below * (1.0 - alpha) : blend ? alpha + below * (1.0 - alpha) : over;
      }
      BYTE bytes[4];
      for (int c = 0; c < 4; ++c) bytes[c] = SaturateColorByte(static_cast<float>(out[c] * 255.0 + 0.5));
      ArgbToPixel(destination.Format(), PackColorARGB(bytes[0], bytes[1], bytes[2], bytes[3]), pixel);
    }
  destination.Touch();
}

}  // namespace DXWrap
