/*
 * Drives the game's automation object the way a script does, calling members by name through Call,
 * and in places straight through the C++ interface. Results are checked against what stands behind
 * the object: the kernel's network, the game settings, the registry, the course catalogue and the
 * messages the root hears. The fixture supplies the booted kernel, the game object and its two
 * sub-objects, so the tests share that state and first set whatever they depend on. Refused input
 * must answer with an error and leave the earlier value in place. The last test does without the
 * fixture, to see the same members fail when there is no kernel.
 */
#include <fstream>
#include <set>

#include "AutomationFixture.h"
#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Support/CourseFixtures.h"
#include "Support/ScopedEnv.h"
#include "Utils/GuidText.h"
#include "Win32/DebugOutput.h"
#include "Win32/Registry.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "online/QLGameInterface.h"

namespace AutomationTests {
namespace {

const GUID kLinks = CGUIDUtils::GUIDFromString("{11111111-2222-3333-4444-555555555555}");
const GUID kHeath = CGUIDUtils::GUIDFromString("{66666666-7777-8888-9999-AAAAAAAAAAAA}");
// Formatted by the same function the program uses, so the text has its exact form when written to
// the course file or passed to a lookup.
const std::string kLinksText = Utils::FormatGuid(kLinks);
const std::string kHeathText = Utils::FormatGuid(kHeath);

// Any number but 1 clears the flag, even -1, which is the automation value for true. The first
// case sets it, so the second shows it being cleared.
TEST_F(AutomationTest, TheGameHostFlagIsSetOnlyByOne) {
  const std::pair<LONG, bool> cases[] = {{1, true}, {2, false}, {0, false}, {-1, false}};
  for (const auto& [given, host] : cases) {
    ASSERT_EQ(Call().Int(given).On(game, "SetIsGameHost"), S_OK);
    EXPECT_EQ(game->IsGameHost(), host) << given;
  }
}

// The range has to be checked on the full 32-bit number. Cut to 16 bits, 70000 would become 4464
// and -65535 would become 1, and both would pass as ports.
TEST_F(AutomationTest, AHostPortOutsideOneTo65535IsRefusedAndChangesNothing) {
  NetworkKernel& net = Engine::StateOf(CGolfKernel::GetKernel())->network;
  ASSERT_EQ(Call().Int(4000).On(game, "SetHostPort"), S_OK);
  const std::pair<LONG, HRESULT> cases[] = {{70000, E_INVALIDARG},  {-1, E_INVALIDARG}, {0, E_INVALIDARG},
                                            {65536, E_INVALIDARG},  {1, S_OK},          {65535, S_OK},
                                            {-65535, E_INVALIDARG}, {27830, S_OK}};
  // Moves only when a port is accepted: it stays 4000 through the first four refusals, becomes 1
  // and then 65535, and keeps that through the refused -65535.
  unsigned expected = 4000;
  for (const auto& [port, answer] : cases) {
    EXPECT_EQ(Call().Int(port).On(game, "SetHostPort"), answer) << port;
    if (answer == S_OK) expected = static_cast<unsigned>(port);
    EXPECT_EQ(net.GetServerPort(), expected) << port;
  }
}

TEST_F(AutomationTest, TheOnlineGameTypeTwoIsATournament) {
  ASSERT_EQ(Call().Int(2).On(game, "SetVUSKGameType"), S_OK);
  EXPECT_TRUE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_TOURNAMENT));
  // Type 0 has to take the flag off again, not just leave it unset.
  ASSERT_EQ(Call().Int(0).On(game, "SetVUSKGameType"), S_OK);
  EXPECT_FALSE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_TOURNAMENT));
}

