#pragma once
// A local human's swing read from the hands while the main loop goes on: the program keeps
// drawing (the click meter's marker runs, the golfer pulls back with the mouse) and polls the
// reader once a tick. While it reads, the swing owns the mouse and the keys: it sees every
// message the loop takes from the queue, before any screen does, and lets none through.
//
// Two ways of swinging, by the golfer's control method:
// - the click meter (1024, 2048): the start of the swing is its first click (in two-click mode
//   the backswing runs from the start by itself); left presses and the space bar are the power
//   and accuracy clicks; the meter misses a click not made in time, so the swing ends by itself.
//   A swing started by a press on the golfer that the player double-clicks: the second press
//   (a double click, before any other click, sooner after the start press than
//   kStartDoubleClickMs) belongs to the start and is no meter click; any later press is the power
//   click, though the platform still calls it a double click (it does so for 500 ms);
// - the mouse stroke (256, 512): the button goes down, the mouse pulls back (down the screen)
//   for power while the golfer's backswing follows it, pushes through past where it started
//   (how far to the side it crosses is the miss) and the button comes up. The press on the
//   golfer that began the swing, held, is the stroke's press; let go at once, it was a click and
//   the next press begins the stroke. A stroke pulled back and not pushed through takes no swing.
// Either ends with no swing kMostReadMs after it began.
#include <cstdint>

#include "Win32/Messages.h"
#include "model/Commands/PlayerCommand.h"
#include "model/device/MouseC.h"

class TriClickMeter;

class SwingReader {
 public:
  enum class Status { kReading, kSwung, kNoSwing };
  static constexpr std::uint64_t kMostReadMs = 10'000;
  // Pixels of pull-back for a full swing, and of sideways cross for a full miss.
  static constexpr float kFullPullBack = 200.0f;
  static constexpr float kFullMiss = 100.0f;
  // A human double click's second press comes within about 250 ms of the first; the meter rises
  // over a second, so a power click this soon would be a quarter swing at most, and a quick one
  // made later (a chip at 30 %, without moving the mouse) is the power click it means to be.
  static constexpr DWORD kStartDoubleClickMs = 250;

  SwingReader() = default;
  SwingReader(const SwingReader&) = delete;
  SwingReader& operator=(const SwingReader&) = delete;
  ~SwingReader();

  // Starts reading the swing of the command's golfer. False, nothing started, without a
  // golfer, or for a click-meter golfer who holds no meter.
  bool Begin(const PlayerCommand& golfer);
  // Where the swing stands; once swung, power (0 to Engine::kMaxPower) and accuracy (-1 to 1)
  // are filled. Either end lets the hands go.
  Status Poll(float& power, float& accuracy);
  // Lets the hands go without a swing.
  void Cancel();
  bool IsReading() const { return mReading; }

  // One message taken from the queue: true when the swing took it.
  bool Take(const MSG& msg);

 private:
  enum class Way { kMeter, kStroke };

  static LRESULT CALLBACK OnQueueMessage(int code, WPARAM wParam, LPARAM lParam);
  void Stop();
  // The golfer's meter, while it is still the one the swing began on.
  TriClickMeter* Meter();
  bool TakeStroke(const MSG& msg);
  void Press(int x, int y);
  void FollowPullBack();

  PlayerCommand mGolfer;
  MouseC mMouse;
  TriClickMeter* mMeter = nullptr;
  HHOOK mHook = nullptr;
  Way mWay = Way::kMeter;
  bool mReading = false;
  std::uint64_t mUntil = 0;
  // The meter's start was a left press, and no click has come since: a double click soon after it
  // is its second press.
  bool mStartPressOpen = false;
  DWORD mStartPressTime = 0;
  // The stroke: pressed, pushed through, and its points.
  bool mDown = false;
  bool mThrough = false;
  bool mUp = false;
  int mStartX = 0;
  int mStartY = 0;
  int mDeepest = 0;
  int mCrossX = 0;
};
