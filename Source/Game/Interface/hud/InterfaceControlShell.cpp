#include "hud/InterfaceControlShell.h"

#include <cstdint>
#include <initializer_list>

#include "Host/ByteOrder.h"
#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "hud/ClubIndicatorShell.h"
#include "hud/DistanceIndicatorShell.h"
#include "hud/HoleClockShell.h"
#include "hud/LieIndicatorShell.h"
#include "hud/MenuIndicatorShell.h"
#include "hud/OverheadViewShell.h"
#include "hud/RotateBtnShell.h"
#include "hud/ShotSetupIndicatorShell.h"
#include "hud/SwingToggleIndicator.h"
#include "hud/VQTFeedbackShell.h"
#include "hud/WindIndicatorShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/GameSettings.h"
#include "model/Player.h"
#include "model/RegEntry.h"
#include "model/RemoteMessage.h"
#include "model/RenderSettings.h"
#include "scene/ButtonInfo.h"
#include "scene/ColoredGrid.h"
#include "scores/MiniScoreShell.h"

namespace {

// The rotate button's descriptor: no pictures of its own, its area is the arrow's.
constexpr POINT kRotateButtonOffset{-50, 0};
constexpr int kRotateButtonWidth = 49;
constexpr int kRotateButtonHeight = 36;
constexpr WORD kNoBitmap = 0xFFFF;
// The swing toggle's build point (the box then takes its fixed place).
constexpr float kSwingToggleX = 30.0f;
constexpr float kSwingToggleY = 50.0f;
// Skins at stake on the hole: one skin, several.
constexpr UINT kTextOneSkin = 24267;
constexpr UINT kTextSkins = 24268;

RECT RectOf(CShell* shell) {
  if (!shell) return RECT{0, 0, 0, 0};
  return *shell->GetRect();
}

SIZE SizeOf(const RECT& rect) { return SIZE{rect.right - rect.left, rect.bottom - rect.top}; }

// The design point scaled to the screen, truncated toward zero.
POINT ScreenPoint(POINT design) {
  const SIZE screen = IndicatorShell::ScreenSize();
  const float sx = static_cast<float>(screen.cx) / IndicatorShell::kDesignWidth;
  const float sy = static_cast<float>(screen.cy) / IndicatorShell::kDesignHeight;
  return POINT{static_cast<LONG>(static_cast<float>(design.x) * sx), static_cast<LONG>(static_cast<float>(design.y) * sy)};
}

// A stored screen dimension; anything but 4 bytes reads as 0.
std::int32_t ReadScreenValue(const char* name) {
  std::uint8_t bytes[4];
  if (RegEntry(HKEY_CURRENT_USER, IndicatorShell::kInterfaceKey).GetValue(name, bytes, sizeof bytes) != sizeof bytes)
    return 0;
  return Platform::LoadLE<std::int32_t>(bytes);
}

void WriteScreenValue(const char* name, std::int32_t value) {
  std::uint8_t bytes[4];
  Platform::StoreLE<std::int32_t>(bytes, value);
  CreateRegEntry(HKEY_CURRENT_USER, IndicatorShell::kInterfaceKey).SetValue(name, bytes, sizeof bytes, REG_BINARY);
}

// The player stands at his ball in his preshot: where the putting grid shows
// and where he may aim.
bool IsAtBall(CPlayer* player) {
  if (!player || !player->GetGolfBall() || !player->Preshot()) return false;
  return player->GetBodyPosition()->DistanceFrom(*player->GetBallPosition()) < 1.0f;
}

DWORD HudFade(DWORD fadeMs) {
  const CRenderSettings* render = CSystemCommand().GetRenderSettings();
  return render && render->DynamicCameras() ? fadeMs : 0;
}

void SetEnabled(CAnimatedControlShell* control, bool enabled) {
  if (enabled)
    control->Enable();
  else
    control->Disable();
}

// The call on each box that is there (a box the HUD no longer has is null).
template <class Call, class... Box>
void Each(Call call, Box*... boxes) {
  ((boxes ? call(boxes) : void()), ...);
}

template <class... Box>
void Forget(CShell* child, Box*&... boxes) {
  ((boxes == child ? void(boxes = nullptr) : void()), ...);
}

}  // namespace

