#pragma once
// The main menu and its pop-ups on a started root of a booted kernel: golfers
// put into the kernel's lists by name, the guide reset, and the boxes the
// menu raises answered from the recording sink.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "../RootFixture.h"
#include "Engine/PlayerFile.h"
#include "Host/HostPath.h"
#include "Support/ScriptedInput.h"
#include "Utils/HostFiles.h"
#include "Win32/Windows.h"
#include "menus/MainMenuShell.h"
#include "menus/NewbieShell.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"

namespace MenuTests {

class MenuTest : public RootFixture<CAppShell> {
 protected:
  MenuTest() : RootFixture("Menu Test") {
    ForgetUserData();
    NewbieShell::ResetProcessState();
    Settings().GetAvailablePlayers()->RemoveAll();
  }
  ~MenuTest() override {
    NewbieShell::ResetProcessState();
    ForgetUserData();
  }

  // The user data folder of the process goes, as before a first run: the
  // golfers' files and tour files of one test never reach the next.
  static void ForgetUserData() {
    std::error_code ignored;
    std::filesystem::remove_all(Platform::HostPath(UserData().c_str()).path, ignored);
  }

  // A golfer of the kind, listed among the available (or selected) golfers.
  template <class Kind = CareerPlayer>
  Kind* AddGolfer(const char* name, bool selected = false, bool shipped = false) {
    auto* reference = new PlayerReference;
    auto* golfer = dynamic_cast<Kind*>(reference->CreatePlayer(Kind::kPlayerType));
    golfer->SetName(name);
    golfer->SetShippedPlayer(shipped);
    (selected ? Settings().GetSelectedPlayers() : Settings().GetAvailablePlayers())->Add(reference);
    return golfer;
  }

  CMainMenuShell* Open() {
    auto* menu = new CMainMenuShell(&root);
    root.AddChild(menu);
    return menu;
  }

  // The text ids of the boxes raised so far.
  std::vector<DWORD> Boxes() const {
    std::vector<DWORD> ids;
    for (const Support::RaisedBox& box : booted.sink.Boxes()) ids.push_back(box.textId);
    return ids;
  }
  void Answer(int answer) { booted.sink.QueueAnswer(answer); }

  // Delivers the script's lines now (key and mouse state follow them).
  static void Script(const std::string& text) { Support::DeliverScript(text, false); }

  static std::string UserData() {
    char user[MAX_PATH];
    return GetUserDataPath(user, sizeof user);
  }
};

}  // namespace MenuTests
