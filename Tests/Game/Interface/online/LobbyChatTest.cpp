// The lobby's chat: typed lines to everyone, received lines shown, and malformed lines
// and moderator commands refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Game/Interface/online/LobbyFixture.h"
#include "Game/Interface/round/MessageTap.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Host/Backend.h"
#include "Host/ByteOrder.h"
#include "Image/Image.h"
#include "Support/ChildProcess.h"
#include "Support/ScopedEnv.h"
#include "Win32/DebugOutput.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/ButtonShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/EditTextShell.h"
#include "controls/ExpandListBoxShell.h"
#include "controls/GraphicListBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/NetworkCommand.h"
#include "model/kernel/NetworkPacket.h"
#include "model/settings/RegEntry.h"
#include "online/ChatListShell.h"
#include "online/LobbyShells.h"
#include "round/NetworkSessionShell.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ShellRegistry.h"

using namespace LobbyTesting;

// ---------------------------------------------------------------------------
// Chat

namespace {

// Types into the lobby's chat entry, hands it packets or lets a second machine send them, and
// reads the result from the chat list and the network layer's counters. A key event carries no
// Ctrl state, so Ctrl is set on the input device and must be released again, or a later Enter
// would go out as a moderator command. Ticks carry lines out and back. The second machine is a
// child process, a peer in one test and the host in the other; it takes its orders as single
// bytes, and 'x' ends it.
void HoldControl(bool down) {
  Platform::Host::TheBackend().input.ApplyToDevice(
      {static_cast<BYTE>(VK_CONTROL), static_cast<BYTE>(VK_LCONTROL), down});
}

std::vector<std::string> ChatLines(const TestLobby& lobby) {
  std::vector<std::string> lines;
  const ChatTextInfo* info = lobby.GetChatList()->GetChatInfo();
  for (int i = 0; i < info->GetLineCount(); ++i) lines.emplace_back(info->GetLine(i).GetString());
  return lines;
}

std::string EntryText(const TestLobby& lobby) { return lobby.GetChatEntry()->GetTextInfo()->Text().GetString(); }

bool Key(TestLobby& lobby, UINT message, UINT key) { return lobby.OnKey(ShellKeyEvent{message, 0, key}); }

// A text a child sends back, ended by a zero.
std::string ReceiveText(Support::ChildProcess& child) {
  std::string text;
  // A failed receive ends the text as well, so the caller then gets what had arrived so far.
  for (char c = 0; child.Receive(c) && c != '\0';) text.push_back(c);
  return text;
}

// The text must not hold a zero itself: the reader would stop there and take the rest for the next
// text.
bool SendText(Support::ChildProcess& self, const std::string& text) {
  for (char c : text)
    if (!self.Send(c)) return false;
  return self.Send('\0');
}

}  // namespace

TEST_F(LobbyTest, EnterSendsTheTypedLineToEveryoneOnceAndOtherKeysTypeIntoTheEntry) {
  HostWithGame();
  // Released on an empty entry: not consumed, nothing sent.
  EXPECT_FALSE(Key(*lobby, WM_KEYUP, VK_RETURN));
  // Any other key types into the entry, which starts editing.
  for (char c : std::string("hi")) EXPECT_TRUE(Key(*lobby, WM_CHAR, static_cast<UINT>(c)));
  EXPECT_TRUE(lobby->GetChatEntry()->IsEditing());
  EXPECT_EQ(EntryText(*lobby), "hi");
  // Pressed: consumed and nothing else.
  EXPECT_TRUE(Key(*lobby, WM_KEYDOWN, VK_RETURN));
  EXPECT_EQ(EntryText(*lobby), "hi");
  EXPECT_TRUE(lobby->GetChatEntry()->IsEditing());
  // Released: sent, the entry emptied and still editing.
  EXPECT_TRUE(Key(*lobby, WM_KEYUP, VK_RETURN));
  EXPECT_EQ(EntryText(*lobby), "");
  EXPECT_TRUE(lobby->GetChatEntry()->IsEditing());
  // -1 is the target that stands for everyone, the same one the layer's SendChat is given below.
  EXPECT_EQ(lobby->GetChatTargets(), std::vector<int>{-1});

  // A 250-character line goes with its first 200.
  lobby->GetChatEntry()->SetText(std::string(250, 'x').c_str());
  EXPECT_TRUE(Key(*lobby, WM_KEYUP, VK_RETURN));
  for (int i = 0; i < 5; ++i) Tick();
  // The host's own lines come back to it, each once.
  EXPECT_EQ(ChatLines(*lobby), (std::vector<std::string>{"Hosty:  hi", "Hosty:  " + std::string(200, 'x')}));
  EXPECT_FALSE(lobby->GetChatList()->GetChatInfo()->IsLineHighlighted(0));

  // The host has no one to send a moderator command to: nothing is sent.
  lobby->GetChatEntry()->SetText("kick bob");
  // Ctrl is down just for the release of Enter, which is the event that sends.
  HoldControl(true);
  EXPECT_TRUE(Key(*lobby, WM_KEYUP, VK_RETURN));
  HoldControl(false);
  EXPECT_EQ(EntryText(*lobby), "");
  for (int i = 0; i < 3; ++i) Tick();
  // Still the two lines from before: the command was not sent as ordinary chat either.
  EXPECT_EQ(ChatLines(*lobby).size(), 2u);

  // The room state empties the list.
  lobby->ShowInRoomState();
  EXPECT_TRUE(ChatLines(*lobby).empty());
}