// An empty name is accepted and empties the object's user name, but the login keeps its last
// value. The refused names include a byte order mark and a soft hyphen in UTF-8. Their literals
// are split because the "B" or "b" that follows is a hex digit and would be read as part of the
// escape.
TEST_F(AutomationTest, TheUserNameBecomesTheLoginUnlessEmptyOrRefused) {
  ASSERT_EQ(Call().Text("Ada").On(game, "SetUserName"), S_OK);
  EXPECT_STREQ(settings->Login(), "Ada");
  ASSERT_EQ(Call().Text("").On(game, "SetUserName"), S_OK);
  EXPECT_EQ(Platform::AnsiFromBstr(game->UserName()), "");
  EXPECT_STREQ(settings->Login(), "Ada");
  // Longer than the user name value holds, or with control or format characters.
  for (const std::string& bad : {std::string(26, 'x'), std::string("Bo\nb"), std::string("\x1b[2J"),
                                 std::string("\xEF\xBB\xBF"
                                             "Bob"),
                                 std::string("Bo\xC2\xAD"
                                             "b")}) {
    EXPECT_EQ(Call().Text(bad).On(game, "SetUserName"), E_INVALIDARG);
    EXPECT_STREQ(settings->Login(), "Ada");
    // Still empty from the call above: a refused name changes neither the login nor the user name.
    EXPECT_EQ(Platform::AnsiFromBstr(game->UserName()), "");
  }
  // The longest name accepted; the 26 characters above are one too many.
  ASSERT_EQ(Call().Text(std::string(25, 'y')).On(game, "SetUserName"), S_OK);
  EXPECT_EQ(settings->Login(), std::string(25, 'y'));
}

TEST_F(AutomationTest, TheLanguageIsAnsweredFromTheInstalledLanguage) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "Software\\Halvane\\Brackenfall", &key), ERROR_SUCCESS);
  // Starts without the value, so the first answer shows what a missing language gives: 0, the same
  // as a language outside the two that are told apart.
  RegDeleteValueA(key, "Language");
  Call call;
  ASSERT_EQ(call.On(game, "GetLanguage"), S_OK);
  EXPECT_EQ(call.result.lVal, 0);
  const std::pair<DWORD, LONG> cases[] = {{1031, 1}, {1036, 2}, {1033, 0}, {1040, 0}};
  for (const auto& [language, answer] : cases) {
    ASSERT_EQ(RegSetValueExA(key, "Language", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&language), 4),
              ERROR_SUCCESS);
    ASSERT_EQ(call.On(game, "GetLanguage"), S_OK);
    EXPECT_EQ(call.result.lVal, answer) << language;
  }
  // The registry outlasts this test, so the value is taken out again.
  RegDeleteValueA(key, "Language");
  RegCloseKey(key);
  ASSERT_EQ(call.On(game, "GetMajorVersion"), S_OK);
  EXPECT_EQ(call.result.lVal, 1);
}

