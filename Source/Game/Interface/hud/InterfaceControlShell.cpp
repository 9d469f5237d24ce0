#include "hud/InterfaceControlShell.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

#include "AppShell.h"
#include "DXWrap/HeldPicture.h"
#include "Host/ByteOrder.h"
#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "career/TrophyDetailShells.h"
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
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Hole.h"
#include "model/course/TerrainAlongLine.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/Caddy.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RegEntry.h"
#include "model/settings/RenderSettings.h"
#include "records/LessonLevels.h"
#include "records/ShotLessonInformShell.h"
#include "round/InRoundPackets.h"
#include "scene/course/ColoredGrid.h"
#include "scene/frames/ButtonInfo.h"
#include "scores/MiniScoreShell.h"
#include "shell/ShellRegistry.h"

namespace {

// The rotate button's descriptor: no pictures of its own, its area is the arrow's.
constexpr POINT kRotateButtonOffset{-50, 0};
constexpr int kRotateButtonWidth = 49;
constexpr int kRotateButtonHeight = 36;
constexpr WORD kNoBitmap = DXWrap::kNoPicture;
// The swing toggle's build point (the box then takes its fixed place).
constexpr float kSwingToggleX = 30.0f;
constexpr float kSwingToggleY = 50.0f;
// Skins at stake on the hole: one skin, several.
constexpr UINT kTextOneSkin = 24267;
constexpr UINT kTextSkins = 24268;
// The in-round menu's commands, sent to the peers; one asks first.
constexpr int kFirstMenuCommand = 28200;
constexpr int kLastMenuCommand = 28296;
constexpr int kMenuShortcutCommand = 28203;
constexpr int kConfirmedMenuCommand = 28216;
constexpr DWORD kConfirmText = 23275;
constexpr DWORD kConfirmCaption = 24005;
// Commands to the overhead view: a shot started, the ball came to rest.
constexpr int kOverheadShotStarted = 140;
constexpr int kOverheadBallAtRest = 141;
// The hole number of the clubhouse: no distance to show.
constexpr int kClubhouseHole = 19;
// Aim steps of the arrow keys, in degrees.
constexpr float kAimKeyStep = 0.5f;
constexpr float kAimKeyShiftStep = 10.0f;
constexpr UINT kKeyO = 'O';
constexpr UINT kKeyT = 'T';
constexpr UINT kKeyG = 'G';
constexpr UINT kKeyShotUp = 219;    // [
constexpr UINT kKeyShotDown = 221;  // ]
// Shot-type commands: 25000 + the shot-setup box's type; 25008 is the shot
// lesson's own type, never stepped to or from.
constexpr int kFirstShotCommand = 25000;
constexpr int kLastShotCommand = 25007;
constexpr int kLessonShotCommand = 25008;
constexpr int kPowerShotCommand = 25000;
constexpr int kHighSpinCommand = 25002;
constexpr int kBumpCommand = 25005;
constexpr int kFlopCommand = 25006;
// The career lessons that give a shot type, and the hardest difficulty, which has none of two of them.
constexpr int kPowerTeeLesson = 9;
constexpr int kSpinLesson = 6;
constexpr int kBumpLesson = 5;
constexpr int kFlopLesson = 7;
constexpr int kHardestDifficulty = 3;
// Career shot hints: the title, each rule's text, and the rules' distances
// (world units: inches) and the reach of the bump's line to the green.
constexpr int kTextShotHintTitle = 24387;
constexpr int kTextBumpHint = 24383;
constexpr int kTextFlopHint = 24384;
constexpr int kTextSpinHint = 24385;
constexpr int kTextPowerTeeHint = 24386;
constexpr float kBumpLineReach = 60.0f;
constexpr float kBumpLeast = 240.0f;
constexpr float kFlopLeast = 720.0f;
constexpr float kFlopMost = 1080.0f;
constexpr float kFlopRise = 72.0f;
constexpr float kSpinLeast = 2880.0f;
constexpr float kSpinMost = 4320.0f;
// The shot type of each shot-setup type 1-8 (0, the power drive, maps to and from 0).
constexpr int kShotTypeOfSetup[] = {SHOT_POWER, SHOT_FULL, SHOT_SPIN, SHOT_PITCH, SHOT_CHIP,
                                    SHOT_BUMP,  SHOT_FLOP, SHOT_PUTT, SHOT_PUNCH};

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
  return POINT{static_cast<LONG>(static_cast<float>(design.x) * sx),
               static_cast<LONG>(static_cast<float>(design.y) * sy)};
}

