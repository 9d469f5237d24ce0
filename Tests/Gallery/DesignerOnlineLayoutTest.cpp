// The course designer's and online play's screens drawn where their layouts put them, all on one
// booted program: the create-game and login screens, the LarchProof introduction (a big message box),
// the courses with the career golfer's own course and the creation pop-up, the Ruvuz 18 screen of a golfer
// without a course (its box, then its creation pop-up), its tips and challenges pages and hole picker, the
// waiting screens, the online entry handing over to the stand-in front end, the course designer on it with each of
// its four categories, the please-wait boxes of its whole-course buttons and a slider's help (its 3-D view painted
// over in the golden pictures), and both lobbies among
// other players on loopback (a forked copy of this process runs them: a direct-IP host with its game and guests, who
// answer the player's hello, and a LAN host whose game the LAN lobby hears announced).
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "AppShell.h"
#include "Com/ComServer.h"
#include "Host/InputScript.h"
#include "Language/Language.h"
#include "SessionShell.h"
#include "Support/ComScriptRun.h"
#include "Support/CourseFixtures.h"
#include "Support/LayoutTable.h"
#include "Support/LobbyPeers.h"
#include "Support/Pictures.h"
#include "Support/ScreenGallery.h"
#include "Support/ShellQueries.h"
#include "Win32/Registry.h"
#include "controls/ExpandListBoxShell.h"
#include "controls/GraphicListBoxShell.h"
#include "designer/CFViewerShell.h"
#include "designer/LarchProofShell.h"
#include "designer/Ruvuz18Shell.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseManager.h"
#include "model/settings/RegEntry.h"
#include "online/ChatListShell.h"
#include "online/FrontEndHost.h"
#include "online/LobbyShell.h"
#include "online/OnlinePlayShell.h"
#include "scene/frames/ListBoxInfo.h"
#include "shell/PleaseWaitShell.h"
#include "shell/Shell.h"
#include "shell/ShellRegistry.h"

namespace {

using LayoutTable::ControlAt;
using LayoutTable::kWhite;
using LayoutTable::PictureAt;
using LayoutTable::ScreenCapture;
using LayoutTable::ScreenLayout;
using LayoutTable::TextAt;

// The lines a lobby's chat holds once the room has answered: the player's own and three answers.
constexpr int kChatLines = 4;
// Passes a lobby is given to hear the other machines (each pass lets them run for a moment).
constexpr int kNetworkPasses = 400;
constexpr useconds_t kNetworkPause = 5000;
// The designer's first hole is loaded and its speed test over well within this many passes.
constexpr int kDesignerPasses = 400;
// Once what a screen waits for has come, a few passes draw it.
constexpr int kDrawnPasses = 3;

// Every forward/back screen's furniture: the corner picture, the title and the two buttons.
const PictureAt kCorner{1439, 34, 511};
const TextAt kTitle{{552, 10, 796, 40}, 28, kWhite};
const ControlAt kNextButton{"button 29005", {679, 562, 797, 589}};
const ControlAt kBackButton{"button 29000", {560, 562, 678, 589}};

void WriteUserValue(const char* key, const char* name, const std::string& bytes) {
  CreateRegEntry(HKEY_CURRENT_USER, key).SetValue(name, bytes.data(), static_cast<DWORD>(bytes.size()), REG_BINARY);
}

// The name of the game the host last created, as the create-game screen keeps it.
void KeepGameName(Support::BootedProgram&) {
  std::string name = "Sunday Skins";
  name.resize(33, '\0');
  WriteUserValue("Software\\Halvane\\Brackenfall\\Users", "DEFAULTGAME", name);
}

// The name the player last logged in with, as the login screen keeps it.
void KeepLoginName(Support::BootedProgram&) {
  std::string name = Support::kGalleryAlias;
  name.resize(26, '\0');
  WriteUserValue("Software\\Halvane\\Brackenfall\\Users", "DEFAULTUSER", name);
}

// What a screen's data left in the registry goes again: the registry outlives the booted program,
// and later tests of this process open these screens with no data of their own.
void ForgetUserValue(const char* key, const char* name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS) return;
  RegDeleteValueA(opened, name);
  RegCloseKey(opened);
}
void ForgetGameName(Support::BootedProgram&) {
  ForgetUserValue("Software\\Halvane\\Brackenfall\\Users", "DEFAULTGAME");
}
void ForgetLoginName(Support::BootedProgram&) {
  ForgetUserValue("Software\\Halvane\\Brackenfall\\Users", "DEFAULTUSER");
}
void ForgetHostAddress(Support::BootedProgram&) {
  ForgetUserValue("Software\\Halvane\\Brackenfall\\Network", "HostIPAddress");
}
void ForgetCourse(Support::BootedProgram&) {
  RegEntry(HKEY_LOCAL_MACHINE, CCourseManager::kCoursesKey).DeleteKey(Support::kLarchProofCourse);
}

