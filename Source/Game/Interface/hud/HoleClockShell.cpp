/*
 * Times the local human's turns in internet games and warns him in a pop-up when he runs over.
 * Shell messages start and stop the clock; in between it drives itself through posted commands,
 * where a tick shows the time left and posts either the next tick or an overrun, and an overrun
 * grants a new allowance. Time used is summed per player across the turns of a hole, while
 * violations carry over from hole to hole. The clock and its pop-up point at each other, and each
 * clears the other's pointer when it goes.
 */
#include "hud/HoleClockShell.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "Animator/GlobalClock.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Hole.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr std::uint16_t kTimingChannel = 0;
constexpr int kTextWidth = 75;
constexpr int kTextHeight = 20;
constexpr int kDesignFontSize = 12;
constexpr DWORD kClockColour = kYellow;
constexpr DWORD kOverrunFadeMs = 700;
// The control methods that swing with the mouse stop on the swing; the
// click-meter ones when the swing camera hides the HUD.
constexpr DWORD kMouseSwingMethods = 0x300;
constexpr DWORD kClickMeterMethods = 0xC00;

// Uses find rather than the index operator, so asking about an unknown player adds no entry to the
// map.
int Lookup(const std::map<int, int>& map, int key) {
  const auto found = map.find(key);
  return found == map.end() ? 0 : found->second;
}

}  // namespace

// ---------------------------------------------------------------------------
// The clock

HoleClockShell::HoleClockShell(CAnimatedDisplayShell* owner, POINT topLeft)
    : IndicatorShell(owner, topLeft, INDICATOR_MENU) {
  // Without settings both values stay 0; an allowance of 0 then keeps StartClock from timing
  // anyone.
  if (const CGameSettings* settings = CSystemCommand().GetGameSettings()) {
    mSecondsPerStroke = settings->VUSKClockTimePerStroke();
    mMaxViolations = settings->VUSKClockMaxViolations();
  }
  MoveTo(topLeft);
}

HoleClockShell::~HoleClockShell() {
  if (mPopup) mPopup->ForgetClock();
}

// The product is taken in 64 bits so that it cannot overflow before it is capped. Par 4 at 40
// seconds gives 160.
int HoleClockShell::AllowedSeconds(int par, int secondsPerStroke) {
  if (secondsPerStroke <= 0 || par <= 0) return 0;
  const std::int64_t allowed = static_cast<std::int64_t>(par) * secondsPerStroke;
  return static_cast<int>(std::min<std::int64_t>(allowed, std::numeric_limits<int>::max()));
}

// The division drops its fraction, so the size moves in steps of 12: below the design width it is
// 0 and kMinFontSize applies, from there up to twice the width it is 12, then 24.
int HoleClockShell::FontSize(int screenWidth) {
  return std::max(kMinFontSize, kDesignFontSize * (screenWidth / kDesignWidth));
}

void HoleClockShell::Start() {
  if (!mText) {
    // Built where the box stands: a placement here would write box 6's
    // position over the menu box's, which shares the id.
    const CRect rect(mPosition.x, mPosition.y, mPosition.x + kTextWidth, mPosition.y + kTextHeight);
    auto* info = new TextInfo("", rect, 12, 0, HUD_TEXT_WHITE, CLR_NONE, true);
    info->SetFormat(kCentredLine);
    info->SetTextColor(kClockColour);
    info->SetFont(FontSize(mScreenWidth), HUD_FONT_FACE, false, true, -1);
    mText = new AnimatedText(info);
    mText->SetSortOrder(kPartOrder);
    AddPart(mText, POINT{0, 0}, true);
  }
  IndicatorShell::Start();
}

bool HoleClockShell::Open() {
  IndicatorShell::Open();
  return true;
}

bool HoleClockShell::Close() {
  IndicatorShell::Close();
  return true;
}

bool HoleClockShell::Process() {
  // The box acts on its own command before the base class processes it.
  switch (GetState()) {
    case HOLECLOCK_START: StartClock(); break;
    case HOLECLOCK_STOP: StopClock(); break;
    case HOLECLOCK_OVERRUN: OnOverrun(); break;
    case HOLECLOCK_TICK: UpdateClock(); break;
    default: break;
  }
  return IndicatorShell::Process();
}

bool HoleClockShell::OnShellMessage(const ShellMessage& message) {
  switch (message.id) {
    case GM_SWINGSTARTED:
      if (TimedMethodHas(kMouseSwingMethods)) StopClock();
      break;
    case GM_HIDEHUDFORSWING:
      if (TimedMethodHas(kClickMeterMethods)) StopClock();
      break;
    // Posted, not called, so the clock starts when Process meets the command.
    case GM_CAMERAREADY: PostCommand(HOLECLOCK_START); break;
    // Only the time used is reset for the new hole; mViolations keeps its counts.
    case GM_HOLESTARTED: mHoleTime.clear(); break;
    case GM_APPINACTIVE: CatchUp(); break;
    case GM_HOLECONCEDED: StopClock(); break;
    default: break;
  }
  return IndicatorShell::OnShellMessage(message);
}

