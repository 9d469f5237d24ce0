#pragma once
// The connecting box of an internet game: it waits for the network session
// to report that the game can go on (the host's settings on a client, every
// player list on the host), checks the course, validates and resumes the
// game, and sends the root to the pairing screen; it gives up after a while.
#include "model/kernel/StampClock.h"
#include "shell/DialogScreen.h"

class Animate;

enum ConnectionStatusState { CONNECTIONSTATUS_VALIDATE = 201 };

class ConnectionStatusShell : public CDialogScreen {
 public:
  static constexpr DWORD kWaitLimitMs = 70000;
  static constexpr int kBackgroundBitmap = 1005;
  static constexpr WORD kBackPicture = 11135;
  static constexpr WORD kFrontPicture = 11134;
  static constexpr DWORD kStatusText = 27534;
  static constexpr const char* kCoursesKey = "Software\\Halvane\\Brackenfall\\Courses";

  ConnectionStatusShell();
  ~ConnectionStatusShell() override;

  void Start() override;
  bool Process() override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnKey(const ShellKeyEvent& event) override;

 private:
  void CheckTimeout();
  void ValidateAndResume();
  static bool IsHost();

  // The pictures and the status text, then slots the box does not fill.
  Animate* mDisplays[6] = {};
  StampClock mClock;
};