void InstallCourse(Support::BootedProgram&) { EXPECT_TRUE(Support::InstallLarchProofCourse()); }
void InstallRuvuz18(Support::BootedProgram&) { EXPECT_TRUE(Support::InstallRuvuz18Course()); }
void ForgetRuvuz18(Support::BootedProgram&) {
  RegEntry(HKEY_LOCAL_MACHINE, CCourseManager::kCoursesKey).DeleteKey(Support::kRuvuz18Course);
}

// The one screen of its kind standing over the root.
template <class Screen>
Screen* Standing(Support::BootedProgram& program) {
  const std::vector<Screen*> screens = Support::ChildrenOf<Screen>(program.Root());
  return screens.empty() ? nullptr : screens.front();
}

// The LarchProof screen's create button pressed: the creation pop-up.
void PressCreate(Support::BootedProgram& program) {
  LarchProofShell* screen = Standing<LarchProofShell>(program);
  ASSERT_NE(screen, nullptr);
  screen->ExecuteCommand(LarchProofShell::kCreateCommand);
}

// A player's click in the middle of the rectangle, and the passes that take it in.
void ClickAt(Support::BootedProgram& program, const RECT& at) {
  EXPECT_FALSE(Platform::QueueInputScript("mouse click left " + std::to_string((at.left + at.right) / 2) + " " +
                                          std::to_string((at.top + at.bottom) / 2)));
  LayoutTable::Passes(program, kDrawnPasses);
}

// The Ruvuz 18 screen's design tips page by its button, then its holes page and the hole picker
// of its first slot by theirs.
void ShowTips(Support::BootedProgram& program) { ClickAt(program, {11, 232, 225, 271}); }
void ShowChallenges(Support::BootedProgram& program) { ClickAt(program, {11, 172, 225, 211}); }
void PickFirstHole(Support::BootedProgram& program) {
  ClickAt(program, {11, 112, 225, 151});
  ClickAt(program, {340, 494, 480, 521});
}

// The stand-in front end registered as the outside host: it takes the game object, opens its page
// and names the player; the online play screen then stands while the page is up.
void RegisterStandInFrontEnd(Support::BootedProgram&) {
  ASSERT_TRUE(RegisterFrontEnd("/bin/true"));
  Support::RegisterScriptServer(CLSID_QLFrontEndHost,
                                std::string("root SetUserName \"") + Support::kGalleryAlias + "\"\n");
}
// The page is up once the host has the game and the root's animations are stopped for it.
void AwaitThePage(Support::BootedProgram& program) {
  for (int pass = 0; pass < kNetworkPasses; ++pass) {
    if (OnlinePlayShell* screen = Standing<OnlinePlayShell>(program); screen && screen->IsPageOpen()) return;
    usleep(kNetworkPause);
    if (!LayoutTable::Pass(program)) break;
  }
  ADD_FAILURE() << "the online front end's page did not open";
}
// The front end quits, as its Quit does: the screen closes it and the main menu comes back.
void FrontEndQuits(Support::BootedProgram&) { SendToRootShell(GM_AUTOMATIONQUIT, 0); }
void ForgetFrontEnd(Support::BootedProgram&) {
  Platform::UnregisterComServer(CLSID_QLFrontEndHost);
  const std::string viewer = std::string("SOFTWARE\\Microsoft\\") + Language::TextOrMark(27530);
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, viewer.c_str());
}

// The game set up is an internet game, as the online front end starts one; then the game type it had.
PLAYGOLFTYPE gTypeBefore = PLAYGOLF_LOCAL;
void PlayOnTheInternet(Support::BootedProgram&) {
  gTypeBefore = LiveGame().GameType();
  LiveGame().GameType(PLAYGOLF_INTERNET);
}
void PlayAtHome(Support::BootedProgram&) { LiveGame().GameType(gTypeBefore); }

// The designer's first hole shown live, the please-wait box gone.
void AwaitFirstHole(Support::BootedProgram& program) {
  for (int pass = 0; pass < kDesignerPasses; ++pass) {
    const std::vector<CFViewerShell*> viewers = Support::ChildrenOf<CFViewerShell>(program.Root());
    if (!viewers.empty() && viewers.front()->GetCurrentHole() == 1 && viewers.front()->GetFlags().GetFlag(LiveView) &&
        Support::ChildrenOf<PleaseWaitShell>(program.Root()).empty())
      return;
    if (!LayoutTable::Pass(program)) break;
  }
  ADD_FAILURE() << "the designer did not show its first hole";
}

// The first category's whole-course buttons, each putting up its please-wait box.
void ApplyToAllHoles(Support::BootedProgram& program) { ClickAt(program, {19, 340, 174, 359}); }
// Once the box captured is gone: told the wait is over, as the designer tells its loading box (its
// own 2-s close is the box's unit test's; waiting for it here would draw the course 40 times more).
void AwaitNoPleaseWait(Support::BootedProgram& program) {
  SendToRootShell(GM_WAITDONE, 0);
  for (int pass = 0; pass < kDesignerPasses; ++pass) {
    if (Support::ChildrenOf<PleaseWaitShell>(program.Root()).empty()) return;
    if (!LayoutTable::Pass(program)) break;
  }
  ADD_FAILURE() << "the please-wait box did not close";
}
void RandomizeAllHoles(Support::BootedProgram& program) {
  AwaitNoPleaseWait(program);
  ClickAt(program, {19, 365, 174, 384});
}

