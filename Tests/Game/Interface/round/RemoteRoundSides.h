#pragma once
// Two machines of one round over loopback, each a side forked from one booted
// program: what the suites of round played between machines share.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "Host/Video.h"
#include "Support/BootedRoundTest.h"
#include "Support/ChildProcess.h"
#include "Support/RecordingMessageSink.h"
#include "Win32/DebugOutput.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/NetworkCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/GolferLook.h"
#include "model/players/Player.h"
#include "shell/GolfShell.h"

class DirectIPSessionShell;

class RemoteRoundTest : public Support::BootedRoundTest {
 public:
  static constexpr const char* kNetworkKey = "Software\\Halvane\\Brackenfall\\Network";
  static constexpr const char* kUsersKey = "Software\\Halvane\\Brackenfall\\Users";
  // Program time each pass moves, as QUILLON_FRAME_MS would.
  static constexpr std::uint64_t kFrameMs = 100;
  // A bound on the passes of a round of four holes (program time, not real time).
  static constexpr int kRoundPasses = 20000;
  // The test's word to the host that the client is done.
  static constexpr char kClientDone = 'x';
  // A bound on the host's wait for it (10 ms each): a client behind on a loaded
  // machine may finish minutes after the host.
  static constexpr int kClientWaitPasses = 60000;
  // A side's words to the test: its round is under way; its round is over.
  static constexpr char kMidRound = 'm';
  static constexpr char kFinished = 'f';

  // What one side's kernel did in game 0: each spot a golfer played from as the
  // stroke was counted, and each finished hole's strokes and scores.
  class RoundRecord {
   public:
    void Watch() {
      // In the game's order, which every machine shares.
      CGameCommand game(0);
      for (int i = 0; i < game.GetNumPlayers(); ++i) {
        CPlayer* golfer = game.GetPlayer(i);
        if (!golfer) continue;
        const std::string name = golfer->GetName();
        int& seen = strokes[name];
        if (golfer->GetStrokesThisHole() == seen) continue;
        seen = golfer->GetStrokesThisHole();
        const Position* ball = golfer->GetBallPosition();
        char line[160];
        std::snprintf(line, sizeof line, "%s stroke %d from %.2f %.2f %.2f, total %d\n", name.c_str(), seen, ball->x,
                      ball->y, ball->z, golfer->TotalScore());
        text += line;
      }
      NoteGolfersMet();
    }
    // Once a line for each time a waiting golfer stood within a body's width of the golfer set up
    // at his ball (the views about the ball would show them in each other).
    void NoteGolfersMet() {
      constexpr float kBodyWidth = 36.0f;
      Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
      Engine::RoundGame* round = state ? state->FindRound(0) : nullptr;
      const int playing = round ? round->CurrentPlayer() : -1;
      if (!round || playing < 0 || round->IsDone(playing)) return;
      CPlayer& player = *round->GetPlayer(playing);
      const Position& stands = *player.GetBodyPosition();
      const Position& ball = *player.GetBallPosition();
      if (std::hypot(stands.x - ball.x, stands.z - ball.z) > kBodyWidth) return;
      for (int i = 0; i < round->GetNumPlayers(); ++i) {
        if (i == playing || round->IsDone(i)) continue;
        const Position& other = *round->GetPlayer(i)->GetBodyPosition();
        if (std::hypot(other.x - stands.x, other.z - stands.z) >= kBodyWidth) continue;
        const std::string line = round->GetPlayer(i)->GetName() + std::string(" stood in ") + player.GetName() +
                                 " on hole " + std::to_string(CGameCommand(0).GetHoleNumber()) + "\n";
        if (met.find(line) == std::string::npos) met += line;
      }
    }
    std::string text;
    std::string met;

   private:
    std::map<std::string, int> strokes;
  };