TEST_F(LobbyTest, ReceivedLinesAreShownHighlightedForStyleOneAndMalformedOnesRefused) {
  HostWithGame();
  const auto line = [](std::uint32_t style, const std::string& text, bool ended = true) {
    // Builds a chat packet: an eight-byte header with the style in its first four bytes, then the
    // text and its closing zero. "Kid:  loud" has 10 characters, so its packet is 8 + 10 + 1 = 19
    // bytes.
    std::string data(8, '\0');
    Platform::StoreLE<std::uint32_t>(reinterpret_cast<unsigned char*>(data.data()), style);
    data += text;
    if (ended) data.push_back('\0');
    auto packet = std::make_unique<NetworkPacket>(DWORD{1065}, 0, static_cast<DWORD>(data.size()), data.data());
    packet->SetSender(NetworkKernel::kHostId);
    return packet;
  };
  struct Case {
    const char* name;
    PacketPtr packet;
    int id;
    const char* shown;  // null: refused
    bool highlighted;
  };
  std::vector<Case> cases;
  cases.push_back({"style 0", line(0, "Kid:  plain"), 1065, "Kid:  plain", false});
  cases.push_back({"style 1", line(1, "Kid:  loud"), 1065, "Kid:  loud", true});
  cases.push_back({"style 2, as event 4", line(2, "Kid:  two"), 4, "Kid:  two", false});
  cases.push_back({"control characters", line(0, "a\rb\x1b"), 1065, "a b ", false});
  cases.push_back({"cut to the longest line", line(0, std::string(400, 'y')), 1065, nullptr, false});
  cases.push_back({"unended", line(0, "Kid:  no end", false), 1065, nullptr, false});
  // A null packet makes the loop below use its own four-byte packet.
  cases.push_back({"shorter than its header", nullptr, 1065, nullptr, false});
  // The case keeps a bare pointer into this string, so the string has to outlive the loop. The
  // index 4 depends on the order of the pushes above.
  const std::string longest(NetworkCommand::kMaxChatLine, 'y');
  cases[4].shown = longest.c_str();
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines of earlier cases stay in the list, so each case is measured against the counts before
    // it. The old count is also the index of the new line.
    const std::size_t before = ChatLines(*lobby).size();
    const int refused = lobby->GetRefusedEvents();
    // Four bytes, "abc" and its zero, are less than the eight-byte header.
    PacketPtr shortOne = std::make_unique<NetworkPacket>(DWORD{1065}, 0, 4, "abc");
    NetworkPacket* packet = c.packet ? c.packet.get() : shortOne.get();
    // A refused line is still reported as handled; the refusal shows in the counter alone.
    EXPECT_TRUE(lobby->OnShellMessage(ShellMessage{0, c.id, 0, reinterpret_cast<LPARAM>(packet)}));
    if (!c.shown) {
      EXPECT_EQ(lobby->GetRefusedEvents(), refused + 1);
      EXPECT_EQ(ChatLines(*lobby).size(), before);
      continue;
    }
    ASSERT_EQ(ChatLines(*lobby).size(), before + 1);
    EXPECT_EQ(ChatLines(*lobby).back(), c.shown);
    EXPECT_EQ(lobby->GetChatList()->GetChatInfo()->IsLineHighlighted(static_cast<int>(before)), c.highlighted);
  }
}

