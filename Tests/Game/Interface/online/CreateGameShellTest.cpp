// The create-game screen: the name it refuses, the images it stores, what it
// hands to the game settings and the network layer, when Back stores, and the
// stored values it will not believe.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "AppShell.h"
#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Host/ByteOrder.h"
#include "Win32/Registry.h"
#include "controls/ComboBoxShell.h"
#include "controls/EditTextShell.h"
#include "model/Commands/NetworkCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/RegEntry.h"
#include "online/CreateGameShell.h"
#include "scene/frames/TextInfo.h"
#include "shell/DialogScreen.h"

namespace {

// Opens the create-game screen, sets its controls, ends it with a dialog command and compares what
// reached the registry, the game settings and the network layer. The state is stored as two binary
// images under one value name in two keys: the game name under kUsersKey, the three choices under
// kInterfaceKey. Tests of stored state call Write before Open, since the screen shows the stored
// values as soon as it is opened. Read reports an absent key and an absent value alike, as
// "<absent>".
constexpr const char* kInterfaceKey = CDialogScreen::kInterfaceKey;
constexpr const char* kUsersKey = CCreateGameShell::kUsersKey;
constexpr const char* kValue = CCreateGameShell::kDefaultGameValue;

class CreateGameShellTest : public MenuTests::MenuTest {
 protected:
  // Both values go before each test, so a test that writes none sees a first start.
  CreateGameShellTest() {
    DeleteValue(kUsersKey);
    DeleteValue(kInterfaceKey);
  }

  CCreateGameShell* Open() {
    auto* screen = new CCreateGameShell;
    root.AddChild(screen);
    return screen;
  }
  static std::string Name(const CCreateGameShell* screen) {
    CString text;
    screen->GetNameEdit()->GetTextInfo()->GetText(text);
    return text.GetString();
  }
  // The selected line of each list: difficulty, control method, observers.
  static std::vector<int> Lines(CCreateGameShell* screen) {
    // The qualified call takes AnimatedList's own GetSelection, which gives a line number; the
    // value behind a line comes from GetSelectedItemData and can differ.
    return {screen->GetDifficultyList()->AnimatedList::GetSelection(0),
            screen->GetControlList()->AnimatedList::GetSelection(0),
            screen->GetObserversList()->AnimatedList::GetSelection(0)};
  }
  static void Choose(CCreateGameShell* screen, int difficultyLine, int controlLine) {
    screen->GetDifficultyList()->SetSelection(difficultyLine, true);
    screen->GetControlList()->SetSelection(controlLine, true);
  }

  static std::string Read(const char* key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return "<absent>";
    BYTE buffer[256] = {};
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    const bool found = RegQueryValueExA(opened, kValue, nullptr, &type, buffer, &size) == ERROR_SUCCESS;
    RegCloseKey(opened);
    if (!found) return "<absent>";
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY)) << key;
    // The string is built with the stored size, so zeros inside an image are kept and a wrong
    // length fails the comparison.
    return std::string(reinterpret_cast<const char*>(buffer), size);
  }
  static void Write(const char* key, const std::string& bytes) {
    CreateRegEntry(HKEY_CURRENT_USER, key).SetValue(kValue, bytes.data(), static_cast<DWORD>(bytes.size()), REG_BINARY);
  }
  // Deletes the value but keeps the key. A key that is not there has nothing to delete, so that is
  // no failure.
  static void DeleteValue(const char* key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS) return;
    RegDeleteValueA(opened, kValue);
    RegCloseKey(opened);
  }
  // Puts the name at the front and leaves zeros up to the fixed length. The name must be shorter
  // than the image, or no closing zero remains.
  static std::string NameImage(const std::string& name) {
    std::string image(CCreateGameShell::kNameImageBytes, '\0');
    image.replace(0, name.size(), name);
    return image;
  }
  // Three little-endian 32-bit numbers at offsets 0, 4 and 8: Options(2, 1024, 1) gives 02 00 00
  // 00, 00 04 00 00, 01 00 00 00.
  static std::string Options(int difficulty, int control, int observers) {
    std::string image(CCreateGameShell::kOptionsImageBytes, '\0');
    auto* at = reinterpret_cast<unsigned char*>(image.data());
    Platform::StoreLE<std::int32_t>(at, difficulty);
    Platform::StoreLE<std::int32_t>(at + 4, control);
    Platform::StoreLE<std::int32_t>(at + 8, observers);
    return image;
  }
};

