// The screen gallery's table of states (ScreenGallery.h) and its front end's states; the round's
// are in ScreenGalleryRoundStates.cpp.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "Animator/LoadStatusSlot.h"
#include "AppShell.h"
#include "DXWrap/HeadlessDisplay.h"
#include "Engine/CalendarDate.h"
#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Engine/RoundGame.h"
#include "Host/Clock.h"
#include "Host/FrameClock.h"
#include "Host/Headless.h"
#include "Host/InputScript.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "SessionShell.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "Support/ChildProcess.h"
#include "Support/ClubProsRound.h"
#include "Support/ComScriptRun.h"
#include "Support/CourseFixtures.h"
#include "Support/FrontEndScreens.h"
#include "Support/GolferSelection.h"
#include "Support/LobbyPeers.h"
#include "Support/ScopedEnv.h"
#include "Support/ScreenGallery.h"
#include "Support/ScreenGalleryParts.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "career/LegendTourShell.h"
#include "career/TourneyCalendarShell.h"
#include "controls/AnimatedControlShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/CreatePlayerEquipment.h"
#include "creator/CreatePlayerShell.h"
#include "creator/EquipmentShop.h"
#include "designer/BuyLarchProofShell.h"
#include "designer/CFControlInfo.h"
#include "designer/CFViewerShell.h"
#include "hud/HoleClockShell.h"
#include "hud/InterfaceControlShell.h"
#include "hud/SwingToggleIndicator.h"
#include "layoutcheck/LayoutCheck.h"
#include "menus/MainMenuShell.h"
#include "menus/NewbieShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/CourseManager.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/players/VantiqInfo.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RegEntry.h"
#include "model/settings/RenderSettings.h"
#include "online/FrontEndHost.h"
#include "records/RecordBookShell.h"
#include "records/SavedTabs.h"
#include "records/ShotLessonChooseControlShell.h"
#include "records/ShotLessonDisplayShell.h"
#include "records/ShotLessonInformShell.h"
#include "records/TrophyCaseTab.h"
#include "round/HoleLoadWaitShell.h"
#include "round/InRoundPackets.h"
#include "round/ShotShell.h"
#include "round/SideBetDisplayShell.h"
#include "scene/frames/Animate.h"
#include "scene/frames/Animator.h"
#include "scores/MiniScoreShell.h"
#include "shell/DialogScreen.h"
#include "shell/LoadStatusShell.h"
#include "shell/MessagePump.h"
#include "shell/PleaseWaitShell.h"
#include "shell/ShellRegistry.h"