TEST_F(AutomationTest, CourseLookupsAnswerTheInstalledCoursesAndEmptyTextOtherwise) {
  ASSERT_TRUE(Support::InstallCourse("links", "Links", Support::SmallCourse(kLinks, 3)));
  ASSERT_TRUE(Support::InstallCourse("heath", "Heath", Support::SmallCourse(kHeath, 3)));
  const std::string folder = Support::InstalledCoursesFolder();
  // Only Heath gets a description file, with a picture, a text and the in-house mark. Links goes
  // without, for the empty description checked at the end.
  std::ofstream(folder + "/heath.ini") << "[Course]\nName=Heath\nGuid=" << kHeathText
                                       << "\nInHouse=1\nPicture=heath.png\nText=heath.txt\n";
  std::ofstream(folder + "/heath.txt") << "Gorse and heather.\r\nWindy.\n";
  CCourseManager* catalogue = CGolfKernel::GetKernel()->CourseManager();
  // Has to run after the courses and their files are written, since the lookups answer from what
  // this search found.
  catalogue->FindAllCourses(false, true);
  // Other tests of the process may have installed courses of their own.
  const int count = catalogue->GetCourseInfoList().GetCount();
  ASSERT_GE(count, 2);

  std::vector<std::string> names;
  // Takes every index from number to GUID and back to a name, so the two lookups must agree for
  // courses left by other tests too.
  for (int i = 0; i < count; ++i) {
    Call call;
    ASSERT_EQ(call.Int(i).On(game, "GetCourseName"), S_OK);
    names.push_back(call.ResultText());
    Call guid;
    ASSERT_EQ(guid.Int(i).On(game, "GetCourseGuid"), S_OK);
    Call back;
    ASSERT_EQ(back.Text(guid.ResultText()).On(game, "GetCourseNameFromGuid"), S_OK);
    EXPECT_EQ(back.ResultText(), names.back());
  }
  const std::set<std::string> found(names.begin(), names.end());
  EXPECT_EQ(found.count("Links"), 1u);
  EXPECT_EQ(found.count("Heath"), 1u);
  // The count itself is the first index past the end. An index out of range isn't an error: the
  // call succeeds with empty text.
  for (LONG index : {-1, count, 1000}) {
    Call none;
    ASSERT_EQ(none.Int(index).On(game, "GetCourseName"), S_OK);
    EXPECT_EQ(none.result.vt, VT_BSTR);
    ASSERT_NE(none.result.bstrVal, nullptr);  // empty, not null
    EXPECT_EQ(none.ResultText(), "");
    Call noGuid;
    ASSERT_EQ(noGuid.Int(index).On(game, "GetCourseGuid"), S_OK);
    EXPECT_EQ(noGuid.ResultText(), "");
  }

  Call description;
  ASSERT_EQ(description.Text(kHeathText).On(game, "GetCourseDescriptionFromGuid"), S_OK);
  // The file's CR LF comes back as a single LF.
  EXPECT_EQ(description.ResultText(), "Gorse and heather.\nWindy.\n");
  Call picture;
  ASSERT_EQ(picture.Text(kHeathText).On(game, "GetCourseImagePath"), S_OK);
  EXPECT_NE(picture.ResultText().find("heath.png"), std::string::npos);
  Call stock;
  ASSERT_EQ(stock.Text(kHeathText).On(game, "IsStockCourse"), S_OK);
  EXPECT_EQ(stock.result.lVal, 1);
  // An unknown GUID, text that is no GUID and empty text all succeed with an empty answer or 0.
  for (const std::string& text :
       {std::string("{00000000-0000-0000-0000-000000000001}"), std::string("heath"), std::string("")}) {
    Call unknown;
    ASSERT_EQ(unknown.Text(text).On(game, "GetCourseNameFromGuid"), S_OK) << text;
    EXPECT_EQ(unknown.ResultText(), "") << text;
    Call notStock;
    ASSERT_EQ(notStock.Text(text).On(game, "IsStockCourse"), S_OK) << text;
    EXPECT_EQ(notStock.result.lVal, 0) << text;
    Call noText;
    ASSERT_EQ(noText.Text(text).On(game, "GetCourseDescriptionFromGuid"), S_OK) << text;
    EXPECT_EQ(noText.ResultText(), "") << text;
  }
  // Links has no description file: empty text.
  Call empty;
  ASSERT_EQ(empty.Text(kLinksText).On(game, "GetCourseDescriptionFromGuid"), S_OK);
  EXPECT_EQ(empty.ResultText(), "");
  // A GUID in braces has 38 characters. Longer text is refused outright, unlike the shorter
  // malformed text above.
  EXPECT_EQ(Call().Text(std::string(39, '{')).On(game, "GetCourseNameFromGuid"), E_INVALIDARG);
}

