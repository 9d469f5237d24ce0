// Machines that go mid-round, each killed while the other plays on: the
// survivor is told, and a client's wait screen closes with its host.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Interface/round/RemoteRoundSides.h"
#include "Support/ShellQueries.h"
#include "controls/ListBoxShell.h"
#include "model/Commands/GameCommand.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"
#include "round/InRoundPackets.h"
#include "round/ShotShell.h"

// A machine that goes mid-round: killing the client lets the host finish its
// round, told that the client's golfer has left; killing the host ends the
// client's round with the connection-lost box.
TEST_F(PeerKilledBootTest, AMachineKilledMidRoundIsToldToTheOther) {
  const std::string saved = folder + "/pair.tsg";
  ASSERT_TRUE(Support::WriteClubProsRound(saved, 2, 2, 0));
  Support::BootedProgram program(saved.c_str());
  ASSERT_TRUE(program.started);
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_RESUME_ROUND, 5));

  struct Case {
    bool hostDies;
    int survivorEnd;
    // The survivor's box: one of these.
    std::vector<std::string> boxes;
  };
  // The lost connection's box depends on whether this machine's own shot
  // clock ran out lately; either says that the connection was lost.
  for (const Case& c : {Case{false, APPSHELL_GAME_OVER, {"Box: Gil Marrow has left the game. (0)"}},
                        Case{true, APPSHELL_ROUND_OVER, {"Box:  (25545) /  (25535)", "Box:  (32004) /  (27478)"}}}) {
    SCOPED_TRACE(c.hostDies ? "the host dies" : "the client dies");
    const std::string run = folder + (c.hostDies ? "/host-dies" : "/client-dies");
    SharedPace pace;
    const DirectIPSide hostSide{program, *clock, pace, run + "-host", true, "", c.hostDies};
    Support::ChildProcess host([&](Support::ChildProcess& self) { return hostSide.Run(self); });
    ASSERT_TRUE(host.Started());
    const std::string address = HostAddress(host);
    ASSERT_NE(address, "") << Support::ReadTextFile(run + "-host.err");
    const DirectIPSide clientSide{program, *clock, pace, run + "-client", false, address, !c.hostDies};
    Support::ChildProcess client([&](Support::ChildProcess& self) { return clientSide.Run(self); });
    ASSERT_TRUE(client.Started());

    Support::ChildProcess& victim = c.hostDies ? host : client;
    Support::ChildProcess& survivor = c.hostDies ? client : host;
    const std::string survivorTrace = run + (c.hostDies ? "-client.err" : "-host.err");
    const std::string victimTrace = run + (c.hostDies ? "-host.err" : "-client.err");
    char word = 0;
    ASSERT_TRUE(victim.Receive(word, 120000)) << Support::ReadTextFile(victimTrace) << "\n---\n"
                                              << Support::ReadTextFile(survivorTrace);
    EXPECT_EQ(word, kMidRound) << Support::ReadTextFile(victimTrace);
    victim.Kill(SIGKILL);
    EXPECT_EQ(victim.Wait(), 128 + SIGKILL);
    pace.Free(c.hostDies ? 0 : 1);
    FinishTogether({&survivor});
    EXPECT_EQ(survivor.Wait(), 0) << Support::ReadTextFile(survivorTrace);
    const std::string trace = Support::ReadTextFile(survivorTrace);
    EXPECT_NE(trace.find("Ended with " + std::to_string(c.survivorEnd)), std::string::npos) << trace;
    EXPECT_TRUE(std::any_of(c.boxes.begin(), c.boxes.end(), [&](const std::string& box) {
      return trace.find(box) != std::string::npos;
    })) << trace;
    // The client whose host went is back at the main menu, its files whole.
    if (c.hostDies) {
      EXPECT_NE(trace.find("At the main menu: 1"), std::string::npos) << trace;
      for (const char* harm : {"File lost: ", "File changed: ", "File unfinished: "})
        EXPECT_EQ(trace.find(harm), std::string::npos) << trace;
    }
  }
}

namespace {

// The client's word to the test: the wait screen waits on a choice the host holds back.
constexpr char kWaiting = 'w';

// The side whose choice is awaited plays on this machine.
bool OwnSideAwaits() {
  CGameCommand game(0);
  const CTeam* side = game.IsWaitShotSelection(0) ? game.GetTeamWithHonors() : nullptr;
  return side && !PlaysElsewhere(*side);
}

// What the client's wait screens for the host's side did, one line each:
// the line shown and the line chosen, and how long the screen stayed after the
// choice came or after the connection was lost.
class WaitScreenWatch {
 public:
  WaitScreenWatch(CAppShell& root, Platform::FakeClock& time, std::string path)
      : root(root), time(time), path(std::move(path)) {}