// The designer's other categories, by their buttons.
void ShowConditions(Support::BootedProgram& program) {
  AwaitNoPleaseWait(program);
  ClickAt(program, {107, 45, 202, 62});
}
// The green speed slider held by its thumb: its help panel over the course; then let go.
void HoldGreenSpeed(Support::BootedProgram& program) {
  EXPECT_FALSE(Platform::QueueInputScript("mouse move 24 248\nmouse down left 24 248"));
  LayoutTable::Passes(program, kDrawnPasses);
}
void ShowAtmosphere(Support::BootedProgram& program) {
  EXPECT_FALSE(Platform::QueueInputScript("mouse up left 24 248"));
  LayoutTable::Passes(program, kDrawnPasses);
  ClickAt(program, {203, 45, 298, 62});
}
void ShowTrees(Support::BootedProgram& program) { ClickAt(program, {299, 45, 394, 62}); }

// The designer closed as its Cancel closes it, back to the main menu.
void CloseDesigner(Support::BootedProgram& program) {
  for (CFViewerShell* viewer : Support::ChildrenOf<CFViewerShell>(program.Root())) {
    viewer->SetExitCode(APPSHELL_MAIN_MENU);
    viewer->PostCommand(SHELL_CLOSE);
  }
}

CLobbyShell* LobbyOf(Support::BootedProgram& program) {
  CShell* session = program.Root().sessionShell;
  auto* parent = dynamic_cast<CGolfShell*>(session);
  if (parent == nullptr) return nullptr;
  const std::vector<CLobbyShell*> lobbies = Support::ChildrenOf<CLobbyShell>(*parent);
  return lobbies.empty() ? nullptr : lobbies.front();
}

// Passes, each letting the other machines run for a moment, until the lobby shows what they sent.
void AwaitTheRoom(Support::BootedProgram& program, bool (*heard)(CLobbyShell&)) {
  for (int pass = 0; pass < kNetworkPasses; ++pass) {
    CLobbyShell* lobby = LobbyOf(program);
    if (lobby != nullptr && heard(*lobby)) return;
    usleep(kNetworkPause);
    if (!LayoutTable::Pass(program)) return;
  }
  ADD_FAILURE() << "the lobby did not hear the other players";
}

void JoinDirectIp(Support::BootedProgram&) { EXPECT_TRUE(Support::JoinLobbyPeers(PLAYGOLF_DIRECT_IP)); }
void JoinLan(Support::BootedProgram&) { EXPECT_TRUE(Support::JoinLobbyPeers(PLAYGOLF_LAN)); }

// The player says hello, and the room answers.
void HelloTheRoom(Support::BootedProgram& program) {
  AwaitTheRoom(program, [](CLobbyShell& lobby) { return lobby.GetPlayerList()->GetListInfo()->GetNumLines() == 4; });
  EXPECT_TRUE(Support::SayInTheLobby(Support::kNewcomerLine));
  AwaitTheRoom(program,
               [](CLobbyShell& lobby) { return lobby.GetChatList()->GetListInfo()->GetNumLines() == kChatLines; });
}

void HearTheLanGame(Support::BootedProgram& program) {
  AwaitTheRoom(program, [](CLobbyShell& lobby) { return lobby.GetGameTree()->GetListInfo()->GetNumLines() > 0; });
}

// The lobby left by its Exit button: the session ends and the main menu comes back.
void ExitLobby(Support::BootedProgram& program) {
  if (CLobbyShell* lobby = LobbyOf(program)) lobby->PostCommand(LOBBY_EXIT);
}

// A designer slider's title: yellow (0x00FFFF as the slider gives it).
constexpr std::uint32_t kSliderTitle = 0xFFFFFF00u;

// The designer's 3-D view wherever its panels, header and buttons leave it.
const std::vector<RECT> kDesignerThreeD = {{0, 0, 800, 9},     {0, 0, 10, 600},    {790, 0, 800, 564},
                                           {394, 43, 800, 68}, {0, 43, 800, 45},   {201, 62, 800, 564},
                                           {0, 458, 800, 564}, {0, 564, 559, 600}, {795, 564, 800, 600},
                                           {10, 62, 11, 458},  {0, 62, 201, 68},   {559, 591, 800, 600}};

// A lobby is captured as soon as it has heard the other machines, which takes its own time: the
// strips, which scroll a pixel a pass, are painted over.
const std::vector<RECT> kStrips = {{0, 58, 800, 90}, {0, 510, 800, 542}};

// The designer's please-wait box, centred (431 by 249).
constexpr RECT kPleaseWaitBox{184, 175, 615, 424};

