// The network login screen: the name and the address it refuses, what it
// stores in the game settings and the registry, the boxes it enables, and the
// stored values it will not believe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "Win32/Registry.h"
#include "controls/CheckBoxShell.h"
#include "controls/EditTextShell.h"
#include "model/settings/RegEntry.h"
#include "online/LoginShell.h"
#include "scene/frames/TextInfo.h"

namespace {

// Drives the login shell as its screen would: text goes into the edit fields, a box is selected
// and its command executed, then Next or Back is sent. The outcome is read from the shell itself,
// from the game settings, from the message boxes the sink collected and straight from the
// registry. An opened shell takes its first texts from the registry, so a test that needs stored
// values writes them before it opens one. The address table needs no shell, because the check is
// called on the class.
TEST(LoginAddressTest, OnlyFourPartsOfOneToThreeDigitsUpTo255AreAHost) {
  // The rows sit on the edges of the rule: 255 passes and 256 does not, and 1234 has a digit too
  // many. "123...4" does split into four parts, but two of them are empty. "010" passes, so a
  // leading zero counts only as one of the three digits.
  struct Case {
    const char* address;
    bool valid;
  } cases[] = {
      {"1.2.3.4", true},        {"127.0.0.1", true},   {"255.255.255.255", true}, {"010.0.0.1", true},
      {"1.2.3", false},         {"1234.1.1.1", false}, {"10.0.0.1:80", false},    {"123...4", false},
      {"192.168.0.256", false}, {"256.1.1.1", false},  {"1.2.3.4.", false},       {".1.2.3", false},
      {"1.2.3.4.5", false},     {"", false},           {" 1.2.3.4", false},       {"a.b.c.d", false},
      {"999.1.1.1", false},     {"1.2.3.-4", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CLoginShell::IsValidHostAddress(c.address), c.valid) << c.address;
}

// GoogleTest builds a new fixture for each test, so the constructor's clearing runs before a test
// can open a shell.
class LoginShellTest : public MenuTests::MenuTest {
 protected:
  LoginShellTest() {
    for (const auto& [key, value] : kValues) DeleteValue(key, value);
    // Known starting values: a later LAN or direct IP game type, or a login name, can then only
    // come from the login under test.
    Settings().GameType(PLAYGOLF_LOCAL);
    Settings().Login("");
  }

  // The tests do not delete the shell. To see what the next start shows, they take it out of the
  // root, drop the pointer and open another.
  CLoginShell* OpenLogin() {
    auto* login = new CLoginShell;
    root.AddChild(login);
    return login;
  }
  // The typed texts, as a player leaves a field.
  static void Type(CEditTextShell* field, const char* text) { field->SetText(text); }
  // The same id finds the box and serves as its command. The box is selected first, so the shell
  // handles the command with the box already in its new state.
  static void Choose(CLoginShell* login, int box) {
    login->GetBox(box)->SetButtonState(BUTTONSTATE_SELECTED);
    login->ExecuteCommand(box);
  }
  static void Next(CLoginShell* login) { login->ExecuteCommand(DIALOG_NEXT); }
  static std::string Text(const CEditTextShell* field) {
    CString text;
    field->GetTextInfo()->GetText(text);
    return text.GetString();
  }

  // The value as the registry answers it; exists is false when it is absent.
  struct Raw {
    // Kept apart from the bytes, so that an absent value is not mistaken for one stored empty.
    bool exists = false;
    DWORD type = REG_NONE;
    std::string bytes;
  };
  static Raw Read(const char* key, const char* value) {
    Raw raw;
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return raw;
    BYTE buffer[256] = {};
    // Goes in as the buffer's room and comes back as the value's length. A value of more than 256
    // bytes makes the query fail and so reads as absent.
    DWORD size = sizeof buffer;
    if (RegQueryValueExA(opened, value, nullptr, &raw.type, buffer, &size) == ERROR_SUCCESS) {
      raw.exists = true;
      // Copies by length, not up to the first zero, so the padding and end zeros take part in the
      // comparisons.
      raw.bytes.assign(reinterpret_cast<const char*>(buffer), size);
    }
    RegCloseKey(opened);
    return raw;
  }
  // Passes on exactly the bytes given, without adding an end zero, which lets a test store values
  // of the wrong length.
  static void Write(const char* key, const char* value, const std::string& bytes, DWORD type) {
    CreateRegEntry(HKEY_CURRENT_USER, key).SetValue(value, bytes.data(), static_cast<DWORD>(bytes.size()), type);
  }
  static void DeleteValue(const char* key, const char* value) {
    HKEY opened = nullptr;
    // A key that does not exist yet has nothing to delete, so this is no failure.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS) return;
    RegDeleteValueA(opened, value);
    RegCloseKey(opened);
  }
  // A text value as the registry answers it: the text and one zero.
  static std::string Answered(const std::string& text) { return text + '\0'; }
  static std::string UserImage(const std::string& name) {
    std::string image(CLoginShell::kUserImageBytes, '\0');
    // Overwrites only as many bytes as the name has, so the length stays kUserImageBytes: "Pat
    // Doe" takes the first seven and the rest remain zero. A name longer than the image would make
    // it grow.
    image.replace(0, name.size(), name);
    return image;
  }

  // Gives the text ids in the order the boxes were raised. Tests compare the whole list, so a
  // missing, extra or misplaced box fails them.
  std::vector<DWORD> BoxesWithCaption() const {
    std::vector<DWORD> ids;
    for (const Support::RaisedBox& box : booted.sink.Boxes()) {
      EXPECT_EQ(box.captionId, CLoginShell::kCaptionText);
      ids.push_back(box.textId);
    }
    return ids;
  }

  // What the constructor clears. Another value stored by the login has to be added here, or one
  // test's leftovers could fill the next one's fields.
  static constexpr std::pair<const char*, const char*> kValues[] = {
      {CLoginShell::kUsersKey, CLoginShell::kUserValue},
      {CLoginShell::kNetworkKey, CLoginShell::kHostAddressValue},
      {CLoginShell::kNetworkKey, CLoginShell::kLastHostAddressValue},
  };
};

TEST_F(LoginShellTest, AnEmptyOrBlankNameIsRefusedAndNothingIsStored) {
  CLoginShell* login = OpenLogin();
  // One shell takes all three tries, since a refusal leaves it open. Tabs count as blank just as
  // spaces do.
  for (const char* name : {"", "   ", "\t \t"}) {
    Type(login->GetUserNameField(), name);
    Next(login);
    EXPECT_FALSE(login->IsClosedForward()) << '"' << name << '"';
  }
  EXPECT_EQ(BoxesWithCaption(),
            (std::vector<DWORD>{CLoginShell::kNoNameText, CLoginShell::kNoNameText, CLoginShell::kNoNameText}));
  EXPECT_FALSE(Read(CLoginShell::kUsersKey, CLoginShell::kUserValue).exists);
  EXPECT_EQ(Settings().GameType(), PLAYGOLF_LOCAL);
  EXPECT_EQ(login->GetExitCode(), 0);
}

TEST_F(LoginShellTest, ALanLoginStoresTheTrimmedNameInItsImageAndLeavesTheAddressAlone) {
  CLoginShell* login = OpenLogin();
  EXPECT_EQ(login->GetMode(), CLoginShell::kLanMode);
  EXPECT_TRUE(login->GetUserNameField()->IsEditing());
  // Only the ends are trimmed: the space inside "Pat Doe" has to survive.
  Type(login->GetUserNameField(), "  Pat Doe \t");
  // Whatever stands in the address field is neither checked nor stored.
  Type(login->GetHostAddressField(), "not an address");
  Next(login);
  EXPECT_TRUE(booted.sink.Boxes().empty());
  EXPECT_TRUE(login->IsClosedForward());
  EXPECT_EQ(login->GetExitCode(), APPSHELL_CREATE_SESSION);
  EXPECT_STREQ(Settings().Login(), "Pat Doe");
  EXPECT_EQ(Settings().GameType(), PLAYGOLF_LAN);
  EXPECT_FALSE(Settings().SuddenDeath());
  const Raw user = Read(CLoginShell::kUsersKey, CLoginShell::kUserValue);
  EXPECT_EQ(user.type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(user.bytes, UserImage("Pat Doe"));
  EXPECT_FALSE(Read(CLoginShell::kNetworkKey, CLoginShell::kHostAddressValue).exists);
  EXPECT_FALSE(Read(CLoginShell::kNetworkKey, CLoginShell::kLastHostAddressValue).exists);
}

TEST_F(LoginShellTest, JoiningByDirectIpNeedsAWellFormedAddressAndStoresIt) {
  CLoginShell* login = OpenLogin();
  Choose(login, CLoginShell::kDirectIPMode);
  Type(login->GetUserNameField(), "Kid");
  struct Refused {
    const char* address;
    DWORD box;
  } refused[] = {{"", CLoginShell::kNoAddressText},
                 {"1.2.3", CLoginShell::kBadAddressText},
                 {"10.0.0.1:80", CLoginShell::kBadAddressText},
                 {"123...4", CLoginShell::kBadAddressText},
                 {"192.168.0.256", CLoginShell::kBadAddressText}};
  std::vector<DWORD> expected;
  // The name is valid throughout, so only the address can cause the refusal. An empty address gets
  // a different box from a malformed one.
  for (const Refused& r : refused) {
    Type(login->GetHostAddressField(), r.address);
    Next(login);
    EXPECT_FALSE(login->IsClosedForward()) << r.address;
    expected.push_back(r.box);
  }
  EXPECT_EQ(BoxesWithCaption(), expected);
  // The valid name is not stored either, so the address has to be checked before anything is
  // written.
  EXPECT_FALSE(Read(CLoginShell::kUsersKey, CLoginShell::kUserValue).exists) << "a refusal stores nothing";
  EXPECT_FALSE(Read(CLoginShell::kNetworkKey, CLoginShell::kHostAddressValue).exists);

  Type(login->GetHostAddressField(), "127.0.0.1");
  Next(login);
  EXPECT_TRUE(login->IsClosedForward());
  EXPECT_EQ(Settings().GameType(), PLAYGOLF_DIRECT_IP);
  EXPECT_STREQ(Settings().Login(), "Kid");
  // Joining writes the address to both values, each read back as ten bytes: nine characters and
  // the zero.
  for (const char* value : {CLoginShell::kHostAddressValue, CLoginShell::kLastHostAddressValue}) {
    const Raw stored = Read(CLoginShell::kNetworkKey, value);
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ)) << value;
    EXPECT_EQ(stored.bytes, Answered("127.0.0.1")) << value;
  }
}

TEST_F(LoginShellTest, HostingSkipsTheAddressWritesItEmptyAndKeepsTheLastOne) {
  // Must come before the shell is opened, which is when the last address is put into the field.
  Write(CLoginShell::kNetworkKey, CLoginShell::kLastHostAddressValue, "1.2.3.4", REG_SZ);
  CLoginShell* login = OpenLogin();
  EXPECT_EQ(Text(login->GetHostAddressField()), "1.2.3.4");
  Choose(login, CLoginShell::kDirectIPMode);
  Choose(login, CLoginShell::kHostCommand);
  Type(login->GetUserNameField(), "Hosty");
  Type(login->GetHostAddressField(), "garbage:80");
  Next(login);
  EXPECT_TRUE(booted.sink.Boxes().empty());
  EXPECT_TRUE(login->IsClosedForward());
  EXPECT_EQ(Settings().GameType(), PLAYGOLF_DIRECT_IP);
  const Raw host = Read(CLoginShell::kNetworkKey, CLoginShell::kHostAddressValue);
  // Hosting leaves the value present but empty, a single zero byte, whereas a LAN login does not
  // create it.
  EXPECT_TRUE(host.exists);
  EXPECT_EQ(host.bytes, Answered(""));
  EXPECT_EQ(Read(CLoginShell::kNetworkKey, CLoginShell::kLastHostAddressValue).bytes, Answered("1.2.3.4"));
}

TEST_F(LoginShellTest, BackSavesANonEmptyNameWhichTheNextStartShows) {
  CLoginShell* login = OpenLogin();
  EXPECT_EQ(Text(login->GetUserNameField()), "");
  // An empty name leaves the stored one alone.
  login->ExecuteCommand(DIALOG_BACK);
  EXPECT_FALSE(Read(CLoginShell::kUsersKey, CLoginShell::kUserValue).exists);
  EXPECT_EQ(login->GetExitCode(), APPSHELL_MAIN_MENU);
  EXPECT_TRUE(login->IsClosedBack());
  root.RemoveChild(login);

  login = OpenLogin();
  // The name the field gave when editing ended.
  Type(login->GetUserNameField(), "Sam");
  // Setting the field's text does not by itself tell the shell; this command makes it take the
  // name over.
  login->ExecuteCommand(CLoginShell::kUserNameCommand);
  EXPECT_EQ(login->GetUserName(), "Sam");
  login->ExecuteCommand(DIALOG_BACK);
  EXPECT_EQ(Read(CLoginShell::kUsersKey, CLoginShell::kUserValue).bytes, UserImage("Sam"));
  root.RemoveChild(login);

  login = OpenLogin();
  EXPECT_EQ(Text(login->GetUserNameField()), "Sam");
  // This shell was never sent the name command, so its name can only come from the stored image.
  EXPECT_EQ(login->GetUserName(), "Sam");
  EXPECT_EQ(Settings().GameType(), PLAYGOLF_LOCAL) << "Back changes no game setting";
}

TEST_F(LoginShellTest, OnlyDirectIpJoinEnablesTheAddressAndLanDisablesEverythingAgain) {
  CLoginShell* login = OpenLogin();
  CheckBoxShell* join = login->GetBox(CLoginShell::kJoinCommand);
  CheckBoxShell* host = login->GetBox(CLoginShell::kHostCommand);
  CEditTextShell* address = login->GetHostAddressField();
  struct Step {
    int command;
    bool boxesEnabled;
    bool addressEnabled;
  } steps[] = {
      {0, false, false},
      {CLoginShell::kDirectIPMode, true, true},
      {CLoginShell::kHostCommand, true, false},
      {CLoginShell::kJoinCommand, true, true},
      {CLoginShell::kLanMode, false, false},
      // Join stays selected while LAN is: the address stays off.
      {CLoginShell::kJoinCommand, false, false},
  };
  for (const Step& step : steps) {
    // True only for the last row. It sends Join's command without selecting the box, to show that
    // the command alone does not enable the address under LAN.
    if (step.command == CLoginShell::kJoinCommand && !step.boxesEnabled) {
      login->ExecuteCommand(step.command);
    } else if (step.command != 0) {
      Choose(login, step.command);
    }
    EXPECT_EQ(!join->IsDisabled(), step.boxesEnabled) << step.command;
    EXPECT_EQ(!host->IsDisabled(), step.boxesEnabled) << step.command;
    EXPECT_EQ(!address->IsDisabled(), step.addressEnabled) << step.command;
    EXPECT_EQ(!login->GetHostAddressLabel()->GetTextInfo()->IsDisabled(), step.addressEnabled) << step.command;
  }
  // The Join command just sent must not have moved the mode away from LAN.
  EXPECT_EQ(login->GetMode(), CLoginShell::kLanMode);
  EXPECT_TRUE(login->GetBox(CLoginShell::kLanMode)->IsChecked());
  EXPECT_FALSE(login->GetBox(CLoginShell::kDirectIPMode)->IsChecked());
}

TEST_F(LoginShellTest, StoredValuesOfTheWrongShapeLeaveTheFieldsEmpty) {
  // The stored address is judged by length here, not by form: 22 ones are no valid host, yet they
  // are shown, while 23 leave the field empty. The name needs an image of the exact size with a
  // zero in it.
  struct Case {
    const char* what;
    std::string user;
    std::string lastAddress;
    const char* shownName;
    const char* shownAddress;
  } cases[] = {
      {"both whole", UserImage("Ann"), "192.168.0.12", "Ann", "192.168.0.12"},
      {"a 25-character name", UserImage(std::string(25, 'n')), std::string(22, '1'), "nnnnnnnnnnnnnnnnnnnnnnnnn",
       "1111111111111111111111"},
      {"a short image", std::string("Ann\0", 4), std::string(23, '1'), "", ""},
      {"a long image", UserImage("Ann") + '\0', std::string(49, '2'), "", ""},
      {"26 bytes with no zero", std::string(26, 'x'), std::string(60, '3'), "", ""},
  };
  for (const Case& c : cases) {
    // Each round overwrites both values before opening a new shell, so nothing from the previous
    // case carries over.
    Write(CLoginShell::kUsersKey, CLoginShell::kUserValue, c.user, REG_BINARY);
    Write(CLoginShell::kNetworkKey, CLoginShell::kLastHostAddressValue, c.lastAddress, REG_SZ);
    CLoginShell* login = OpenLogin();
    EXPECT_EQ(Text(login->GetUserNameField()), c.shownName) << c.what;
    EXPECT_EQ(login->GetUserName(), c.shownName) << c.what;
    EXPECT_EQ(Text(login->GetHostAddressField()), c.shownAddress) << c.what;
    root.RemoveChild(login);
  }
}

}  // namespace
