#include "AppShell.h"

#include <cstring>
#include <string>

#include "SessionShell.h"
#include "Win32/Messages.h"
#include "Win32/Windowing.h"
#include "app/ImagePreCacheShell.h"
#include "app/MainFrame.h"
#include "career/CareerEntry.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/device/CachableTexture.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "presentation/RenderSettingsShell.h"
#include "scene/frames/Profiler.h"
#include "shell/AnimationShell.h"
#include "shell/MessagePump.h"
#include "shell/ShellRegistry.h"

namespace {

// The other session message whose parameter is a packet handed over with it.
constexpr int kPacketMessage = 1033;

constexpr const char* kProgramKey = "Software\\Halvane\\Brackenfall";
constexpr const char* kClosingPictureValue = "EndingBMP";
constexpr DWORD kClosingPicturePathSize = 300;

// The closing picture is waited on at most once per process: a quit and the
// window's destruction after it both end the root.
bool gClosingPictureWaited = false;

// Messages whose parameter is a packet rather than a number.
bool CarriesPacket(int id) { return id == GM_SENDPACKET || id == kPacketMessage || id < GM_CONSOLETOGGLE; }

// The configured closing picture; empty when there is none or the value is
// not a terminated text that fits the buffer.
std::string ClosingPicturePath() {
  char buffer[kClosingPicturePathSize];
  RegEntry entry(HKEY_LOCAL_MACHINE, kProgramKey);
  const DWORD got = entry.GetValue(kClosingPictureValue, buffer, sizeof buffer);
  if (got == 0 || !std::memchr(buffer, 0, got)) return {};
  return buffer;
}

// Draws the picture over the whole screen; false when it cannot be shown.
bool ShowClosingPicture(const char* path, CachableTextureC& picture) {
  Render3D* renderer = gpRenderer;
  if (FAILED(picture.LoadFile(path)) || !renderer || FAILED(renderer->BeginScene())) return false;
  const RECT screen = gpDisplay ? RECT(gpDisplay->FullScreenRect()) : RECT{0, 0, renderer->Width(), renderer->Height()};
  int width = 0;
  int height = 0;
  picture->GetSize(&width, &height);
  const float scale = width > 0 ? static_cast<float>(screen.right - screen.left) / static_cast<float>(width) : 1.0f;
  renderer->Clear(nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
  renderer->Blt(&screen, &picture, scale, true, 1.0f);
  renderer->EndScene();
  renderer->Present();
  return true;
}

bool IsKeyOrClick(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message > WM_MOUSEMOVE && message <= WM_MOUSELAST);
}

// Blocks on the queue until a key or a mouse button; input queued before the
// wait does not count. Nothing else runs meanwhile: moves, timers and the
// rest of the input range are dropped, and a WM_QUIT ends the wait and is
// posted again for the main loop.
void WaitForKeyOrClick() {
  GetMessagePump().FlushInputMessages();
  MSG msg;
  for (;;) {
    if (!GetMessageA(&msg, nullptr, WM_KEYFIRST, WM_MOUSELAST)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (IsKeyOrClick(msg.message)) return;
  }
}

}  // namespace

CAppShell::CAppShell(CMainFrame* owner)
    : CDisplayableShell(RECT{0, 0, 640, 480}, 0),
      sessionShell(nullptr),
      inFrontEnd(false),
      closeBlocked(false),
      pauseCount(0),
      mainFrame(owner),
      lastLpScreen(0),
      preCacheShell(nullptr),
      animationShell(nullptr),
      renderSettingsShell(nullptr) {
  SetRootShell(this);
}

void CAppShell::ResetProcessState() {
  gClosingPictureWaited = false;
  CareerEntry::Forget();
}

void CAppShell::Start() {
  if (IsStarted()) return;
  CDisplayableShell::Start();
  animationShell = new AnimationShell;
  AddChild(animationShell);
  animationShell->PostCommandFront(ANIMATIONSHELL_ANIMATING);
  renderSettingsShell = new RenderSettingsShell(0);
  AddChild(renderSettingsShell);
}

int CAppShell::End() {
  EndSession(nullptr);
  if (!gClosingPictureWaited) {
    const std::string path = ClosingPicturePath();
    CachableTextureC picture;
    if (!path.empty() && ShowClosingPicture(path.c_str(), picture)) {
      WaitForKeyOrClick();
      gClosingPictureWaited = true;
    }
  }
  CDisplayableShell::End();
  if (mainFrame) mainFrame->Close();
  return -1;
}

bool CAppShell::Tick() {
  if (pauseCount != 0) return CShell::Process();
  PopCommand();
  const bool keep = Process();
  Profiler::GetInstance().SetNextFrame();
  return keep;
}

bool CAppShell::OnShellMessage(const ShellMessage& message) {
  switch (message.id) {
    case GM_NETGAMECREATED:
      DropRemotePlayers();
      PostCommand(APPSHELL_GOLFER_SETUP);
      break;
    case GM_COURSESETTINGSDONE: {
      const CGameSettings* settings = CSystemCommand().GetGameSettings();
      if (!settings || !settings->IsRemoteGame()) PostCommand(APPSHELL_PAIRING);
      break;
    }
    case GM_ROUNDSTARTED: KeepAnimating(); break;
    case GM_AUTOMATIONPLAY:
      if (mainFrame) ShowWindow(mainFrame->GetWindow(), SW_RESTORE);
      break;
    case GM_BLOCKCLOSE: closeBlocked = message.param != 0; break;
    default: break;
  }
  return CGolfShell::OnShellMessage(message);
}

void CAppShell::DropRemotePlayers() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings) return;
  PlayerRefArray* selected = settings->GetSelectedPlayers();
  for (int i = selected->GetSize() - 1; i >= 0; --i) {
    PlayerReference* reference = selected->GetAt(i);
    if (!reference || !reference->GetPlayer() || !(*reference)->IsRemote()) continue;
    selected->RemoveAt(i);
    // Out of the list, the player is ours to delete.
    reference->DeletePlayer();
    delete reference;
  }
}

