#pragma once
// A started root with a local session, the test course Gorsebeck Heath in the
// catalogue and golfers to select: for tests of the session and level shells.
#include <gtest/gtest.h>

#include <memory>

#include "Animator/LoadStatusSlot.h"
#include "Game/Interface/RootFixture.h"
#include "GameShell.h"
#include "Utils/GuidText.h"
#include "model/course/CourseManager.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "round/LevelShells.h"
#include "round/SessionShells.h"

class RoundShellTest : public RootFixture<CAppShell> {
 protected:
  RoundShellTest() : RootFixture("Round Shell Test Window") {
    RemoteMessage::Flush(0);
    Settings().GameType(PLAYGOLF_LOCAL);
    Settings().WatchGroup(0);
    root.CreateSessionShell();
    session = dynamic_cast<LocalSessionShell*>(root.sessionShell);
    Queue();
  }
  ~RoundShellTest() override {
    EndLoadStatus();
    RemoteMessage::Flush(0);
  }

  // Gorsebeck Heath, its four holes the round; games start only once a course is loaded.
  void LoadHeath() {
    CCourseManager& catalogue = *booted.kernel.CourseManager();
    catalogue.FindAllCourses(false, true);
    GUID guid;
    ASSERT_TRUE(Utils::ParseGuid("{36159A69-9C26-4266-AD1C-EE17B1925051}", guid));
    ASSERT_NE(catalogue.LoadCourse(guid), nullptr);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(4);
  }

  template <class Kind = HumanPlayer>
  CPlayer* Select(const char* name, int pairing) {
    auto player = std::make_unique<Kind>(name);
    CPlayer* raw = player.get();
    raw->Pairing(pairing);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(player));
    return raw;
  }

  // One tick of the session as the root gives it: its next command, then its Process.
  void TickSession() { root.ProcessChild(session); }

  // A level of that class under the session, not loaded yet.
  template <class Level = RecreationalLevelShell>
  Level* AddLevel() {
    auto* level = new Level(session);
    session->AddChild(level);
    session->level = level;
    return level;
  }

  LocalSessionShell* session = nullptr;
};
