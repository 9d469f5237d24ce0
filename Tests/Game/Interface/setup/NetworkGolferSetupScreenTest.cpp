// The network golfer setup on this machine's own network layer: a client is a
// machine that is not the host (one with no connection yet, or a direct-IP
// client of a host kernel in this process), a host is a direct-IP host on
// loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ScreenFixture.h"
#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Host/ByteOrder.h"
#include "Support/CourseFixtures.h"
#include "Support/ScreenText.h"
#include "Utils/GuidText.h"
#include "Win32/Cursor.h"
#include "controls/GraphicListBoxShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/HumanPlayer.h"
#include "model/players/RemotePlayer.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "setup/NetworkGolferSetupScreen.h"

namespace ScreenTests {
namespace {

// The fixture below installs kAlpha and nothing else. kMissing differs from it in the first digit
// alone, and a test that selects it has a machine without the chosen course.
const GUID kAlpha = CGUIDUtils::GUIDFromString("{51111111-2222-3333-4444-555555555555}");
const GUID kMissing = CGUIDUtils::GUIDFromString("{61111111-2222-3333-4444-555555555555}");
constexpr const char* kNetworkKey = "Software\\Halvane\\Brackenfall\\Network";

// Keeps both the game and the discovery traffic on loopback. Port 0 leaves the choice of a free
// port to the system, so tests cannot collide over a fixed one; whoever wants to connect must ask
// ListeningPort once the host listens.
void ConfigureLoopback(NetworkKernel& net) {
  NetworkKernel::Settings settings;
  settings.port = 0;
  settings.discoveryPort = 0;
  settings.listenAddress = "127.0.0.1";
  settings.discoveryAddress = "127.0.0.1";
  net.Configure(settings);
}

// Takes every message the layer holds; answers how many were of the id.
int Drain(NetworkKernel& net, int id) {
  int count = 0;
  while (net.HasMsg()) {
    int got = 0;
    LPARAM param = 0;
    bool isPacket = false;
    // If GetMsg fails although HasMsg said yes, nothing was taken, and without the break the loop
    // could go round for ever.
    if (!net.GetMsg(got, param, isPacket)) break;
    // A packet arrives as a pointer inside param and belongs to whoever takes the message, so it
    // is deleted here. For other messages param is not a packet and must be left alone.
    if (isPacket) delete reinterpret_cast<NetworkPacket*>(param);
    count += got == id ? 1 : 0;
  }
  return count;
}

// Bounded in rounds and in real time: the peers are sockets on loopback.
bool PumpUntil(const std::vector<NetworkKernel*>& nets, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int round = 0; round < 100000 && std::chrono::steady_clock::now() < deadline; ++round) {
    // What is taken here is thrown away. A caller who wants to see a layer's messages leaves that
    // layer out of nets and reads it inside done, as the join test does with the host.
    for (NetworkKernel* net : nets) Drain(*net, 0);
    if (done()) return true;
  }
  return false;
}

// The id is laid down little-endian in the first four of eight zeroed bytes, and bytes tells how
// many of them the packet gets, at most 8. The id 257 is 01 01 00 00, so a packet of two bytes
// holds 01 01; one of eight has four zero bytes after the id.
std::unique_ptr<NetworkPacket> LeavingPacket(std::size_t bytes, std::int32_t id) {
  unsigned char data[8] = {};
  Platform::StoreLE<std::int32_t>(data, id);
  return std::make_unique<NetworkPacket>(static_cast<DWORD>(GM_PLAYERLEAVING), 0, static_cast<DWORD>(bytes), data);
}

// Hears what reaches the root's children, to look at the network when the join is given.
class JoinProbe : public CShell {
 public:
  explicit JoinProbe(std::function<void()> onJoin) : mOnJoin(std::move(onJoin)) {}
  // The callback runs while the message is still being handed round, so it sees the network as it
  // stands at that moment. The answer is false, so the probe does not claim the message.
  bool OnShellMessage(const ShellMessage& message) override {
    if (message.id == GM_JOINGAME) mOnJoin();
    return false;
  }