namespace Support {

namespace {

// A point "[X Y]" of the script is on the heads-up display's 1024x768 design grid: it becomes
// (trunc(X x width / 1024), trunc(Y x height / 768)) in the mode the state is drawn in, where
// the display puts what stands at that design point.
std::string OnScreen(const std::string& script, ScreenSize screen) {
  std::string out;
  for (std::size_t at = 0; at < script.size();) {
    const std::size_t open = script.find('[', at);
    const std::size_t close = open == std::string::npos ? open : script.find(']', open);
    int x = 0, y = 0;
    if (close == std::string::npos || std::sscanf(script.c_str() + open, "[%d %d]", &x, &y) != 2) {
      out += script.substr(at);
      break;
    }
    out += script.substr(at, open - at) + std::to_string(x * screen.width / 1024) + " " +
           std::to_string(y * screen.height / 768);
    at = close + 1;
  }
  return out;
}

}  // namespace

namespace GalleryParts {

std::function<bool(BootedProgram&)> Keys(std::string script) {
  return [script](BootedProgram& program) {
    // The program's points are its mode's pixels, whatever the screen that mode fills.
    const RECT& mode = *program.Root().GetRect();
    return script.empty() ||
           !Platform::QueueInputScript(OnScreen(script, {mode.right - mode.left, mode.bottom - mode.top}));
  };
}

// The screen opened as a player opens it: the main menu leaves for it, so no main menu stands
// under it; a screen with no main menu standing by its id to the root. The main menu is the one
// the start left standing: its id posted again would build a second menu over it.
std::function<bool(BootedProgram&)> Post(int command) {
  return [command](BootedProgram& program) {
    if (command == APPSHELL_MAIN_MENU) {
      if (MainMenuOf(program) == nullptr) program.Root().PostCommand(command);
    } else if (!LeaveMainMenuFor(program, command)) {
      program.Root().PostCommand(command);
    }
    return true;
  };
}

// A screen the root's factory builds from the main menu, as it first shows.
ScreenState FactoryScreen(int subsystem, const char* screen, int command, RECT threeD, int settleTicks) {
  return ScreenState{subsystem, screen, "first", Post(command), kScreenSizes, threeD,
                     {},        false,  0,       settleTicks,   command};
}

// A way into a round from the front end: the state is the round it starts, its first hole up.
ScreenState StartsRound(int subsystem, const char* screen, const char* state, int command,
                        std::function<bool(BootedProgram&)> open) {
  ScreenState starts{subsystem, screen, state, std::move(open), kScreenSizes};
  starts.screenId = command;
  starts.startsRound = true;
  return starts;
}

}  // namespace GalleryParts

using namespace GalleryParts;

namespace {

// The record book's tab buttons, by their captions.
constexpr int kSavedGamesTab = CRecordBookShell::kTabRows[RBTAB_SAVED_GAMES].caption;
constexpr int kSavedShotsTab = CRecordBookShell::kTabRows[RBTAB_REPLAYS].caption;

// A page, pop-up or drop list of a factory screen: the screen, then its controls clicked in turn.
ScreenState Clicked(int subsystem, const char* screen, const char* state, int command, std::vector<int> clicks) {
  return ScreenState{subsystem,         screen, state, Post(command), kScreenSizes, RECT{},
                     std::move(clicks), false,  0,     kSettleTicks,  command};
}

// Game setup opened on the type of play the last game left as the default, its advanced page
// chosen (the skins and skills pages belong to their types).
ScreenState AdvancedPageOf(const char* state, TYPEOFPLAY typeOfPlay) {
  auto open = [typeOfPlay](BootedProgram& program) {
    if (CGameSettings* settings = CSystemCommand().GetGameSettings()) {
      settings->TypeOfPlay(typeOfPlay);
      settings->SaveDefaultSettings();
    }
    return Post(APPSHELL_GAME_SETUP)(program);
  };
  return ScreenState{8, "gamesetup", state, open, kScreenSizes, RECT{}, {29611}};
}

// Who's playing with a computer golfer first among the selected: the panel shows it with its
// ability button, which opens the ability editor over the screen (drawn with it).
ScreenState ComputerGolferAbility() {
  auto open = [](BootedProgram& program) {
    if (CGameSettings* settings = CSystemCommand().GetGameSettings()) SelectOnly(*settings, "Otto Brandt");
    return Post(APPSHELL_GOLFER_SETUP)(program);
  };
  return ScreenState{8, "whosplaying", "ability", open, kScreenSizes, RECT{}, {29220}};
}

// A box raised over the main menu (captured as the state's pop-up, then answered).
ScreenState Box(const char* state, std::function<void()> raise) {
  ScreenState box{1, "messagebox", state,
                  [raise](BootedProgram&) {
                    raise();
                    return true;
                  },
                  kScreenSizes};
  box.overMainMenu = true;
  return box;
}

// The record book's page of the profile's saved games (or shots) with its first file chosen and
// loaded, as a player loads one.
bool LoadFirstSaved(BootedProgram& program, int tab) {
  CRecordBookShell* book = OnlyChild<CRecordBookShell>(program.Root());
  auto* page = book ? dynamic_cast<SavedTab*>(book->GetPage(tab)) : nullptr;
  if (page == nullptr || page->GetFileList()->GetLastLine() == 0) return false;
  page->GetFileList()->SetSelection(0, true);
  page->ExecuteCommand(SavedTab::kListCommand);
  page->ExecuteCommand(SavedTab::kLoadCommand);
  return true;
}

// The profile's career golfer owns a Ruvuz 18 course, its holes taken from Gorsebeck Heath.
bool GiveRuvuz18Course() {
  CareerPlayer* golfer = BuyLarchProofShell::ProfileCareerGolfer();
  GUID course{}, heath{};
  if (golfer == nullptr || !Utils::ParseGuid(kRuvuz18Course, course) || !Utils::ParseGuid(kGorsebeck, heath) ||
      !InstallCompositeCourse(course, "Gorse Eighteen", heath))
    return false;
  CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
  golfer->SetD18Guid(course);
  return true;
}

// The LarchProof screen's create button, the Ruvuz 18 holes page's pick button and the screen's
// design tips button, by their commands.
constexpr int kLarchProofCreate = 32211;
constexpr int kRuvuz18Pick = 32238;
constexpr int kRuvuz18Tips = 32248;

// The designer's first category button, as the draw record names it.
constexpr int kDesignerCategory = 1128661010;

// The course designer on that course, its first hole up; then its controls clicked in turn.
ScreenState Designer(const char* state, std::vector<int> clicks) {
  auto open = [](BootedProgram& program) { return InstallLarchProofCourse() && Post(APPSHELL_COURSE_VIEWER)(program); };
  ScreenState designer{13, "courseviewer", state, open, kScreenSizes, kDesignerView, std::move(clicks)};
  designer.screenId = APPSHELL_COURSE_VIEWER;
  return designer;
}

// The designer at noon with its upkeep slider set to the level, seen from the upkeep view, as a
// player sets the time of day and the upkeep on their sliders and grabs the upkeep's thumb.
ScreenState DesignerUpkeep(const char* state, float upkeep) {
  ScreenState tended = Designer(state, {});
  tended.then = [upkeep](BootedProgram& program) {
    const std::vector<CFViewerShell*> viewers = ChildrenOf<CFViewerShell>(program.Root());
    if (viewers.empty()) return false;
    CFViewerShell& viewer = *viewers.front();
    viewer.SetCategory(DESIGNER_CONDITIONS);
    viewer.GetSlider(DESIGNER_SLIDER_TIME_OF_DAY)->SetPosition(0.5f);
    viewer.GetSlider(DESIGNER_SLIDER_UPKEEP)->SetPosition(upkeep);
    viewer.GetSlider(DESIGNER_SLIDER_UPKEEP)->OnFocus();
    return true;
  };
  tended.threeD = RECT{};
  return tended;
}

// Ticks the state is captured after the last of its keys while a box that closes by itself after
// 2 s (40 ticks) still shows.
constexpr int kWhileBoxShows = 4;

// The course designer with a button of its first hole clicked (by the script) that puts up a
// please-wait box closing by itself.
ScreenState DesignerWait(const char* state, const char* click) {
  ScreenState wait = Designer(state, {});
  wait.open = [click](BootedProgram& program) {
    return InstallLarchProofCourse() && Post(APPSHELL_COURSE_VIEWER)(program) && Keys(click)(program);
  };
  wait.settleTicks = kWhileBoxShows;
  return wait;
}

// A network session of the kind, logged in under the gallery's name, with the peers on loopback.
ScreenState Lobby(const char* state, PLAYGOLFTYPE type) {
  auto open = [type](BootedProgram& program) { return JoinLobbyPeers(type) && Post(APPSHELL_CREATE_SESSION)(program); };
  ScreenState lobby{14, "lobby", state, open, kScreenSizes};
  // In the direct-IP room the player says hello, and the others answer.
  if (type == PLAYGOLF_DIRECT_IP) lobby.then = [](BootedProgram&) { return SayInTheLobby(kNewcomerLine); };
  return lobby;
}

// The online entry with the stand-in front end registered as the outside host: it takes the game
// object, opens its page over the game's window and names the player and the course; the screen
// then stands while the page is up.
ScreenState OnlinePlay() {
  auto open = [](BootedProgram& program) {
    const std::string script = std::string("root SetUserName \"") + kGalleryAlias + "\"\n" +
                               "settings = root GameSettings\n" + "settings SetCourse \"" + kGorsebeck + "\"\n" +
                               "release settings\n";
    if (!RegisterFrontEnd("/bin/true")) return false;
    RegisterScriptServer(CLSID_QLFrontEndHost, script);
    return Post(APPSHELL_ONLINE_PLAY)(program);
  };
  ScreenState online{14, "onlineplay", "first", open, kScreenSizes};
  online.screenId = APPSHELL_ONLINE_PLAY;
  // The screen draws nothing of its own: the front end's page stands over it in a window of its own,
  // which the game's frame does not hold.
  online.blank = "the online front end's page stands over the game in its own window";
  return online;
}

// Where the main menu's character viewer draws the profile's golfer (the viewer's own rectangle
// also holds the screen's title and texts, which are not 3-D).
constexpr RECT kMainMenuGolfer{560, 100, 720, 465};

// Where the creator's tabs draw the golfer in 3-D (the vitals tab's viewer, the largest).
constexpr RECT kCreatorViewer{470, 134, 800, 505};
// The creator's tab button for the career golfer's own creator.
ScreenState CreatorTab(const char* state, int tabButton) {
  ScreenState tab = Clicked(10, "createplayer4", state, APPSHELL_CREATE_PLAYER_4, {tabButton});
  tab.threeD = kCreatorViewer;
  return tab;
}

// A computer golfer of the profile as the golfer the creator edits, its ability tab chosen.
ScreenState ComputerGolferAbilityTab() {
  ScreenState tab = Clicked(10, "createplayer2", "ability", APPSHELL_CREATE_PLAYER_2, {31774});
  tab.threeD = kCreatorViewer;
  tab.open = [](BootedProgram& program) {
    SetCurrentProfile("Otto Brandt");
    CSystemCommand().InitUnivGolfer();
    return Post(APPSHELL_CREATE_PLAYER_2)(program);
  };
  return tab;
}

// The equipment tab's buy-clubs button, and its pages whose pickers have a shop row.
constexpr int kEquipmentTab = 31772;
constexpr int kBuyClubs = CreatePlayerEquipment::kBuyClubsCommand;
constexpr int kHeadPage = 2;
constexpr int kShaftPage = 5;

// The shop of a page's picker (the club heads, shafts or balls) over the career golfer's creator:
// the page by its button, then the picker's shop row chosen.
ScreenState EquipmentShop(const char* state, int page) {
  ScreenState shop = CreatorTab(state, kEquipmentTab);
  shop.clicks.push_back(CreatePlayerEquipment::kFirstPageCommand + page);
  shop.then = [page](BootedProgram& program) { return ChooseEquipmentShopRow(program, page); };
  return shop;
}

// The calendar's first cell whose round can be entered, clicked.
bool ClickFirstOpenCalendarCell(BootedProgram& program) { return ClickOpenCalendarCell(program, 0); }

// The calendar's Next, half a second after what was clicked before it.
bool ClickCalendarNext(BootedProgram&) { return !Platform::QueueInputScript("after 500 mouse click left 738 575"); }

// The trophy ball of the first birdie, and the place of trophy 0 in the case: both the career
// golfer has won.
constexpr int kFirstBirdieBall = 1689;
constexpr int kFirstTrophyPlace = TrophyCaseTab::kFirstPlace + 5;

// The record book's trophy page and one award on it clicked: its detail pop-up over the book.
// The career golfer's file has its trophies; its first birdie, par and win are marked here.
ScreenState TrophyPopUp(const char* state, int tab, int award) {
  ScreenState popUp = Clicked(11, "recordbook", state, APPSHELL_RECORD_BOOK, {tab, award});
  popUp.screenId = 0;
  popUp.open = [](BootedProgram& program) {
    if (CGameSettings* settings = CSystemCommand().GetGameSettings())
      for (int i = 0; i < settings->GetSelectedPlayers()->GetSize(); ++i)
        if (auto* career = dynamic_cast<CareerPlayer*>((*settings->GetSelectedPlayers())[i]->GetPlayer())) {
          career->EarnedFirstBirdie(true);
          career->EarnedFirstPar(true);
          career->EarnedFirstWin(true);
        }
    return Post(APPSHELL_RECORD_BOOK)(program);
  };
  return popUp;
}

// The toolkit's message boxes, drop list, edit field and scrolled list.
std::vector<ScreenState> ToolkitStates() {
  return {
      // The toolkit: message boxes (the load failure's, three buttons, the big one), a combo
      // dropped open, an edit field and a scrolled list.
      Box("loadfailed", [] { CErrorCommand().LoadError("Gorsebeck Heath, Saturday"); }),
      Box("yesnocancel",
          [] { CErrorCommand().Show("Save the changes to this golfer before you leave?", "Golfer", MB_YESNOCANCEL); }),
      Box("big",
          [] {
            CErrorCommand().ShowBig(
                "The round could not be loaded: its course or a golfer could not be read.\nYour entry fee has been "
                "returned and the event can be entered again.",
                "Load Game", MB_OK);
          }),
      Clicked(1, "combo", "open", APPSHELL_COURSE_SETTINGS, {29734}),
      // An edit field typed in: the login screen's name field, which takes the keys as it opens,
      // with its caret after the last character.
      ScreenState{1, "edit", "typing",
                  [](BootedProgram& program) {
                    return Post(APPSHELL_LOGIN)(program) && Keys("after 1000 type Maren")(program);
                  },
                  kScreenSizes},
      // A list scrolled by the Down key with the pointer over it (the keys scroll only then): the
      // swing analysis help of the round, whose lines run past its rows on the 800x600 screen (on
      // the larger one they fit and no bar shows). No list of the front end holds more lines than
      // its rows with the gallery's data. The screen is the heads-up display's, and so are the
      // findings of its round behind it.
      ScreenState{6,
                  "swingfeedbackhelp",
                  "scrolled",
                  [](BootedProgram& program) {
                    program.Root().PostCommand(APPSHELL_SWING_FEEDBACK_HELP);
                    return Keys("after 1000 mouse move [486 393]\nkey press Down\nkey press Down\nkey press Down")(
                        program);
                  },
                  kScreenSizes,
                  RECT{},
                  {},
                  true},
  };
}

// Front-end menus and options.
std::vector<ScreenState> FrontEndStates() {
  return {
      // Front-end menus and options.
      FactoryScreen(9, "mainmenu", APPSHELL_MAIN_MENU, kMainMenuGolfer),
      Clicked(9, "mainmenu", "play", APPSHELL_MAIN_MENU, {29060}),
      Clicked(9, "mainmenu", "multiplayer", APPSHELL_MAIN_MENU, {29063}),
      Clicked(9, "mainmenu", "extras", APPSHELL_MAIN_MENU, {29066}),
      Clicked(9, "mainmenu", "profiles", APPSHELL_MAIN_MENU, {29848}),
      FactoryScreen(9, "options", APPSHELL_OPTIONS),
      Clicked(9, "options", "video", APPSHELL_OPTIONS, {29540}),
      // The game page with its suggested settings (a first run's machine has no chipping distance).
      Clicked(9, "options", "game", APPSHELL_OPTIONS, {29511, 2108}),
      Clicked(9, "options", "sound", APPSHELL_OPTIONS, {29530}),
      // The title closes by its own clock (four seconds): it is caught while it shows; so are the
      // legal page's picture (its second half-second to its sixth) and the credits' first page
      // (five seconds).
      FactoryScreen(9, "title", APPSHELL_TITLE, {}, 20),
      FactoryScreen(9, "legal", APPSHELL_LEGAL, {}, 20),
      FactoryScreen(9, "credits", APPSHELL_CREDITS, {}, 20),
      FactoryScreen(9, "crosssell", APPSHELL_CROSS_SELL),
      FactoryScreen(9, "insidehv", APPSHELL_INSIDE_HV),
      FactoryScreen(9, "movie", APPSHELL_INTRO_MOVIE),
      FactoryScreen(9, "demoexit", APPSHELL_DEMO_EXIT),
      // A new career golfer's guide past the golfer creator's steps: the main menu built again
      // opens its pop-up over itself.
      ScreenState{9, "mainmenu", "newbie",
                  [](BootedProgram& program) {
                    NewbieShell::SetGuideState(1, false);
                    return LeaveMainMenuFor(program, APPSHELL_MAIN_MENU);
                  },
                  kScreenSizes, RECT{597, 100, 720, 465}},
  };
}

// Game setup and player selection.
std::vector<ScreenState> SetupStates() {
  return {
      // Game setup and player selection.
      FactoryScreen(8, "gamesetup", APPSHELL_GAME_SETUP),
      Clicked(8, "gamesetup", "page1", APPSHELL_GAME_SETUP, {29610}),
      Clicked(8, "gamesetup", "page2", APPSHELL_GAME_SETUP, {29611}),
      Clicked(8, "gamesetup", "page3", APPSHELL_GAME_SETUP, {29612}),
      Clicked(8, "gamesetup", "typedropped", APPSHELL_GAME_SETUP, {29601}),
      AdvancedPageOf("skins", TYPEOFPLAY_SKINS),
      AdvancedPageOf("skills", TYPEOFPLAY_SKILLS),
      FactoryScreen(8, "whosplaying", APPSHELL_GOLFER_SETUP),
      ComputerGolferAbility(),
      FactoryScreen(8, "coursesettings", APPSHELL_COURSE_SETTINGS),
      FactoryScreen(8, "simmode", APPSHELL_SIM_MODE),
  };
}

// The golfer creator, its tabs and shops.
std::vector<ScreenState> CreatorStates() {
  return {
      // Golfer creator.
      FactoryScreen(10, "createplayer", APPSHELL_CREATE_PLAYER_1, kCreatorViewer),
      FactoryScreen(10, "createplayer2", APPSHELL_CREATE_PLAYER_2, kCreatorViewer),
      FactoryScreen(10, "createplayer3", APPSHELL_CREATE_PLAYER_3, kCreatorViewer),
      FactoryScreen(10, "createplayer4", APPSHELL_CREATE_PLAYER_4, kCreatorViewer),
      // Every tab of the career golfer's creator, by its button, and the club shop of its
      // equipment tab.
      CreatorTab("attributes", 31773),
      CreatorTab("equipment", 31772),
      CreatorTab("clothing", 31771),
      CreatorTab("head", 31776),
      CreatorTab("face", 31775),
      CreatorTab("body", 31777),
      CreatorTab("accessories", 31779),
      CreatorTab("tattoos", 31778),
      [] {
        ScreenState shop = CreatorTab("clubshop", kEquipmentTab);
        shop.clicks.push_back(kBuyClubs);
        return shop;
      }(),
      // The shops of the pickers: club heads, shafts and balls.
      EquipmentShop("headshop", kHeadPage),
      EquipmentShop("shaftshop", kShaftPage),
      EquipmentShop("ballshop", CreatePlayerEquipment::kBallPage),
      // The club shop's Buy with less in the purse than the first club costs: the box that says
      // so over the shop.
      [] {
        ScreenState shop = CreatorTab("cannotafford", kEquipmentTab);
        shop.clicks = {kEquipmentTab, kBuyClubs};
        shop.then = [](BootedProgram& program) {
          CAnimatedControlShell* buy = FindShownControl(&program.Root(), CBuyEquipmentPopup::kBuyCommand);
          if (buy == nullptr || !LeaveInPurse(EditedCareerGolfer(), kLessThanAnyClub)) return false;
          const RECT& at = *buy->GetRect();
          return !Platform::QueueInputScript("mouse click left " + std::to_string((at.left + at.right) / 2) + " " +
                                             std::to_string((at.top + at.bottom) / 2));
        };
        return shop;
      }(),
      // A computer golfer edited: the ability tab stands where the attributes tab does.
      ComputerGolferAbilityTab(),
      // The quick body setup a new career golfer starts with, over the main menu.
      [] {
        ScreenState setup{10, "quicksetup", "first",
                          [](BootedProgram& program) {
                            CMainMenuShell* menu = MainMenuOf(program);
                            if (menu == nullptr) return false;
                            menu->PostCommand(CMainMenuShell::kNewGolfer);
                            return true;
                          },
                          kScreenSizes};
        setup.overMainMenu = true;
        return setup;
      }(),
  };
}

// Career and tours.
std::vector<ScreenState> CareerStates() {
  return {
      // Career and tours.
      // Loading a saved game resumes its round: a player loads one from the record book.
      [] {
        ScreenState load = StartsRound(11, "loadgame", "first", APPSHELL_LOAD_GAME, Post(APPSHELL_RECORD_BOOK));
        load.clicks = {kSavedGamesTab};
        load.then = [](BootedProgram& program) { return LoadFirstSaved(program, RBTAB_SAVED_GAMES); };
        return load;
      }(),
      FactoryScreen(11, "tourcalendar", APPSHELL_TOUR_CALENDAR),
      // The month's first open round chosen: its event's details.
      [] {
        ScreenState chosen = FactoryScreen(11, "tourcalendar", APPSHELL_TOUR_CALENDAR);
        chosen.state = "event";
        chosen.then = ClickFirstOpenCalendarCell;
        return chosen;
      }(),
      // A career golfer who has spent all he won: the calendar says so as it opens.
      [] {
        ScreenState broke = FactoryScreen(11, "tourcalendar", APPSHELL_TOUR_CALENDAR);
        broke.state = "bankrupt";
        broke.open = [](BootedProgram& program) {
          return LeaveInPurse(SelectedCareerGolfer(), 0) && Post(APPSHELL_TOUR_CALENDAR)(program);
        };
        return broke;
      }(),
      // Next month's event chosen with less in the purse than its entrance fee, and Next: the box
      // that says the fee cannot be paid.
      [] {
        ScreenState fee = FactoryScreen(11, "tourcalendar", APPSHELL_TOUR_CALENDAR);
        fee.state = "fee";
        fee.open = [](BootedProgram& program) {
          return LeaveInPurse(SelectedCareerGolfer(), kLessThanAnyFee) && Post(APPSHELL_TOUR_CALENDAR)(program);
        };
        fee.clicks = {TourneyCalendarShell::kNextMonthCommand};
        fee.then = [](BootedProgram& program) {
          return ClickFirstOpenCalendarCell(program) && ClickCalendarNext(program);
        };
        return fee;
      }(),
      // April's two-round event, its second round chosen while the first is still to play, and
      // Next: the box that says this round cannot be entered now.
      [] {
        ScreenState later = FactoryScreen(11, "tourcalendar", APPSHELL_TOUR_CALENDAR);
        later.state = "cannotenter";
        later.clicks = {TourneyCalendarShell::kNextMonthCommand, TourneyCalendarShell::kNextMonthCommand,
                        TourneyCalendarShell::kNextMonthCommand};
        later.then = [](BootedProgram& program) {
          return ClickOpenCalendarCell(program, 1) && ClickCalendarNext(program);
        };
        return later;
      }(),
      // April's two-round event in progress (its first round played), June's event chosen and Next:
      // the box that asks whether to give up the one in progress (answered No).
      [] {
        ScreenState abandon = FactoryScreen(11, "tourcalendar", APPSHELL_TOUR_CALENDAR);
        abandon.state = "abandon";
        abandon.open = [](BootedProgram& program) {
          KeptCareerSeason kept;
          return PutTwoRoundEventInProgress(SelectedCareerGolfer(), kept) && Post(APPSHELL_TOUR_CALENDAR)(program);
        };
        abandon.clicks = {TourneyCalendarShell::kNextMonthCommand, TourneyCalendarShell::kNextMonthCommand};
        abandon.then = [](BootedProgram& program) {
          return ClickFirstOpenCalendarCell(program) && ClickCalendarNext(program);
        };
        return abandon;
      }(),
      FactoryScreen(11, "legendtour", APPSHELL_LEGEND_TOUR),
      // The first challenge of the first tier the career golfer has not won yet (the third: its
      // first two are won and hidden) clicked: its details pop-up.
      Clicked(11, "legendtour", "details", APPSHELL_LEGEND_TOUR, {LegendTourShell::kFirstChallengeCommand + 2}),
      FactoryScreen(11, "worldtour", APPSHELL_WORLD_TOUR_SCENARIO),
      // The wager, opened by its id.
      FactoryScreen(11, "aichallenge", APPSHELL_AI_CHALLENGE),
      // An award looked at from the record book: a trophy ball and a trophy of the career golfer.
      TrophyPopUp("trophyball", CRecordBookShell::kTabRows[RBTAB_TROPHY_BALLS].caption, kFirstBirdieBall),
      TrophyPopUp("trophy", CRecordBookShell::kTabRows[RBTAB_TROPHY_CASE].caption, kFirstTrophyPlace),
  };
}

// Records, lessons and challenges.
std::vector<ScreenState> RecordStates() {
  return {
      // Records, lessons and challenges.
      FactoryScreen(12, "recordbook", APPSHELL_RECORD_BOOK),
      FactoryScreen(12, "replays", APPSHELL_REPLAY_RECORD_BOOK),
      FactoryScreen(12, "setuprecordbook", APPSHELL_SETUP_RECORD_BOOK),
      Clicked(12, "recordbook", "savedgames", APPSHELL_RECORD_BOOK, {kSavedGamesTab}),
      Clicked(12, "recordbook", "savedshots", APPSHELL_RECORD_BOOK, {kSavedShotsTab}),
      // Each other page of the record book, by its tab button (the summary is the first page).
      Clicked(12, "recordbook", "progress", APPSHELL_RECORD_BOOK, {CRecordBookShell::kTabRows[RBTAB_PROGRESS].caption}),
      Clicked(12, "recordbook", "overall", APPSHELL_RECORD_BOOK, {CRecordBookShell::kTabRows[RBTAB_OVERALL].caption}),
      Clicked(12, "recordbook", "tourney", APPSHELL_RECORD_BOOK, {CRecordBookShell::kTabRows[RBTAB_TOURNEY].caption}),
      Clicked(12, "recordbook", "course", APPSHELL_RECORD_BOOK, {CRecordBookShell::kTabRows[RBTAB_COURSE].caption}),
      Clicked(12, "recordbook", "trophycase", APPSHELL_RECORD_BOOK,
              {CRecordBookShell::kTabRows[RBTAB_TROPHY_CASE].caption}),
      Clicked(12, "recordbook", "trophyballs", APPSHELL_RECORD_BOOK,
              {CRecordBookShell::kTabRows[RBTAB_TROPHY_BALLS].caption}),
      FactoryScreen(12, "lessons", APPSHELL_LESSONS),
  };
}

// Course designer and custom courses.
std::vector<ScreenState> DesignerStates() {
  return {
      // Course designer and custom courses.
      FactoryScreen(13, "larchproof", APPSHELL_LARCHPROOF),
      FactoryScreen(13, "ruvuz18", APPSHELL_RUVUZ18),
      Clicked(13, "ruvuz18", "frommenu", APPSHELL_RUVUZ18_RESET, {}),
      ScreenState{
          13, "larchproof", "courses",
          [](BootedProgram& program) { return InstallLarchProofCourse() && Post(APPSHELL_LARCHPROOF)(program); },
          kScreenSizes},
      // The golfer's LarchProof course listed, and the creation pop-up its create button opens.
      ScreenState{
          13,
          "larchproof",
          "create",
          [](BootedProgram& program) { return InstallLarchProofCourse() && Post(APPSHELL_LARCHPROOF)(program); },
          kScreenSizes,
          RECT{},
          {kLarchProofCreate}},
      // A golfer who owns a Ruvuz 18 course: its holes page.
      ScreenState{13, "ruvuz18", "course",
                  [](BootedProgram& program) { return GiveRuvuz18Course() && Post(APPSHELL_RUVUZ18_RESET)(program); },
                  kScreenSizes},
      // Its hole picker, by the holes page's pick button, and its design tips page.
      ScreenState{13,
                  "ruvuz18",
                  "pick",
                  [](BootedProgram& program) { return GiveRuvuz18Course() && Post(APPSHELL_RUVUZ18)(program); },
                  kScreenSizes,
                  RECT{},
                  {kRuvuz18Pick}},
      ScreenState{13,
                  "ruvuz18",
                  "tips",
                  [](BootedProgram& program) { return GiveRuvuz18Course() && Post(APPSHELL_RUVUZ18)(program); },
                  kScreenSizes,
                  RECT{},
                  {kRuvuz18Tips}},
      Designer("first", {}),
      // Its other categories, by their buttons.
      Designer("conditions", {kDesignerCategory + 1}),
      Designer("atmosphere", {kDesignerCategory + 2}),
      Designer("trees", {kDesignerCategory + 3}),
      // The whole-course buttons of its first category: each puts up a please-wait box that closes
      // by itself after 2 s, so the state is captured while it shows, once the first hole is up.
      DesignerWait("applyall", "at 4000 mouse click left 96 349"),
      DesignerWait("randomize", "at 4000 mouse click left 96 374"),
      // A slider with a help panel held by its thumb: the green speed's, its help over the course.
      [] {
        ScreenState held = Designer("greenspeed", {kDesignerCategory + 1});
        // The designer is laid out on 800x600 at both sizes: the thumb's middle there.
        held.then = Keys("mouse move 24 248\nmouse down left 24 248");
        return held;
      }(),
      // The hole seen from the upkeep view at noon, worn at the poorest upkeep and kept immaculate.
      // The course is their picture: nothing is painted over.
      DesignerUpkeep("upkeeppoor", 0.0f),
      DesignerUpkeep("upkeepkept", 1.0f),
  };
}

// Online play.
std::vector<ScreenState> OnlineStates() {
  return {
      // Online play.
      FactoryScreen(14, "login", APPSHELL_LOGIN),
      FactoryScreen(14, "creategame", APPSHELL_CREATE_GAME),
      OnlinePlay(),
      FactoryScreen(14, "lobbywait", APPSHELL_LOBBY_WAIT),
      // The same id for an internet game the online front end started: the connecting box, waiting
      // for the other machines.
      [] {
        ScreenState connecting = FactoryScreen(14, "connectionstatus", APPSHELL_LOBBY_WAIT);
        connecting.open = [](BootedProgram& program) {
          LiveGame().GameType(PLAYGOLF_INTERNET);
          return Post(APPSHELL_LOBBY_WAIT)(program);
        };
        return connecting;
      }(),
      FactoryScreen(14, "waitgamesetup", APPSHELL_WAIT_GAME_SETUP),
      Lobby("directip", PLAYGOLF_DIRECT_IP),
      Lobby("lan", PLAYGOLF_LAN),
  };
}

}  // namespace

CareerPlayer* SelectedCareerGolfer() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  for (int i = 0; settings && i < settings->GetSelectedPlayers()->GetSize(); ++i)
    if (auto* career = dynamic_cast<CareerPlayer*>((*settings->GetSelectedPlayers())[i]->GetPlayer())) return career;
  return nullptr;
}