// What a screen's golden picture paints over.
std::vector<RECT> PaintedOver(const std::string& screen) {
  if (screen == "13-courseviewer-greenspeed") {
    // The slider's help panel (270,283)-(530,316) stands over the 3-D view and is kept.
    std::vector<RECT> around;
    for (const RECT& over : kDesignerThreeD)
      if (over.left != 201 || over.top != 62) around.push_back(over);
    around.insert(around.end(),
                  {{201, 62, 800, 283}, {201, 316, 800, 564}, {201, 283, 270, 316}, {530, 283, 800, 316}});
    return around;
  }
  if (screen == "13-courseviewer-applyall" || screen == "13-courseviewer-randomize") {
    // The box is the picture: the designer around it (its randomized sliders among it) is painted over.
    return {{0, 0, 800, kPleaseWaitBox.top},
            {0, kPleaseWaitBox.bottom, 800, 600},
            {0, kPleaseWaitBox.top, kPleaseWaitBox.left, kPleaseWaitBox.bottom},
            {kPleaseWaitBox.right, kPleaseWaitBox.top, 800, kPleaseWaitBox.bottom}};
  }
  if (screen.rfind("13-courseviewer-", 0) == 0) return kDesignerThreeD;
  if (screen.rfind("14-lobby-", 0) == 0) return kStrips;
  return {};
}

std::vector<PictureAt> LobbyPictures() {
  return {{1507, 0, 0}, {2744, 10, 91}, {2744, 518, 91}, {2746, 10, 327}, {2745, 10, 474}, kCorner};
}
std::vector<ControlAt> LobbyControls(std::vector<ControlAt> buttons) {
  std::vector<ControlAt> controls = {{"list 32047", {50, 101, 270, 306}},
                                     {"list 32051", {528, 101, 778, 306}},
                                     {"list 2746", {20, 332, 778, 462}},
                                     {"edit 0", {21, 480, 780, 495}}};
  controls.insert(controls.end(), buttons.begin(), buttons.end());
  return controls;
}
// The pop-ups' 12-pt labels over their fields ("Course name:", "Hole:"): the layout's 10-px box
// grown about its middle to the line's height.
constexpr LayoutTable::Box kHoleLabel{140, 270, 228, 284};
// The Ruvuz 18 hole list's selected line as drawn (0x5A5AFF as the screen gives it).
constexpr std::uint32_t kHoleListSelection = 0xFFFF5A5Au;

// A greyed button's caption: white, half seen.
constexpr std::uint32_t kGreyedCaption = 0x7FFFFFFFu;

// The big message box centred on the 800x600 screen, its one OK button on the right: its panel and
// the button's face, its caption and body kept off the panel's right edge, the button's caption.
constexpr LayoutTable::Box kBigBox{111, 125, 689, 474};
constexpr LayoutTable::Box kBigBoxOk{596, 451, 687, 472};
ScreenLayout BigBoxLayout(const char* name, int screen) {
  ScreenLayout box{name,
                   screen,
                   0,
                   {{11144, kBigBox.left, kBigBox.top}, {11146, kBigBoxOk.left, kBigBoxOk.top}},
                   {{"button 1", kBigBoxOk}},
                   {{{278, 131, 674, 152}, 16, kWhite}, {{126, 180, 674, 439}, 10, kWhite}, {kBigBoxOk, 12, kWhite}},
                   {},
                   true};
  box.popUp = true;
  box.staysOpen = true;
  return box;
}

// The LarchProof creation pop-up's layout, as the Ruvuz 18 course's creation keeps it under its own
// title and name label: panel, course drop-down with its buy button, name field, OK and Cancel.
ScreenLayout CreationPopUp(const char* name, int screen) {
  return {name,
          screen,
          0,
          {{4020, 131, 156}, {4024, 147, 225}, {4031, 551, 229}, {4031, 491, 338}, {4031, 582, 338}, {4029, 147, 291}},
          {{"combo 29731", {147, 225, 551, 253}},
           {"button 32219", {551, 229, 642, 250}},
           {"button 29004", {491, 338, 582, 359}},
           {"button 29001", {582, 338, 673, 359}},
           {"edit 0", {147, 291, 419, 319}}},
          {{{513, 165, 662, 181}, 16, kWhite},
           {{419, 203, 623, 215}, 10, kWhite},
           {{140, 205, 251, 217}, 10, kWhite},
           {kHoleLabel, 12, kWhite},
           {{491, 338, 582, 359}, 12, kWhite},
           {{582, 338, 673, 359}, 12, kWhite}},
          {"combo 29731"},
          true};
}

// The designer's please-wait box over its first category: panel, title and the wait's words.
ScreenLayout PleaseWaitLayout(const char* name) {
  ScreenLayout wait{name, LayoutTable::kStanding,
                    0,    {{11143, kPleaseWaitBox.left, kPleaseWaitBox.top}},
                    {},   {{{351, 181, 607, 202}, 14, kWhite}, {{199, 220, 599, 372}, 14, kWhite}},
                    {},   true};
  wait.settlePasses = kDrawnPasses;
  wait.staysOpen = true;
  return wait;
}

const std::vector<TextAt> kLobbyTexts = {kTitle, {{113, 67, 177, 89}, 16, kWhite}, {{626, 71, 680, 83}, 14, kWhite}};