  bool operator()(Support::ChildProcess& self) {
    const std::uint64_t now = time.NowMs();
    std::vector<ShotWaitShell*> open = Support::ChildrenOf<ShotWaitShell>(root);
    ShotWaitShell* wait = open.empty() ? nullptr : open.front();
    if (!lostAt && Lost()) lostAt = now;
    if (wait && !side) {
      side = CGameCommand(0).GetTeamWithHonors();
      if (side && !PlaysElsewhere(*side)) side = nullptr;
      openedAt = now;
      pickedAt = 0;
    }
    if (!side) return false;
    if (wait) {
      if (!pickedAt && side->IsShotSelected()) {
        pickedAt = now;
        chosen = side->GetShotLine(side->GetChosenMember());
      }
      shown = wait->GetList()->GetSelection(0);
      // The host holds its next choice back: the test may kill it now.
      if (!told && !pickedAt && !lostAt && shows > 0 && now - openedAt >= 1000) told = self.Send(kWaiting);
      return false;
    }
    char line[160];
    if (pickedAt)
      std::snprintf(line, sizeof line, "shown %d chosen %d stayed %llu\n", shown, chosen,
                    static_cast<unsigned long long>(now - pickedAt));
    else
      std::snprintf(line, sizeof line, "lost %d stayed %llu\n", lostAt != 0,
                    static_cast<unsigned long long>(lostAt ? now - lostAt : now - openedAt));
    ++shows;
    record += line;
    Support::WriteTextFile(path, record);
    side = nullptr;
    return false;
  }

 private:
  bool Lost() const {
    for (RemoteRoundTest::RootTap* tap : Support::ChildrenOf<RemoteRoundTest::RootTap>(root))
      if (tap->Saw(GM_CONNECTIONLOST)) return true;
    return false;
  }

  CAppShell& root;
  Platform::FakeClock& time;
  std::string path;
  std::string record;
  CTeam* side = nullptr;
  std::uint64_t openedAt = 0, pickedAt = 0, lostAt = 0;
  int shown = -1, chosen = -1, shows = 0;
  bool told = false;
};

}  // namespace

// A scramble of four computer golfers, two on each machine, a side to each:
// the client's wait screen shows the host's side's choice for 2 s; when the
// host holds its next choice back and is killed, the screen closes at once.
TEST_F(PeerKilledBootTest, TheClientsWaitScreenShowsTheHostsChoiceAndClosesWhenTheHostIsKilled) {
  const std::string saved = folder + "/scramble.tsg";
  ASSERT_TRUE(WriteScrambleRound(saved, 4, 4, 2));
  Support::BootedProgram program(saved.c_str());
  ASSERT_TRUE(program.started);
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_RESUME_ROUND, 5));

  SharedPace pace;
  int awaited = 0;
  bool awaiting = false;
  // The host sends its side's first choice and holds back the second.
  const auto holdSecondChoice = [&](Support::ChildProcess&) {
    const bool now = OwnSideAwaits();
    if (now && !awaiting) ++awaited;
    awaiting = now;
    return awaited >= 2;
  };
  const DirectIPSide hostSide{program, *clock, pace, folder + "/host", true, "", false, 1, 2, holdSecondChoice};
  Support::ChildProcess host([&](Support::ChildProcess& self) { return hostSide.Run(self); });
  ASSERT_TRUE(host.Started());
  const std::string address = HostAddress(host);
  ASSERT_NE(address, "") << Support::ReadTextFile(folder + "/host.err");
  WaitScreenWatch watch(program.Root(), *clock, folder + "/waits.txt");
  const DirectIPSide clientSide{program, *clock,
                                pace,    folder + "/client",
                                false,   address,
                                false,   1,
                                2,       [&](Support::ChildProcess& self) { return watch(self); }};
  Support::ChildProcess client([&](Support::ChildProcess& self) { return clientSide.Run(self); });
  ASSERT_TRUE(client.Started());

  const auto traces = [&] {
    return Support::ReadTextFile(folder + "/host.err") + "\n---\n" + Support::ReadTextFile(folder + "/client.err");
  };
  char word = 0;
  ASSERT_TRUE(host.Receive(word, 300000)) << traces();
  EXPECT_EQ(word, kMidRound);
  ASSERT_TRUE(client.Receive(word, 300000)) << traces();
  EXPECT_EQ(word, kWaiting);
  host.Kill(SIGKILL);
  EXPECT_EQ(host.Wait(), 128 + SIGKILL);
  pace.Free(0);
  FinishTogether({&client});
  EXPECT_EQ(client.Wait(), 0) << traces();

  // The host's first choice stayed shown 2 s (to the pass); the screen
  // waiting on the second went with the connection.
  const std::string waits = Support::ReadTextFile(folder + "/waits.txt");
  std::istringstream lines(waits);
  std::vector<std::string> shows;
  for (std::string line; std::getline(lines, line);) shows.push_back(line);
  ASSERT_EQ(shows.size(), 2u) << waits << "\n" << traces();
  int shown = -1, chosen = -2;
  unsigned long long stayed = 0;
  ASSERT_EQ(std::sscanf(shows[0].c_str(), "shown %d chosen %d stayed %llu", &shown, &chosen, &stayed), 3) << waits;
  EXPECT_EQ(shown, chosen) << waits;
  EXPECT_GE(stayed, ShotWaitShell::kLingerMs) << waits;
  EXPECT_LE(stayed, ShotWaitShell::kLingerMs + 2 * kFrameMs) << waits;
  int lost = 0;
  ASSERT_EQ(std::sscanf(shows[1].c_str(), "lost %d stayed %llu", &lost, &stayed), 2) << waits;
  EXPECT_EQ(lost, 1) << waits;
  EXPECT_LE(stayed, 2 * kFrameMs) << waits;
}
