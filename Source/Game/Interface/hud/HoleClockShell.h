#pragma once
// The hole clock (box 6, at the top of the screen). In internet games the
// local human has par x the host's seconds per stroke for each hole: the
// clock counts down while he is on turn, counts each overrun as a violation,
// tells him so in a pop-up, and past the allowed number of violations
// reports him to the network session.
#include <map>

#include "hud/IndicatorShell.h"
#include "model/kernel/StampClock.h"
#include "shell/GameScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class HoleClockViolationShell;

class HoleClockShell : public IndicatorShell {
 public:
  // The box's own commands.
  static constexpr int HOLECLOCK_START = 151;
  static constexpr int HOLECLOCK_STOP = 152;
  static constexpr int HOLECLOCK_OVERRUN = 153;
  static constexpr int HOLECLOCK_TICK = 155;

  static constexpr DWORD kLabelText = 25534;
  static constexpr DWORD kFirstWarningText = 25537;  // then 25538, 25539, 25540
  static constexpr DWORD kLateWarningText = 25540;   // the fourth and any later one
  static constexpr DWORD kLastWarningText = 25543;
  static constexpr DWORD kReportedText = 25544;
  // The smallest font of the HUD's texts.
  static constexpr int kMinFontSize = 8;

  // Reads the seconds per stroke and the maximum of violations from the live
  // game settings (a host may have sent them).
  HoleClockShell(CAnimatedDisplayShell* owner, POINT topLeft);
  ~HoleClockShell() override;

  // The clock times whoever's turn it is, not the viewed player.
  void SelectPlayer(int) override {}
  // Builds the clock text.
  void Start() override;
  // Both answer true whatever the base answers.
  bool Open() override;
  bool Close() override;
  bool Process() override;
  // Answers as the base does.
  bool OnShellMessage(const ShellMessage& message) override;

  // Starts timing the current player when he is timed (see the source).
  void StartClock();
  // Adds the time run to the player's hole time and closes the box.
  void StopClock();
  // Shows the time left; posts the next tick, or the overrun.
  void UpdateClock();
  // A violation: a new allowance less the time run over, the pop-up, and the
  // report once the maximum is reached.
  void OnOverrun();
  // Runs a queued tick and a queued overrun while the main loop does not
  // tick the shells (the window is inactive).
  void CatchUp();
  // The pop-up closed.
  void ClearPopup() { mPopup = nullptr; }

  // par x seconds per stroke, held to the int range; 0 (not timed) for
  // seconds of 0 or less.
  static int AllowedSeconds(int par, int secondsPerStroke);
  // The clock's font size on a screen of that width.
  static int FontSize(int screenWidth);

  AnimatedText* GetClockText() const { return mText; }
  HoleClockViolationShell* GetPopup() const { return mPopup; }
  bool IsRunning() const { return mRunning; }
  int GetAllowedSeconds() const { return mAllowed; }
  int GetTimedPlayer() const { return mTimedPlayer; }
  int GetHoleTime(int playerId) const;
  int GetViolations(int playerId) const;

 private:
  // Whole seconds since the clock was last stamped, while it runs; 0 otherwise.
  int Elapsed() const;
  // The timed player's control method has a bit of the mask.
  bool TimedMethodHas(DWORD mask);
  void RemoveTicks();

  AnimatedText* mText = nullptr;
  std::map<int, int> mHoleTime;
  std::map<int, int> mViolations;
  int mAllowed = 0;
  int mSecondsPerStroke = 0;
  int mMaxViolations = 0;
  HoleClockViolationShell* mPopup = nullptr;
  StampClock mClock;
  // Only a running clock adds its time: a second stop adds nothing.
  bool mRunning = false;
  int mTimedPlayer = -1;
};

// Tells the player of an overrun; OK closes it.
class HoleClockViolationShell : public CPopUpScreen {
 public:
  static constexpr DWORD kTitleText = 25535;
  static constexpr int kOkCommand = 29004;
  static constexpr WORD kPanelBitmap = 11143;
  static constexpr WORD kButtonBitmap = 11146;
  static constexpr WORD kButtonLitBitmap = 11145;
  static constexpr int kSortOrder = 13;

  HoleClockViolationShell(CAnimatedDisplayShell* owner, HoleClockShell* clock);
  ~HoleClockViolationShell() override;

  void Start() override;
  bool Process() override;
  bool OnNext() override;
  // Leaving the tree any way tells the clock, so that it never keeps a pop-up that is gone.
  void OnEnd() override;
  void SetMessage(DWORD textId);
  // The clock goes before the pop-up.
  void ForgetClock() { mClock = nullptr; }

  AnimatedText* GetMessage() const { return mMessage; }
  CHighlightBtnShell* GetOkButton() const { return mOk; }

 private:
  HoleClockShell* mClock;
  Animate* mBackground = nullptr;
  AnimatedText* mTitle = nullptr;
  AnimatedText* mMessage = nullptr;
  CHighlightBtnShell* mOk = nullptr;
  // A message set before the pop-up is built shows once it is.
  DWORD mMessageText = 0;
};