TEST_F(LobbyTest, ChatTargetsStayEveryoneWhateverPlayerIsSelected) {
  HostWithGame();
  ComboBoxShell* selector = lobby->GetChatTargetSelector();
  ASSERT_NE(selector, nullptr);
  EXPECT_FALSE(selector->IsShown());
  lobby->SetChatTargetPlayer("A name much longer than twelve\tand a column");
  EXPECT_EQ(lobby->GetChatTargets(), std::vector<int>{-1});
  // Choosing a player adds no line to the selector: its single entry remains and is the selected
  // one after the reset.
  EXPECT_EQ(selector->GetListInfo()->GetNumLines(), 1);
  lobby->ResetChatTargets();
  EXPECT_EQ(lobby->GetChatTargets(), std::vector<int>{-1});
  EXPECT_EQ(selector->GetSelection(0), 0);
}

// A peer's lines arrive over the network; a malformed one is dropped where it
// enters, and its moderator command is refused.
TEST_F(LobbyTest, APeersLinesArriveAndItsMalformedLineAndModeratorCommandAreRefused) {
  HostWithGame();
  const std::uint16_t port = State().network.ListeningPort();
  // The counter may already have moved while the lobby was set up, so the test compares with its
  // value at this point.
  const int droppedBefore = State().network.DroppedFrames();
  auto peer = Peer("Kid", port, [](NetworkCommand& layer) {
    // Eight header bytes and four letters fill the 12 bytes, which leaves no room for a closing
    // zero.
    const unsigned char malformed[12] = {0, 0, 0, 0, 2, 0, 0, 0, 'b', 'a', 'd', '!'};  // its text never ends
    // The good line "again" goes last. Once it shows, the malformed line and the command sent
    // before it have been dealt with, so the counters need no wait of their own.
    const bool sent = layer.SendChat(-1, "hello") && layer.Send(-1, 1065, sizeof malformed, malformed) &&
                      layer.ModeratorCommand("kick", "Hosty") && layer.SendChat(-1, "again");
    return sent ? 0 : 5;
  });
  ASSERT_TRUE(TickUntilReady(*peer));
  // Waits for the second line and not for a fixed time; 5000 passes of at least a millisecond
  // bound the wait if it does not come.
  for (int i = 0; i < 5000 && ChatLines(*lobby).size() < 2; ++i) {
    Tick();
    usleep(1000);
  }
  EXPECT_EQ(ChatLines(*lobby), (std::vector<std::string>{"Kid:  hello", "Kid:  again"}));
  EXPECT_EQ(State().network.DroppedFrames(), droppedBefore + 1);
  EXPECT_EQ(State().network.RefusedModeratorCommands(), 1);
  EXPECT_EQ(State().network.LastRefusedModeratorCommand().command, "kick");
  peer->Send('x');
  EXPECT_EQ(peer->Wait(), 0);
}

