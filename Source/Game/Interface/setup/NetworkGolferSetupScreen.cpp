/*
 * Runs golfer selection for one machine of a network game by adding session events to the base
 * screen's selection rules. Start stores the host's id, and each later departure is compared with
 * it. OnShellMessage hands session messages to their handlers and then passes them to the base
 * class. Departures and errors that end the setup go through Abandon, whose flag lets ConfirmLeave
 * leave the game without a question.
 */
#include "setup/NetworkGolferSetupScreen.h"

#include <cstdint>

#include "Host/ByteOrder.h"
#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Win32/Cursor.h"
#include "Win32/Windows.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/NetworkPacket.h"
#include "model/settings/GameSettings.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr DWORD kNetworkGameTitle = 27402;
constexpr DWORD kNoCourseText = 27475;
constexpr DWORD kNoCourseTitle = 27459;
constexpr DWORD kNobodyJoinedText = 27494;
constexpr DWORD kLeaveText = 27403;
constexpr UINT kAPlayerText = 27436;
constexpr UINT kHasLeftText = 27430;
constexpr UINT kGoOnText = 27437;

// The player id a leaving notice names: the first 32-bit value of its packet,
// only when the packet holds one.
bool LeavingPlayerId(const ShellMessage& message, std::int32_t& id) {
  // The message carries the packet's address as an integer. Size and data are checked before the
  // read, so a missing or short packet returns false and leaves id untouched.
  const auto* packet = reinterpret_cast<const NetworkPacket*>(message.param);
  if (!packet || packet->GetDataSize() < sizeof id || !packet->GetData()) return false;
  id = Platform::LoadLE<std::int32_t>(packet->GetData());
  return true;
}

}  // namespace

NetworkGolferSetupScreen::NetworkGolferSetupScreen()
    : CWhosPlayingShell(GetRootShell()), mAbandoned(false), mHostId(-1) {}

NetworkGolferSetupScreen::~NetworkGolferSetupScreen() = default;

void NetworkGolferSetupScreen::Start() {
  if (IsStarted()) return;
  CWhosPlayingShell::Start();
  CourseInfoC* course = mSettings->GetCourseInfo();
  // The host skips the course check. For a client, a missing course record counts the same as one
  // that fails the check.
  if (IsHost() || (course && CErrorCommand().IsCourseInfoValid(course, kCoursesKey, "Filename"))) {
    mHostId = mNetwork.GetHostId();
    return;
  }
  CErrorCommand().Show(kNoCourseText, kNoCourseTitle, MB_OK);
  mNetwork.LeaveGame();
  SetExitCode(kRoundOver);
  PostCommand(SHELL_CLOSE);
}

CHighlightBtnShell* NetworkGolferSetupScreen::CreateNextButton(int id) {
  if (!IsHost()) return CWhosPlayingShell::CreateNextButton(id);
  CHighlightBtnShell* next = CreateStandardButton(STDBUTTON_SETUP_NEXT, 0, INTERFACESOUND_FORWARD, STDBUTTON_RIGHT);
  next->SetButtonState(static_cast<ButtonState>(0));
  return next;
}

bool NetworkGolferSetupScreen::OnNext() {
  const bool host = IsHost();
  if (host) {
    bool anyRemote = false;
    // One remote golfer is enough, so the search stops at the first; an entry without a golfer
    // does not count as joined.
    for (int i = 0; i < mSelected->GetSize() && !anyRemote; ++i) {
      const CPlayer* golfer = (*mSelected)[i]->GetPlayer();
      anyRemote = golfer && golfer->IsRemote();
    }
    if (!anyRemote && CErrorCommand().Show(kNobodyJoinedText, kNetworkGameTitle, MB_YESNO) != IDYES) return false;
  }
  // The base class must accept the selection first, so a refused one is never sent to the host or
  // announced to the root shell.
  if (!CWhosPlayingShell::OnNext()) return false;
  if (!host) mNetwork.SendPlayerList(mNetwork.GetHostId());
  if (CShell* root = GetRootShell()) root->OnShellMessage(ShellMessage{0, GM_JOINGAME, 0, 0});
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  return true;
}

bool NetworkGolferSetupScreen::ConfirmLeave() {
  if (!mAbandoned && CErrorCommand().Show(kLeaveText, kNetworkGameTitle, MB_YESNO) != IDYES) return false;
  mNetwork.LeaveGame();
  SetExitCode(kRoundOver);
  return true;
}

bool NetworkGolferSetupScreen::OnShellMessage(const ShellMessage& message) {
  switch (message.id) {
    case kPlayerListMessage: OnPlayerListMessage(message); break;
    case GM_PLAYERLEAVING: OnPlayerPresenceMessage(message); break;
    case GM_SESSIONERROR: OnSessionError(message); break;
    default: break;
  }
  return CWhosPlayingShell::OnShellMessage(message);
}

bool NetworkGolferSetupScreen::OnPlayerListMessage(const ShellMessage&) {
  FillSelectedList();
  return true;
}

CString NetworkGolferSetupScreen::PresenceText(const char* alias) {
  CString who;
  if (alias && *alias)
    who = alias;
  else
    GetString(kAPlayerText, who);
  CString hasLeft;
  GetString(kHasLeftText, hasLeft);
  CString goOn;
  GetString(kGoOnText, goOn);
  // The alias is a peer's: it fills a placeholder, never the format.
  return Platform::FillPlaceholders("%s %s  %s", {who.GetString(), hasLeft.GetString(), goOn.GetString()}).c_str();
}

bool NetworkGolferSetupScreen::OnPlayerPresenceMessage(const ShellMessage& message) {
  std::int32_t id = 0;
  if (!LeavingPlayerId(message, id)) return false;
  // The host's departure is tested before IsHost because it is the one departure a client acts on;
  // for others a client returns false.
  if (id == mHostId) {
    Abandon();
    return true;
  }
  if (!IsHost()) return false;
  // The zero fill and the forced last terminator keep the alias a valid string even if nothing is
  // written or the buffer is filled. An empty alias makes PresenceText use its general wording.
  char alias[NetworkCommand::kAliasBuffer] = {};
  mNetwork.GetPlayerAlias(alias, id);
  alias[sizeof alias - 1] = '\0';
  if (mNetwork.IsPresenceRequired(id)) {
    Abandon();
    return true;
  }
  // Yes suspends the golfer who left and the setup goes on; any other answer abandons it.
  if (CErrorCommand().ShowBlocked(PresenceText(alias), kNetworkGameTitle, MB_YESNO) == IDYES)
    CSystemCommand().SuspendRemotePlayer(id);
  else
    Abandon();
  return true;
}

bool NetworkGolferSetupScreen::OnSessionError(const ShellMessage&) {
  Abandon();
  return true;
}

void NetworkGolferSetupScreen::Abandon() {
  // Clearing the panel sets mCurrent to null, so a later ApplyPanel has nothing to write. The flag
  // is set before DIALOG_BACK is posted because ConfirmLeave reads it to skip its question.
  ClearPanel();
  mAbandoned = true;
  PostCommand(DIALOG_BACK);
}
