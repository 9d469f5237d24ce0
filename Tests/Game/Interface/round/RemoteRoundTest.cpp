// Two machines of one round over loopback: one plays a watched round of two
// computer golfers and sends the packets its session would send; on the
// other the same golfers are remote players, replayed by remote controllers
// from those packets. Both kernels must end with the same strokes, the same
// spots played from and the same scores on every hole; a golfer holding a
// chipping form as his ball is holed and picked up holds it on both; a golfer who picks up in
// stroke play picks up his own ball on both, and the other plays on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Appearance.h"
#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Game/Interface/round/RemoteRoundSides.h"
#include "Host/ByteOrder.h"
#include "Support/ForgedRoundPackets.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Position.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/NetworkPacket.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "round/InRoundPackets.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShells.h"

namespace {

// Sends every packet this machine's shells hand the session to the other
// machine, as a network session's send filter lets them go. It takes none.
class PacketForwarder : public CGolfShell {
 public:
  bool OnShellMessage(const ShellMessage& message) override {
    if (message.id != GM_SENDPACKET || !message.param) return false;
    auto* packet = reinterpret_cast<NetworkPacket*>(message.param);
    NetworkCommand net;
    if (SendRuleOf(*packet, net.IsGameHost(), false).toPeers) sent += net.Send(-1, packet) ? 1 : 0;
    return false;
  }
  int sent = 0;
};

// On the first hole the first golfer takes the 9 iron's chipping form in hand while each of his
// balls flies: his machine sends his records with it in hand, the holed ball's pick-up too.
constexpr int kChipFormHole = 1;
constexpr int kChipFormOfTheNineIron = 22;

void TakeTheChipFormInFlight() {
  CPlayer* golfer = CGameCommand(0).GetPlayer(0);
  PlayerCommand command;
  if (golfer && golfer->RunningHoleNumber(-1) == kChipFormHole && command.Select(0, 0) && command.IsBallInFlight())
    golfer->SetClub(kChipFormOfTheNineIron);
}

// The first golfer's ball is holed on that hole with the chipping form in his hand.
bool HoledWithTheChipForm() {
  CPlayer* golfer = CGameCommand(0).GetPlayer(0);
  return golfer && golfer->RunningHoleNumber(-1) == kChipFormHole &&
         golfer->GetBallPosition()->IsThis(LIE_IN_THE_HOLE) && golfer->GetClub() == kChipFormOfTheNineIron;
}

// On the second hole the first golfer picks up as his turn begins, as a golfer does at the
// stroke limit: his machine sends the menu's "Pick Up" to both. In stroke play his ball alone is
// picked up, and the other golfer plays the hole out on both machines.
constexpr int kPickUpHole = 2;

bool PickUpOnItsTee(GameLevelShell* level) {
  CPlayer* golfer = CGameCommand(0).GetPlayer(0);
  GameShell* game = level ? level->GetGameShell(0) : nullptr;
  PlayerControlShell* control = game ? game->FindPlayerControl(0) : nullptr;
  if (!control || !golfer || golfer->RunningHoleNumber(-1) != kPickUpHole || golfer->GetStrokesThisHole() != 0 ||
      CGameCommand(0).GetPlayerId() != 0 || control->GetState() != PLAYERCONTROL_START_TURN)
    return false;
  control->PostCommandFront(PLAYERCONTROL_SEND_CONCEDE);
  return true;
}

// The watched round of two club pros played on two machines: the host plays it, the client
// replays its golfers from the host's packets. Each side writes down the round it saw.
struct WatchedRound {
  Support::BootedProgram& program;
  Platform::FakeClock& time;
  std::string folder;