void WriteScreenValue(const char* name, std::int32_t value) {
  std::uint8_t bytes[4];
  Platform::StoreLE<std::int32_t>(bytes, value);
  CreateRegEntry(HKEY_CURRENT_USER, IndicatorShell::kInterfaceKey).SetValue(name, bytes, sizeof bytes, REG_BINARY);
}

// The player stands at his ball in his preshot: where the putting grid shows
// and where he may aim. A golfer's body stands his address offset beside the
// ball, and stays there as his aim turns about it: at his ball is that far
// from it, to within a unit.
bool IsAtBall(CPlayer* player) {
  if (!player || !player->GetGolfBall() || !player->Preshot()) return false;
  const Position& body = *player->GetBodyPosition();
  const Position& ball = *player->GetBallPosition();
  Position address(ball);
  player->CalculateIdealPosition(&address);
  const auto apart = [&ball](const Position& from) { return std::hypot(from.x - ball.x, from.z - ball.z); };
  return std::fabs(apart(body) - apart(address)) < 1.0f;
}

DWORD HudFade(DWORD fadeMs) {
  const CRenderSettings* render = CSystemCommand().GetRenderSettings();
  return render && render->DynamicCameras() ? fadeMs : 0;
}

// The last shot type sent to the peers and whose it was, for the program's
// run; every new HUD root forgets them, so a new round sends its first one.
int gLastSentShotSetupType = -1;
int gLastSentShotPlayer = -1;

// In a network game, a player of this machine's shot type the peers have not
// heard yet; it is then taken as heard.
bool ShotTypeIsNews(const CPlayer& player, int type, int playerIndex) {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings || !settings->IsRemoteGame() || player.IsRemote()) return false;
  if (type == gLastSentShotSetupType && playerIndex == gLastSentShotPlayer) return false;
  gLastSentShotSetupType = type;
  gLastSentShotPlayer = playerIndex;
  return true;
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
  gLastSentShotSetupType = -1;
  gLastSentShotPlayer = -1;
  const RECT ownerRect = RectOf(mOwner);
  OnParentRectChanged(ownerRect, SizeOf(ownerRect));

  auto* info =
      new ButtonInfo(GetBmpInstance(), HUD_AIM_ROTATED, CPoint(kRotateButtonOffset),
                     CRect(0, 0, kRotateButtonWidth, kRotateButtonHeight), kNoBitmap, kNoBitmap, 0, BUTTONSTATE_NORMAL);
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
  if (IndicatorShell::IsLaidOutForScreen()) return;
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
  // The hole clock takes the game but not the viewed player: it times the one on turn.
  Each([gameIndex](IndicatorShell* box) { box->SelectGame(gameIndex); }, mOverhead, mFeedback, mMenu, mDistance, mLie,
       mWind, mClub, mShotSetup, mMiniScore, mSwingToggle, mHoleClock);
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
  Each([](CAnimatedControlShell* box) { box->Disable(); }, mMenu, mDistance, mLie, mWind, mClub, mShotSetup, mOverhead,
       mMiniScore, mSwingToggle);
  if (hideGrid && ColoredGrid::IsVisible()) ColoredGrid::SetVisible(false);
  if (alsoOverheadAndFeedback) {
    if (mOverhead) mOverhead->FadeOut(fadeMs);
    if (mFeedback) mFeedback->SlideOut(fadeMs);
  }
}

// ---------------------------------------------------------------------------
// The shell

bool InterfaceControlShell::ExecuteCommand(int code) {
  if (onExecute) onExecute(code);
  return CAnimatedDisplayShell::ExecuteCommand(code);
}

