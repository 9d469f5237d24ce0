#include "D3D/FrameDamage.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include "D3D/GlDevice.h"

namespace Platform::D3D {

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A draw that may land anywhere.
constexpr DamageRect kAnywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

bool IsAnywhere(const DamageRect& rect) { return rect.left == INT_MIN; }

// Overlapping or touching.
bool Meets(const DamageRect& a, const DamageRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

DamageRect Around(const DamageRect& a, const DamageRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

void DrawKey::AddWord(std::uint64_t word) {
  mState = (std::rotl(mState ^ (word * kMultiplier), 27) + mLength) * 0xFF51AFD7ED558CCDull;
  ++mLength;
}

void DrawKey::Add(float value) { AddWord(std::bit_cast<std::uint32_t>(value)); }

void DrawKey::AddBytes(const void* bytes, std::size_t size) {
  const auto* at = static_cast<const unsigned char*>(bytes);
  AddWord(size);
  for (; size >= 8; size -= 8, at += 8) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    AddWord(word);
  }
  if (size > 0) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, size);
    AddWord(word);
  }
}

std::uint64_t DrawKey::Value() const { return Mix(mState ^ Mix(mLength)); }

bool FrameDamage::Hold(std::uint64_t key, bool coversFrame, std::function<void()> run, const DamageRect* bounds) {
  const std::size_t at = mKeys.size();
  if (at == 0 && !mOverflow) mWhole = coversFrame;
  if (at < kMostKeys) {
    mKeys.push_back(key);
    mBounds.push_back(bounds != nullptr ? *bounds : kAnywhere);
  } else {
    mOverflow = true;
  }
  if (mWaiting && mLastWhole && mWhole && !mOverflow && at < mLast.size()) {
    if (mLast[at] == key) {
      mPending.push_back(std::move(run));
      return true;
    }
    // A changed draw whose place, now and before, is known: only there is the frame drawn again.
    if (bounds != nullptr && !IsAnywhere(*bounds) && !IsAnywhere(mLastBounds[at])) {
      AddDamage(*bounds);
      AddDamage(mLastBounds[at]);
      mPending.push_back(std::move(run));
      return true;
    }
  }
  Release();
  return false;
}

void FrameDamage::AddDamage(DamageRect rect) {
  // A pixel more on each side: filtering and rounding reach past the corners.
  rect = {rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1};
  for (auto it = mDamage.begin(); it != mDamage.end();) {
    if (Meets(*it, rect)) {
      rect = Around(rect, *it);
      mDamage.erase(it);
      it = mDamage.begin();  // the larger rectangle may meet one passed already
    } else {
      ++it;
    }
  }
  mDamage.push_back(rect);
  if (mDamage.size() > kMostRects) {
    DamageRect all = mDamage.front();
    for (const DamageRect& each : mDamage) all = Around(all, each);
    mDamage.assign(1, all);
  }
}

bool FrameDamage::MayKeep(std::size_t bytes) {
  if (mKept + bytes > kMostKeptBytes) return false;
  mKept += bytes;
  return true;
}

void FrameDamage::Release() {
  // Between frames nothing waits: the next frame may still be held.
  if (mKeys.empty() && !mOverflow) return;
  mWaiting = false;
  mKept = 0;
  std::vector<std::function<void()>> pending;
  pending.swap(mPending);
  for (const std::function<void()>& run : pending) run();
}

void FrameDamage::Spoil() {
  // A key no draw makes: the frame matches no other.
  if (mKeys.size() < kMostKeys) {
    mKeys.push_back(0x5B011ED000000000ull + ++mSpoils);
    mBounds.push_back(kAnywhere);
  } else
    mOverflow = true;
  Release();
}