// The online game's creation and the login.
void AddCreateGameAndLogin(std::vector<ScreenLayout>& list) {
  {
    ScreenLayout create{"14-creategame-first",
                        APPSHELL_CREATE_GAME,
                        0,
                        {{1507, 0, 0}, {2727, 301, 189}, {1531, 302, 238}, {1531, 302, 287}, kCorner},
                        {{"combo 32130", {302, 238, 484, 266}},
                         {"combo 32131", {302, 287, 484, 315}},
                         {"edit 0", {304, 191, 533, 211}},
                         kNextButton,
                         kBackButton},
                        {kTitle,
                         {{196, 194, 294, 214}, 14, kWhite},
                         {{156, 243, 295, 263}, 14, kWhite},
                         {{148, 292, 295, 312}, 14, kWhite}},
                        {"combo 32130", "combo 32131"},
                        true};
    create.before = KeepGameName;
    create.after = ForgetGameName;
    list.push_back(create);
  }
  {
    ScreenLayout login{"14-login-first",
                       APPSHELL_LOGIN,
                       0,
                       {{1507, 0, 0},
                        {2051, 100, 67},
                        {1030, 305, 173},
                        {1031, 490, 173},
                        {1030, 304, 295},
                        {1031, 490, 295},
                        {2711, 276, 326},
                        {2711, 276, 204},
                        kCorner},
                       {{"check 32018", {305, 173, 320, 188}},
                        {"check 32011", {490, 173, 505, 188}},
                        {"check 32008", {304, 295, 319, 310}},
                        {"check 32009", {490, 295, 505, 310}},
                        {"edit 0", {281, 326, 596, 354}},
                        {"edit 0", {281, 204, 596, 232}},
                        kNextButton,
                        kBackButton},
                       {kTitle,
                        {{322, 173, 388, 189}, 12, kWhite},
                        {{507, 173, 617, 189}, 12, kWhite},
                        {{179, 213, 267, 225}, 12, kWhite}},
                       {},
                       true};
    login.before = KeepLoginName;
    login.after = ForgetLoginName;
    list.push_back(login);
  }
}

// The LarchProof designer's screens.
void AddLarchProof(std::vector<ScreenLayout>& list) {
  // The golfer's own LarchProof course listed and chosen (its picture file is not there: the
  // brand picture stands in), then the creation pop-up over the screen.
  // The golfer's first visit, before any course of its own: the introduction in the big box over
  // the screen.
  list.push_back(BigBoxLayout("13-larchproof-firstpopup1", APPSHELL_LARCHPROOF));
  // Once it is answered: an empty list, Delete greyed and no course picture.
  ScreenLayout empty{"13-larchproof-first",
                     LayoutTable::kStanding,
                     0,
                     {{1506, 0, 0},
                      {1524, 470, 88},
                      {3004, 480, 118},
                      {21091, 486, 505},
                      {21091, 630, 505},
                      {1430, 441, 562},
                      kCorner},
                     {{"list 32210", {485, 126, 740, 484}},
                      {"button 32211", {486, 505, 624, 525}, LayoutTable::Usable::Yes},
                      {"button 32212", {630, 505, 768, 525}, LayoutTable::Usable::No},
                      {"button 32203", {441, 562, 559, 589}},
                      kNextButton,
                      kBackButton},
                     {kTitle,
                      {{485, 96, 685, 117}, 16, kWhite},
                      {{486, 505, 621, 525}, 10, kWhite},
                      {{630, 505, 765, 525}, 10, kGreyedCaption},
                      {{441, 562, 559, 589}, 12, kWhite}},
                     {},
                     true};
  list.push_back(empty);
  ScreenLayout courses{"13-larchproof-courses",
                       APPSHELL_LARCHPROOF,
                       0,
                       {{1506, 0, 0},
                        {1524, 470, 88},
                        {3004, 480, 118},
                        {21091, 486, 505},
                        {21091, 630, 505},
                        {1430, 441, 562},
                        // The course's picture, a file of no bitmap id, at its own size.
                        {-1, 18, 88},
                        kCorner},
                       {{"list 32210", {485, 126, 740, 484}},
                        {"button 32211", {486, 505, 624, 525}},
                        {"button 32212", {630, 505, 768, 525}},
                        {"button 32203", {441, 562, 559, 589}},
                        kNextButton,
                        kBackButton},
                       {kTitle,
                        {{485, 96, 685, 117}, 16, kWhite},
                        {{486, 505, 621, 525}, 10, kWhite},
                        {{630, 505, 765, 525}, 10, kWhite},
                        {{441, 562, 559, 589}, 12, kWhite}},
                       {"list 32210"},
                       true};
  courses.before = InstallCourse;
  courses.staysOpen = true;
  list.push_back(courses);
  ScreenLayout create = CreationPopUp("13-larchproof-create", LayoutTable::kStanding);
  create.choose = PressCreate;
  create.after = ForgetCourse;
  list.push_back(create);
}