bool InterfaceControlShell::Process() {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (settings && settings->IsReplayStarted()) {
    if (mRotateButton) mRotateButton->SetAimArrowVisible(false, false);
  } else if (mState != SHELL_IDLE) {
    // An index that names no player (none selected yet, or gone) skips the command.
    if (CPlayer* player = ViewedPlayer()) RunCommand(mState, player);
  }
  return CAnimatedDisplayShell::Process();
}

void InterfaceControlShell::RunCommand(int code, CPlayer* player) {
  if (code >= kFirstMenuCommand && code <= kLastMenuCommand) {
    SendMenuCommand(code);
    return;
  }
  if (code >= kFirstShotCommand && code <= kLastShotCommand) {
    ChooseShotType(code, player);
    return;
  }
  switch (code) {
    case HUD_TURN_START: RefreshForTurn(player); break;
    case HUD_SHOT_STARTED:
      RefreshForTurn(player);
      if (mOverhead) mOverhead->ExecuteCommand(kOverheadShotStarted);
      ShowShotTypeLesson(player);
      break;
    case HUD_TROPHY_BALLS_WON: ShowTrophyBallsWon(player); break;
    case HUD_BALL_AT_REST:
      if (mMiniScore) mMiniScore->UpdateDistance(player);
      UpdateDistanceBox(player);
      UpdateLieBox(player);
      if (mOverhead) mOverhead->ExecuteCommand(kOverheadBallAtRest);
      break;
    case HUD_REFRESH_CLUB: RefreshClubAndShotType(player); break;
    case HUD_REFRESH_MINI_SCORE:
      if (mMiniScore) mMiniScore->RefreshStats();
      break;
    case HUD_APPLY_SHOT_SETUP: ApplyShotSetup(player); break;
    case HUD_PLACE_AIM_ARROW: PlaceAimArrow(player); break;
    case HUD_AIM_ROTATED: TurnAimByButton(player); break;
    case HUD_REOPEN_DISTANCE:
    case HUD_REOPEN_LIE:
      if (IndicatorShell* box = code == HUD_REOPEN_DISTANCE ? static_cast<IndicatorShell*>(mDistance) : mLie) {
        box->SetSuppressed(false);
        box->Open();
      }
      break;
    case HUD_OPEN_WIND:
      if (mWind) mWind->Open();
      break;
    case HUD_HIDE_AIM_ARROW:
      if (mRotateButton) mRotateButton->SetAimArrowVisible(false, true);
      break;
    case HUD_CURSOR_OVER_BALL:
      PlaceAimArrow(player);
      if (mRotateButton) mRotateButton->SetAimArrowVisible(IsAimAllowed(), false);
      break;
    default: break;
  }
}

// The box's shot goes to the golfer's body for the club in hand, which his
// swing of that club plays; the peers hear of a new shot type.
void InterfaceControlShell::ApplyShotSetup(CPlayer* player) {
  if (!mShotSetup) return;
  if (Golfer* body = player->GetBody()) body->SetShot(mShotSetup->GetGolfShot(), player->GetClub());
  if (ShotTypeIsNews(*player, mShotSetup->GetShotSetupType(), mPlayerIndex))
    SendPlayerAction(SUBTYPE_SHOT_TYPE,
                     static_cast<std::int32_t>(ShotSetupTypeToShotType(mShotSetup->GetShotSetupType())));
}

void InterfaceControlShell::RefreshForTurn(CPlayer* player) {
  if (mMiniScore) mMiniScore->SetPlayer(player);
  UpdateDistanceBox(player);
  UpdateLieBox(player);
  RefreshClubAndShotType(player);
  RefreshShotSetup(player);
  PlaceAimArrow(player);
}

void InterfaceControlShell::RefreshShotSetup(CPlayer* player) {
  if (mShotSetup) mShotSetup->RestoreAdjust(ShotTypeToShotSetupType(static_cast<int>(player->GetShotType())));
}

void InterfaceControlShell::RefreshClubAndShotType(CPlayer* player) {
  if (mClub) mClub->SetPlayer(player, mGameIndex, mPlayerIndex);
  if (mShotSetup && (player->IsLocalHuman() || player->IsRemote() || player->IsAIGolfer()))
    mShotSetup->SetShotSetupType(ShotTypeToShotSetupType(static_cast<int>(player->GetShotType())));
}

