#pragma once
// The controller of a human who plays on this machine: the swing taken from
// the player's hands through the kernel, the golfer placed with the mouse
// during a drop and on the tee box, the pointer over the golfer, the key of
// the tee-box move, and when a shot comes to rest the best-shot records and
// the marking of automatic replays.
#include "model/players/SwingReader.h"
#include "round/LocalControlShell.h"

class HumanPlayerControl : public LocalControlShell {
 public:
  // The pointer over the golfer that can be dragged, and elsewhere while a drop is placed.
  static constexpr int kOverGolferCursorId = 11006;
  static constexpr int kAwayCursorId = 11007;
  // A pointer move shifts the golfer by at most this many pixels' worth, each scaled by kMoveScale.
  static constexpr int kMoveLimit = 15;
  static constexpr float kMoveScale = 0.45f;

  HumanPlayerControl(int gameId, int playerIndex);

  ControlType GetControlType() override { return kControlHuman; }
  bool Process() override;

  bool OnSetCursor(const ShellMouseEvent& event) override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;

  virtual bool OnMouseMove(const ShellMouseEvent& event);
  virtual bool OnLeftButtonDown(const ShellMouseEvent& event);
  virtual bool OnLeftButtonUp(const ShellMouseEvent& event);
  // Whether the point (parent coordinates) is on the viewed golfer.
  bool IsOverGolfer(POINT point);

  void Swing() override;
  void SuggestSwing() override;
  void WaitTurn() override;
  void TakeMulligan() override;
  void BallAtRest() override;
  void IdleMotion() override;
  void MoveToPosition() override;

  POINT GetSavedPointer() const { return savedPointer; }
  POINT GetAccumulatedMove() const { return accumulatedMove; }

 protected:
  POINT savedPointer{0, 0};
  POINT accumulatedMove{0, 0};
  // The swing being read from the hands, one poll a tick.
  SwingReader swingReader;

 private:
  // The mouse messages the swing left in the queue are not seen again.
  static void FlushMouseMessages();
  // The swing was played, or the ball missed.
  void Swung(bool played);
  // The best shot or putt of the round, kept and saved by the root.
  void KeepBestShot(CPlayer& player);
  // The middle of the controller's rectangle, truncated.
  POINT Middle();
};