// The Ruvuz 18 designer's screens.
void AddRuvuz18(std::vector<ScreenLayout>& list) {
  {
    // A golfer without a Ruvuz 18 course: the big box says so, then the creation pop-up stands
    // over the screen (under its own title and name label).
    list.push_back(BigBoxLayout("13-ruvuz18-firstpopup1", APPSHELL_RUVUZ18));
    ScreenLayout create = CreationPopUp("13-ruvuz18-first", LayoutTable::kStanding);
    list.push_back(create);
  }
  {
    // The golfer's Ruvuz 18 course: its design tips page, then the holes page with the hole
    // picker of the first slot over it.
    const std::vector<PictureAt> radios = {{4004, 11, 112}, {4004, 11, 172}, {4003, 11, 232}};
    ScreenLayout tips{
        "13-ruvuz18-tips",
        APPSHELL_RUVUZ18,
        0,
        {{1506, 0, 0}, {4002, 229, 67}, {4006, 536, 494}, {4006, 340, 494}, radios[0], radios[1], radios[2], kCorner},
        {{"button 32227", {11, 112, 225, 151}},
         {"button 32228", {11, 172, 225, 211}},
         {"button 32248", {11, 232, 225, 271}},
         {"button 32249", {536, 494, 676, 521}},
         {"button 32250", {340, 494, 480, 521}},
         {"button 29000", {679, 562, 797, 589}}},
        {kTitle,
         {{330, 68, 686, 90}, 10, kWhite},
         {{230, 120, 775, 180}, 12, kWhite},
         {{230, 300, 775, 500}, 10, kWhite},
         {{11, 232, 225, 271}, 14, kWhite}},
        {},
        true};
    tips.before = InstallRuvuz18;
    tips.choose = ShowTips;
    tips.staysOpen = true;
    list.push_back(tips);
    ScreenLayout challenges{"13-ruvuz18-course",
                            LayoutTable::kStanding,
                            0,
                            {{4001, 229, 67},
                             {ChallengesTab::kListWell, 297, 322},
                             {4008, 420, 245},
                             {4004, 11, 112},
                             {4003, 11, 172},
                             {4004, 11, 232}},
                            {{"list 32230", {305, 330, 675, 509}},
                             {"button 32229", {420, 245, 600, 274}},
                             {"button 32228", {11, 172, 225, 211}}},
                            {{{330, 68, 686, 90}, 10, kWhite},
                             {{241, 100, 686, 115}, 10, kWhite},
                             {{241, 130, 686, 240}, 10, kWhite},
                             {{352, 302, 661, 321}, 10, kWhite},
                             {{420, 245, 600, 274}, 10, kWhite},
                             {{11, 172, 225, 211}, 14, kWhite}},
                            {"list 32230"},
                            true};
    challenges.choose = ShowChallenges;
    challenges.staysOpen = true;
    list.push_back(challenges);
    ScreenLayout pick{"13-ruvuz18-pick",
                      LayoutTable::kStanding,
                      0,
                      {{4000, 229, 67},
                       {HolesTab::kListWell, 282, 214},
                       {4005, 340, 494},
                       {4006, 536, 494},
                       {4020, 131, 156},
                       {4024, 147, 225},
                       {4027, 147, 291}},
                      {{"list 32237", {290, 220, 720, 478}},
                       {"button 32238", {340, 494, 480, 521}},
                       {"button 32239", {536, 494, 676, 521}},
                       {"combo 29731", {147, 225, 551, 253}},
                       {"combo 32225", {147, 291, 210, 319}},
                       {"button 29004", {491, 338, 582, 359}},
                       {"button 29001", {582, 338, 673, 359}}},
                      {{{237, 93, 768, 109}, 10, kWhite},
                       {{237, 110, 768, 126}, 10, kWhite},
                       {{237, 127, 768, 143}, 10, kWhite},
                       {{237, 144, 768, 160}, 10, kWhite},
                       {{237, 161, 768, 177}, 10, kWhite},
                       {{397, 192, 620, 209}, 10, kWhite},
                       {kHoleLabel, 12, kWhite},
                       {{240, 292, 328, 319}, 12, kWhite},
                       {{340, 292, 428, 319}, 12, kWhite}},
                      {"list 32237", "combo 29731", "combo 32225"},
                      true};
    pick.choose = PickFirstHole;
    pick.after = ForgetRuvuz18;
    // The hole list's selected line is its own lighter red; the drop-downs' the usual one.
    pick.rowColors = {kWhite, LayoutTable::kHighlight, kHoleListSelection};
    list.push_back(pick);
  }
}

// The online game's waits, its connection status and the outside front end's page.
void AddOnlineWaits(std::vector<ScreenLayout>& list) {
  {
    // The waiting screens: the panel, its heading and body on the wait's own words, Back only.
    for (const auto& [name, id] : {std::pair{"14-lobbywait-first", APPSHELL_LOBBY_WAIT},
                                   std::pair{"14-waitgamesetup-first", APPSHELL_WAIT_GAME_SETUP}}) {
      ScreenLayout wait{name,
                        id,
                        0,
                        {{1506, 0, 0}, {11143, 220, 150}, {1430, 560, 562}, kCorner},
                        {kBackButton},
                        {{{223, 153, 645, 183}, 14, kWhite}, {{230, 195, 630, 376}, 14, kWhite}},
                        {},
                        true};
      list.push_back(wait);
    }
  }
  {
    // The same wait for an internet game: the connecting box, its pictures (made at their 0.781
    // scale) and its status line on the bar.
    ScreenLayout connecting{"14-connectionstatus-first",
                            APPSHELL_LOBBY_WAIT,
                            0,
                            {{1005, 0, 0}, {11135, 0, 0}, {11134, 285, 286}},
                            {},
                            {{{285, 286, 520, 301}, 14, kWhite}},
                            {},
                            true};
    connecting.before = PlayOnTheInternet;
    connecting.after = PlayAtHome;
    list.push_back(connecting);
  }
  {
    // The online entry hands the game to the outside front end, whose page stands over the
    // game's window: the screen draws nothing of its own.
    ScreenLayout online{"14-onlineplay-first", APPSHELL_ONLINE_PLAY, 0, {}, {}, {}, {}, false};
    online.before = RegisterStandInFrontEnd;
    online.choose = AwaitThePage;
    online.leave = FrontEndQuits;
    online.after = ForgetFrontEnd;
    list.push_back(online);
  }
}