void InterfaceControlShell::UpdateDistanceBox(CPlayer* player) {
  if (!mDistance) return;
  CHole* hole = player->GetCurrentHole();
  if (player->CurrentHoleNumber() == kClubhouseHole || !hole) {
    mDistance->Close();
    return;
  }
  mDistance->Open();
  const APosition pin = hole->PinPosition();
  mDistance->Update(player->GetBallPosition(), &pin);
}

void InterfaceControlShell::UpdateLieBox(CPlayer* player) {
  if (mLie) mLie->Update(player->CurrentCourse(nullptr), player->GetBallPosition());
}

void InterfaceControlShell::PlaceAimArrow(CPlayer* player) {
  if (mRotateButton) mRotateButton->PlaceArrow(player->GetBallPosition(), player->AimAngle());
}

// Only a local human turns his aim; the drag's steps turn it here at once,
// and the end of the drag sends where it ended.
void InterfaceControlShell::TurnAimByButton(CPlayer* player) {
  if (!mRotateButton || !player->IsLocalHuman()) return;
  const float angle = player->AimAngle() + mRotateButton->GetAngleOffset();
  if (!mRotateButton->IsDragging()) {
    SendPlayerAction(angle < 0.0f ? SUBTYPE_AIM_LEFT : SUBTYPE_AIM_RIGHT, mRotateButton->GetAngle());
    return;
  }
  // The body turns with the aim while the button is dragged.
  Golfer* body = player->GetBody();
  if (body) body->SetTurning(true);
  player->AimAngle(angle, 0);
  if (body) body->SetTurning(false);
  if (player->AimAngle() != angle) return;
  mRotateButton->PlaceArrow(player->GetBallPosition(), angle);
  mRotateButton->SetAngle(angle);
  if (CShell* root = GetRootShell()) root->OnShellMessage(ShellMessage{0, GM_AIMCHANGED, 0, 0});
}

void InterfaceControlShell::SendPlayerAction(DWORD subType, float angle) {
  if (auto* root = dynamic_cast<CAppShell*>(GetRootShell()))
    root->SendToSession(GM_SENDPACKET, BuildPlayerActionPacket(subType, angle, mGameIndex, mPlayerIndex));
}

void InterfaceControlShell::SendPlayerAction(DWORD subType, std::int32_t value) {
  if (auto* root = dynamic_cast<CAppShell*>(GetRootShell()))
    root->SendToSession(GM_SENDPACKET, BuildPlayerActionPacket(subType, value, mGameIndex, mPlayerIndex));
}

// ---------------------------------------------------------------------------
// Shot types

int InterfaceControlShell::ShotSetupTypeToShotType(int setupType) {
  return setupType >= 1 && setupType <= 8 ? kShotTypeOfSetup[setupType] : 0;
}

int InterfaceControlShell::ShotTypeToShotSetupType(int shotType) {
  if (shotType == SHOT_PUNCH_LOW) return 8;
  for (int setup = 1; setup <= 8; ++setup)
    if (kShotTypeOfSetup[setup] == shotType) return setup;
  return 0;
}

void InterfaceControlShell::ChooseShotType(int command, CPlayer* player) {
  const int setupType = mShotSetup ? mShotSetup->SetShotSetupType(command - kFirstShotCommand) : 0;
  const auto type = static_cast<ShotTypeE>(ShotSetupTypeToShotType(setupType));
  // The club in hand: GetLastClub is the club of the last swing, not the one
  // the caddie hands over for this shot.
  const int clubBefore = player->GetClub();
  player->SetShotType(type);
  if (ClubCaddie* caddie = player->GetCaddie()) caddie->ChooseShotClub(type);
  // The commentary remarks on a shot type only when it changed the club.
  PlayerCommand golfer;
  if (golfer.Select(mGameIndex, mPlayerIndex))
    golfer.SetIgnoreSetShotTypeForCommentary(player->GetClub() == clubBefore);
  RefreshClubAndShotType(player);
  SendPlayerAction(SUBTYPE_CHANGE_CLUB, static_cast<std::int32_t>(player->GetClub()));
}