TEST_F(AutomationTest, TheGameSettingsPropertyIsOneObjectWithAReferencePerRead) {
  Call first;
  ASSERT_EQ(first.On(game, "GameSettings"), S_OK);
  Call second;
  ASSERT_EQ(second.On(game, "GameSettings"), S_OK);
  ASSERT_EQ(first.result.vt, VT_DISPATCH);
  EXPECT_EQ(first.result.pdispVal, second.result.pdispVal);
  EXPECT_EQ(first.result.pdispVal, gameSettings);
  // The owner's, the fixture's and the two reads'.
  gameSettings->AddRef();
  EXPECT_EQ(gameSettings->Release(), 4u);
  Call players;
  ASSERT_EQ(players.On(game, "PlayerSettings"), S_OK);
  EXPECT_EQ(players.result.pdispVal, playerSettings);

  void* asGame = nullptr;
  void* asUnknown = nullptr;
  ASSERT_EQ(game->QueryInterface(IID_IGameInterface, &asGame), S_OK);
  ASSERT_EQ(game->QueryInterface(IID_IUnknown, &asUnknown), S_OK);
  // COM identity: asking one object for its own interface or for IUnknown must give the same
  // pointer. Both requests added a reference, so both are released.
  EXPECT_EQ(asGame, asUnknown);
  static_cast<IUnknown*>(asGame)->Release();
  static_cast<IUnknown*>(asUnknown)->Release();
  void* wrong = nullptr;
  // The game and its settings are separate objects, so neither answers for the other's interface,
  // and the out pointer stays null.
  EXPECT_EQ(game->QueryInterface(IID_IGameSettings, &wrong), E_NOINTERFACE);
  EXPECT_EQ(gameSettings->QueryInterface(IID_IGameInterface, &wrong), E_NOINTERFACE);
  EXPECT_EQ(wrong, nullptr);
  EXPECT_EQ(game->QueryInterface(IID_IDispatch, nullptr), E_POINTER);
}

TEST_F(AutomationTest, AnObjectAndItsTwoSubObjectsHoldTheModuleLock) {
  const LONG now = AtlModule().GetLockCount();
  CComObject<QLGameInterface>* other = nullptr;
  CComObject<QLGameInterface>::CreateInstance(&other);
  // CreateInstance hands the object over with no references, so the test takes its own before
  // using it.
  other->AddRef();
  EXPECT_EQ(AtlModule().GetLockCount(), now + 3);
  IDispatch* kept = nullptr;
  other->get_PlayerSettings(&kept);
  other->Release();  // a host's reference keeps the sub-object
  // Releasing the game drops its own lock and that of the settings object nobody else holds. The
  // player settings keep the third until their last reference goes.
  EXPECT_EQ(AtlModule().GetLockCount(), now + 1);
  kept->Release();
  EXPECT_EQ(AtlModule().GetLockCount(), now);
}

TEST_F(AutomationTest, TheTeamNameReadsTheSameEachTime) {
  ASSERT_EQ(Call().Text("Foursome").On(game, "TeamName", DISPATCH_PROPERTYPUT), S_OK);
  // The second read would catch a getter that gave away the text it holds.
  for (int read = 0; read < 2; ++read) {
    Call get;
    ASSERT_EQ(get.On(game, "TeamName"), S_OK);
    EXPECT_EQ(get.ResultText(), "Foursome") << read;
  }
  // At 65 characters the name is refused, and the earlier one must still be there.
  EXPECT_EQ(Call().Text(std::string(65, 't')).On(game, "TeamName", DISPATCH_PROPERTYPUT), E_INVALIDARG);
  Call get;
  ASSERT_EQ(get.On(game, "TeamName"), S_OK);
  EXPECT_EQ(get.ResultText(), "Foursome");
}

TEST_F(AutomationTest, TheAudioCallbackIsHeldUntilReplaced) {
  CComObject<QLGameInterface>* callback = nullptr;
  CComObject<QLGameInterface>::CreateInstance(&callback);
  callback->AddRef();
  ASSERT_EQ(game->SetAudioCallback(callback), S_OK);
  // AddRef followed by Release reads the count without changing it. It is 2 here, for the test and
  // the game, and 1 once the null callback has made the game let go.
  callback->AddRef();
  EXPECT_EQ(callback->Release(), 2u);
  ASSERT_EQ(game->SetAudioCallback(nullptr), S_OK);
  callback->AddRef();
  EXPECT_EQ(callback->Release(), 1u);
  game->SetAudioCallback(callback);
  callback->Release();  // the game lets go of it when it ends
}

