#pragma once
// The golfer creator opened on a golfer of a kind made the universal golfer, with its pages built,
// for the tests of single pages.
#include <gtest/gtest.h>

#include <string>

#include "../menus/MenuFixture.h"
#include "creator/CharacterViewTabShell.h"
#include "creator/CreatePlayerShell.h"
#include "creator/CreatorPages.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"

namespace CreatorTests {

class CreatorPagesTest : public MenuTests::MenuTest {
 protected:
  CreatorPagesTest() { CharacterViewTabShell::ResetProcessState(); }
  ~CreatorPagesTest() override { CharacterViewTabShell::ResetProcessState(); }

  // The profile's golfer of the kind becomes the universal golfer; prepare may change it before
  // the creator opens in the mode.
  template <class Kind, class Prepare>
  CreatePlayerShell* OpenOn(int mode, bool shipped, Prepare prepare) {
    // Each golfer its own profile, so a test may open the creator on several.
    const std::string profile = opened++ == 0 ? "Pat" : "Pat" + std::to_string(opened);
    SetCurrentProfile(profile.c_str());
    AddGolfer<Kind>(profile.c_str(), false, shipped);
    CSystemCommand().InitUnivGolfer();
    prepare(*dynamic_cast<Kind*>(PlayerCommand().GetPlayer()));
    auto* screen = new CreatePlayerShell(mode);
    root.AddChild(screen);
    return screen;
  }
  template <class Kind>
  CreatePlayerShell* OpenOn(int mode, bool shipped = false) {
    return OpenOn<Kind>(mode, shipped, [](Kind&) {});
  }
  template <class Page>
  static Page& PageOf(CreatePlayerShell* screen, int tab) {
    auto* page = dynamic_cast<Page*>(screen->GetTab(tab));
    EXPECT_NE(page, nullptr);
    return *page;
  }
  // Ticks of the creator as its parent gives them: its command, then each page's.
  static void Tick(CreatePlayerShell* screen, int ticks = 3) {
    for (int i = 0; i < ticks; ++i) {
      screen->PopCommand();
      screen->Process();
    }
  }
  static CPlayer& Golfer() { return *PlayerCommand().GetPlayer(); }

  int opened = 0;
};

}  // namespace CreatorTests