int InterfaceControlShell::StepShotType(bool up, int command) {
  if (command == kLessonShotCommand) return command;
  CPlayer* player = ViewedPlayer();
  const int step = up ? 1 : -1;
  auto* career = dynamic_cast<CareerPlayer*>(player);
  if (!player || !player->IsCareerPlayer() || !career) {
    command += step;
    if (player && !player->AllowPowerShot() && command == kPowerShotCommand)
      command += step;
    else if (player && !player->AllowHighSpin() && command == kHighSpinCommand)
      command += step;
    return command;
  }
  const bool hardest = player->GetDifficultyLevel(false) == kHardestDifficulty;
  const bool onGreen = player->GetBallPosition()->IsThis(LIE_GREEN);
  const auto has = [career](int lesson) { return career->HasShotType(static_cast<LESSONTYPE>(lesson)); };
  const auto accepted = [&](int candidate) {
    switch (candidate) {
      case kPowerShotCommand: return has(kPowerTeeLesson) && !hardest;
      case kHighSpinCommand: return has(kSpinLesson) && !hardest;
      case kBumpCommand: return has(kBumpLesson);
      case kFlopCommand: return !onGreen && has(kFlopLesson);
      default: return true;
    }
  };
  do {
    command += step;
  } while (!accepted(command));
  return command;
}

void InterfaceControlShell::SendMenuCommand(int command) {
  if (command == kConfirmedMenuCommand && CErrorCommand().Show(kConfirmText, kConfirmCaption, MB_YESNO) == IDNO) return;
  if (auto* root = dynamic_cast<CAppShell*>(GetRootShell()))
    root->SendToSession(GM_SENDPACKET, BuildMenuCommandPacket(command, mGameIndex, mPlayerIndex));
}

void InterfaceControlShell::SendMenuShortcut() { SendMenuCommand(kMenuShortcutCommand); }

bool InterfaceControlShell::IsAimLocked() {
  PlayerCommand viewed;
  if (!viewed.Select(mGameIndex, mPlayerIndex)) return true;
  return viewed.IsSwingInProgress() || viewed.IsBallInFlight();
}

bool InterfaceControlShell::TurnAimByKey(UINT key) {
  if (!IsAimAllowed() || IsAimLocked()) return false;
  CPlayer* player = ViewedPlayer();
  const bool shift = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
  float step = (shift ? kAimKeyShiftStep : kAimKeyStep) * std::numbers::pi_v<float> / 180.0f;
  if (key == VK_LEFT) step = -step;
  const float angle = player->AimAngle() + step;
  SendPlayerAction(key == VK_LEFT ? SUBTYPE_AIM_LEFT : SUBTYPE_AIM_RIGHT, angle);
  if (CShell* root = GetRootShell()) root->OnShellMessage(ShellMessage{0, GM_AIMCHANGED, 0, 0});
  return true;
}

bool InterfaceControlShell::OnKey(const ShellKeyEvent& event) {
  if (event.message == WM_KEYDOWN) {
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    switch (event.key) {
      case VK_LEFT:
      case VK_RIGHT:
        // Aiming refused: the key goes to nobody else either.
        return TurnAimByKey(event.key);
      case kKeyO:
        if (machine) machine->ShowOverhead(!machine->ShowOverhead());
        if (CShell* root = GetRootShell()) root->OnShellMessage(ShellMessage{0, GM_OVERHEADVIEWCHANGED, 0, 0});
        break;
      case kKeyT:
        if (machine) machine->ShowSwingFeedback(!machine->ShowSwingFeedback());
        break;
      case kKeyG: SendMenuShortcut(); return true;
      case kKeyShotUp:
      case kKeyShotDown: {
        const int current = kFirstShotCommand + (mShotSetup ? mShotSetup->GetShotSetupType() : 0);
        const int command = StepShotType(event.key == kKeyShotUp, current);
        CPlayer* player = ViewedPlayer();
        if (player && player->IsLocalHuman() && command >= kFirstShotCommand && command <= kLastShotCommand) {
          PostCommandFront(command);
          return true;
        }
        break;
      }
      default: break;
    }
  }
  return CAnimatedDisplayShell::OnKey(event);
}

