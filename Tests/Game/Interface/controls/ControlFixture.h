#pragma once
// Controls on a screen under a root shell: the root records the shell
// messages that reach it, the screen the commands its controls run on it.
// The one kernel is booted (sounds, the animator, the game settings), the
// display is headless with pictures sized by their ids, and the host state
// (cursor, clipboard) and the text table start fresh.
#include <gtest/gtest.h>

#include <vector>

#include "../scene/SceneFixture.h"
#include "../shell/ProbeShell.h"
#include "Engine/KernelState.h"
#include "Host/Headless.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Support/RecordingMessageSink.h"
#include "Win32/Messages.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/RootServices.h"

namespace ControlTests {

// A shell message as the root heard it.
struct Heard {
  int id;
  LPARAM param;
  bool operator==(const Heard&) const = default;
};

// The root also offers the toolkit's root services: the front-end flag, the
// input capture and the session, whose messages it records.
class RecordingRoot : public CGolfShell, public CRootServices {
 public:
  RecordingRoot() : CGolfShell(RECT{0, 0, 800, 600}) { SetRootShell(this); }
  ~RecordingRoot() override {
    RemoveAllChildren();
    SetRootShell(nullptr);
  }
  bool OnShellMessage(const ShellMessage& message) override {
    heard.push_back(Heard{message.id, message.param});
    return CGolfShell::OnShellMessage(message);
  }
  bool IsInFrontEnd() const override { return inFrontEnd; }
  void CaptureFocus(bool capture) override { captured = capture; }
  bool SendToSession(int id, LPARAM param) override {
    toSession.push_back(Heard{id, param});
    return hasSession;
  }

  std::vector<Heard> heard;
  std::vector<Heard> toSession;
  bool inFrontEnd = true;
  bool captured = false;
  bool hasSession = false;
};

// Records each command run on it; answers false to them while told to fail.
class CommandScreen : public CAnimatedDisplayShell {
 public:
  CommandScreen() : CAnimatedDisplayShell(RECT{0, 0, 800, 600}, 0) {}
  bool Process() override {
    if (mState != SHELL_IDLE && mState != SHELL_CLOSE) {
      commands.push_back(mState);
      if (failCommands) return false;
    }
    return CAnimatedDisplayShell::Process();
  }
  std::vector<int> commands;
  bool failCommands = false;
};

// Empty registries, no kernel, a fresh host and text table, before and after.
struct FreshProcess {
  FreshProcess() { Reset(); }
  ~FreshProcess() { Reset(); }
  static void Reset() {
    ResetShellRegistry();
    Engine::ResetProcessState();
    Platform::ResetHostState();
    Language::Reset();
  }
};

class ControlTest : public Support::SceneTest {
 protected:
  ControlTest() { root.AddChild(screen); }

  std::vector<int>& Sounds() { return Engine::StateOf(&booted.kernel)->interfaceSoundsPlayed; }
  // Input goes where the main frame sends it: to the top modal shell, else to the root.
  static CShell& InputTarget(CShell& root) {
    CShell* modal = GetTopModalShell();
    return modal ? *modal : root;
  }
  bool Mouse(UINT message, LONG x, LONG y) {
    return InputTarget(root).OnMouse(ShellMouseEvent{message, 0, 0, POINT{x, y}});
  }
  bool Key(UINT message, UINT key) { return InputTarget(root).OnKey(ShellKeyEvent{message, 0, key}); }
  // Runs one tick of the tree.
  void Tick() { root.Process(); }

  // A 100 by 20 button at (x, y) with pictures 20100 (normal) and 20101 (selected).
  static ButtonInfo* Info(int id, LONG x, LONG y, ButtonState state = BUTTONSTATE_NORMAL) {
    return new ButtonInfo(GetBmpInstance(), id, CPoint(x, y), CRect(0, 0, 100, 20), 20100, 20101, 0, state);
  }
  static TextInfo* Caption(const char* text) {
    return new TextInfo(text, CRect(0, 0, 100, 20), 12, 37, 0xFFFFFF, CLR_NONE, true);
  }

  FreshProcess fresh;
  Support::BootedKernel booted;
  RecordingRoot root;
  CommandScreen* screen = new CommandScreen;
};

}  // namespace ControlTests