 private:
  std::function<void()> mOnJoin;
};

// Each test starts as a client in a LAN game: the layer is configured but has no connection, and
// the selected course is installed. A test that wants this machine to be the host calls Host
// before Open.
class NetworkGolferSetupScreenTest : public ScreenTest {
 protected:
  NetworkGolferSetupScreenTest() {
    Support::ForgetCourses();
    EXPECT_TRUE(Support::InstallCourse("alpha", "Alpha Links", Support::SmallCourse(kAlpha, 3)));
    Settings().GameType(PLAYGOLF_LAN);
    Settings().TypeOfPlay(TYPEOFPLAY(1));
    Settings().CourseGuid(kAlpha);
    ConfigureLoopback(Layer());
  }
  ~NetworkGolferSetupScreenTest() override {
    // The screens go first, while the connection and the golfers they work with still exist.
    root.RemoveAllChildren();
    Layer().DestroyConnection();
    Settings().FlushSelectedPlayers();
    Settings().FlushAvailablePlayers();
    Support::ForgetCourses();
  }

  static CGameSettings& Settings() { return LiveGame(); }
  static PlayerList& Selected() { return *static_cast<PlayerList*>(Settings().GetSelectedPlayers()); }
  NetworkKernel& Layer() { return Engine::StateOf(&booted.kernel)->network; }
  static void SetHostAddress(const char* address) {
    CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey).SetValue("HostIPAddress", address, std::strlen(address), REG_SZ);
  }
  // This machine hosts a direct-IP game on loopback.
  void Host() {
    SetHostAddress("");
    ASSERT_TRUE(Layer().CreateConnection(NETSERVICE_DIRECT_IP));
    // A null address makes this machine listen as the host; the client in the join test passes an
    // address and port instead.
    ASSERT_TRUE(Layer().Connect(nullptr, 0));
    ASSERT_TRUE(Layer().Login("Hosty", "", 0));
    ASSERT_TRUE(Layer().IsHost());
  }
  // The screen does its entry checks within this call, so the course, the golfers and the
  // connection must be ready before it. The root holds the screen afterwards, and the pointer must
  // not be used once RemoveAllChildren has run.
  NetworkGolferSetupScreen* Open() {
    auto* shell = new NetworkGolferSetupScreen;
    root.AddChild(shell);
    return shell;
  }
  // The message carries the bare pointer. The caller keeps the packet and must hold it until the
  // screen has handled the message.
  static ShellMessage MessageOf(int id, const NetworkPacket* packet) {
    return ShellMessage{0, id, 0, reinterpret_cast<LPARAM>(packet)};
  }
  const std::vector<Support::RaisedBox>& Boxes() const { return booted.sink.Boxes(); }
  int Heard(int id) const {
    int count = 0;
    for (const ControlTests::Heard& heard : root.heard) count += heard.id == id ? 1 : 0;
    return count;
  }
};

// Neither pass has a connection, so both are clients and the course alone decides. The refused
// pass closes itself without waiting for a command and has a host id of -1, where the accepted one
// has 0.
TEST_F(NetworkGolferSetupScreenTest, AClientWithoutTheCourseIsToldAndLeaves) {
  for (const bool installed : {true, false}) {
    SCOPED_TRACE(installed);
    booted.sink.Clear();
    Settings().CourseGuid(installed ? kAlpha : kMissing);
    NetworkGolferSetupScreen* shell = Open();
    if (installed) {
      EXPECT_TRUE(Boxes().empty());
      EXPECT_EQ(shell->GetRememberedHostId(), 0);
      EXPECT_NE(shell->PeekCommand(), SHELL_CLOSE);
    } else {
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes().back().textId, 27475u);
      EXPECT_EQ(Boxes().back().captionId, 27459u);
      EXPECT_EQ(Boxes().back().flags, static_cast<DWORD>(MB_OK));
      EXPECT_EQ(shell->GetExitCode(), NetworkGolferSetupScreen::kRoundOver);
      EXPECT_EQ(shell->PeekCommand(), SHELL_CLOSE);
      EXPECT_EQ(shell->GetRememberedHostId(), -1);
    }
    root.RemoveAllChildren();
  }
}