void CAppShell::KeepAnimating() {
  if (!animationShell) return;
  while (animationShell->FindCommand(ANIMATIONSHELL_IDLE, true) != -1) {
  }
}

void CAppShell::CaptureFocus(bool capture) {
  if (!mainFrame) return;
  mainFrame->EnableInput(capture);
  ::SetFocus(mainFrame->GetWindow());
}

bool CAppShell::DeliverToSession(int id, LPARAM param) {
  if (!sessionShell) return false;
  CShellUseGuard inUse(sessionShell);
  return sessionShell->OnShellMessage(ShellMessage{0, id, 0, param});
}

bool CAppShell::SendToSession(int id, LPARAM param) {
  // A number is never read as a packet.
  if (CarriesPacket(id)) return false;
  return DeliverToSession(id, param);
}

bool CAppShell::SendToSession(int id, std::unique_ptr<NetworkPacket> packet) {
  // The packet goes when this returns, whoever took the message.
  if (!packet || !CarriesPacket(id)) return false;
  return DeliverToSession(id, reinterpret_cast<LPARAM>(packet.get()));
}

void CAppShell::SetPaused(bool pause) {
  if (pause) {
    if (++pauseCount == 1) CAnimationCommand().Pause();
    return;
  }
  // A resume without a pause would leave the root paused for good.
  if (pauseCount == 0) return;
  if (--pauseCount == 0) CAnimationCommand().Play();
}

void CAppShell::OnChildLeaving(CShell* child) {
  if (child == sessionShell) sessionShell = nullptr;
  if (child == preCacheShell) preCacheShell = nullptr;
  if (child == animationShell) animationShell = nullptr;
  if (child == renderSettingsShell) renderSettingsShell = nullptr;
}