  // What reaches the root of one side: the ids, and the client ids of the join requests.
  class RootTap : public CGolfShell {
   public:
    bool OnShellMessage(const ShellMessage& message) override {
      seen.push_back(message.id);
      if (message.id == NETEVENT_JOIN_REQUEST && message.param) {
        const auto* packet = reinterpret_cast<const NetworkPacket*>(message.param);
        if (packet->GetDataSize() >= 8) askers.push_back(Platform::LoadLE<std::int32_t>(packet->GetData() + 4));
      }
      return false;
    }
    bool Saw(int id) const { return std::find(seen.begin(), seen.end(), id) != seen.end(); }
    std::vector<int> seen;
    std::vector<int> askers;
  };

  // The program clocks of the two sides, in memory both processes share: a side
  // runs at most kLeadMs of program time ahead of the other, as two machines'
  // clocks keep one pace however busy either is. Without it a side the loaded
  // machine starves falls minutes behind, and its peer gives up waiting on it.
  class SharedPace {
   public:
    static constexpr std::uint64_t kLeadMs = 2000;

    SharedPace() {
      void* memory = mmap(nullptr, sizeof(Slots), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
      if (memory != MAP_FAILED) slots = new (memory) Slots;
    }
    ~SharedPace() {
      if (slots) munmap(slots, sizeof(Slots));
    }
    SharedPace(const SharedPace&) = delete;
    SharedPace& operator=(const SharedPace&) = delete;

    // The side's program time; a side never started or gone is never waited for.
    void Publish(int side, std::uint64_t now) {
      if (slots) slots->now[side].store(now);
    }
    void Free(int side) { Publish(side, kFree); }
    // The other side's program time, or 0 when it runs no clock.
    std::uint64_t Other(int side) const {
      const std::uint64_t other = slots ? slots->now[1 - side].load() : kFree;
      return other == kFree ? 0 : other;
    }
    // Waits (bounded in real time) while the other side is more than kLeadMs behind.
    void Follow(int side, std::uint64_t now) {
      for (int i = 0; i < 100000 && Other(side) != 0 && Other(side) + kLeadMs < now; ++i) usleep(100);
    }

   private:
    static constexpr std::uint64_t kFree = ~std::uint64_t{0};
    struct Slots {
      std::atomic<std::uint64_t> now[2] = {kFree, kFree};
    };
    Slots* slots = nullptr;
  };

  // One machine of a direct-IP game, booted on the saved round and driven as
  // the lobby and setup screens would drive it, each step waiting for what the
  // last one causes. Runs in a forked child; answers its exit code.
  struct DirectIPSide {
    Support::BootedProgram& program;
    Platform::FakeClock& time;
    SharedPace& pace;
    std::string trace;
    bool host = false;
    // The host's address, for a client.
    std::string address;
    // Tells the test once its round is under way (then goes on until killed).
    bool dies = false;
    // The machines that join the host's game.
    std::size_t guests = 1;
    // The golfers each machine brings: the host the first ones, the client the next.
    int golfers = 1;
    // Looks at the round after each pass once it is under way; true: the side
    // holds there (its clock stops, it tells the test and waits to be killed).
    std::function<bool(Support::ChildProcess&)> watch = nullptr;
    // Forges its own golfer's packets once the round is on its second hole.
    bool forges = false;
    // The look its golfers were made with (none: each wears the outfit its name gives him). On the
    // second hole the side tells the shirt each golfer of the game wears.
    std::optional<GolferLook> look = std::nullopt;
    // The name its golfer is stored under (none: his own).
    std::string storedName = "";

    int Run(Support::ChildProcess& self) const;
    // One frame of the main loop: the root takes its next command, an idle mark
    // too, and runs the tree.
    void Pass() const {
      program.Root().Tick();
      time.Advance(kFrameMs);
      pace.Publish(Slot(), time.NowMs());
      pace.Follow(Slot(), time.NowMs());
    }
    int Slot() const { return host ? 0 : 1; }