  // Plays on to the round's end, a pass of program time at a time.
  bool Play(RemoteRoundTest::RoundRecord& record, const std::function<void()>& everyPass) const {
    for (int i = 0; i < RemoteRoundTest::kRoundPasses && !CGameCommand(0).IsEndOfRound(); ++i) {
      program.Step();
      time.Advance(RemoteRoundTest::kFrameMs);
      everyPass();
      record.Watch();
    }
    return CGameCommand(0).IsEndOfRound();
  }
  // The host: its own golfers, their packets sent to the client.
  int Host(Support::ChildProcess& self) const;
  // The client: the host's golfers as remote players, replayed from its packets.
  int Client(int port) const;
};

int WatchedRound::Host(Support::ChildProcess& self) const {
  if (!RemoteRoundTest::TraceTo(folder + "/host.err")) return 10;
  RemoteRoundTest::ConfigureLoopback();
  CreateRegEntry(HKEY_CURRENT_USER, RemoteRoundTest::kNetworkKey).SetValue("HostIPAddress", "", 0, REG_SZ);
  NetworkCommand net;
  if (!net.CreateConnection(NETSERVICE_DIRECT_IP) || !net.Connect(nullptr, 0) || !net.Login("Hosty", "", 0) ||
      !net.CreateGame("Pair", "", 0))
    return 11;
  const std::uint16_t port = Engine::StateOf(CGolfKernel::GetKernel())->network.ListeningPort();
  if (!self.Send(static_cast<char>(port & 0xFF)) || !self.Send(static_cast<char>(port >> 8))) return 12;
  MessageInput request{};
  if (!RemoteRoundTest::WaitForMessage(NETEVENT_JOIN_REQUEST, request)) return 13;
  const int asker =
      static_cast<int>(Platform::LoadLE<std::uint32_t>(reinterpret_cast<NetworkPacket*>(request.param)->GetData() + 4));
  NetworkCommand::ReleaseMsg(request);
  if (!net.JoinAccept(asker) || !net.SendPlayerList(asker)) return 14;
  auto* tap = new PacketForwarder;
  RemoteRoundTest::RoundRecord record;
  bool tapped = false;
  bool pickedUp = false;
  const bool ended = Play(record, [&] {
    if (!tapped && program.Root().sessionShell) {
      program.Root().sessionShell->InsertChild(tap);
      tapped = true;
    }
    TakeTheChipFormInFlight();
    if (!pickedUp && program.Root().sessionShell) pickedUp = PickUpOnItsTee(program.Root().sessionShell->level);
    MessageInput message{};
    while (RemoteRoundTest::NextMessage(message)) NetworkCommand::ReleaseMsg(message);
  });
  if (!ended) return 15;
  // The host stays until the client has played the packets it still holds:
  // a golfer whose machine went would pick up there.
  char go = 0;
  for (int i = 0; i < RemoteRoundTest::kClientWaitPasses && !self.Receive(go, 10); ++i) {
    MessageInput message{};
    while (RemoteRoundTest::NextMessage(message)) NetworkCommand::ReleaseMsg(message);
  }
  Support::WriteTextFile(folder + "/host.txt", record.text);
  return 0;
}

int WatchedRound::Client(int port) const {
  if (!RemoteRoundTest::TraceTo(folder + "/client.err")) return 20;
  RemoteRoundTest::ConfigureLoopback();
  NetworkCommand net;
  const std::string address = "127.0.0.1:" + std::to_string(port);
  if (!net.CreateConnection(NETSERVICE_DIRECT_IP) || !net.Connect(address.c_str(), 0) || !net.Login("Kid", "", 0))
    return 21;
  MessageInput list{};
  for (int i = 0; i < 200000 && !net.IsAuthenticated(); ++i) {
    MessageInput message{};
    if (RemoteRoundTest::NextMessage(message))
      NetworkCommand::ReleaseMsg(message);
    else
      usleep(100);
  }
  if (!net.JoinGame("Pair", "", false) || !RemoteRoundTest::WaitForMessage(PACKET_PLAYER_LIST, list)) return 22;
  // This machine's copies of the golfers go: they are the host's.
  PlayerRefArray& selected = *CSystemCommand().GetGameSettings()->GetSelectedPlayers();
  while (selected.GetSize() > 0) {
    PlayerReference* reference = selected.GetAt(0);
    selected.RemoveAt(0);
    reference->DeletePlayer();
    delete reference;
  }
  const auto* packet = reinterpret_cast<NetworkPacket*>(list.param);
  const bool taken = net.SetPlayerList(packet->GetData(), packet->GetDataSize());
  NetworkCommand::ReleaseMsg(list);
  if (!taken || selected.GetSize() != 2) return 23;
  RemoteRoundTest::RoundRecord record;
  bool chipFormTaken = false;
  const bool ended = Play(record, [&] {
    // The peer's packets wait until the round's controllers are there to take them.
    GameLevelShell* level = program.Root().sessionShell ? program.Root().sessionShell->level : nullptr;
    GameShell* game = level ? level->GetGameShell(0) : nullptr;
    if (!game || game->GetControllers().empty()) return;
    MessageInput message{};
    while (RemoteRoundTest::NextMessage(message)) {
      program.Root().OnShellMessage(ShellMessage{0, message.id, 0, message.param});
      NetworkCommand::ReleaseMsg(message);
    }
    chipFormTaken = chipFormTaken || HoledWithTheChipForm();
  });
  if (!ended) return 24;
  Support::WriteTextFile(folder + "/client.txt", record.text);
  Support::WriteTextFile(folder + "/chipform.txt", chipFormTaken ? "taken" : "not taken");
  return 0;
}

// The third machine: in the game without golfers, it speaks for others. It tells the test its
// client id once the round's packets pass by.
int SpeakForOthers(Support::ChildProcess& self, const std::string& address) {
  RemoteRoundTest::ConfigureLoopback();
  NetworkCommand net;
  if (!net.CreateConnection(NETSERVICE_DIRECT_IP) || !net.Connect(address.c_str(), 0) || !net.Login("Third", "", 0))
    return 30;
  bool joined = false;
  bool playing = false;
  // Until the round's packets pass by; bounded in real time, as the other two load their round meanwhile.
  for (int i = 0; i < 120000 && !playing; ++i) {
    MessageInput message{};
    if (RemoteRoundTest::NextMessage(message)) {
      playing = message.id == PACKET_PLAYER_ACTION || message.id == PACKET_SWING || message.id == PACKET_PLAYER_SYNC;
      NetworkCommand::ReleaseMsg(message);
    } else {
      usleep(1000);
    }
    if (!joined && net.IsAuthenticated() && net.GetNumberOfGames() > 0) joined = net.JoinGame("Pair", "", false);
  }
  if (!playing || !self.Send(static_cast<char>(net.GetClientId(-1)))) return 31;
  // Both golfers' aim, the host's wind, and an aim too short to read.
  for (const PacketPtr& packet : Support::ForgedRoundPackets())
    if (!net.Send(-1, packet.get())) return 32;
  // Long enough for the frames to leave.
  for (int i = 0; i < 200; ++i) {
    MessageInput message{};
    if (RemoteRoundTest::NextMessage(message)) NetworkCommand::ReleaseMsg(message);
    usleep(1000);
  }
  return 0;
}

// The client's forgeries for its own golfer: values no swing, club or shot
// has went no further than the host's transport; the host's golfer is not
// the client's to swing; a stroke played already is not played again, and a
// claim of strokes the host did not count sets nothing.
// The creator's green pro shirt: its category, subcategory and entry in the appearance catalogue.
constexpr int kShirts = 1;
constexpr int kProShirts = 0;
constexpr int kGreenProShirt = 3;

// The trace's lines that start with the text, in order.
std::vector<std::string> Lines(const std::string& trace, const std::string& start) {
  std::vector<std::string> lines;
  for (std::size_t at = trace.find(start); at != std::string::npos; at = trace.find(start, at + 1))
    lines.push_back(trace.substr(at, trace.find('\n', at) - at));
  return lines;
}

void ExpectTheClientsForgeriesRefused(const std::string& hostTrace, const std::string& clientTrace) {
  int forger = -1, golfer = -1, hole = -1;
  const std::size_t sent = clientTrace.find("Forgeries sent: ");
  ASSERT_NE(sent, std::string::npos) << clientTrace;
  ASSERT_EQ(
      std::sscanf(clientTrace.c_str() + sent, "Forgeries sent: client %d golfer %d hole %d", &forger, &golfer, &hole),
      3);
  const std::string from = "sender " + std::to_string(forger);
  const std::string of = "game 0 golfer " + std::to_string(golfer) + ": hole ";
  const struct {
    std::string line;
    std::size_t times;
  } refusals[] = {
      {"Network frame dropped: " + from + ", type 10: a value out of range", 3},
      {"Network frame dropped: " + from + ", type 8: a value out of range", 2},
      {"Network frame dropped: " + from + ", type 8: a sub-type the type does not carry so", 1},
      {"Network message refused: " + from + ", type 10: a player of this machine", 1},
      {"Swing refused: " + of + std::to_string(hole - 1) + " stroke 1 was played here", 1},
      {"Peer record passed over: " + of + std::to_string(hole - 1) + " strokes 1,", 1},
  };
  for (const auto& refused : refusals)
    EXPECT_GE(RemoteRoundTest::Occurrences(hostTrace, refused.line), refused.times) << refused.line << "\n"
                                                                                    << hostTrace;
  EXPECT_NE(hostTrace.find(of + std::to_string(hole) + " strokes 200"), std::string::npos) << hostTrace;
}

}  // namespace