bool FrameDamage::Settle(const std::function<void(const DamageRect*)>& clip, const PostponeTest& postpone) {
  if (mKeys.empty() && !mOverflow) return false;
  const bool matches = mWaiting && mLastWhole && mWhole && !mOverflow && mKeys.size() == mLast.size();
  const bool same = matches && mDamage.empty();
  // The buffer keeps the frame it holds, and the next frame is compared with that one: it is
  // drawn again where either this frame's changes or its own lie.
  const bool postponed = matches && !same && clip && postpone && postpone(mDamage);
  if (same || postponed) {
    mPending.clear();
    mKeys.clear();
    ++(same ? mHeld : mPostponed);
  } else {
    if (matches && clip) {
      std::vector<std::function<void()>> pending;
      pending.swap(mPending);
      // Every draw of a held frame waits, each with its place: a draw that cannot reach a
      // rectangle is not run for it (the scissor would drop all its pixels, after the driver
      // had set it up and binned it).
      const bool placed = pending.size() == mBounds.size();
      for (const DamageRect& rect : mDamage) {
        clip(&rect);
        for (std::size_t i = 0; i < pending.size(); ++i)
          if (!placed || Meets(mBounds[i], rect)) pending[i]();
      }
      clip(nullptr);
      ++mPartial;
      mChanged = mDamage;
    } else {
      Release();
      mChanged.clear();
    }
    mLast.swap(mKeys);
    mLastBounds.swap(mBounds);
    mKeys.clear();
    mLastWhole = mWhole && !mOverflow;
    ++mDrawn;
  }
  mBounds.clear();
  mDamage.clear();
  mWhole = false;
  mOverflow = false;
  mWaiting = true;
  mKept = 0;
  return !same && !postponed;
}

void FrameDamage::Forget() {
  mLast.clear();
  mLastBounds.clear();
  mLastWhole = false;
}

std::uint64_t FrameDamage::ContentsOf(unsigned name) const {
  const auto found = mContents.find(name);
  return found == mContents.end() ? 0 : found->second;
}

void FrameDamage::Loaded(unsigned name) { mContents[name] = mNextContents++; }

void FrameDamage::Dropped(unsigned name) { mContents.erase(name); }

// The device's draws, keyed: each waits while the frame matches the last one, else runs now.

