// The in-round chat entry: laid out by the screen's width, it sends its
// line to every machine on Enter and closes; Esc closes without sending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "Engine/NetworkKernel.h"
#include "Support/ShellQueries.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/EditTextShell.h"
#include "model/Commands/NetworkCommand.h"
#include "model/kernel/NetworkPacket.h"
#include "online/ChatShell.h"
#include "scene/frames/AnimFrame.h"
#include "scene/frames/Animate.h"
#include "scene/frames/TextInfo.h"
#include "shell/ShellRegistry.h"

namespace HudTests {
namespace {

// Drives a chat entry with key messages and reads back what the network layer queued for this
// machine. Open puts a ChatShell under the root and ticks once; Type and Key then feed it, and one
// more Tick after Enter or Esc must have taken it away. Tests that read lines call Host before
// Open, because Received empties the queue of this machine's own connection. Teardown removes the
// shells before the connection they send through.
class ChatShellTest : public HudTest {
 protected:
  ~ChatShellTest() override {
    root.RemoveAllChildren();
    layer.DestroyConnection();
  }
  // This machine hosts a direct-IP session on loopback as "Pat".
  void Host() {
    NetworkKernel::Settings settings;
    settings.port = 0;
    settings.discoveryPort = 0;
    settings.listenAddress = "127.0.0.1";
    settings.discoveryAddress = "127.0.0.1";
    Engine::StateOf(&booted.kernel)->network.Configure(settings);
    ASSERT_TRUE(layer.CreateConnection(NETSERVICE_DIRECT_IP) && layer.Connect(nullptr, 0) && layer.Login("Pat", "", 0));
  }
  ChatShell* Open() {
    auto* chat = new ChatShell(&root);
    root.AddChild(chat);
    Tick();
    return chat;
  }
  bool IsOpen() { return !Support::ChildrenOf<ChatShell>(root).empty(); }
  void Type(const std::string& text) {
    for (char c : text) Key(WM_CHAR, static_cast<UINT>(c));
  }
  // The chat lines the network has for this machine.
  std::vector<std::string> Received() {
    std::vector<std::string> lines;
    MessageInput message{};
    while (layer.HasMsg() && layer.GetMsg(message)) {
      if (message.id == NETEVENT_CHAT) {
        const auto* packet = reinterpret_cast<const NetworkPacket*>(message.param);
        // The text follows an eight-byte header and ends in a zero. It is copied here because the
        // packet goes back with the message just below.
        lines.emplace_back(reinterpret_cast<const char*>(packet->GetData() + 8));
      }
      // Messages of other kinds are released too, so one call drains the queue whatever is in it.
      NetworkCommand::ReleaseMsg(message);
    }
    return lines;
  }

  NetworkCommand layer;
};

}  // namespace

TEST_F(ChatShellTest, TheEntryScalesWithTheScreenWidth) {
  // At width 1024 the scale is 1: the text runs from 10 + 11 = 21 to 10 + 500 = 510. At 800 the
  // origin is 10 * 0.78125 = 7.8, cut to 7, and the font 12 * 0.78125 = 9.375, cut to 9.
  const struct {
    int width;
    int height;
    int origin;
    CRect text;
    int fontSize;
  } cases[] = {
      {1024, 768, 10, CRect(21, 10, 510, 40), 12},
      // s = 0.78125: 7 + 11s = 15.59, 7 + 500s = 397.6, 7 + 30s = 30.4.
      {800, 600, 7, CRect(15, 7, 397, 30), 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    UseScreen(c.width, c.height);
    ChatShell* chat = Open();
    EXPECT_EQ(chat->GetOriginX(), c.origin);
    EXPECT_EQ(chat->GetOriginY(), c.origin);
    ASSERT_NE(chat->GetBackground(), nullptr);
    EXPECT_EQ(chat->GetBackground()->GetSortOrder(), 12);
    EXPECT_EQ(chat->GetBackground()->GetFrame()->CPos().x, static_cast<float>(c.origin));
    EXPECT_EQ(chat->GetBackground()->GetFrame()->CPos().y, static_cast<float>(c.origin));
    ASSERT_NE(chat->GetEntry(), nullptr);
    TextInfo* text = chat->GetEntry()->GetTextInfo();
    EXPECT_EQ(text->GetRect(), c.text);
    EXPECT_EQ(text->GetFontSize(), c.fontSize);
    EXPECT_EQ(text->GetFormat(), 36u);
    EXPECT_EQ(chat->GetEntry()->GetSortOrder(), 12);
    EXPECT_TRUE(chat->GetEntry()->IsEditing());
    EXPECT_EQ(GetTopModalShell(), chat);
    // Closing the entry here leaves the root empty, so the next width gets a newly laid out one.
    Key(WM_KEYDOWN, VK_ESCAPE);
    Tick();
    EXPECT_FALSE(IsOpen());
  }
}

TEST_F(ChatShellTest, EnterSendsTheLineToEveryoneOnceAndCloses) {
  Host();
  Open();
  Type("good shot");
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_RETURN));
  Tick();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Received(), std::vector<std::string>{"Pat:  good shot"});
}

TEST_F(ChatShellTest, EnterOnAnEmptyEntryAndEscSendNothing) {
  Host();
  Open();
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_RETURN));
  Tick();
  EXPECT_FALSE(IsOpen());

  ChatShell* chat = Open();
  Type("never sent");
  // Shows that the keys did reach the entry, so the empty result below comes from Esc and not from
  // lost typing.
  EXPECT_EQ(std::string(chat->GetEntry()->GetTextInfo()->Text().GetString()), "never sent");
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_ESCAPE));
  Tick();
  EXPECT_FALSE(IsOpen());
  // Nothing drained the queue in between, so this one check covers both the empty Enter and the
  // Esc.
  EXPECT_TRUE(Received().empty());
}

}  // namespace HudTests