TEST_F(NetworkGolferSetupScreenTest, AHostWithOnlyItsOwnGolfersIsAskedFirst) {
  Host();
  // The host needs no course check.
  Settings().CourseGuid(kMissing);
  Selected().Adopt(std::make_unique<HumanPlayer>("Ann"));
  NetworkGolferSetupScreen* shell = Open();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(shell->GetRememberedHostId(), NetworkKernel::kHostId);
  // The answer is queued before the call because the box is raised and answered inside OnNext. No
  // must keep the screen open and must not give the join.
  booted.sink.QueueAnswer(IDNO);
  EXPECT_FALSE(shell->OnNext());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes().back().textId, 27494u);
  EXPECT_EQ(Boxes().back().captionId, 27402u);
  EXPECT_EQ(Boxes().back().flags, static_cast<DWORD>(MB_YESNO));
  EXPECT_FALSE(shell->IsClosedForward());
  EXPECT_EQ(Heard(GM_JOINGAME), 0);

  // The same screen can be accepted after a No. Heard counts over the whole test, so the single
  // GM_JOINGAME below comes from this Yes.
  booted.sink.QueueAnswer(IDYES);
  EXPECT_TRUE(shell->OnNext());
  EXPECT_EQ(shell->GetExitCode(), 107);
  EXPECT_EQ(Heard(GM_JOINGAME), 1);
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
}

// Each stage must be complete before the next: the host listens and has a game, the client logs in
// and learns of it, asks to join and is accepted. Only then is the screen opened.
TEST_F(NetworkGolferSetupScreenTest, AClientsAcceptSendsItsGolfersBeforeTheJoin) {
  // The host is a kernel state of its own in this process.
  Engine::KernelState hostState;
  NetworkKernel& host = hostState.network;
  ConfigureLoopback(host);
  SetHostAddress("");
  ASSERT_TRUE(host.CreateConnection(NETSERVICE_DIRECT_IP));
  ASSERT_TRUE(host.Connect(nullptr, 0));
  ASSERT_TRUE(host.Login("Hosty", "", 0));
  ASSERT_TRUE(host.CreateGame("Sunday", "", 0));
  ASSERT_TRUE(Layer().CreateConnection(NETSERVICE_DIRECT_IP));
  ASSERT_TRUE(Layer().Connect(("127.0.0.1:" + std::to_string(host.ListeningPort())).c_str(), 0));
  ASSERT_TRUE(Layer().Login("Kid", "", 0));
  // Login and the list of games are settled over the socket, so the success of the calls above is
  // not enough. JoinGame names a game, which the client should have heard of by then.
  ASSERT_TRUE(PumpUntil({&host, &Layer()}, [&] {
    return Layer().IsAuthenticated() && Layer().GetClientId() > 0 && Layer().GetNumberOfGames() > 0;
  }));
  ASSERT_TRUE(Layer().JoinGame("Sunday", "", false));
  // Only the client is in the pump list. PumpUntil would throw the host's join request away, so
  // the host is read by hand inside the condition.
  ASSERT_TRUE(PumpUntil({&Layer()}, [&] {
    // The host accepts whoever asks.
    while (host.HasMsg()) {
      int id = 0;
      LPARAM param = 0;
      bool isPacket = false;
      host.GetMsg(id, param, isPacket);
      std::unique_ptr<NetworkPacket> packet(isPacket ? reinterpret_cast<NetworkPacket*>(param) : nullptr);
      // The asker's id is the little-endian 32-bit value at byte 4 of the request's data.
      if (id == NETEVENT_JOIN_REQUEST && packet)
        host.JoinAccept(static_cast<int>(Platform::LoadLE<std::uint32_t>(packet->GetData() + 4)));
    }
    return Layer().GetNumberOfPlayers() == 2;
  }));

  Selected().Adopt(std::make_unique<HumanPlayer>("Kim"));
  NetworkGolferSetupScreen* shell = Open();
  EXPECT_EQ(shell->GetRememberedHostId(), NetworkKernel::kHostId);
  // A final -1 means that the probe never ran, 0 that it ran and no list came, and 1 that a single
  // list had reached the host by then.
  int listsAtJoin = -1;
  // The probe holds up the join until the host has taken a player list. A list sent only after
  // GM_JOINGAME could not come while the probe waits, so the wait would run out and the count stay
  // at 0.
  root.AddChild(new JoinProbe([&] {
    listsAtJoin = 0;
    PumpUntil({&Layer()}, [&] { return (listsAtJoin += Drain(host, PACKET_PLAYER_LIST)) > 0; });
  }));
  EXPECT_TRUE(shell->OnNext());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(listsAtJoin, 1);
  EXPECT_EQ(shell->GetExitCode(), 160);
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
  // The probe refers to locals of this test and the client is connected to hostState, so the
  // screens and both connections are taken down before those go out of scope.
  root.RemoveAllChildren();
  Layer().DestroyConnection();
  host.DestroyConnection();
}