   private:
    struct Progress;
    // Boots the side as the player would set it up: its own folders and registry, the game's type,
    // its login and golfers, the network session in place of the saved round's resume.
    int Start(Support::RecordingMessageSink& boxes, DirectIPSessionShell*& session, RootTap*& tap) const;
    // The lobby's and setup's steps, each once what it waits for has come; a failure's exit code or 0.
    int StepLobby(Support::ChildProcess& self, Progress& run) const;
    // The round under way: recorded, forged into, told of or held; an exit code when the side ends now.
    std::optional<int> StepRound(Support::ChildProcess& self, Progress& run) const;
    // After the round: the trace's last lines, the round written, and the side kept until let go.
    int Finish(Support::ChildProcess& self, Support::RecordingMessageSink& boxes, Progress& run) const;
  };

  // The sides are compared by their kernels and traces, never by what they draw: headless, each
  // draws one update in ten, and spends its time on the round.
  RemoteRoundTest() { Platform::Video::SetDrawEvery(10); }
  ~RemoteRoundTest() override { Platform::Video::SetDrawEvery(1); }

  // Runs in a forked side: its stderr (the round trace) goes to the file.
  static bool TraceTo(const std::string& path) {
    setenv(Platform::kDebugOutputVariable, "1", 1);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    return fd >= 0 && dup2(fd, STDERR_FILENO) >= 0;
  }

  // The two sides recorded the same round, and their traces the same strokes on every hole (of the first holes).
  static void ExpectTheSameRoundOnBothMachines(const std::string& folder, int holes = 4) {
    const std::string hostRound = Support::ReadTextFile(folder + "/host.txt");
    EXPECT_NE(hostRound, "");
    EXPECT_EQ(PerGolfer(Support::ReadTextFile(folder + "/client.txt")), PerGolfer(hostRound));
    const std::string hostTrace = Support::ReadTextFile(folder + "/host.err");
    const std::string clientTrace = Support::ReadTextFile(folder + "/client.err");
    for (int hole = 1; hole <= holes; ++hole) {
      const std::string line = "Game 0 finished hole " + std::to_string(hole) + ":";
      const std::size_t atHost = hostTrace.find(line);
      const std::size_t atClient = clientTrace.find(line);
      ASSERT_NE(atHost, std::string::npos) << hostTrace;
      ASSERT_NE(atClient, std::string::npos) << clientTrace;
      EXPECT_EQ(hostTrace.substr(atHost, hostTrace.find('\n', atHost) - atHost),
                clientTrace.substr(atClient, clientTrace.find('\n', atClient) - atClient))
          << hostTrace << "\n---\n"
          << clientTrace;
    }
  }

  // A saved round of club pros (Support::WriteClubProsRound) as a scramble of its first holes.
  static bool WriteScrambleRound(const std::string& path, int golfers, int perPairing, int lastHole);

  // Loopback only, and no peer dropped for silence: each side's program clock
  // runs at its own pace.
  static void ConfigureLoopback();
  // The next network message, or false. A packet is the caller's to release.
  static bool NextMessage(MessageInput& message);
  // Pumps (bounded in real time through the passes' count) until a message of the id arrives.
  static bool WaitForMessage(int id, MessageInput& found);
  // Each golfer's strokes in the order he played them. The order between
  // golfers may differ: each side's program clock runs at its own pace, and a
  // turn whose peer is slow goes on after its fixed wait.
  static std::string PerGolfer(const std::string& text);
  static std::size_t Occurrences(const std::string& text, const std::string& part);
  // Waits for each side's word that it has finished, then lets them all go.
  static void FinishTogether(const std::vector<Support::ChildProcess*>& sides);
  // The host's port, as its side tells it; empty when it does not.
  static std::string HostAddress(Support::ChildProcess& host);
};

// A machine killed while the other plays on: an entry of its own under CTest, beside the rounds.
class PeerKilledBootTest : public RemoteRoundTest {};