InterfaceControlShell::InterfaceControlShell(CShell* owner) : CAnimatedDisplayShell(RectOf(owner), 0), mOwner(owner) {
  const RECT ownerRect = RectOf(mOwner);
  OnParentRectChanged(ownerRect, SizeOf(ownerRect));

  auto* info = new ButtonInfo(GetBmpInstance(), HUD_AIM_ROTATED, CPoint(kRotateButtonOffset),
                              CRect(0, 0, kRotateButtonWidth, kRotateButtonHeight), kNoBitmap, kNoBitmap, 0,
                              BUTTONSTATE_NORMAL);
  mRotateButton = new RotateBtnShell(this, info);
  mRotateButton->SetNotifyTarget(this);

  mOverhead = new OverheadViewShell(this, ScreenPoint(kOverheadPoint));
  mMenu = new MenuIndicatorShell(this, ScreenPoint(kMenuPoint));
  mMenu->Open();
  mDistance = new DistanceIndicatorShell(this, ScreenPoint(kDistancePoint));
  mLie = new LieIndicatorShell(this, ScreenPoint(kLiePoint));
  mWind = new WindIndicatorShell(this, ScreenPoint(kWindPoint));
  mClub = new ClubIndicatorShell(this, ScreenPoint(kClubPoint));
  mClub->Open();
  mShotSetup = new ShotSetupIndicatorShell(this, ScreenPoint(kShotSetupPoint));
  mFeedback = new VQTFeedbackShell(this, ScreenPoint(kFeedbackPoint));
  mHoleClock = new HoleClockShell(this, ScreenPoint(kHoleClockPoint));
  mMiniScore = new MiniScoreShell(this, ScreenPoint(kMiniScorePoint));

  SaveLayoutForScreen();
  OnParentRectChanged(ownerRect, SizeOf(ownerRect));
}

// The boxes not yet started are nobody's children: they go here; the others
// went with the children, which forgot them.
InterfaceControlShell::~InterfaceControlShell() {
  RemoveAllChildren();
  Each([](CShell* box) { delete box; }, mRotateButton, mOverhead, mMenu, mDistance, mLie, mWind, mClub, mShotSetup,
       mFeedback, mHoleClock, mMiniScore, mSwingToggle);
}

void InterfaceControlShell::OnChildLeaving(CShell* child) {
  Forget(child, mRotateButton, mOverhead, mMenu, mDistance, mLie, mWind, mClub, mShotSetup, mFeedback, mHoleClock,
         mMiniScore, mSwingToggle);
  CAnimatedDisplayShell::OnChildLeaving(child);
}

// The boxes were all just placed at their design points, which wrote their
// positions; on another screen than last time the stored size is written and
// the boxes placed again, so the saved positions are those of this screen.
// The hole clock keeps its place.
void InterfaceControlShell::SaveLayoutForScreen() {
  const SIZE screen = IndicatorShell::ScreenSize();
  if (ReadScreenValue(kScreenWidthValue) == screen.cx && ReadScreenValue(kScreenHeightValue) == screen.cy) return;
  WriteScreenValue(kScreenWidthValue, screen.cx);
  WriteScreenValue(kScreenHeightValue, screen.cy);
  const auto place = [](IndicatorShell* box, POINT design) { box->MoveTo(ScreenPoint(design)); };
  place(mMenu, kMenuPoint);
  place(mDistance, kDistancePoint);
  place(mLie, kLiePoint);
  place(mWind, kWindPoint);
  place(mClub, kClubPoint);
  place(mShotSetup, kShotSetupPoint);
  place(mOverhead, kOverheadPoint);
  place(mFeedback, kFeedbackPoint);
  if (mMiniScore) place(mMiniScore, kMiniScorePoint);
}