TEST_F(NetworkGolferSetupScreenTest, LeavingAsksUnlessAbandoned) {
  NetworkGolferSetupScreen* shell = Open();
  booted.sink.QueueAnswer(IDNO);
  // OnBack answers true after a No as well, so its result does not tell whether the screen is
  // leaving; IsClosedBack does.
  EXPECT_TRUE(shell->OnBack());
  EXPECT_EQ(Boxes().back().textId, 27403u);
  EXPECT_EQ(Boxes().back().captionId, 27402u);
  EXPECT_FALSE(shell->IsClosedBack());
  booted.sink.QueueAnswer(IDYES);
  EXPECT_TRUE(shell->OnCancel());
  EXPECT_TRUE(shell->IsClosedBack());
  EXPECT_EQ(shell->GetExitCode(), NetworkGolferSetupScreen::kRoundOver);
  root.RemoveAllChildren();

  booted.sink.Clear();
  shell = Open();
  // The error only posts DIALOG_BACK. The screen closes when that command is executed, which the
  // test does by hand, and this time no answer is queued because no box may come up.
  shell->OnShellMessage(ShellMessage{0, GM_SESSIONERROR, 0, 0});
  EXPECT_TRUE(shell->IsAbandoned());
  EXPECT_EQ(shell->GetCurrentGolfer(), nullptr);
  EXPECT_EQ(shell->PeekCommand(), DIALOG_BACK);
  shell->ExecuteCommand(shell->PopCommand());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(shell->IsClosedBack());
  EXPECT_EQ(shell->GetExitCode(), NetworkGolferSetupScreen::kRoundOver);
}