// A client's Ctrl+Enter asks its host, which refuses; the lines typed on each
// machine reach the other.
TEST_F(LobbyTest, AClientsModeratorCommandsAreRefusedByTheHostAndLinesCrossBothWays) {
  // The settings are made before the child starts, so both machines are set up for loopback.
  ConfigureLoopback(State());
  CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey).SetValue("HostIPAddress", "", 1, REG_SZ);
  const std::string longName = "Abcdefghijklmnopqrstuvwxyz12345";  // 31 characters
  // Every machine knows the host by the name's first 25, the cap on a name other machines are shown.
  const std::string shownName = longName.substr(0, Engine::kNetMaxNameLength);
  Support::ChildProcess host([&](Support::ChildProcess& self) {
    NetworkCommand layer;
    if (!layer.CreateConnection(NETSERVICE_DIRECT_IP) || !layer.Connect(nullptr, 0) ||
        !layer.Login(longName.c_str(), "", 0) || !layer.CreateGame("Pair", "", 0))
      return 1;
    const std::uint16_t port = State().network.ListeningPort();
    // The port goes out low byte first: 50000 is 0xC350, sent as 0x50 and then 0xC3.
    if (!self.Send(static_cast<char>(port & 0xFF)) || !self.Send(static_cast<char>(port >> 8))) return 2;
    // A pass takes at most one network message and one order. The bound ends the child with code 3
    // if no 'x' arrives, so it does not wait for ever.
    for (int i = 0; i < 30000; ++i) {
      MessageInput message{};
      if (layer.HasMsg() && layer.GetMsg(message)) NetworkCommand::ReleaseMsg(message);
      char order = 0;
      if (!self.Receive(order, 1)) continue;
      if (order == 'x') return 0;
      if (order == 's') layer.SendChat(-1, "from the host");
      if (order == 'm') {
        const NetworkKernel& net = State().network;
        const auto& last = net.LastRefusedModeratorCommand();
        // The count travels as one digit, which is enough for counts up to 9; this test reaches 2.
        if (!self.Send(static_cast<char>('0' + net.RefusedModeratorCommands())) || !SendText(self, last.command) ||
            !SendText(self, last.argument))
          return 4;
      }
    }
    return 3;
  });
  ASSERT_TRUE(host.Started());
  char low = 0, high = 0;
  ASSERT_TRUE(host.Receive(low) && host.Receive(high));
  // The casts matter where char is signed: 0xC3 would turn negative and spoil the sum. With them,
  // 0x50 and 0xC3 give 80 + 49920 = 50000.
  OpenLobby("127.0.0.1:" + std::to_string(static_cast<unsigned char>(low) | static_cast<unsigned char>(high) << 8),
            "Kid");
  // What the host refused, once it has refused the count asked.
  const auto refusedAtHost = [&](int count) {
    std::tuple<int, std::string, std::string> refused;
    // Each pass ticks the lobby so that the command can leave, then asks again. Both texts are
    // read even when the count is still too low, or the next answer would start in the middle of
    // this one.
    for (int i = 0; i < 2000 && std::get<0>(refused) < count; ++i) {
      Tick();
      char n = 0;
      if (!host.Send('m') || !host.Receive(n)) break;
      std::get<1>(refused) = ReceiveText(host);
      std::get<2>(refused) = ReceiveText(host);
      std::get<0>(refused) = n - '0';
    }
    return refused;
  };

  // The first word is the command and the rest its argument, cut to 26 characters: "bob and the
  // rest of a long" is exactly that.
  lobby->GetChatEntry()->SetText("kick bob and the rest of a long argument");
  HoldControl(true);
  EXPECT_TRUE(Key(*lobby, WM_KEYUP, VK_RETURN));
  HoldControl(false);
  EXPECT_EQ(refusedAtHost(1), std::make_tuple(1, std::string("kick"), std::string("bob and the rest of a long")));

  // The command alone takes the first selected player, cut to 26 characters.
  for (int i = 0; i < 5000 && lobby->GetPlayerList()->GetListInfo()->GetNumLines() < 2; ++i) {
    // The player list refreshes by the test clock, which stands still unless it is advanced, so
    // each pass moves it one refresh interval on.
    clock->Advance(CLobbyShell::kRefreshMs);
    Tick();
    usleep(1000);
  }
  ASSERT_EQ(lobby->GetPlayerList()->GetListInfo()->GetNumLines(), 2);
  lobby->GetPlayerList()->SetSelection(0, true);  // names sort: the long one first
  lobby->GetChatEntry()->SetText("kick");
  HoldControl(true);
  EXPECT_TRUE(Key(*lobby, WM_KEYUP, VK_RETURN));
  HoldControl(false);
  // The host's count runs on, hence 2. The name shown here has 25 characters, so the cut at 26
  // leaves it whole.
  EXPECT_EQ(refusedAtHost(2), std::make_tuple(2, std::string("kick"), shownName));

  // A typed line goes through the host to everyone, this machine too, and the host's line comes here.
  lobby->GetChatEntry()->SetText("hello");
  EXPECT_TRUE(Key(*lobby, WM_KEYUP, VK_RETURN));
  for (int i = 0; i < 5000 && ChatLines(*lobby).empty(); ++i) {
    Tick();
    usleep(1000);
  }
  // The host is told to speak only after this machine's own line has come back, which fixes the
  // order of the two lines compared below.
  ASSERT_TRUE(host.Send('s'));
  for (int i = 0; i < 5000 && ChatLines(*lobby).size() < 2; ++i) {
    Tick();
    usleep(1000);
  }
  EXPECT_EQ(ChatLines(*lobby), (std::vector<std::string>{"Kid:  hello", shownName + ":  from the host"}));
  host.Send('x');
  EXPECT_EQ(host.Wait(), 0);
}
