#pragma once
// The screen that hands the game over to the outside online front end: the
// front end's page opens over the main window and drives the game through
// the automation object until it plays (an internet game) or quits.
#include <string>

#include "online/FrontEndHost.h"
#include "online/QLGameInterface.h"
#include "shell/DialogScreen.h"

enum OnlinePlayState {
  ONLINEPLAY_LAUNCH = 201,
  ONLINEPLAY_CLOSE = 202,
  ONLINEPLAY_PLAY = 204,
  ONLINEPLAY_LAUNCH_FAILED = 221,
};

class OnlinePlayShell : public CDialogScreen {
 public:
  static constexpr const char* kNetworkKey = "Software\\Halvane\\Brackenfall\\Network";
  static constexpr const char* kDefaultPagePath = "vusk\\QL\\main\\vuskMain.html";
  static constexpr const char* kWindowName = "QLFEB";
  static constexpr DWORD kPagePathBytes = 128;

  OnlinePlayShell();
  ~OnlinePlayShell() override;

  void Start() override;
  bool Process() override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnKey(const ShellKeyEvent& event) override;

  // The page viewer's version from the registry; 0 when it has none.
  static double ReadBrowserVersion();
  static bool NeedsComponentRegistration();
  static void MarkComponentsRegistered();
  // The install folder, a backslash and the page path of the registry, or
  // the default one when the value is unusable.
  static std::string PagePath();
  // The auxiliary components are kept for the process; released at its end.
  static void ReleaseAuxiliaryComponents();
  // The front end's page stands over the main window.
  bool IsPageOpen() const { return mPageOpen; }

 private:
  void Launch();
  void CloseFrontEnd();
  void OnPlay();
  void OnLaunchFailed();
  // Releases the host and asks for the failure screen.
  void FailLaunch();
  static void CreateAuxiliaryComponent(REFCLSID clsid, REFIID iid, IUnknown*& held);

  IQLFrontEndHost* mHost = nullptr;
  CComObject<QLGameInterface>* mGame = nullptr;
  bool mPageOpen = false;
};
