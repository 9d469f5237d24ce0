#pragma once
// A frame drawn again the same is not drawn again. Most idle screens (a menu, a message box, a
// lobby waiting for peers) present the very same frame 60 times a second, and a software
// rasteriser spends a core drawing it. The device keys every draw of a frame by everything that
// makes its pixels (its kind, vertices, states, the contents of its textures) and, while the
// frame so far keys the same as the last one drawn, keeps the draws waiting instead of running
// them. At the frame's end the waiting draws are dropped when the whole frame matched: the
// device's buffer still holds those pixels. The first draw that differs runs the waiting ones and
// the rest of the frame runs at once, so a changed frame costs the keying and little more.
//
// A frame is only held when it starts by clearing the whole frame's colour and depth: a frame
// drawn over what was there before (blending over it) would not come out the same again.
//
// A frame that differs from the last only in draws whose place on the target is known (pictures,
// lines, clears: a strip scrolling across a menu) is drawn again only where those draws lie, now
// and in the last frame: the whole frame's draws run clipped to those few rectangles, and the
// pixels outside them, made by the same draws in the same order, stay as they are.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Platform::D3D {

// A running 64-bit key over values and bytes.
class DrawKey {
 public:
  void AddBytes(const void* bytes, std::size_t size);
  template <typename T>
  void Add(const T& value) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "key members one by one: padding is not a value");
    AddWord(static_cast<std::uint64_t>(value));
  }
  void Add(float value);
  void Add(bool value) { AddWord(value ? 1u : 0u); }
  std::uint64_t Value() const;

 private:
  void AddWord(std::uint64_t word);
  std::uint64_t mState = 0x243F6A8885A308D3ull;
  std::uint64_t mLength = 0;
};

// Pixels of the draw target, from the top left: left and top inside, right and bottom outside.
struct DamageRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class FrameDamage {
 public:
  // A draw of the frame with its key; `coversFrame` when it clears the whole frame's colour and
  // depth; `bounds` where its pixels can land (null: anywhere). True when the draw may wait (it
  // is kept in `run`, which may run more than once); false when the caller runs it now (after the
  // draws that waited have run).
  bool Hold(std::uint64_t key, bool coversFrame, std::function<void()> run, const DamageRect* bounds = nullptr);
  // Runs the draws that wait; the rest of the frame runs at once. Before anything reads the frame,
  // draws elsewhere or changes what a waiting draw reads.
  void Release();
  // A waiting draw keeps a copy of `bytes` of what it reads: false once this frame's waiting draws
  // would keep more than the bound (the caller releases the frame and draws as it comes). A large
  // scene (a course's terrain) would keep a copy of its every vertex each frame, tens of megabytes
  // at the program's peak, though such a scene changes from frame to frame anyway.
  bool MayKeep(std::size_t bytes);
  // Draws go elsewhere (an offscreen target) and are read back: this frame is drawn as it comes.
  void Spoil();
  // Whether a frame changed only in these places may wait (not be drawn now).
  using PostponeTest = std::function<bool(const std::vector<DamageRect>& changed)>;
  // The frame is complete: true when it was drawn, false when it matched the frame the buffer
  // holds (its waiting draws are dropped) or drew nothing. A frame changed only in known places
  // runs its draws once per changed rectangle between `clip(&rect)` and `clip(nullptr)`; without
  // `clip` it is drawn whole. Such a frame that `postpone` lets wait is not drawn at all (false):
  // the buffer keeps the frame before it, and the next frame is compared with that one.
  bool Settle(const std::function<void(const DamageRect*)>& clip = {}, const PostponeTest& postpone = {});
  // The buffer no longer holds the last frame (made again, or drawn into by other means).
  void Forget();

  // The contents of a texture: a number that changes with every load of it.
  std::uint64_t ContentsOf(unsigned name) const;
  void Loaded(unsigned name);
  void Dropped(unsigned name);

  // Counts since the device was made: frames drawn (whole or in part), frames held, frames drawn
  // only where they changed, frames that changed but were let wait.
  std::uint64_t Drawn() const { return mDrawn; }
  std::uint64_t Held() const { return mHeld; }
  std::uint64_t Partial() const { return mPartial; }
  std::uint64_t Postponed() const { return mPostponed; }
  // Changes whenever the buffer's pixels change.
  std::uint64_t Revision() const { return mDrawn; }
  // Where the last drawn frame (revision Revision()) differs from the one before it; empty when it
  // was drawn whole. What shows the frame copies only these when it shows the revision before.
  const std::vector<DamageRect>& Changed() const { return mChanged; }

 private:
  // A frame that never settles (tests that only read frames back) keys no further than this.
  static constexpr std::size_t kMostKeys = 1u << 20;
  // Changed rectangles kept apart; more are drawn as the one rectangle around them all.
  static constexpr std::size_t kMostRects = 4;
  // What a frame's waiting draws may keep; a golfer in a viewer keeps far less.
  static constexpr std::size_t kMostKeptBytes = std::size_t{8} << 20;

  void AddDamage(DamageRect rect);

  std::vector<std::uint64_t> mLast;  // the keys of the frame the buffer holds
  std::vector<DamageRect> mLastBounds;
  bool mLastWhole = false;           // that frame cleared everything first, so it can be held
  std::vector<std::uint64_t> mKeys;  // this frame's
  std::vector<DamageRect> mBounds;
  std::vector<DamageRect> mDamage;   // where this frame differs from the last
  std::vector<DamageRect> mChanged;  // where the last drawn frame differed from the one before
  bool mWhole = false;
  bool mOverflow = false;
  bool mWaiting = true;   // this frame matches so far: its draws wait
  std::size_t mKept = 0;  // bytes this frame's waiting draws keep
  std::vector<std::function<void()>> mPending;
  std::unordered_map<unsigned, std::uint64_t> mContents;
  std::uint64_t mNextContents = 1;
  std::uint64_t mDrawn = 0;
  std::uint64_t mHeld = 0;
  std::uint64_t mPartial = 0;
  std::uint64_t mPostponed = 0;
  std::uint64_t mSpoils = 0;
};

}  // namespace Platform::D3D