CareerPlayer* EditedCareerGolfer() { return dynamic_cast<CareerPlayer*>(PlayerCommand().GetPlayer()); }

bool LeaveInPurse(CareerPlayer* career, int dollars) {
  if (career == nullptr) return false;
  const int purse = career->GetCurrentPurse();
  return purse > dollars ? career->WithdrawMoney(purse - dollars) : career->DepositMoney(dollars - purse);
}

bool ClickOpenCalendarCell(BootedProgram& program, int nth) {
  TourneyCalendarShell* calendar = OnlyChild<TourneyCalendarShell>(program.Root());
  if (calendar == nullptr) return false;
  for (int cell = 0; cell < TourneyCalendarShell::kCells; ++cell)
    if (CHighlightBtnShell* button = calendar->GetCellButton(cell); button && !button->IsDisabled() && nth-- == 0) {
      const RECT& at = *button->GetRect();
      return !Platform::QueueInputScript("mouse click left " + std::to_string((at.left + at.right) / 2) + " " +
                                         std::to_string((at.top + at.bottom) / 2));
    }
  return false;
}

bool PutTwoRoundEventInProgress(CareerPlayer* golfer, KeptCareerSeason& kept) {
  CString path;
  Engine::TourRecord season;
  if (golfer == nullptr ||
      !golfer->GetCareerTourneyFilePath(path, static_cast<TourStatus>(CareerPlayer::kCurrentSeason)) ||
      !Engine::LoadTourRecord(path, season))
    return false;
  const auto twoRounds = std::find_if(season.events.begin(), season.events.end(), [](const Engine::TourEvent& event) {
    return event.rounds == 2 && event.month != 0 && !event.completed && !event.aborted;
  });
  if (twoRounds == season.events.end()) return false;
  kept.season = season;
  golfer->GetCurrentDate(kept.day, kept.month, kept.year);
  Engine::TourEvent& event = *twoRounds;
  constexpr int kSaturday = 7;
  for (int day = 1; event.day == 0 && day <= 7; ++day)
    if (Engine::DayOfWeek(event.month, day, event.year) == kSaturday) event.day = day;
  season.currentEvent = static_cast<int>(twoRounds - season.events.begin());
  event.entered = true;
  event.currentRound = 1;
  Engine::TourEntry entry(Engine::TourEntry::kEligible, 1, 0, -2, golfer->GetName());
  entry.strokes = {70};
  event.entries = {entry};
  if (!Engine::SaveTourRecord(season)) return false;
  if (golfer->SetCurrentDate(event.day, event.month, event.year)) return true;
  Engine::SaveTourRecord(kept.season);
  return false;
}