void InterfaceControlShell::Start() {
  if (IsStarted()) return;
  CAnimatedDisplayShell::Start();
  InsertControl(mRotateButton, true);
  InsertControl(mShotSetup, true);
  Each([this](CShell* box) { AddChild(box); }, mOverhead, mMenu, mDistance, mLie, mWind, mClub, mMiniScore, mHoleClock,
       mFeedback);
  mLie->Open();
  mWind->Open();
}

// ---------------------------------------------------------------------------
// The viewed game and player

void InterfaceControlShell::SelectGame(int gameIndex) {
  mGameIndex = gameIndex;
  mGame.Select(gameIndex);
  Each([gameIndex](IndicatorShell* box) { box->SelectGame(gameIndex); }, mOverhead, mFeedback, mMenu, mDistance, mLie,
       mWind, mClub, mShotSetup, mMiniScore, mSwingToggle);
}

void InterfaceControlShell::SelectPlayer(int playerIndex) {
  if (mShotSetup) mShotSetup->SelectPlayer(mPlayerIndex);
  if (playerIndex == mPlayerIndex) return;
  mPlayerIndex = playerIndex;
  Each([playerIndex](IndicatorShell* box) { box->SelectPlayer(playerIndex); }, mOverhead, mFeedback, mMenu, mDistance,
       mLie, mWind, mClub, mMiniScore, mSwingToggle, mHoleClock);
  UpdateForPlayer();
}

void InterfaceControlShell::SetActivePlayer(int player) {
  if (player == mActivePlayer) return;
  mActivePlayer = player;
  PostCommand(HUD_ACTIVE_PLAYER_CHANGED);
}

CPlayer* InterfaceControlShell::ViewedPlayer() { return mPlayerIndex < 0 ? nullptr : mGame.GetPlayer(mPlayerIndex); }

void InterfaceControlShell::UpdateForPlayer() {
  CPlayer* player = ViewedPlayer();
  if (!player || !player->GetGolfBall()) return;
  const bool local = player->IsLocalHuman();
  if (mRotateButton) SetEnabled(mRotateButton, local && IsAimAllowed());
  Each([local](CAnimatedControlShell* box) { SetEnabled(box, local); }, mShotSetup, mClub);
}

bool InterfaceControlShell::IsAimAllowed() {
  CPlayer* player = ViewedPlayer();
  return player && player->IsLocalHuman() && IsAtBall(player) && !player->MustDrop();
}

void InterfaceControlShell::AddSwingToggle() {
  if (mSwingToggle) return;
  const float sx = static_cast<float>(IndicatorShell::ScreenSize().cx) / IndicatorShell::kDesignWidth;
  mSwingToggle = new SwingToggleIndicator(
      this, POINT{static_cast<LONG>(kSwingToggleX * sx), static_cast<LONG>(kSwingToggleY * sx)});
  mSwingToggle->SelectGame(mGameIndex);
  mSwingToggle->SelectPlayer(mPlayerIndex);
  AddChild(mSwingToggle);
}

void InterfaceControlShell::RemoveSwingToggle() {
  if (SwingToggleIndicator* toggle = mSwingToggle) RemoveChild(toggle);
  mSwingToggle = nullptr;
}

// ---------------------------------------------------------------------------
// Showing and hiding