bool HoleClockShell::TimedMethodHas(DWORD mask) {
  if (mTimedPlayer < 0) return false;
  const CPlayer* player = mPlayer.GetPlayer();
  return player && (player->GetControlMethod(true) & mask) != 0;
}

// Milliseconds are cut to whole seconds, so 1999 counts as 1.
int HoleClockShell::Elapsed() const { return mRunning ? static_cast<int>(mClock.LastStamp(kTimingChannel) / 1000) : 0; }

int HoleClockShell::GetHoleTime(int playerId) const { return Lookup(mHoleTime, playerId); }

int HoleClockShell::GetViolations(int playerId) const { return Lookup(mViolations, playerId); }

void HoleClockShell::RemoveTicks() {
  // The true argument takes the command out of the queue as it finds it, which is what ends the
  // loop.
  while (FindCommand(HOLECLOCK_TICK, true) >= 0) {
  }
}

void HoleClockShell::StartClock() {
  // A start while running (a second camera-ready) first keeps the time run.
  if (mRunning) StopClock();
  const int turn = mGame.GetPlayerId();
  CPlayer* player = mGame.GetPlayer(turn);
  if (!player) return;
  // Set even when the checks below leave this player untimed; mRunning is what tells whether time
  // is being counted.
  mTimedPlayer = mGame.GetPlayerId(player);
  mPlayer.Select(mGame.GetGameID(), mTimedPlayer);
  const CHole* hole = mGame.GetHole(0);
  mAllowed = AllowedSeconds(hole ? hole->Par() : 0, mSecondsPerStroke);

  const CGameSettings* settings = mGame.GetSettings();
  if (!settings) settings = CSystemCommand().GetGameSettings();
  // Timing needs an internet game that is not practice, a local human on turn, a positive
  // allowance and at least two active players.
  if (!settings || !settings->IsInternetGame() || settings->IsPracticeGame() || !player->IsLocalHuman() ||
      mAllowed <= 0 || mGame.GetNumActivePlayers() < 2)
    return;
  Open();
  mClock.Stamp(kTimingChannel);
  mRunning = true;
  PostCommand(HOLECLOCK_TICK);
}

void HoleClockShell::StopClock() {
  if (mRunning) {
    // Must come before mRunning is cleared, since Elapsed answers 0 for a stopped clock.
    mHoleTime[mTimedPlayer] += Elapsed();
    mRunning = false;
  }
  RemoveTicks();
  Close();
}

void HoleClockShell::UpdateClock() {
  if (!mRunning) return;
  // With 160 seconds allowed, 90 used on earlier turns and 5 on this one, 65 are left and the
  // label reads 1:05.
  const std::int64_t used = static_cast<std::int64_t>(Elapsed()) + GetHoleTime(mTimedPlayer);
  const std::int64_t left = std::max<std::int64_t>(0, mAllowed - used);
  const std::int64_t seconds = left % 60;
  CString label;
  GetString(kLabelText, label);
  std::string text = std::string(label.GetString()) + " " + std::to_string(left / 60) + ":" +
                     (seconds < 10 ? "0" : "") + std::to_string(seconds);
  if (mText) mText->SetText(text.c_str());

  // Reaching the allowance exactly already counts as an overrun. No tick is posted then, and an
  // overrun already queued is not doubled, so one expiry counts as one violation.
  if (used < mAllowed)
    PostCommand(HOLECLOCK_TICK);
  else if (FindCommand(HOLECLOCK_OVERRUN, false) < 0)
    PostCommand(HOLECLOCK_OVERRUN);
}

// Can run after the clock has stopped, because StopClock removes ticks but not a queued overrun.
// Elapsed is then 0, the stored hole time alone is used, and no tick follows.
void HoleClockShell::OnOverrun() {
  const int p = mTimedPlayer;
  const int violations = ++mViolations[p];
  // What he ran over counts against the new allowance, time used before an
  // earlier stop on this hole included.
  const std::int64_t used = static_cast<std::int64_t>(Elapsed()) + GetHoleTime(p);
  // With 160 allowed and 163 used, 3 seconds carry over and the next countdown starts from 157.
  // The stamp below restarts Elapsed, so it must follow the reading above or those seconds would
  // be lost.
  mHoleTime[p] = static_cast<int>(std::max<std::int64_t>(0, used - mAllowed));
  if (mRunning) mClock.Stamp(kTimingChannel);
  if (mText) mText->FadeIn(kOverrunFadeMs);

  // An open pop-up is reused with a new message; once it has closed, mPopup is null and the next
  // overrun builds another.
  if (!mPopup && mOwner) {
    mPopup = new HoleClockViolationShell(mOwner, this);
    mOwner->AddChild(mPopup);
  }
  // Returns without a tick, so the countdown stands still until the clock is started again.
  // Further overruns report the player again.
  if (violations >= mMaxViolations) {
    NetworkCommand().SendPlayerShotClockStart(p);
    if (mPopup) mPopup->SetMessage(kReportedText);
    return;
  }
  if (mRunning) PostCommand(HOLECLOCK_TICK);
  DWORD message = kLateWarningText;
  // The last warning takes precedence. With a maximum of 8, violations 1 to 3 get their own texts,
  // 4 to 6 the late one and 7 the last; with a maximum of 2, the first is already the last
  // warning.
  if (violations == mMaxViolations - 1)
    message = kLastWarningText;
  else if (violations < 4)
    message = kFirstWarningText + static_cast<DWORD>(violations - 1);
  if (mPopup) mPopup->SetMessage(message);
}

