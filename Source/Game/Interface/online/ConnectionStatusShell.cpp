#include "online/ConnectionStatusShell.h"

#include "controls/MadeAtScale.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/NetworkPacket.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenIds.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr float kPictureScale = 0.781f;
constexpr int kPictureSortOrder = 11;

}  // namespace

ConnectionStatusShell::ConnectionStatusShell() : CDialogScreen(GetRootShell(), RECT{0, 0, 800, 600}) {}

ConnectionStatusShell::~ConnectionStatusShell() {
  for (int i = 0; i < 4; ++i) delete mDisplays[i];
}

bool ConnectionStatusShell::IsHost() {
  NetworkCommand network;
  return network.GetClientId(-1) == network.GetHostId();
}

void ConnectionStatusShell::Start() {
  if (IsStarted()) return;
  BuildScreen(kBackgroundBitmap, true);
  // Made at the scale, as the 1024-wide pictures are shown on the 800x600 screen: not stretched as drawn.
  mDisplays[0] = NewPictureMadeAtScale(kBackPicture, 0, 0, kPictureSortOrder, kPictureScale);
  StartAnimation(mDisplays[0]);
  mDisplays[1] = NewPictureMadeAtScale(kFrontPicture, 285, 286, kPictureSortOrder, kPictureScale);
  StartAnimation(mDisplays[1]);
  // Over the pictures it stands on: in their layer it was drawn under the bar and never seen. Its
  // box ends with the bar (15 rows at the scale): the format's vertical centring, which a word-broken
  // format would not have, kept the line in the box's middle, half over the bar's lower edge.
  mDisplays[2] =
      NewTextElement(new TextInfo(kStatusText, CRect(285, 286, 520, 301), 14, 5, RGB(255, 255, 255), 0xFFFFFFFFu, true),
                     kLabelSortOrder);
  StartAnimation(mDisplays[2]);
  mClock.Stamp(0);
}

bool ConnectionStatusShell::Process() {
  if (GetState() == CONNECTIONSTATUS_VALIDATE)
    ValidateAndResume();
  else
    CheckTimeout();
  return CDialogScreen::Process();
}

bool ConnectionStatusShell::OnShellMessage(const ShellMessage& message) {
  switch (message.id) {
    case PACKET_GAME_SETTINGS:
      if (!IsHost()) PostCommand(CONNECTIONSTATUS_VALIDATE);
      break;
    case GM_PLAYERLISTSRECEIVED:
      if (IsHost()) PostCommand(CONNECTIONSTATUS_VALIDATE);
      break;
    case GM_LOGINTIMEOUT:
      mClock.ClearStamps(0);
      PostCommandFront(SHELL_CLOSE);
      break;
    default: break;
  }
  return CDialogScreen::OnShellMessage(message);
}

bool ConnectionStatusShell::OnKey(const ShellKeyEvent& event) { return CDialogScreen::OnKey(event); }

void ConnectionStatusShell::CheckTimeout() {
  if (mClock.NumStamps(0) != 1 || mClock.LastStamp(0) <= kWaitLimitMs) return;
  mClock.ClearStamps(0);
  CErrorCommand().ShowBlocked(27539, 27458, 0);
  SetExitCode(APPSHELL_ROUND_OVER);
  PostCommandFront(SHELL_CLOSE);
}

void ConnectionStatusShell::ValidateAndResume() {
  mClock.ClearStamps(0);
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  CourseInfoC* course = settings ? settings->GetCourseInfo() : nullptr;
  if (course && CErrorCommand().IsCourseInfoValid(course, kCoursesKey, "Filename")) {
    if (IsHost()) settings->RandomizePinPlacements();
    NetworkCommand network;
    network.SendGameValidate();
    network.SendGameResume();
    GetRootShell()->PostCommand(APPSHELL_PAIRING);
  } else {
    CErrorCommand().ShowBlocked(27475, 27459, 0);
    NetworkCommand().LeaveGame();
    SetExitCode(APPSHELL_ROUND_OVER);
  }
  PostCommandFront(SHELL_CLOSE);
}
