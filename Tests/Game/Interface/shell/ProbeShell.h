/*
 * Provides a shell that turns the calls it receives into "name:event" strings, so a test can
 * compare the exact order in which several shells were reached. The test owns the log and the
 * probes hold a reference to it, so the log must outlive them: even the destructor writes an
 * entry. Mouse, key, message and cursor handlers ask the base class first and log only what it did
 * not take, then answer with a public flag.
 */
#pragma once
// Shells for the tree tests: each writes what reaches it into a shared log and
// can be told how to answer, or given an action to run when it is reached.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/kernel/GolfKernel.h"
#include "shell/GolfShell.h"
#include "shell/ShellRegistry.h"

namespace ShellTests {

using Log = std::vector<std::string>;

class ProbeShell : public CGolfShell {
 public:
  ProbeShell(Log& log, std::string name, UINT priority, RECT rect = RECT{0, 0, 0, 0})
      : CGolfShell(rect), mLog(log), mName(std::move(name)), mPriority(priority) {}
  // The flag lets a test learn that the probe is gone without reading the probe, so the bool it
  // points to must live longer than the probe.
  ~ProbeShell() override {
    if (deleted) *deleted = true;
    mLog.push_back(mName + ":deleted");
  }

  UINT GetPriority() override { return mPriority; }
  void SetPriority(UINT priority) { mPriority = priority; }
  void Start() override {
    mLog.push_back(mName + ":start");
    CGolfShell::Start();
  }
  // The hook runs before the base class does its ending work, so it sees the shell as it was when
  // End was called.
  int End() override {
    mLog.push_back(mName + ":end");
    if (onEnd) onEnd();
    return CGolfShell::End();
  }
  // The logged state is the one the shell had on entry, before the hook or the base class can
  // change it. The base class still does its work when failNextProcess is set, and the flag stays
  // set until a test clears it.
  bool Process() override {
    mLog.push_back(mName + ":tick " + std::to_string(mState));
    if (onProcess) onProcess();
    const bool base = CGolfShell::Process();
    return base && !failNextProcess;
  }
  // As the base class goes first, a child logs before its parent when neither takes the event, and
  // a parent logs nothing when a child takes it.
  bool OnMouse(const ShellMouseEvent& event) override {
    if (CGolfShell::OnMouse(event)) return true;
    mLog.push_back(mName + ":mouse " + std::to_string(event.message) + " " + std::to_string(event.point.x) + "," +
                   std::to_string(event.point.y));
    if (onMouse) onMouse();
    return takesMouse;
  }
  bool OnKey(const ShellKeyEvent& event) override {
    if (CGolfShell::OnKey(event)) return true;
    mLog.push_back(mName + ":key " + std::to_string(event.key));
    return takesKeys;
  }
  bool OnShellMessage(const ShellMessage& message) override {
    if (CGolfShell::OnShellMessage(message)) return true;
    mLog.push_back(mName + ":message " + std::to_string(message.id));
    return takesMessages;
  }
  bool OnSetCursor(const ShellMouseEvent& event) override {
    if (CGolfShell::OnSetCursor(event)) return true;
    mLog.push_back(mName + ":cursor");
    return takesCursor;
  }
  void OnFocus(bool gained) override { mLog.push_back(mName + (gained ? ":focus" : ":blur")); }
  bool CanTakeFocus() override { return focusable; }
  // Answering false stops the timer for good. keepTimer is read after the hook, so a hook may
  // change the answer or close this shell, but must not delete it.
  bool OnTimer(int timerId) override {
    mLog.push_back(mName + ":timer " + std::to_string(timerId));
    if (onTimer) onTimer();
    return keepTimer;
  }
  void OnParentRectChanged(const RECT& rect, const SIZE&) override {
    mLog.push_back(mName + ":parent rect " + std::to_string(rect.left));
  }

  const std::string& Name() const { return mName; }

  bool takesMouse = false;
  bool takesKeys = false;
  bool takesMessages = false;
  bool takesCursor = false;
  bool focusable = true;
  bool keepTimer = true;
  bool failNextProcess = false;
  bool* deleted = nullptr;
  std::function<void()> onProcess;
  std::function<void()> onEnd;
  std::function<void()> onMouse;
  std::function<void()> onTimer;

 private:
  Log& mLog;
  std::string mName;
  UINT mPriority;
};

// A dialog-like parent: new children join after their equal-priority siblings.
class OrderedShell : public CGolfShell {
 public:
  bool PreservesChildOrder() override { return true; }
};

// The names of a shell's children, head first.
inline std::vector<std::string> ChildNames(CGolfShell& shell) {
  std::vector<std::string> names;
  // The cast is unchecked, so each child of the shell must be a ProbeShell.
  for (int i = 0; i < shell.GetChildCount(); ++i)
    names.push_back(static_cast<ProbeShell*>(shell.GetChildAt(i))->Name());
  return names;
}

// Every test starts with empty registries and no kernel, and leaves them so.
class ShellTreeTest : public ::testing::Test {
 protected:
  ShellTreeTest() { Reset(); }
  ~ShellTreeTest() override { Reset(); }
  static void Reset() {
    ResetShellRegistry();
    Engine::ResetProcessState();
  }
  Log log;
};

}  // namespace ShellTests
