#include "online/WaitForGameSetupShell.h"

#include "model/Commands/NetworkCommand.h"
#include "online/TextModulePicture.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kBackground = 1506;
constexpr int kTitleText = 29016;
constexpr int kStripBitmap = 1018;
constexpr int kPanelX = 220;
constexpr int kPanelY = 150;
constexpr int kPanelSortOrder = 11;
constexpr DWORD kHeaderText = 27518;
constexpr DWORD kBodyText = 27450;

}  // namespace

WaitForGameSetupShell::WaitForGameSetupShell()
    : CFwdBkScreen(GetRootShell(), kBackground, kTitleText, kStripBitmap, RECT{0, 0, 800, 600}),
      panelPicture(nullptr),
      messageText(nullptr),
      headerText(nullptr) {}

WaitForGameSetupShell::~WaitForGameSetupShell() {
  delete panelPicture;
  delete messageText;
  delete headerText;
}

void WaitForGameSetupShell::Start() {
  if (IsStarted()) return;
  Init(0);
  panelPicture = NewTextModulePicture(kPanelBitmap, kPanelX, kPanelY, kPanelSortOrder);
  AddAnimation(panelPicture);
  auto* header = new TextInfo(kHeaderText, CRect(kPanelX + 3, kPanelY + 3, kPanelX + 425, kPanelY + 33), 14, 38, kWhite,
                              CLR_NONE, true);
  headerText = NewTextElement(header, kLabelSortOrder);
  StartAnimation(headerText);
  auto* body = new TextInfo(kBodyText, CRect(kPanelX + 10, kPanelY + 45, kPanelX + 410, kPanelY + 226), 14, 21, kWhite,
                            CLR_NONE, true);
  messageText = NewTextElement(body, kLabelSortOrder);
  StartAnimation(messageText);
}

bool WaitForGameSetupShell::OnShellMessage(const ShellMessage& message) {
  if (message.id == kHostSettingsMessage) {
    SetExitCode(APPSHELL_PAIRING);
    PostCommand(SHELL_CLOSE);
  }
  return CDialogScreen::OnShellMessage(message);
}

bool WaitForGameSetupShell::OnBack() {
  // A failed leave is not reported: the player goes back all the same.
  NetworkCommand().LeaveGame();
  SetExitCode(APPSHELL_ROUND_OVER);
  return CFwdBkScreen::OnBack();
}