TEST_F(RemoteRoundTest, RemoteControllersReplayAWatchedComputerRoundStrokeForStroke) {
  const std::string saved = folder + "/pair.tsg";
  // Two club pros in the watched pairing 0.
  ASSERT_TRUE(Support::WriteClubProsRound(saved, 2, 2, 0));
  Support::BootedProgram program(saved.c_str());
  ASSERT_TRUE(program.started);
  // The saved round is read; the round itself starts on each side after the fork.
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_RESUME_ROUND, 5));
  const WatchedRound round{program, *clock, folder};

  Support::ChildProcess host([&](Support::ChildProcess& self) { return round.Host(self); });
  ASSERT_TRUE(host.Started());
  char low = 0, high = 0;
  ASSERT_TRUE(host.Receive(low, 60000) && host.Receive(high));
  const int port = static_cast<unsigned char>(low) | static_cast<unsigned char>(high) << 8;

  Support::ChildProcess client([&](Support::ChildProcess&) { return round.Client(port); });
  ASSERT_TRUE(client.Started());
  EXPECT_EQ(client.Wait(), 0) << Support::ReadTextFile(folder + "/client.err");
  host.Send(kClientDone);
  EXPECT_EQ(host.Wait(), 0) << Support::ReadTextFile(folder + "/host.err");

  ExpectTheSameRoundOnBothMachines(folder);
  // The holed golfer's record was taken whole, the chipping form in hand too.
  EXPECT_EQ(Support::ReadTextFile(folder + "/chipform.txt"), "taken");
  // The pick-up scored the stroke limit of the par 3 and gave the other golfer nothing, on both.
  EXPECT_GE(Occurrences(Support::ReadTextFile(folder + "/host.txt"), " stroke 8 from "), 1u);
  for (const char* side : {"/host.err", "/client.err"}) {
    const std::string trace = Support::ReadTextFile(folder + side);
    EXPECT_GE(Occurrences(trace, "concedes the hole"), 1u) << side;
    EXPECT_EQ(Occurrences(trace, "is given the hole"), 0u) << side;
  }
}