// The course designer on its first hole, and its whole-course buttons.
void AddCourseDesigner(std::vector<ScreenLayout>& list) {
  ScreenLayout designer{"13-courseviewer-first",
                        APPSHELL_COURSE_VIEWER,
                        0,
                        {{3000, 11, 68}, {3060, 10, 9}, {3020, 56, 15}, {3041, 79, 15}, {3057, 447, 15}},
                        {{"button 1128660992", {56, 15, 71, 35}},
                         {"button 1128661009", {447, 15, 462, 35}},
                         {"button 1128661010", {11, 45, 106, 62}},
                         {"button 1128661013", {299, 45, 394, 62}},
                         {"button 1128661014", {677, 564, 795, 591}},
                         {"button 1128661015", {559, 564, 677, 591}},
                         {"button 1128661020", {19, 340, 174, 359}},
                         {"button 1128661021", {19, 365, 174, 384}}},
                        {{{13, 20, 48, 29}, 8, kWhite},
                         {{620, 12, 720, 27}, 10, kWhite},
                         {{620, 27, 720, 42}, 10, kWhite},
                         {{11, 45, 106, 62}, 8, kWhite}},
                        {},
                        true};
  designer.before = InstallCourse;
  designer.choose = AwaitFirstHole;
  designer.settlePasses = kDrawnPasses;
  designer.staysOpen = true;
  list.push_back(designer);
  // Its whole-course buttons, each captured while its please-wait box shows.
  ScreenLayout applyAll = PleaseWaitLayout("13-courseviewer-applyall");
  applyAll.choose = ApplyToAllHoles;
  list.push_back(applyAll);
  ScreenLayout randomize = PleaseWaitLayout("13-courseviewer-randomize");
  randomize.choose = RandomizeAllHoles;
  list.push_back(randomize);
}

// The course designer's other categories; the last closes it.
void AddDesignerCategories(std::vector<ScreenLayout>& list) {
  // The other categories by their buttons: each its panel, sliders (a yellow title over a
  // white level) and texts; the buttons of the others hidden.
  const LayoutTable::TextAt saveCaption{{677, 564, 795, 588}, 8, kWhite};
  ScreenLayout conditions{"13-courseviewer-conditions",
                          LayoutTable::kStanding,
                          0,
                          {{3001, 11, 68},
                           {3061, 107, 45},
                           {3062, 11, 45},
                           {3063, 18, 126},
                           {3063, 18, 362},
                           {3065, 19, 397},
                           {3065, 19, 422}},
                          {{"button 1128661011", {107, 45, 202, 62}},
                           {"button 1128661033", {19, 397, 174, 416}},
                           {"button 1128661034", {19, 422, 174, 441}}},
                          {{{18, 96, 177, 111}, 9, kSliderTitle},
                           {{18, 111, 177, 126}, 8, kWhite},
                           {{18, 332, 177, 347}, 9, kSliderTitle},
                           {{18, 347, 177, 362}, 8, kWhite},
                           {{19, 397, 174, 416}, 8, kWhite},
                           saveCaption},
                          {},
                          true};
  conditions.choose = ShowConditions;
  conditions.staysOpen = true;
  list.push_back(conditions);
  ScreenLayout help{"13-courseviewer-greenspeed",
                    LayoutTable::kStanding,
                    0,
                    {{3001, 11, 68}, {3006, 270, 283}},
                    {},
                    {{{270, 283, 530, 316}, 12, kWhite}, {{18, 214, 177, 229}, 9, kSliderTitle}},
                    {},
                    true};
  help.choose = HoldGreenSpeed;
  help.staysOpen = true;
  list.push_back(help);
  ScreenLayout atmosphere{"13-courseviewer-atmosphere",
                          LayoutTable::kStanding,
                          0,
                          {{3002, 11, 68}, {3061, 203, 45}, {3063, 18, 126}, {3063, 18, 184}, {3063, 18, 245}},
                          {{"button 1128661012", {203, 45, 298, 62}}},
                          {{{18, 96, 177, 111}, 9, kSliderTitle},
                           {{18, 154, 177, 169}, 9, kSliderTitle},
                           {{18, 215, 177, 230}, 9, kSliderTitle},
                           {{18, 230, 177, 245}, 8, kWhite},
                           {{23, 273, 181, 308}, 8, kWhite},
                           saveCaption},
                          {},
                          true};
  atmosphere.choose = ShowAtmosphere;
  atmosphere.staysOpen = true;
  list.push_back(atmosphere);
  ScreenLayout trees{"13-courseviewer-trees",
                     LayoutTable::kStanding,
                     0,
                     {{3003, 11, 68},
                      {3061, 299, 45},
                      {3067, 23, 99},
                      {3069, 159, 99},
                      {3071, 18, 142},
                      {3072, 18, 169},
                      {3073, 18, 196},
                      {3063, 18, 258}},
                     {{"button 1128661013", {299, 45, 394, 62}},
                      {"button 1128661022", {23, 99, 39, 117}},
                      {"button 1128661023", {159, 99, 175, 117}}},
                     {{{41, 96, 90, 113}, 8, kWhite},
                      {{129, 96, 157, 116}, 8, kWhite},
                      {{23, 127, 52, 134}, 8, kWhite},
                      {{23, 284, 181, 319}, 8, kWhite},
                      {{18, 228, 177, 243}, 9, kSliderTitle},
                      {{18, 243, 177, 258}, 8, kWhite}},
                     {},
                     true};
  trees.choose = ShowTrees;
  trees.leave = CloseDesigner;
  trees.after = ForgetCourse;
  list.push_back(trees);
}