void HoleClockShell::CatchUp() {
  if (FindCommand(HOLECLOCK_TICK, true) >= 0) {
    // The global clock is brought up to date first, or the tick would count stale time.
    // UpdateClock may post an overrun, which the check below handles in the same call.
    UpdateGlobalClock();
    UpdateClock();
  }
  if (FindCommand(HOLECLOCK_OVERRUN, true) >= 0) OnOverrun();
}

// ---------------------------------------------------------------------------
// The pop-up

namespace {

constexpr unsigned kTitleFormat = 6;
constexpr unsigned kMessageFormat = 20;
constexpr unsigned kButtonFormat = kCentredLine;

}  // namespace

HoleClockViolationShell::HoleClockViolationShell(CAnimatedDisplayShell* owner, HoleClockShell* clock)
    : CPopUpScreen(owner, RECT{0, 0, 380, 180}), mClock(clock) {}

HoleClockViolationShell::~HoleClockViolationShell() {
  if (mClock) mClock->ClearPopup();
  delete mBackground;
  delete mTitle;
  delete mMessage;
}

void HoleClockViolationShell::Start() {
  // The background doubles as the sign that the screen is built, so a second Start adds nothing.
  if (mBackground) return;
  BuildScreen(0, true);
  // Coordinates are laid out for a screen 800 wide and shifted by o. At 800 the offset is 186,
  // 175, so the title's left edge of 167 lands at 353.
  const float a = static_cast<float>(IndicatorShell::ScreenSize().cx) / 800.0f;
  const POINT o{static_cast<LONG>(373 * a / 2), static_cast<LONG>(350 * a / 2)};
  const auto at = [a, o](int left, int top, int right, int bottom) {
    return CRect(static_cast<int>(left * a) + o.x, static_cast<int>(top * a) + o.y, static_cast<int>(right * a) + o.x,
                 static_cast<int>(bottom * a) + o.y);
  };

  mBackground = MadeAtScale(NewPicture(kPanelBitmap, o.x, o.y, kSortOrder, a));
  StartAnimation(mBackground);
  mTitle = NewTextElement(new TextInfo(kTitleText, at(167, 6, 423, 27), static_cast<int>(16 * a), kTitleFormat,
                                       HUD_TEXT_WHITE, CLR_NONE, true),
                          kSortOrder);
  StartAnimation(mTitle);
  mMessage = NewTextElement(
      new TextInfo("", at(15, 55, 415, 198), static_cast<int>(10 * a), kMessageFormat, HUD_TEXT_WHITE, CLR_NONE, true),
      kSortOrder);
  StartAnimation(mMessage);
  if (mMessageText) mMessage->SetText(mMessageText);

  const CRect button = at(338, 223, 429, 244);
  // The position goes in separately through the ButtonInfo, so the caption and button rectangles
  // start at 0, 0.
  auto* caption = new TextInfo(static_cast<DWORD>(kOkCommand), CRect(0, 0, button.Width(), button.Height()),
                               static_cast<int>(12 * a), kButtonFormat, HUD_TEXT_WHITE, HUD_TEXT_WHITE, true);
  auto* info = new ButtonInfo(GetBmpInstance(), kOkCommand, CPoint(button.left, button.top),
                              CRect(0, 0, button.Width(), button.Height()), kButtonBitmap, kButtonLitBitmap, 0,
                              BUTTONSTATE_NORMAL);
  mOk = MadeAtScale(new CHighlightBtnShell(this, info, nullptr, caption, false, a, 0));
  // In the pop-up's own layer: a button of the controls' layer would stand under its panel.
  mOk->SetSortOrder(kSortOrder);
  AddDialogControl(mOk);
}

// The id is also kept, because the clock may set a message before Start has made the text element.
void HoleClockViolationShell::SetMessage(DWORD textId) {
  mMessageText = textId;
  if (mMessage) mMessage->SetText(textId);
}

bool HoleClockViolationShell::Process() {
  if (GetState() == kOkCommand) OnNext();
  return CDialogScreen::Process();
}

bool HoleClockViolationShell::OnNext() {
  // The pointer is nulled after the call so that OnEnd and the destructor do not clear again: by
  // then the clock may hold a newer pop-up, which it would lose.
  if (mClock) mClock->ClearPopup();
  mClock = nullptr;
  return CDialogScreen::OnNext();
}

// Covers a pop-up that leaves without OK; after OnNext the pointer is already null.
void HoleClockViolationShell::OnEnd() {
  if (mClock) mClock->ClearPopup();
  mClock = nullptr;
  CPopUpScreen::OnEnd();
}