bool InterfaceControlShell::OnMouse(const ShellMouseEvent& event) {
  const bool press = event.message == WM_LBUTTONDOWN || event.message == WM_LBUTTONDBLCLK;
  if (press && mMenu && !mMenu->HitTestMenuBar(event.point) && !mMenu->HitTest(event.point)) mMenu->HideMenuBar();
  // The type's name toggles the bar itself; a press anywhere else but the bar closes it.
  if (press && mShotSetup && !mShotSetup->HitTestShotBar(event.point) && !mShotSetup->IsOverShotName(event.point))
    mShotSetup->HideShotBar();
  return CAnimatedDisplayShell::OnMouse(event);
}

// ---------------------------------------------------------------------------
// Career hints and pop-ups

void InterfaceControlShell::ShowShotTypeLesson(CPlayer* player) {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings || !settings->IsCareerGameType() || settings->IsShotLessonsGame() || settings->IsLoadedReplay() ||
      settings->IsPracticeTypeGame())
    return;
  auto* career = player->IsCareerPlayer() ? dynamic_cast<CareerPlayer*>(player) : nullptr;
  // Every rule measures to the pin: no hole, no hint.
  CHole* hole = career ? player->GetCurrentHole() : nullptr;
  if (!hole) return;
  const int level = career->GetAttributeVal(ATTR_RECOVERY);
  const Position& ball = *player->GetBallPosition();
  const APosition pin = hole->PinPosition();
  const float d = ball.DistanceFrom(pin);
  int text = 0;
  if (!career->InformedAboutBump() && !ball.IsThis(LIE_GREEN) &&
      TerrainTypeAlongLine(ball, pin, kBumpLineReach, LIE_GREEN) && d > kBumpLeast &&
      level >= GetLessonRequiredLevel(CareerPlayer::kBumpLesson)) {
    career->InformedAboutBump(true);
    text = kTextBumpHint;
  } else if (!career->InformedAboutFlop() && !ball.IsThis(LIE_GREEN) && !ball.IsThis(LIE_BUNKER) && d > kFlopLeast &&
             d < kFlopMost && pin.DistanceAbove(ball) > kFlopRise &&
             level >= GetLessonRequiredLevel(CareerPlayer::kFlopLesson)) {
    career->InformedAboutFlop(true);
    text = kTextFlopHint;
  } else if (level >= GetLessonRequiredLevel(CareerPlayer::kSpinLesson) && !career->InformedAboutSpin() &&
             ball.IsThis(LIE_FAIRWAY) && d > kSpinLeast && d < kSpinMost) {
    career->InformedAboutSpin(true);
    text = kTextSpinHint;
  } else if (level >= GetLessonRequiredLevel(CareerPlayer::kPowerTeeLesson) && !career->InformedAboutPowerTee() &&
             ball.IsThis(LIE_ON_THE_TEE)) {
    career->InformedAboutPowerTee(true);
    text = kTextPowerTeeHint;
  }
  if (text == 0) return;
  auto* popUp = new ShotLessonInformShell();
  popUp->SetTexts(kTextShotHintTitle, text);
  AddChild(popUp);
}

void InterfaceControlShell::ShowTrophyBallsWon(CPlayer* player) {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  auto* career = player->IsCareerPlayer() ? dynamic_cast<CareerPlayer*>(player) : nullptr;
  if (!settings || !settings->IsCareerGameType() || !career) return;
  for (int i = 0; i < career->NumTrophyBallsJustWon(); ++i) {
    auto* popUp = new TrophyBallDetailShell(this, career->GetTrophyBallJustWon(i), career);
    popUp->justWon = true;
    AddChild(popUp);
  }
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
    case GM_HOLEFINISHED:
      // The hole's scores count only as it finishes (a conceded hole at its stroke limit): the
      // mini score card shows them at once, the round's last hole too, when no turn follows.
      if (mMiniScore && static_cast<int>(param) == mGameIndex) mMiniScore->RefreshStats();
      break;
    default: break;
  }
  return CGolfShell::OnShellMessage(message);
}

bool InterfaceControlShell::OnSetCursor(const ShellMouseEvent& event) { return CGolfShell::OnSetCursor(event); }

void InterfaceControlShell::OnParentRectChanged(const RECT& parentRect, const SIZE& size) { SetRect(parentRect, size); }