// A blank name, or one with a character that shows nothing (a soft hyphen typed, a byte-order mark
// stored), names no game the players can see.
TEST_F(CreateGameShellTest, AFirstStartShowsTheDefaultsAndABlankOrHiddenNameIsRefused) {
  CCreateGameShell* screen = Open();
  EXPECT_EQ(Name(screen), "");
  EXPECT_TRUE(screen->GetNameEdit()->IsEditing());
  EXPECT_EQ(Lines(screen), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(screen->GetDifficultyList()->GetSelectedItemData(), -1);
  EXPECT_EQ(screen->GetControlList()->GetSelectedItemData(), 0);
  // The observers choice is never shown.
  EXPECT_FALSE(screen->GetObserversList()->IsChild());
  EXPECT_EQ(screen->GetPriority(), 1u);

  // The hex escapes end where they should because H and M are not hex digits; a following letter
  // from A to F would be read as part of the escape.
  const char* refused[] = {"", "   ", "Soft\xADHyphen", "\xEF\xBB\xBFMarked"};
  for (const char* name : refused) {
    screen->GetNameEdit()->SetText(name);
    screen->ExecuteCommand(DIALOG_NEXT);
    EXPECT_FALSE(screen->IsClosedForward()) << '"' << name << '"';
  }
  // A refusal keeps the screen open, so one screen serves the whole loop and raises one box per
  // name.
  ASSERT_EQ(booted.sink.Boxes().size(), std::size(refused));
  for (const Support::RaisedBox& box : booted.sink.Boxes()) {
    EXPECT_EQ(box.textId, CCreateGameShell::kNoNameText);
    EXPECT_EQ(box.captionId, CCreateGameShell::kNoNameCaption);
  }
  EXPECT_EQ(Read(kUsersKey), "<absent>");
  EXPECT_EQ(Read(kInterfaceKey), "<absent>");
}

TEST_F(CreateGameShellTest, TypingAnywhereOnTheScreenTypesIntoTheName) {
  CCreateGameShell* screen = Open();
  // With editing switched off, the keys reach the name only if the screen itself passes them on.
  screen->GetNameEdit()->SetEditing(false);
  for (const char c : std::string("Tee"))
    EXPECT_TRUE(screen->OnKey(ShellKeyEvent{WM_CHAR, 0, static_cast<UINT>(static_cast<unsigned char>(c))}));
  EXPECT_TRUE(screen->GetNameEdit()->IsEditing());
  EXPECT_EQ(Name(screen), "Tee");
}

TEST_F(CreateGameShellTest, NextStoresTheImagesAppliesTheChoicesAndGoesToTheGameSetup) {
  NetworkKernel::Settings loopback;
  loopback.port = 0;
  loopback.listenAddress = "127.0.0.1";
  NetworkKernel& network = Engine::StateOf(CGolfKernel::GetKernel())->network;
  network.Configure(loopback);
  CreateRegEntry(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\Network").SetValue("HostIPAddress", "", 0, REG_SZ);
  NetworkCommand host;
  ASSERT_TRUE(host.CreateConnection(NETSERVICE_DIRECT_IP));
  ASSERT_TRUE(host.Connect(nullptr, 0));
  // The layer starts at 0, so the 1 found after Next must have come from the screen.
  ASSERT_EQ(network.GetMultiplayerObservers(), 0);

  CCreateGameShell* screen = Open();
  // Stored and sent as typed: the name is never a format.
  screen->GetNameEdit()->SetText(" 100% %s%n");
  Choose(screen, 3, 3);  // 29288 and 29279
  screen->ExecuteCommand(DIALOG_NEXT);
  EXPECT_TRUE(booted.sink.Boxes().empty());
  EXPECT_TRUE(screen->IsClosedForward());
  EXPECT_EQ(screen->GetExitCode(), APPSHELL_GAME_SETUP);
  EXPECT_EQ(Read(kUsersKey), NameImage(" 100% %s%n"));
  EXPECT_EQ(Read(kInterfaceKey), Options(2, 1024, 1));
  EXPECT_EQ(Settings().DifficultySetting(), 2);
  EXPECT_EQ(Settings().ControlMethod(), 1024u);
  EXPECT_EQ(network.GetMultiplayerObservers(), 1);
  host.Disconnect();
}

TEST_F(CreateGameShellTest, BackStoresUnlessTheMethodIs2048WithADifficultyOtherThan0) {
  struct Case {
    int difficultyLine;
    int controlLine;
    std::string options;  // empty: nothing written
  } cases[] = {
      {2, 4, ""},                   // 1 and 2048
      {0, 4, ""},                   // -1 and 2048
      {1, 4, Options(0, 2048, 1)},  // 0 and 2048
      {2, 1, Options(1, 512, 1)},   // another method
  };
  // Clearing both values per case keeps what one case stored from passing for the result of the
  // next.
  for (const Case& c : cases) {
    DeleteValue(kUsersKey);
    DeleteValue(kInterfaceKey);
    CCreateGameShell* screen = Open();
    screen->GetNameEdit()->SetText("Back Nine");
    Choose(screen, c.difficultyLine, c.controlLine);
    screen->ExecuteCommand(DIALOG_BACK);
    EXPECT_EQ(screen->GetExitCode(), APPSHELL_RETURN_TO_LOBBY);
    // Both images are stored or neither is. The exit code above is the same either way, so only
    // the registry tells the cases apart.
    EXPECT_EQ(Read(kInterfaceKey), c.options.empty() ? "<absent>" : c.options) << c.difficultyLine << c.controlLine;
    EXPECT_EQ(Read(kUsersKey), c.options.empty() ? "<absent>" : NameImage("Back Nine"));
    root.RemoveChild(screen);
  }
}

TEST_F(CreateGameShellTest, CancelLeavesForTheMainMenuAndStoresNothing) {
  CCreateGameShell* screen = Open();
  screen->GetNameEdit()->SetText("Gone");
  screen->ExecuteCommand(DIALOG_CANCEL);
  EXPECT_EQ(screen->GetExitCode(), APPSHELL_MAIN_MENU);
  EXPECT_EQ(Read(kUsersKey), "<absent>");
  EXPECT_EQ(Read(kInterfaceKey), "<absent>");
}

TEST_F(CreateGameShellTest, TheNextStartShowsWhatWasStoredAndAnUnmatchedValueOnLine0) {
  struct Case {
    std::string options;
    std::vector<int> lines;
  } cases[] = {
      {Options(3, 256, 0), {4, 2, 0}},
      {Options(7, 99, 1), {0, 0, 1}},
      {Options(-1, 2048, 5), {0, 4, 1}},  // an observers line out of range reads as 1
  };
  for (const Case& c : cases) {
    Write(kUsersKey, NameImage("Links Lads"));
    Write(kInterfaceKey, c.options);
    CCreateGameShell* screen = Open();
    EXPECT_EQ(Name(screen), "Links Lads");
    EXPECT_EQ(Lines(screen), c.lines);
    root.RemoveChild(screen);
  }
}

TEST_F(CreateGameShellTest, StoredValuesOfTheWrongShapeLeaveTheDefaults) {
  const std::string name = NameImage("Fore");
  const std::string options = Options(2, 1024, 0);
  const std::string noZero(CCreateGameShell::kNameImageBytes, 'x');
  // The cases are images cut short (11 bytes where three numbers need 12), images one byte too
  // long, and a name of the right length with no closing zero beside options of 4 bytes.
  struct Case {
    std::string name;
    std::string options;
  } cases[] = {
      {name.substr(0, 32), options.substr(0, 11)},
      {name + '\0', options + '\0'},
      {noZero, std::string(4, '\0')},
  };
  for (const Case& c : cases) {
    Write(kUsersKey, c.name);
    Write(kInterfaceKey, c.options);
    CCreateGameShell* screen = Open();
    EXPECT_EQ(Name(screen), "") << c.name.size();
    EXPECT_EQ(Lines(screen), (std::vector<int>{0, 0, 1})) << c.options.size();
    root.RemoveChild(screen);
  }
}

}  // namespace