// Two machines each bring one computer golfer to a direct-IP game and play
// Gorsebeck Heath 1-4 in one pairing through their network sessions (the
// client's stored under a name with a soft hyphen, in a green shirt): each
// golfer swings only on its own machine, the other replays it from the
// packets the sessions pass, and both end with the same strokes. A third
// machine in the game claims both golfers' actions and the host's wind, and
// sends a malformed packet: all are refused, and the round goes on.
TEST_F(RemoteRoundTest, TwoMachinesPlayOneRoundThroughTheirDirectIPSessions) {
  const std::string saved = folder + "/pair.tsg";
  ASSERT_TRUE(Support::WriteClubProsRound(saved, 2, 2, 0));
  Support::BootedProgram program(saved.c_str());
  ASSERT_TRUE(program.started);
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_RESUME_ROUND, 5));

  // Its guests: the client and the third machine.
  SharedPace pace;
  const DirectIPSide hostSide{program, *clock, pace, folder + "/host", true, "", false, 2};
  Support::ChildProcess host([&](Support::ChildProcess& self) { return hostSide.Run(self); });
  ASSERT_TRUE(host.Started());
  const std::string address = HostAddress(host);
  ASSERT_NE(address, "") << Support::ReadTextFile(folder + "/host.err");
  // The client's golfer was made in a green pro shirt.
  GolferLook greenShirt;
  greenShirt.worn[{kShirts, kProShirts}] = kGreenProShirt;
  DirectIPSide clientSide{program, *clock, pace, folder + "/client", false, address, false};
  clientSide.forges = true;
  clientSide.look = greenShirt;
  // ... and stored under a soft hyphen, as the typing rule no longer lets a name be: he still plays.
  clientSide.storedName = "Gil Mar\xADrow";
  Support::ChildProcess client([&](Support::ChildProcess& self) { return clientSide.Run(self); });
  ASSERT_TRUE(client.Started());

  // The third machine: in the game without golfers, it speaks for others.
  Support::ChildProcess third([&](Support::ChildProcess& self) { return SpeakForOthers(self, address); });
  ASSERT_TRUE(third.Started());
  char thirdId = 0;
  EXPECT_TRUE(third.Receive(thirdId, 120000));
  EXPECT_EQ(third.Wait(), 0);
  FinishTogether({&host, &client});
  EXPECT_EQ(client.Wait(), 0) << Support::ReadTextFile(folder + "/client.err");
  EXPECT_EQ(host.Wait(), 0) << Support::ReadTextFile(folder + "/host.err");

  ExpectTheSameRoundOnBothMachines(folder);
  // While a golfer was set up at his ball the other waited aside of him on both machines, never
  // in him, whatever the other machine said of where its golfer stood.
  EXPECT_EQ(Support::ReadTextFile(folder + "/host.met.txt"), "");
  EXPECT_EQ(Support::ReadTextFile(folder + "/client.met.txt"), "");
  const std::string hostTrace = Support::ReadTextFile(folder + "/host.err");
  const std::string clientTrace = Support::ReadTextFile(folder + "/client.err");
  for (const std::string* trace : {&hostTrace, &clientTrace}) {
    EXPECT_NE(trace->find("Ended with " + std::to_string(APPSHELL_GAME_OVER)), std::string::npos) << *trace;
    // No box but the host's questions whether a machine may join.
    EXPECT_EQ(Occurrences(*trace, "Box: "), Occurrences(*trace, " (32100)\n")) << *trace;
  }
  // The third machine's claims were refused where they arrived, and its
  // malformed aim never got past the transport.
  const std::string sender = "Network message refused: sender " + std::to_string(thirdId);
  for (const std::string& refused :
       {sender + ", type 8: a player of this machine", sender + ", type 8: a player the sender does not own",
        sender + ", type 11: not from the host"})
    EXPECT_NE(hostTrace.find(refused), std::string::npos) << refused << "\n" << hostTrace;
  EXPECT_EQ(hostTrace.find("Frames dropped: 0"), std::string::npos);

  ExpectTheClientsForgeriesRefused(hostTrace, clientTrace);

  // Each machine draws the client's golfer in his green shirt, and the host's in the outfit his name
  // gives him, alike.
  const Engine::AppearanceEntry* shirt = Engine::KernelAppearance().Entry(kShirts, kProShirts, kGreenProShirt);
  ASSERT_NE(shirt, nullptr);
  const std::vector<std::string> hostShirts = Lines(hostTrace, "Shirt of ");
  ASSERT_EQ(hostShirts.size(), 2u) << hostTrace;
  EXPECT_EQ(Lines(clientTrace, "Shirt of "), hostShirts);
  char green[16];
  std::snprintf(green, sizeof green, "%08X", static_cast<unsigned>(shirt->color));
  std::size_t greenShirts = 0;
  for (const std::string& line : hostShirts)
    greenShirts += line.find(std::string("dressed ") + green + ", drawn " + green) != std::string::npos ? 1 : 0;
  EXPECT_EQ(greenShirts, 1u) << hostShirts[0] << "\n" << hostShirts[1];
}