// The lobbies of a direct-IP and of a LAN game.
void AddLobbies(std::vector<ScreenLayout>& list) {
  {
    ScreenLayout lobby{"14-lobby-directip",
                       APPSHELL_CREATE_SESSION,
                       0,
                       LobbyPictures(),
                       LobbyControls({{"button 32060", {354, 274, 472, 301}},
                                      {"button 32066", {561, 562, 679, 589}},
                                      {"button 32067", {679, 562, 797, 589}}}),
                       kLobbyTexts,
                       {"list 32047", "list 32051", "list 2746"},
                       true};
    lobby.before = JoinDirectIp;
    lobby.choose = HelloTheRoom;
    lobby.settlePasses = kDrawnPasses;
    lobby.leave = ExitLobby;
    lobby.after = ForgetHostAddress;
    list.push_back(lobby);
  }
  {
    ScreenLayout lobby{"14-lobby-lan",
                       APPSHELL_CREATE_SESSION,
                       0,
                       LobbyPictures(),
                       LobbyControls({{"button 32061", {354, 234, 472, 261}},
                                      {"button 32060", {354, 274, 472, 301}},
                                      {"button 32066", {561, 562, 679, 589}},
                                      {"button 32067", {679, 562, 797, 589}}}),
                       kLobbyTexts,
                       // Before it joins a game the player stands among those the LAN's hosts announce.
                       {"list 32047", "list 32051"},
                       true};
    lobby.before = JoinLan;
    lobby.choose = HearTheLanGame;
    lobby.settlePasses = kDrawnPasses;
    lobby.leave = ExitLobby;
    lobby.after = ForgetHostAddress;
    list.push_back(lobby);
  }
}

// The screens in the order they are opened, one after another on one program.
const std::vector<ScreenLayout>& Layouts() {
  static const std::vector<ScreenLayout> layouts = [] {
    std::vector<ScreenLayout> list;
    AddCreateGameAndLogin(list);
    AddLarchProof(list);
    AddRuvuz18(list);
    AddOnlineWaits(list);
    AddCourseDesigner(list);
    AddDesignerCategories(list);
    AddLobbies(list);
    return list;
  }();
  return layouts;
}

class ScreenGoldenDesignerOnlineTest : public LayoutTable::OffscreenProgramTest {};

}  // namespace

TEST_F(ScreenGoldenDesignerOnlineTest, ScreensStandWhereTheirLayoutsPutThem) {
  ASSERT_TRUE(mStarted);
  std::string problem;
  const std::vector<ScreenCapture> captures = LayoutTable::CaptureAll(Layouts(), problem);
  Support::StopLobbyPeers();
  ASSERT_EQ(captures.size(), Layouts().size()) << problem;
  LayoutTable::ExpectScreensAsLaidOut(Layouts(), captures,
                                      [](const ScreenLayout& layout) { return PaintedOver(layout.name); });
  for (std::size_t i = 0; i < captures.size(); ++i) {
    const std::string name = Layouts()[i].name;
    if (name == "14-connectionstatus-first" && captures[i].captured) {
      // The status line stands on the bar picture: drawn over it, not under it.
      for (const LayoutCheck::TextDraw& text : captures[i].picture.record.texts)
        EXPECT_TRUE(LayoutTable::Shows(captures[i].picture.picture, text)) << text.text;
    }
    if (name != "14-onlineplay-first") continue;
    const LayoutCheck::ScreenRecord& record = captures[i].picture.record;
    // The front end's page covers the window; the game draws nothing under it.
    EXPECT_TRUE(record.pictures.empty() && record.texts.empty() && record.controls.empty())
        << record.pictures.size() << " pictures, " << record.texts.size() << " texts, " << record.controls.size()
        << " controls";
  }
}