TEST_F(NetworkGolferSetupScreenTest, AGolferLeaving) {
  enum Side { kClient, kHost };
  enum Answer { kNone, kYes, kNo };
  // This is 513, the remote id given to Far below, so a notice with it names a golfer in the list.
  // The 257 of kHostGolfer is given to no golfer here.
  constexpr std::int32_t kClientGolfer = 2 * 256 + 1;
  constexpr std::int32_t kHostGolfer = 1 * 256 + 1;
  // The first five rows vary who leaves and what the host answers, the last four the length of the
  // notice. Four bytes are needed and a longer packet is read all the same; a shorter one must
  // change nothing. A client without a connection remembers host id 0, so reading the empty
  // packet's missing id as 0 would wrongly abandon the game.
  const struct {
    const char* what;
    Side side;
    std::int32_t id;  // -1: the host's id on this machine
    std::size_t bytes;
    Answer answer;
    bool abandoned;
    bool suspended;
  } cases[] = {
      {"the host leaves a client", kClient, -1, 4, kNone, true, false},
      {"another player on a client", kClient, kClientGolfer, 4, kNone, false, false},
      {"a required player on the host", kHost, kHostGolfer, 4, kNone, true, false},
      {"the host goes on without him", kHost, kClientGolfer, 4, kYes, false, true},
      {"the host stops", kHost, kClientGolfer, 4, kNo, true, false},
      {"a longer notice is read", kHost, kClientGolfer, 8, kYes, false, true},
      {"three bytes", kClient, -1, 3, kNone, false, false},
      {"two bytes", kHost, kHostGolfer, 2, kNone, false, false},
      {"no bytes", kClient, -1, 0, kNone, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    booted.sink.Clear();
    // Drops the host connection of the row before, which makes this machine a client again until
    // Host is called.
    Layer().DestroyConnection();
    if (c.side == kHost) Host();
    Selected().Adopt(std::make_unique<HumanPlayer>("Ann"));
    auto remote = std::make_unique<RemotePlayer>(HumanPlayer("Far"));
    remote->SetRemoteID(kClientGolfer);
    // The list takes the golfer over, so a bare pointer is kept to look at him later. It must not
    // be used after the Flush that ends the pass.
    CPlayer* far = remote.get();
    Selected().Adopt(std::move(remote));
    NetworkGolferSetupScreen* shell = Open();
    // A golfer must be current now, or the null expected after abandoning would prove nothing.
    ASSERT_NE(shell->GetCurrentGolfer(), nullptr);
    if (c.answer != kNone) booted.sink.QueueAnswer(c.answer == kYes ? IDYES : IDNO);
    const auto packet = LeavingPacket(c.bytes, c.id == -1 ? shell->GetRememberedHostId() : c.id);
    shell->OnShellMessage(MessageOf(GM_PLAYERLEAVING, packet.get()));
    EXPECT_EQ(shell->IsAbandoned(), c.abandoned);
    EXPECT_EQ(shell->PeekCommand() == DIALOG_BACK, c.abandoned);
    // Far is marked gone only when the host chooses to go on without him; an abandoned game leaves
    // him unmarked.
    EXPECT_EQ(far->GoneFromGame(), c.suspended);
    if (c.answer != kNone) {
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes().back().form, Support::RaisedBox::kShowBlocked);
      EXPECT_EQ(Boxes().back().captionId, 27402u);
      EXPECT_EQ(Boxes().back().flags, static_cast<DWORD>(MB_YESNO));
    } else {
      EXPECT_TRUE(Boxes().empty());
    }
    if (c.abandoned) {
      // Leaving now asks nothing and writes nothing back.
      EXPECT_EQ(shell->GetCurrentGolfer(), nullptr);
      shell->ExecuteCommand(shell->PopCommand());
      // The count covers the whole row: 1 is the question already answered above, and a second box
      // would make it 2.
      EXPECT_EQ(Boxes().size(), c.answer == kNone ? 0u : 1u);
      EXPECT_EQ(shell->GetExitCode(), NetworkGolferSetupScreen::kRoundOver);
    }
    // The screen goes before the list is flushed, since it works with the golfers in that list.
    root.RemoveAllChildren();
    Selected().Flush();
  }
}

TEST_F(NetworkGolferSetupScreenTest, ThePresenceTextNamesThePlayerOrAPlayer) {
  // The sentence is the name, a space, text 27430, two spaces and text 27437; text 27436 takes the
  // place of an empty name.
  Language::LoadTextTableFromText("27436\tA player\n27430\thas left.\n27437\tGo on?\n", "presence");
  EXPECT_STREQ(NetworkGolferSetupScreen::PresenceText("Kid"), "Kid has left.  Go on?");
  EXPECT_STREQ(NetworkGolferSetupScreen::PresenceText(""), "A player has left.  Go on?");
  // A peer's alias is shown as it is, never read as a format.
  EXPECT_STREQ(NetworkGolferSetupScreen::PresenceText("%s%n"), "%s%n has left.  Go on?");
}

TEST_F(NetworkGolferSetupScreenTest, APlayerListRefreshesTheSelectedGolfers) {
  Selected().Adopt(std::make_unique<HumanPlayer>("Ann"));
  NetworkGolferSetupScreen* shell = Open();
  EXPECT_EQ(Support::Lines(shell->GetSelectedList()), std::vector<std::string>{"Ann"});
  auto remote = std::make_unique<RemotePlayer>(HumanPlayer("Far"));
  Selected().Adopt(std::move(remote));
  // The message carries no packet, so the names can only come from the selected golfers, to which
  // Far was added after the screen had filled its list.
  shell->OnShellMessage(ShellMessage{0, NetworkGolferSetupScreen::kPlayerListMessage, 0, 0});
  EXPECT_EQ(Support::Lines(shell->GetSelectedList()), (std::vector<std::string>{"Ann", "Far"}));
}

}  // namespace
}  // namespace ScreenTests