void InterfaceControlShell::ShowHud(DWORD fadeMs) {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (settings && settings->IsReplayStarted()) return;
  mHudHidden = false;
  fadeMs = HudFade(fadeMs);
  Each([fadeMs](IndicatorShell* box) { box->FadeIn(fadeMs); }, mMenu, mDistance, mLie, mWind, mClub, mShotSetup,
       mOverhead);
  if (mMiniScore) mMiniScore->SlideIn(fadeMs);
  if (mHoleClock) mHoleClock->FadeIn(fadeMs);
  if (mFeedback) mFeedback->SlideOut(fadeMs);
  if (mSwingToggle) mSwingToggle->FadeIn(fadeMs);

  Each([](CAnimatedControlShell* box) { box->Enable(); }, mMenu, mDistance, mLie, mWind);
  UpdateForPlayer();
  if (mOverhead) {
    mOverhead->Enable();
    mOverhead->FadeIn(fadeMs);
  }
  Each([](CAnimatedControlShell* box) { box->Enable(); }, mMiniScore, mSwingToggle);
  // Only for a viewed player: before the first selection there is none.
  if (IsAtBall(ViewedPlayer())) ColoredGrid::SetVisible(true);
}

void InterfaceControlShell::HideHud(DWORD fadeMs, bool alsoOverheadAndFeedback, bool hideGrid) {
  mHudHidden = true;
  fadeMs = HudFade(fadeMs);
  Each([fadeMs](IndicatorShell* box) { box->FadeOut(fadeMs); }, mMenu, mDistance, mLie, mWind, mClub, mShotSetup);
  if (mMiniScore) mMiniScore->SlideOut(fadeMs);
  Each([fadeMs](IndicatorShell* box) { box->FadeOut(fadeMs); }, mSwingToggle, mHoleClock);
  if (mRotateButton) mRotateButton->SetAimArrowVisible(false, false);
  Each([](CAnimatedControlShell* box) { box->Disable(); }, mMenu, mDistance, mLie, mWind, mClub, mShotSetup,
       mOverhead, mMiniScore, mSwingToggle);
  if (hideGrid && ColoredGrid::IsVisible()) ColoredGrid::SetVisible(false);
  if (alsoOverheadAndFeedback) {
    if (mOverhead) mOverhead->FadeOut(fadeMs);
    if (mFeedback) mFeedback->SlideOut(fadeMs);
  }
}

// ---------------------------------------------------------------------------
// The shell

bool InterfaceControlShell::ExecuteCommand(int code) {
  commands.push_back(code);
  return CAnimatedDisplayShell::ExecuteCommand(code);
}

void InterfaceControlShell::ShowSkinsMessage() {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings || settings->TypeOfPlay() != TYPEOFPLAY_SKINS) return;
  const int skins = mGame.GetSkinsThisHole();
  CString money;
  PrintAmericanMoney(money, static_cast<unsigned>(mGame.GetSkinsValueThisHole()), false);
  CString text;
  GetString(skins > 1 ? kTextSkins : kTextOneSkin, text);
  // The kernel's list keeps its own copy.
  RemoteMessage(Platform::FillPlaceholders(text.GetString(), {skins, money.GetString()}).c_str(), false, 0);
}

bool InterfaceControlShell::OnShellMessage(const ShellMessage& message) {
  const DWORD param = static_cast<DWORD>(message.param);
  switch (message.id) {
    case GM_SHOWHUD: ShowHud(param); break;
    case GM_HIDEHUD: HideHud(param, true, false); break;
    case GM_HIDEHUDFORSWING: HideHud(param, false, true); break;
    case GM_ROUNDSTARTED:
    case GM_HOLESTARTED: ShowSkinsMessage(); break;
    case GM_LIECHANGED:
      if (mLie) mLie->FadeIn(param);
      break;
    case GM_TEEMOVEMODE: ExecuteCommand(HUD_HIDE_AIM_ARROW); break;
    case GM_CURSOROVERBALL: ExecuteCommand(HUD_CURSOR_OVER_BALL); break;
    case GM_REFRESHDISPLAYS: PostCommand(HUD_TURN_START); break;
    default: break;
  }
  return CGolfShell::OnShellMessage(message);
}

bool InterfaceControlShell::OnSetCursor(const ShellMouseEvent& event) { return CGolfShell::OnSetCursor(event); }

void InterfaceControlShell::OnParentRectChanged(const RECT& parentRect, const SIZE& size) { SetRect(parentRect, size); }
