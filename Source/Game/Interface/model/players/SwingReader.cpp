#include "model/players/SwingReader.h"

#include <algorithm>

#include "Engine/Clubs.h"
#include "Host/Clock.h"
#include "Win32/Input.h"
#include "Win32/Windowing.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "scene/frames/TriClickMeter.h"

namespace {

// One swing is read at a time: the queue's hook hands its messages to this reader.
SwingReader* gReading = nullptr;

std::uint64_t Now() { return Platform::GetClock().NowMs(); }

// The control methods that swing with the mouse stroke (the others use the click meter).
bool IsMouseStroke(DWORD control) { return control == 256 || control == 512; }

bool IsHandsMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_KEYFIRST && message <= WM_KEYLAST);
}

// A press soon after the one before comes as a double click.
bool IsPress(UINT message) { return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK; }

// A press and release this close (pixels of pull-back) is a click, not a stroke given up.
constexpr int kClickSlop = 4;

// Where the message taken last (the press that began the swing) was made, in the window's points
// as its messages carry them.
POINT PointOfLastMessage() {
  const DWORD at = GetMessagePos();
  POINT point{GET_X_LPARAM(static_cast<LPARAM>(at)), GET_Y_LPARAM(static_cast<LPARAM>(at))};
  if (HWND window = GetActiveWindow()) ScreenToClient(window, &point);
  return point;
}

}  // namespace

SwingReader::~SwingReader() { Stop(); }

bool SwingReader::Begin(const PlayerCommand& golfer) {
  Stop();
  mGolfer = golfer;
  CPlayer* player = mGolfer.GetPlayer();
  if (!player) return false;
  mWay = IsMouseStroke(player->GetControlMethod(true)) ? Way::kStroke : Way::kMeter;
  mMeter = nullptr;
  if (mWay == Way::kMeter) {
    TriClickMeter* meter = player->ClickMeter();
    if (!meter) return false;
    mMeter = meter;
    mMouse = MouseC();
    // The press on the golfer that started the swing is still the message being handled.
    mStartPressOpen = GetKeyState(VK_LBUTTON) < 0;
    mStartPressTime = static_cast<DWORD>(GetMessageTime());
    // A meter that already runs a swing keeps it; an idle one is set up now, the start of the
    // swing being its first click.
    if (meter->IsIdle()) {
      meter->SetNewSwing(&mMouse, player);
      if (!meter->IsTwoClick()) mMouse.Click();
    }
  }
  mDown = mThrough = mUp = false;
  mStartX = mStartY = mDeepest = mCrossX = 0;
  // The press on the golfer that began the swing, still held, begins the stroke: the player
  // presses and pulls back in one motion.
  if (mWay == Way::kStroke && GetKeyState(VK_LBUTTON) < 0) {
    const POINT press = PointOfLastMessage();
    Press(press.x, press.y);
  }
  if (gReading && gReading != this) gReading->Stop();
  gReading = this;
  mHook = SetWindowsHookExA(WH_GETMESSAGE, &SwingReader::OnQueueMessage, nullptr, 0);
  mUntil = Now() + kMostReadMs;
  mReading = true;
  return true;
}

void SwingReader::Stop() {
  if (mHook) UnhookWindowsHookEx(mHook);
  mHook = nullptr;
  if (gReading == this) gReading = nullptr;
  // The meter keeps the swing's marks; the clicks' source ends here.
  if (TriClickMeter* meter = Meter()) meter->ReleaseMouse();
  mMeter = nullptr;
  mReading = false;
}

void SwingReader::Cancel() {
  if (!mReading) return;
  if (CPlayer* player = mGolfer.GetPlayer())
    if (Golfer* body = player->GetBody()) body->ResetPose();
  Stop();
}

TriClickMeter* SwingReader::Meter() {
  if (!mMeter) return nullptr;
  CPlayer* player = mGolfer.GetPlayer();
  return player && player->ClickMeter() == mMeter ? mMeter : nullptr;
}

SwingReader::Status SwingReader::Poll(float& power, float& accuracy) {
  if (!mReading) return Status::kNoSwing;
  const bool late = Now() >= mUntil;
  if (mWay == Way::kMeter) {
    TriClickMeter* meter = Meter();
    if (!meter) {
      Cancel();
      return Status::kNoSwing;
    }
    if (!meter->IsFinished()) {
      if (!late) return Status::kReading;
      meter->FinishMeter();
    }
    power = meter->GetPowerPercent() / 100.0f;
    accuracy = meter->GetDirectionPercent() / 100.0f;
    Stop();
    return Status::kSwung;
  }
  if (!mUp && !late) return Status::kReading;
  if (!mUp || !mThrough) {
    Cancel();
    return Status::kNoSwing;
  }
  power = std::min(static_cast<float>(mDeepest - mStartY) / kFullPullBack, Engine::kMaxPower);
  accuracy = std::clamp(static_cast<float>(mCrossX - mStartX) / kFullMiss, -1.0f, 1.0f);
  Stop();
  return Status::kSwung;
}

bool SwingReader::Take(const MSG& msg) {
  if (!mReading || !IsHandsMessage(msg.message)) return false;
  if (mWay == Way::kStroke) return TakeStroke(msg);
  // What is not a click is let go with the rest of the hands' messages.
  const bool click = IsPress(msg.message) || (msg.message == WM_KEYDOWN && msg.wParam == VK_SPACE);
  if (!click) return true;
  // The start's own double click is taken, not clicked; any other click closes the start. The
  // message times' difference holds across the tick count's wrap.
  const bool startsSecondPress =
      mStartPressOpen && msg.message == WM_LBUTTONDBLCLK && msg.time - mStartPressTime < kStartDoubleClickMs;
  mStartPressOpen = false;
  if (!startsSecondPress) mMouse.Click();
  return true;
}

bool SwingReader::TakeStroke(const MSG& msg) {
  if (mUp) return true;
  const int x = GET_X_LPARAM(msg.lParam);
  const int y = GET_Y_LPARAM(msg.lParam);
  if (IsPress(msg.message) && !mThrough) {
    // A press begins the stroke, or begins it again where the release before it went unseen.
    Press(x, y);
  } else if (msg.message == WM_MOUSEMOVE && mDown && !mThrough) {
    mDeepest = std::max(mDeepest, y);
    if (mDeepest > mStartY && y <= mStartY) {
      mThrough = true;
      mCrossX = x;
    } else {
      FollowPullBack();
    }
  } else if (msg.message == WM_LBUTTONUP && mDown) {
    // A click (the one on the golfer) leaves the stroke to the next press; a stroke pulled back
    // and let go ends the swing.
    if (mThrough || mDeepest - mStartY > kClickSlop)
      mUp = true;
    else
      mDown = false;
  }
  return true;
}

void SwingReader::Press(int x, int y) {
  mDown = true;
  mStartX = x;
  mStartY = y;
  mDeepest = y;
}

void SwingReader::FollowPullBack() {
  CPlayer* player = mGolfer.GetPlayer();
  Golfer* body = player ? player->GetBody() : nullptr;
  if (!body) return;
  const float share = static_cast<float>(mDeepest - mStartY) / kFullPullBack;
  body->HoldBackswing(player->GetClub() == Engine::CLUB_PUTTER ? "Putt" : "Swing", share);
}

LRESULT CALLBACK SwingReader::OnQueueMessage(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && msg && gReading && gReading->mReading) {
    // A swing left reading long past its time (its controller went) gives the hands back.
    if (Now() >= gReading->mUntil + kMostReadMs) {
      gReading->Stop();
    } else if (gReading->Take(*msg)) {
      msg->message = WM_NULL;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