// A scramble side of two computer golfers, one on each machine: each machine ends every golfer's
// turn itself, its own and the other's, and chooses the side's ball as the other does; neither
// refuses or drops anything the other sends.
TEST_F(RemoteRoundTest, PartnersOnTwoMachinesChooseTheirSidesBallAlikeOnBoth) {
  const std::string saved = folder + "/scramble.tsg";
  ASSERT_TRUE(WriteScrambleRound(saved, 2, 2, 2));
  Support::BootedProgram program(saved.c_str());
  ASSERT_TRUE(program.started);
  ASSERT_TRUE(program.RunRootUntil(APPSHELL_RESUME_ROUND, 5));

  SharedPace pace;
  const DirectIPSide hostSide{program, *clock, pace, folder + "/host", true, "", false};
  Support::ChildProcess host([&](Support::ChildProcess& self) { return hostSide.Run(self); });
  ASSERT_TRUE(host.Started());
  const std::string address = HostAddress(host);
  ASSERT_NE(address, "") << Support::ReadTextFile(folder + "/host.err");
  const DirectIPSide clientSide{program, *clock, pace, folder + "/client", false, address, false};
  Support::ChildProcess client([&](Support::ChildProcess& self) { return clientSide.Run(self); });
  ASSERT_TRUE(client.Started());
  FinishTogether({&host, &client});
  EXPECT_EQ(client.Wait(), 0) << Support::ReadTextFile(folder + "/client.err");
  EXPECT_EQ(host.Wait(), 0) << Support::ReadTextFile(folder + "/host.err") << "\n---\n"
                            << Support::ReadTextFile(folder + "/client.err");

  ExpectTheSameRoundOnBothMachines(folder, 2);
  for (const char* side : {"/host.err", "/client.err"}) {
    const std::string trace = Support::ReadTextFile(folder + side);
    EXPECT_NE(trace.find("Ended with " + std::to_string(APPSHELL_GAME_OVER)), std::string::npos) << trace;
    for (const char* told : {"Network message refused", "Network frame dropped"})
      EXPECT_EQ(trace.find(told), std::string::npos) << trace;
  }
}