bool PutCareerSeasonBack(CareerPlayer* golfer, const KeptCareerSeason& kept) {
  return golfer != nullptr && golfer->SetCurrentDate(kept.day, kept.month, kept.year) &&
         Engine::SaveTourRecord(kept.season);
}

bool ChooseEquipmentShopRow(BootedProgram& program, int page) {
  auto* creator = OnlyChild<CreatePlayerShell>(program.Root());
  auto* tab = creator ? dynamic_cast<CreatePlayerEquipment*>(creator->GetCurrentTab()) : nullptr;
  if (tab == nullptr || tab->GetCurrentPage() != page) return false;
  struct Picker {
    ComboBoxShell* list;
    const std::array<int, 3>& rows;
    int shopRow;
    int command;
  };
  const Picker picker =
      page == kHeadPage    ? Picker{tab->GetHeadPicker(), tab->GetHeadRows(), CreatePlayerEquipment::kHeadShopRow,
                                 CreatePlayerEquipment::kHeadCommand}
      : page == kShaftPage ? Picker{tab->GetShaftPicker(), tab->GetShaftRows(), CreatePlayerEquipment::kShaftShopRow,
                                    CreatePlayerEquipment::kShaftCommand}
                           : Picker{tab->GetBallPicker(), tab->GetBallRows(), CreatePlayerEquipment::kBallShopRow,
                                    CreatePlayerEquipment::kBallCommand};
  const auto row = std::find(picker.rows.begin(), picker.rows.end(), picker.shopRow);
  if (picker.list == nullptr || row == picker.rows.end()) return false;
  // As the dropped list's line notifies the tab.
  picker.list->AnimatedList::SetSelection(static_cast<int>(row - picker.rows.begin()), true);
  tab->PostCommand(picker.command);
  return true;
}