TEST_F(AutomationTest, PlayAndQuitReachTheRootBeforeTheyAnswer) {
  ASSERT_EQ(Call().On(game, "Play"), S_OK);
  // No message loop runs between the call and this check, so the message must have been delivered
  // before Play returned; one merely queued would not be heard yet.
  ASSERT_FALSE(root.heard.empty());
  EXPECT_EQ(root.heard.back(), (ControlTests::Heard{GM_AUTOMATIONPLAY, 0}));
  ASSERT_EQ(Call().On(game, "Quit"), S_OK);
  EXPECT_EQ(root.heard.back(), (ControlTests::Heard{GM_AUTOMATIONQUIT, 0}));
}

TEST_F(AutomationTest, DebugPrintWritesAtMostOneKibibyte) {
  Support::ScopedEnv debug(Platform::kDebugOutputVariable, "1");
  testing::internal::CaptureStderr();
  ASSERT_EQ(Call().Int(0).Text(std::string(3000, 'd')).On(game, "DebugPrint"), S_OK);
  // The whole output is compared, so neither a line end nor anything past the limit may be
  // written.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(kMaxDebugPrint, 'd'));
}

TEST_F(AutomationTest, TheMusicVolumeIsTheMachineSettings) {
  Call call;
  ASSERT_EQ(call.On(game, "MusicVolume"), S_OK);
  EXPECT_EQ(call.result.lVal, CSystemCommand().GetMachineSettings()->MusicVolume());
}

// Without a kernel nothing that needs it answers, and out-values stay as they were.
TEST(AutomationWithoutKernel, MembersAnswerEFailAndLeaveTheirOutValues) {
  ControlTests::FreshProcess fresh;
  RegisterQuillonLib();
  CComObject<QLGameInterface>* game = nullptr;
  CComObject<QLGameInterface>::CreateInstance(&game);
  game->AddRef();
  // A made-up address that is only compared, never read or freed. If it is unchanged after the
  // calls, no member wrote to its out-value.
  BSTR sentinel = reinterpret_cast<BSTR>(0x1);
  BSTR out = sentinel;
  EXPECT_EQ(game->get_GetCourseName(0, &out), E_FAIL);
  EXPECT_EQ(game->get_GetCourseGuid(0, &out), E_FAIL);
  EXPECT_EQ(game->get_GetCourseNameFromGuid(nullptr, &out), E_FAIL);
  EXPECT_EQ(game->get_GetGameDescriptionFromId(1, &out), E_FAIL);
  EXPECT_EQ(out, sentinel);
  LONG number = 77;
  EXPECT_EQ(game->MusicVolume(&number), E_FAIL);
  EXPECT_EQ(game->get_IsStockCourse(nullptr, &number), E_FAIL);
  EXPECT_EQ(number, 77);
  EXPECT_EQ(Call().Int(2).On(game, "SetVUSKGameType"), E_FAIL);
  EXPECT_EQ(Call().Text("Ada").On(game, "SetUserName"), E_FAIL);
  EXPECT_EQ(game->UserName(), nullptr);
  IDispatch* settings = nullptr;
  IDispatch* players = nullptr;
  // The sub-objects are handed out even without a kernel; it is their members that fail.
  game->get_GameSettings(&settings);
  game->get_PlayerSettings(&players);
  EXPECT_EQ(Call().Int(7).On(settings, "SetTypeOfPlay"), E_FAIL);
  EXPECT_EQ(Call().Text("x").On(settings, "SetResumeInfo"), E_FAIL);
  EXPECT_EQ(Call().Int(1).On(players, "SetSwing"), E_FAIL);
  Call swing;
  // Set beforehand, so the check below shows that the failed call left the result alone.
  swing.result.vt = VT_EMPTY;
  EXPECT_EQ(swing.On(players, "GetSwing"), E_FAIL);
  EXPECT_EQ(swing.result.vt, VT_EMPTY);
  players->Release();
  settings->Release();
  game->Release();
}

}  // namespace
}  // namespace AutomationTests