namespace {

static_assert(sizeof(Vertex3D) == 36 && std::is_trivially_copyable_v<Vertex3D>,
              "a vertex is keyed by its bytes: it must have no padding");
static_assert(sizeof(Light3D) == 4 * 20, "a new member of Light3D must join its key below");
static_assert(sizeof(TextureStage) == sizeof(void*) + 4 * 6 + 8,
              "a new member of TextureStage must join its key below");
static_assert(sizeof(State3D) == 936 + State3D::kStages * sizeof(TextureStage),
              "a new member of State3D must join its key below, or a frame that changes it would be held");

void AddFloats(DrawKey& key, const float* values, int count) {
  for (int i = 0; i < count; ++i) key.Add(values[i]);
}

// The pixels around points given as x, y pairs (a line's pixels reach half a pixel past its ends).
DamageRect Bounds(const float* xy, int points) {
  float left = xy[0], right = xy[0], top = xy[1], bottom = xy[1];
  for (int i = 1; i < points; ++i) {
    left = std::min(left, xy[2 * i]);
    right = std::max(right, xy[2 * i]);
    top = std::min(top, xy[2 * i + 1]);
    bottom = std::max(bottom, xy[2 * i + 1]);
  }
  // Far off the target (or not a number): anywhere, which is only ever drawn whole.
  constexpr float kFar = 1 << 20;
  if (!(left > -kFar && right < kFar && top > -kFar && bottom < kFar)) return {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  return {static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
          static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
}

}  // namespace

void GlDevice::KeyTexture(DrawKey& key, const GpuTexture* texture) const {
  const bool held = Holds(texture);
  key.Add(held);
  if (!held) return;
  key.Add(texture->name);
  key.Add(mDamage.ContentsOf(texture->name));
  key.Add(texture->mipmapped);
}

void GlDevice::KeyState(DrawKey& key, const State3D& state) const {
  key.Add(state.scissor.left);
  key.Add(state.scissor.top);
  key.Add(state.scissor.right);
  key.Add(state.scissor.bottom);
  AddFloats(key, state.world, 16);
  AddFloats(key, state.view, 16);
  AddFloats(key, state.projection, 16);
  key.Add(state.lighting);
  AddFloats(key, state.sunDirection, 3);
  key.Add(state.lightCount);
  for (const Light3D& light : state.lights) {
    key.Add(light.type);
    AddFloats(key, light.diffuse, 3);
    AddFloats(key, light.ambient, 3);
    AddFloats(key, light.position, 3);
    AddFloats(key, light.direction, 3);
    key.Add(light.range);
    AddFloats(key, light.attenuation, 3);
    key.Add(light.falloff);
    key.Add(light.theta);
    key.Add(light.phi);
  }
  key.Add(state.ambient);
  key.Add(state.fog);
  key.Add(state.fogColor);
  key.Add(state.fogStart);
  key.Add(state.fogEnd);
  key.Add(state.alphaBlend);
  key.Add(state.sourceBlend);
  key.Add(state.destinationBlend);
  key.Add(state.blendOp);
  key.Add(state.alphaTest);
  key.Add(state.alphaFunction);
  key.Add(state.alphaReference);
  key.Add(state.textureFactor);
  key.Add(state.depthTest);
  key.Add(state.depthWrite);
  key.Add(state.cullMode);
  key.Add(state.filter);
  key.Add(state.wrap);
  for (int i = 0; i < State3D::kStages; ++i) {
    const TextureStage& stage = state.stages[i];
    // Stage 0's texture is the one given to the draw.
    if (i > 0) KeyTexture(key, stage.texture);
    key.Add(stage.colorOp);
    key.Add(stage.colorArg1);
    key.Add(stage.colorArg2);
    key.Add(stage.alphaOp);
    key.Add(stage.alphaArg1);
    key.Add(stage.alphaArg2);
    key.Add(stage.filter);
    key.Add(stage.wrap);
  }
}

bool GlDevice::SettleFrame(long long postponeArea) {
  const auto clip = [this](const DamageRect* rect) { ClipDraws(rect); };
  if (postponeArea <= 0) return mDamage.Settle(clip);
  return mDamage.Settle(clip, [this, postponeArea](const std::vector<DamageRect>& changed) {
    long long area = 0;
    for (const DamageRect& rect : changed) {
      const long long width = std::min(rect.right, mDrawWidth) - std::max(rect.left, 0);
      const long long height = std::min(rect.bottom, mDrawHeight) - std::max(rect.top, 0);
      if (width > 0 && height > 0) area += width * height;
    }
    return area <= postponeArea;
  });
}

void GlDevice::Clear(const RECT& area, std::uint32_t argb, bool color, bool depth) {
  if (!color && !depth) return;
  DrawKey key;
  key.Add(1);
  key.Add(mDrawWidth);
  key.Add(mDrawHeight);
  key.Add(area.left);
  key.Add(area.top);
  key.Add(area.right);
  key.Add(area.bottom);
  key.Add(argb & 0x00FFFFFFu);
  key.Add(color);
  key.Add(depth);
  const bool whole =
      color && depth && area.left <= 0 && area.top <= 0 && area.right >= mDrawWidth && area.bottom >= mDrawHeight;
  const DamageRect bounds{area.left, area.top, area.right, area.bottom};
  if (!mDamage.Hold(
          key.Value(), whole, [this, area, argb, color, depth] { RunClear(area, argb, color, depth); }, &bounds))
    RunClear(area, argb, color, depth);
}

void GlDevice::DrawQuadCorners(const GpuTexture& texture, const float corners[8], const float uv[4],
                               std::uint32_t modulate, bool filter) {
  DrawKey key;
  key.Add(2);
  key.Add(mDrawWidth);
  key.Add(mDrawHeight);
  KeyTexture(key, &texture);
  AddFloats(key, corners, 8);
  AddFloats(key, uv, 4);
  key.Add(modulate);
  key.Add(filter);
  struct Quad {
    GpuTexture texture;
    float corners[8];
    float uv[4];
  } quad{texture, {}, {}};
  std::memcpy(quad.corners, corners, sizeof quad.corners);
  std::memcpy(quad.uv, uv, sizeof quad.uv);
  const DamageRect bounds = Bounds(corners, 4);
  if (!mDamage.Hold(
          key.Value(), false,
          [this, quad, modulate, filter] { RunQuadCorners(quad.texture, quad.corners, quad.uv, modulate, filter); },
          &bounds))
    RunQuadCorners(texture, corners, uv, modulate, filter);
}

void GlDevice::DrawLine(float x0, float y0, float x1, float y1, std::uint32_t argb) {
  DrawKey key;
  key.Add(3);
  key.Add(mDrawWidth);
  key.Add(mDrawHeight);
  const float ends[4] = {x0, y0, x1, y1};
  AddFloats(key, ends, 4);
  key.Add(argb);
  const DamageRect bounds = Bounds(ends, 2);
  if (!mDamage.Hold(
          key.Value(), false, [this, x0, y0, x1, y1, argb] { RunLine(x0, y0, x1, y1, argb); }, &bounds))
    RunLine(x0, y0, x1, y1, argb);
}

void GlDevice::Draw3D(Primitive primitive, const Vertex3D* vertices, std::size_t count, const std::uint32_t* indices,
                      std::size_t indexCount, const GpuTexture* texture, const State3D& state) {
  if (vertices == nullptr || count == 0) return;
  DrawKey key;
  key.Add(4);
  key.Add(mDrawWidth);
  key.Add(mDrawHeight);
  key.Add(primitive);
  key.AddBytes(vertices, count * sizeof *vertices);
  key.Add(indices != nullptr);
  if (indices != nullptr) key.AddBytes(indices, indexCount * sizeof *indices);
  KeyTexture(key, texture);
  KeyState(key, state);
  // What waits keeps its own copies: the caller's vertices and textures may change after the call.
  struct Held {
    std::vector<Vertex3D> vertices;
    std::vector<std::uint32_t> indices;
    bool indexed = false;
    bool textured = false;
    GpuTexture textures[State3D::kStages];
    State3D state;
  };
  const auto held = std::make_shared<Held>();
  const auto run = [this, primitive, held] {
    State3D state = held->state;
    for (int i = 1; i < State3D::kStages; ++i)
      if (state.stages[i].texture != nullptr) state.stages[i].texture = &held->textures[i];
    RunDraw3D(primitive, held->vertices.data(), held->vertices.size(), held->indexed ? held->indices.data() : nullptr,
              held->indices.size(), held->textured ? &held->textures[0] : nullptr, state);
  };
  // Only copied when the draw waits; a draw that runs now reads the caller's.
  const std::uint64_t value = key.Value();
  const std::size_t copies = count * sizeof *vertices + (indices != nullptr ? indexCount * sizeof *indices : 0);
  if (!mDamage.MayKeep(copies)) mDamage.Release();
  const bool waits = mDamage.Hold(value, false, [run] { run(); });
  if (!waits) {
    RunDraw3D(primitive, vertices, count, indices, indexCount, texture, state);
    return;
  }
  held->vertices.assign(vertices, vertices + count);
  held->indexed = indices != nullptr;
  if (indices != nullptr) held->indices.assign(indices, indices + indexCount);
  held->textured = texture != nullptr;
  if (texture != nullptr) held->textures[0] = *texture;
  held->state = state;
  for (int i = 1; i < State3D::kStages; ++i)
    if (state.stages[i].texture != nullptr) held->textures[i] = *state.stages[i].texture;
}

}  // namespace Platform::D3D