const std::vector<ScreenState>& GalleryStates() {
  static const std::vector<ScreenState> states = [] {
    std::vector<ScreenState> all;
    for (ScreenState& state : HeadsUpStates()) all.push_back(std::move(state));
    for (ScreenState& state : RoundScreenStates()) all.push_back(std::move(state));
    for (ScreenState& state : ToolkitStates()) all.push_back(std::move(state));
    for (ScreenState& state : FrontEndStates()) all.push_back(std::move(state));
    for (ScreenState& state : SetupStates()) all.push_back(std::move(state));
    for (ScreenState& state : RoundFlowStates()) all.push_back(std::move(state));
    for (ScreenState& state : CreatorStates()) all.push_back(std::move(state));
    for (ScreenState& state : CareerStates()) all.push_back(std::move(state));
    for (ScreenState& state : RecordStates()) all.push_back(std::move(state));
    for (ScreenState& state : DesignerStates()) all.push_back(std::move(state));
    for (ScreenState& state : OnlineStates()) all.push_back(std::move(state));
    return all;
  }();
  return states;
}

bool InstallRuvuz18Course() { return GiveRuvuz18Course(); }

bool InstallLarchProofCourse() {
  GUID course{}, heath{};
  if (!Utils::ParseGuid(kLarchProofCourse, course) || !Utils::ParseGuid(kGorsebeck, heath) ||
      !InstallCompositeCourse(course, "Harrow Links", heath))
    return false;
  CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
  CSystemCommand().GetGameSettings()->CourseGuid(course);
  // The golfer bought Gorsebeck Heath's LarchProof version and made this course of it, as the
  // create pop-up records them: the LarchProof screen lists only the golfer's own courses. The
  // screen the designer leads back to has been visited before.
  if (CareerPlayer* golfer = BuyLarchProofShell::ProfileCareerGolfer()) {
    golfer->BuyLPCourse(heath);
    golfer->AddLPdCourse(course);
    golfer->SawLarchProofIntro(true);
  }
  return true;
}

}  // namespace Support
