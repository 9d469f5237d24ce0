// The LAN game browser leads into the LAN lobby, or first to the login screen when the player has
// no name to be known by; and the lobby's player list keeps a name that came over the network on
// one line and in its column.
#include <gtest/gtest.h>

#include <string>

#include "../menus/MenuFixture.h"
#include "AppShell.h"
#include "online/FindLANGameShell.h"
#include "online/LobbyPlayerListTextInfo.h"
#include "shell/ScreenIds.h"

namespace {

class FindLANGameShellTest : public MenuTests::MenuTest {};

TEST_F(FindLANGameShellTest, LeadsIntoTheLanSessionUnderTheLastLoginOrToTheLoginFirst) {
  struct Case {
    const char* login;
    int next;
    PLAYGOLFTYPE gameType;
  } cases[] = {
      {"Ada", APPSHELL_CREATE_SESSION, PLAYGOLF_LAN},
      {"", APPSHELL_LOGIN, PLAYGOLF_LOCAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.login);
    Settings().GameType(PLAYGOLF_LOCAL);
    Settings().Login(c.login);
    auto* screen = new CFindLANGameShell(&root);
    root.AddChild(screen);
    EXPECT_EQ(screen->GetExitCode(), c.next);
    EXPECT_EQ(Settings().GameType(), c.gameType);
    EXPECT_NE(screen->FindCommand(SHELL_CLOSE, false), -1);
    root.RemoveChild(screen);
  }
}

TEST(LobbyPlayerListTextInfoTest, ANameKeepsToItsLineAndColumn) {
  struct Case {
    const char* given;
    const char* shown;
  } cases[] = {
      {"Ada", "Ada"},
      {"Ada\tin game", "Ada\tin game"},
      {"A\nda", "A da"},
      {"A\rd\x7f"
       "a",
       "A d a"},
      {"Ada\t1\t2\t3", "Ada\t1\t2 3"},
  };
  LobbyPlayerListTextInfo list(CRect(20, 101, 270, 306), 10, 0xFFFFFF, 0xFFFFFF);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    list.SetText("");
    EXPECT_EQ(list.AddString(c.given, false), 0);
    EXPECT_EQ(list.GetNumLines(), 1);
    EXPECT_EQ(std::string(list.GetLine(0).GetString()), c.shown);
  }
  // A whole text: a line per line break, each made safe.
  list.SetText("Ann\r\nB\x01o\tb");
  ASSERT_EQ(list.GetNumLines(), 2);
  EXPECT_EQ(std::string(list.GetLine(0).GetString()), "Ann");
  EXPECT_EQ(std::string(list.GetLine(1).GetString()), "B o\tb");
  // The columns are the list's tab widths.
  ASSERT_EQ(list.GetTabStops().GetSize(), 2);
  EXPECT_EQ(list.GetTabStops()[0], LobbyPlayerListTextInfo::kNameColumn);
  EXPECT_EQ(list.GetTabStops()[1], LobbyPlayerListTextInfo::kSecondColumn);
}

}  // namespace
