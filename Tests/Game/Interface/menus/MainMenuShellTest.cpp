/*
 * Runs the main menu inside a booted game and checks which golfer it shows, where its entries
 * lead, how a round saved mid-round is resumed or dropped, and how sub-menus, idle motions and the
 * hidden key chords behave. The usual path is to put a golfer in place, build the universal
 * golfer, open a menu, run a command number on it, and compare the exit code, the message boxes
 * and the changed settings. Replies to message boxes are queued before the command that raises
 * them. Settings, kernel state, environment and files are shared with the menu, so a test prepares
 * them before the step that reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "DXWrap/HeadlessDisplay.h"
#include "Engine/TourRecord.h"
#include "Language/Language.h"
#include "MenuFixture.h"
#include "Support/CourseFixtures.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "controls/HighlightBtnShell.h"
#include "controls/TextIds.h"
#include "creator/CharacterViewerShell.h"
#include "creator/SetupGolferShell.h"
#include "menus/LegendGolfers.h"
#include "menus/MainMenuShell.h"
#include "menus/ProfilePopup.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/players/Golfer.h"
#include "model/players/GolferLook.h"
#include "model/settings/MachineSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace MenuTests {
namespace {

CString Text(int id) {
  CString text;
  GetString(static_cast<UINT>(id), text);
  return text;
}

class MainMenuTest : public MenuTest {
 protected:
  // Gives the idle motion entry a known value before a menu is opened; the motion frequency test
  // expects exactly this 2 to be put back.
  MainMenuTest() { Machine().SetMotionFrequency(CMainMenuShell::kIdleMotionEntry, 2); }

  CMachineSettings& Machine() { return *CSystemCommand().GetMachineSettings(); }

  // Pat, the profile, as a career golfer the kernel shows.
  CareerPlayer* AddPat() {
    CareerPlayer* pat = AddGolfer("Pat");
    // Has to follow AddGolfer: without a universal golfer the menu raises warning 29076 when it
    // opens. The universal golfer is an object apart from Pat, so a test that changes Pat's look
    // or control method afterwards calls this again.
    CSystemCommand().InitUnivGolfer();
    return pat;
  }

  // Opens a menu, runs the command on it and answers the exit code it closed
  // with (kStays when it stayed open); the menu is gone afterwards.
  static constexpr int kStays = 1;
  int Choose(int command) {
    CMainMenuShell* menu = Open();
    // The command is run directly, without a tick, so what the caller sees is the work of this one
    // command. Settings and files it changed stay changed for the next call, although the menu
    // itself is new each time.
    menu->ExecuteCommand(command);
    const bool closed = menu->IsClosedForward() || menu->IsClosedBack();
    const int code = menu->GetExitCode();
    root.RemoveChild(menu);
    return closed ? code : kStays;
  }

  // The career tour file of Pat's at that tour status.
  std::string CareerFile(CareerPlayer& golfer, int status) {
    CString path;
    EXPECT_TRUE(golfer.GetCareerTourneyFilePath(path, static_cast<TourStatus>(status)));
    return path.GetString();
  }
  // A tour file name as a program path: one without a folder of its own
  // root lies in the user data folder.
  static std::string FullPath(const std::string& path) {
    return path[0] == '/' || path[0] == '\\' ? path : UserData() + "\\" + path;
  }
  // A career or tour file of one event there, saved mid-round (with its game) or not.
  static void WriteTourFile(const std::string& path, bool savedMidRound) {
    const std::string full = FullPath(path);
    // The folder is cut off at the last backslash, since program paths use backslashes. The
    // ASSERT_ macros leave only this helper, so a test that calls it runs on after a failure here.
    ASSERT_TRUE(Engine::MakeFolders(full.substr(0, full.rfind('\\'))));
    ASSERT_TRUE(Support::WriteTour(Support::OneEventTour(path.c_str())));
    if (!savedMidRound) return;
    // The mid-round mark is made by the game's own command: the plain tour is written first,
    // loaded back and then saved mid-round.
    CareerCommand tour;
    ASSERT_TRUE(tour.LoadFromFile(path.c_str()));
    ASSERT_TRUE(tour.SaveMidRound());
    // Clears the loaded tour again, so that the menu has to find the round through its file.
    tour.RemoveAll();
  }
  // A scenario file of one scenario, saved mid-round (with its game) or not.
  static void WriteScenarioFile(const std::string& path, bool savedMidRound) {
    ASSERT_TRUE(Support::WriteScenarioSet(Support::ScenarioSetOf(path.c_str())));
    if (!savedMidRound) return;
    WTCommand tour;
    ASSERT_TRUE(tour.LoadFromFile(path.c_str()));
    ASSERT_TRUE(tour.SaveMidRound());
    tour.RemoveAll();
  }
  static void WriteBadFile(const std::string& fullPath) {
    // Expects a full program path, unlike the two writers above, and turns it into a host path
    // because the standard library does the writing.
    const Platform::PathResult host = Platform::HostPath(fullPath.c_str());
    std::filesystem::create_directories(std::filesystem::path(host.path).parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a menu reads it. A word in place of a number makes the file fail to load.
    std::ofstream(host.path) << "[Tour]\nEvents=banana\n";
  }
};

TEST_F(MainMenuTest, ConstructionKeepsOnlyTheProfilesGolferSelectedAndWarnsWhenMoreStay) {
  AddGolfer("Ann", true);
  AddGolfer("Pat", true);
  AddGolfer("pat", true);
  // A null entry is added on purpose: it must survive the clean-up without being dereferenced, and
  // it is counted among the entries that stay.
  Settings().GetSelectedPlayers()->Add(nullptr);
  Open();
  const PlayerRefArray& selected = *Settings().GetSelectedPlayers();
  // The name match is case-sensitive: \"Pat\" stays selected, while \"Ann\" and \"pat\" move to
  // the available list. Pat and the null entry make two, which raises 31457.
  ASSERT_EQ(selected.GetSize(), 2);
  EXPECT_STREQ(selected[0]->GetPlayer()->GetName(), "Pat");
  EXPECT_EQ(selected[1], nullptr);
  ASSERT_EQ(Settings().GetAvailablePlayers()->GetSize(), 2);
  EXPECT_STREQ((*Settings().GetAvailablePlayers())[0]->GetPlayer()->GetName(), "Ann");
  EXPECT_STREQ((*Settings().GetAvailablePlayers())[1]->GetPlayer()->GetName(), "pat");
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{31457, 29076}));  // no universal golfer yet
}

TEST_F(MainMenuTest, StartLaysTheMenuOutAndShowsTheProfilesGolfer) {
  CareerPlayer* pat = AddPat();
  pat->GetPlayerTraits()->body.attributes |= tagGolferBody::kLeftHanded;
  GolferLook look;
  look.features = {{1000, 0.25f}, {1004, 0.75f}};
  look.worn = {{{23, 0}, 1}};
  pat->SetLook(look);
  // Repeated because AddPat built the universal golfer before Pat was given his look and
  // left-handedness; without it the comparison of looks below would see the old body.
  CSystemCommand().InitUnivGolfer();
  CMainMenuShell* menu = Open();
  // Standing still in his own look (what the creator opened from here edits).
  EXPECT_EQ(GolferLook::Of(*PlayerCommand().GetPlayer()->GetBody()), look);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(menu->GetHelpLine()->GetTextInfo()->GetRect().right, 682);
  POINT cursor;
  GetCursorPos(&cursor);
  POINT expected{420, 300};
  // The expected point is given in the menu's own coordinates and has to be converted, since
  // GetCursorPos answers in screen coordinates.
  menu->LocalToScreenPoint(expected);
  EXPECT_EQ(cursor.x, expected.x);
  EXPECT_EQ(cursor.y, expected.y);
  for (int command : {31142, 31147, 29417, 32090, 29056, 31143, 30041, 32018, 29061, 29070, 29071})
    EXPECT_FALSE(menu->GetEntry(command)->IsShown()) << command;
  for (int command : {29075, 29062, 29063, 29064, 29065, 29066, 29848, 29001})
    EXPECT_TRUE(menu->GetEntry(command)->IsShown()) << command;
  std::vector<int> shown;
  for (CHighlightBtnShell* button : Support::ChildrenOf<CHighlightBtnShell>(*menu))
    if (button->IsShown()) shown.push_back(button->GetId());
  // The eight entries checked above and 29060 make up the nine, so a further button left visible
  // would fail the count.
  EXPECT_EQ(shown.size(), 9u);
  EXPECT_NE(std::find(shown.begin(), shown.end(), 29060), shown.end());
  // The world-tour entry comes up highlighted.
  menu->ExecuteCommand(29060);
  EXPECT_EQ(menu->GetEntry(31147)->GetButtonState(), BUTTONSTATE_SELECTED);
  EXPECT_EQ(menu->GetEntry(31142)->GetButtonState(), BUTTONSTATE_NORMAL);
  ASSERT_NE(menu->GetViewer(), nullptr);
  EXPECT_TRUE(menu->GetViewer()->IsCharacterAdded());
  // The angle is in radians: 2.0943954 is 120 degrees and 3.1415927 is 180, so the golfer stands
  // at 300 degrees.
  EXPECT_FLOAT_EQ(menu->GetViewer()->GetRotation(), 2.0943954f + 3.1415927f);
  EXPECT_EQ(menu->GetViewer()->GetPosition().z, 270.0f);
  EXPECT_STREQ(menu->GetInfoLine(0)->GetTextInfo()->Text().GetString(), "Golfer: PAT");
  CString rank;
  // The expected line is built from format string 31810 with the rank's own text put in, so it
  // holds for whatever rank Pat has.
  rank.Format(31810, static_cast<const char*>(Text(RankTextId(pat->GetRank()))));
  EXPECT_STREQ(menu->GetInfoLine(1)->GetTextInfo()->Text().GetString(), rank.GetString());
  // The line above is compared with text from the same string table, so a missing string could
  // match on both sides; this checks that real wording came out.
  EXPECT_NE(rank.Find("Rank: "), -1);
}

TEST_F(MainMenuTest, WithoutAProfileTheChooserOpensAtTheFirstTickAndTheLinesStayEmpty) {
  SetCurrentProfile("");
  CMainMenuShell* menu = Open();
  EXPECT_TRUE(menu->HasNoProfile());
  EXPECT_EQ(menu->GetViewer(), nullptr);
  EXPECT_STREQ(menu->GetInfoLine(0)->GetTextInfo()->Text().GetString(), "");
  // The chooser must not be there yet: it opens at the first tick, not while the menu is being
  // opened.
  EXPECT_TRUE(Support::ChildrenOf<CProfilePopup>(*menu).empty());
  root.Tick();
  EXPECT_EQ(Support::ChildrenOf<CProfilePopup>(*menu).size(), 1u);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainMenuTest, AProfileWithoutAGolferWarnsAndOpensTheChooser) {
  CMainMenuShell* menu = Open();
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{29076}));
  root.Tick();
  EXPECT_EQ(Support::ChildrenOf<CProfilePopup>(*menu).size(), 1u);
}

TEST_F(MainMenuTest, EveryEntryLeavesForItsScreen) {
  AddPat();
  struct Row {
    int command;
    int screen;
  };
  for (const Row& row :
       {Row{29061, 157}, Row{29062, 216}, Row{29064, 121}, Row{29065, 118}, Row{29070, 202}, Row{29071, 173},
        Row{32018, 195}, Row{31143, 156}, Row{30041, 155}, Row{29417, 193}, Row{29056, 229}, Row{31142, 188},
        Row{31147, 212}, Row{32090, 190}, Row{31855, 215}, Row{29005, 156}}) {
    EXPECT_EQ(Choose(row.command), row.screen) << row.command;
  }
  // One check serves all the rows: a warning from any of them would still be on record here.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainMenuTest, QuitEndsTheProgramAfterDroppingTheUniversalGolfer) {
  AddPat();
  EXPECT_EQ(Choose(DIALOG_CANCEL), -1);
  // The exit code alone would not show the clean-up: the state flag and the player command must
  // both have let go of the universal golfer.
  EXPECT_FALSE(State().univGolfer);
  EXPECT_EQ(PlayerCommand().GetPlayer(), nullptr);
}

TEST_F(MainMenuTest, TheMotionFrequencyIsPutBackByTheEntriesButNotByEnter) {
  AddPat();
  for (int command : {31143, 29417, 29056, 31142, 31147, 32090}) {
    CMainMenuShell* menu = Open();
    // Changed only after the menu has opened, so the 2 found after the command must be a value the
    // menu had noted earlier and written back.
    Machine().SetMotionFrequency(CMainMenuShell::kIdleMotionEntry, 0);
    menu->ExecuteCommand(command);
    EXPECT_EQ(Machine().GetMotionFrequency(CMainMenuShell::kIdleMotionEntry, true), 2) << command;
    root.RemoveChild(menu);
  }
  CMainMenuShell* menu = Open();
  Machine().SetMotionFrequency(CMainMenuShell::kIdleMotionEntry, 0);
  // Enter leaves for the game setup as well but by way of OnKey, and there the 0 must stay.
  EXPECT_TRUE(menu->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_RETURN}));
  EXPECT_EQ(menu->GetExitCode(), APPSHELL_GAME_SETUP);
  EXPECT_EQ(Machine().GetMotionFrequency(CMainMenuShell::kIdleMotionEntry, true), 0);
}

TEST_F(MainMenuTest, OwnCareerEntriesRefuseShippedGolfersAndCreatedPros) {
  CareerPlayer* pat = AddPat();
  pat->SetShippedPlayer(true);
  for (int command : {29417, 29056, 31142, 29075}) EXPECT_EQ(Choose(command), kStays) << command;
  pat->SetShippedPlayer(false);
  pat->IsCreatedPro(true);
  EXPECT_EQ(Choose(29417), kStays);
  // One box for each refusal: four for the shipped golfer and a fifth for the created pro.
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{29080, 29080, 29080, 29080, 29080}));
}

TEST_F(MainMenuTest, OwnCareerEntriesDoNothingWithoutACareerGolfer) {
  // A plain HumanPlayer has no career, so these entries stay silent, whereas a shipped or created
  // career golfer gets a message.
  AddGolfer<HumanPlayer>("Pat");
  CSystemCommand().InitUnivGolfer();
  for (int command : {29417, 29056, 31142, 29075}) EXPECT_EQ(Choose(command), kStays) << command;
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainMenuTest, TheScenariosRefuseALegendsNameInAnyCase) {
  AddGolfer<HumanPlayer>("eBBA sANDVIK");
  // The profile must be spelled like the golfer, because the menu selects by exact name; only the
  // comparison with the legends ignores case.
  SetCurrentProfile("eBBA sANDVIK");
  CSystemCommand().InitUnivGolfer();
  EXPECT_EQ(Choose(31147), kStays);
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{29082}));
}

TEST_F(MainMenuTest, PracticeSavesTheDefaultsAndSetsUpAPracticeRound) {
  AddPat();
  Settings().GimmieDistance(30);
  EXPECT_EQ(Choose(30041), APPSHELL_COURSE_SETTINGS);
  EXPECT_EQ(Settings().GameType(), PLAYGOLF_PRACTICE);
  EXPECT_EQ(Settings().PracticeHole(), 1);
  EXPECT_EQ(Settings().GimmieDistance(), 0);
  EXPECT_EQ(Settings().TypeOfPlay(), 1);
  // A second settings object reads the defaults from storage. It finds 30 while the live settings
  // hold 0, which proves that saving comes before the practice values are set.
  CGameSettings saved;
  ASSERT_TRUE(saved.LoadDefaultSettings());
  EXPECT_EQ(saved.GimmieDistance(), 30);
}

TEST_F(MainMenuTest, TheLarchProofWalkthroughPlaysOnceAndIsRemembered) {
  CareerPlayer* pat = AddPat();
  EXPECT_EQ(Choose(29075), APPSHELL_MOVIE_1297);
  EXPECT_TRUE(pat->CompletedLPWalkthrough());
  CString file;
  // The golfer's file must exist by now, so the walkthrough flag is written out when the movie is
  // chosen and not left in memory alone.
  ASSERT_TRUE(pat->MakeFileName(file));
  EXPECT_TRUE(Utils::PathExists(file));
  EXPECT_EQ(Choose(29075), APPSHELL_LARCHPROOF);
}

TEST_F(MainMenuTest, TheFirstLessonSetsUpTheLessonOnTheDefaultCourse) {
  CareerPlayer* pat = AddPat();
  pat->SetControlMethod(512);
  CSystemCommand().InitUnivGolfer();
  // Sets a value other than the expected 0, so that the pin check below proves the lesson resets
  // the pins.
  Settings().SetAllPins(3);
  EXPECT_EQ(Choose(CMainMenuShell::kFirstLesson), APPSHELL_PAIRING);
  EXPECT_EQ(Settings().TypeOfPlay(), 16);
  EXPECT_EQ(Settings().GameType(), 13);
  EXPECT_EQ(Settings().CareerLessonType(), 1);
  EXPECT_EQ(Settings().UserMode(), 1);
  EXPECT_EQ(Settings().LastHoleNumber(), 18);
  EXPECT_EQ(Settings().PinPlacement(1), 0);
  // The shipped lesson positions name no course for lesson 1: the first in the table.
  GUID gorsebeck;
  ASSERT_TRUE(Utils::ParseGuid(Support::kGorsebeck, gorsebeck));
  const GUID chosen = Settings().CourseGuid();
  // GUID has no padding (4 + 2 + 2 + 8 = 16 bytes), so comparing raw bytes is exact. The getter's
  // result is copied first to have an address to pass.
  EXPECT_EQ(std::memcmp(&chosen, &gorsebeck, sizeof chosen), 0);
}

TEST_F(MainMenuTest, TheFirstLessonOnACourseThatIsNotThereAsksForAnother) {
  AddPat();
  // No course is installed in an empty install folder.
  Support::ScopedEnv empty{Platform::kInstallDirVariable, Support::MakeTempFolder("install")};
  // The courses found earlier are still known to the manager, so it has to scan again once the
  // install folder points to an empty one.
  CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
  EXPECT_EQ(Choose(CMainMenuShell::kFirstLesson), kStays);
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
}

TEST_F(MainMenuTest, TheFirstLessonNeedsACareerGolfer) {
  AddGolfer<HumanPlayer>("Pat");
  CSystemCommand().InitUnivGolfer();
  // A full lesson set-up would turn this 1 into 16, so finding 1 afterwards shows that the command
  // stopped before touching the settings.
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(1));
  EXPECT_EQ(Choose(CMainMenuShell::kFirstLesson), kStays);
  EXPECT_EQ(Settings().TypeOfPlay(), 1);
}

// ---------------------------------------------------------------------------
// Rounds saved mid-round

class SavedRoundTest : public MainMenuTest {
 protected:
  SavedRoundTest() {
    pat = AddPat();
    pat->SetTourStatus(static_cast<TourStatus>(3));
    // The first file does not load; the round is kept in the second.
    WriteBadFile(FullPath(CareerFile(*pat, 1)));
    WriteTourFile(CareerFile(*pat, 2), true);
  }
  CareerPlayer* pat = nullptr;
};

TEST_F(SavedRoundTest, YesResumesARoundSavedAfterAFileThatDoesNotLoad) {
  Answer(IDYES);
  EXPECT_EQ(Choose(32090), APPSHELL_RESUME_ROUND);
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{29251}));
  EXPECT_TRUE(Settings().IsLoadedGame());
  // Resuming uses the saved round up: the mark is gone from the tour file, so the same round is
  // not offered again.
  EXPECT_FALSE(Support::ReadTour(CareerFile(*pat, 2).c_str()).savedMidRound);
}

TEST_F(SavedRoundTest, AResumeThatFailsStays) {
  // The game itself lies beside the tour file with .tsg added to the name. Without it the resume
  // fails, and the mark must survive.
  DeleteFileA((CareerFile(*pat, 2) + ".tsg").c_str());
  Answer(IDYES);
  EXPECT_EQ(Choose(32090), kStays);
  EXPECT_TRUE(Support::ReadTour(CareerFile(*pat, 2).c_str()).savedMidRound);
}

TEST_F(SavedRoundTest, CancelAndNoThenNoStay) {
  Answer(IDCANCEL);
  EXPECT_EQ(Choose(32090), kStays);
  // The first No declines to resume and brings up 29252, the second declines to abandon the round.
  // With the earlier Cancel that makes three boxes, and the round is kept.
  Answer(IDNO);
  Answer(IDNO);
  EXPECT_EQ(Choose(32090), kStays);
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{29251, 29251, 29252}));
  EXPECT_TRUE(Support::ReadTour(CareerFile(*pat, 2).c_str()).savedMidRound);
}

TEST_F(SavedRoundTest, NoThenYesAbandonsTheRoundAndStartsAfresh) {
  Answer(IDNO);
  Answer(IDYES);
  // No to 29251 and Yes to 29252 drop the round entirely: the mark, the .tsg file and the career
  // held in memory must all be gone.
  EXPECT_EQ(Choose(32090), APPSHELL_TOUR_CALENDAR);
  EXPECT_FALSE(Support::ReadTour(CareerFile(*pat, 2).c_str()).savedMidRound);
  EXPECT_FALSE(Utils::PathExists((CareerFile(*pat, 2) + ".tsg").c_str()));
  EXPECT_FALSE(State().career.has_value());
}

TEST_F(SavedRoundTest, TheTourEntriesFindARoundSavedAfterAFileThatDoesNotLoad) {
  char name[MAX_PATH];
  // Both sets of tour files get the same layout, a broken file 0 and a saved round in file 1, so
  // each entry has to search past a failure.
  for (bool legend : {true, false}) {
    for (int file = 0; file < 2; ++file) {
      ASSERT_TRUE(legend ? WTCommand::GetLTFileName(file, name) : WTCommand::GetScenarioFileName(file, name));
      const std::string path = std::string("Players\\Pat\\wtfs\\") + name;
      if (file == 0)
        WriteBadFile(Engine::ScenarioFilePath(path));
      else
        WriteScenarioFile(path, true);
    }
  }
  Answer(IDCANCEL);
  EXPECT_EQ(Choose(31142), kStays);
  Answer(IDNO);
  Answer(IDYES);
  EXPECT_EQ(Choose(31147), APPSHELL_WORLD_TOUR_SCENARIO);
  // The round behind 31142 can still be resumed after the one behind 31147 was abandoned, so
  // dropping a round touches only its own set.
  Answer(IDYES);
  EXPECT_EQ(Choose(31142), APPSHELL_RESUME_ROUND);
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{29251, 29251, 29252, 29251}));
}

// ---------------------------------------------------------------------------
// Sub-menus, idle motions and the hidden unlock

TEST_F(MainMenuTest, SubMenusOpenReplayAndCloseAtTheIdleTickAfterAPress) {
  AddPat();
  CMainMenuShell* menu = Open();
  menu->ExecuteCommand(29060);
  for (int command : {31142, 31147, 29417, 32090, 29056, 31143, 30041}) EXPECT_TRUE(menu->GetEntry(command)->IsShown());
  EXPECT_EQ(menu->GetEntry(30041)->GetRect()->top, 303);
  menu->ExecuteCommand(29063);
  EXPECT_FALSE(menu->GetEntry(31142)->IsShown());
  EXPECT_TRUE(menu->GetEntry(32018)->IsShown());
  EXPECT_TRUE(menu->GetEntry(29061)->IsShown());
  // Choosing the sub-menu that is already open shows it again instead of closing it.
  menu->ExecuteCommand(29063);
  EXPECT_TRUE(menu->GetEntry(29061)->IsShown());
  // A press outside the entries only marks the sub-menu for closing. Command 0, the idle tick,
  // does the closing and clears the mark.
  menu->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, POINT{700, 100}});
  EXPECT_TRUE(menu->IsClosePending());
  EXPECT_TRUE(menu->GetEntry(29061)->IsShown());
  menu->ExecuteCommand(0);
  EXPECT_FALSE(menu->GetEntry(29061)->IsShown());
  EXPECT_FALSE(menu->IsClosePending());
  menu->ExecuteCommand(29066);
  EXPECT_TRUE(menu->GetEntry(29071)->IsShown());
  menu->ExecuteCommand(CMainMenuShell::kProfileCommand);
  EXPECT_FALSE(menu->GetEntry(29071)->IsShown());
}

TEST_F(MainMenuTest, IdleMotionsAreDrawnSeededAndNeverThoseThatStandAlone) {
  CareerPlayer* pat = AddPat();
  CMainMenuShell* menu = Open();
  CPlayer* shown = PlayerCommand().GetPlayer();
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown, pat);
  std::set<int> played;
  SetRandomSeed(7);
  for (int i = 0; i < 40; ++i) {
    menu->ExecuteCommand(0);
    EXPECT_TRUE(shown->IsMotionPlaying());
    played.insert(shown->GetLastMotion());
    // Lets the motion run out, so that the next idle command draws a new one instead of finding
    // the golfer still moving.
    clock->Advance(CPlayer::kMotionMs);
  }
  for (int never : {5, 6, 7, 10, 12}) EXPECT_EQ(played.count(never), 0u) << never;
  EXPECT_GT(played.size(), 5u);
  // The same seed plays the same motions.
  std::vector<int> first;
  std::vector<int> second;
  for (std::vector<int>* run : {&first, &second}) {
    SetRandomSeed(11);
    for (int i = 0; i < 5; ++i) {
      // The clock moves before the command here, because the last motion of the first run would
      // otherwise still be playing when the second run starts, and the two lists could differ.
      clock->Advance(CPlayer::kMotionMs);
      menu->ExecuteCommand(0);
      run->push_back(shown->GetLastMotion());
    }
  }
  EXPECT_EQ(first, second);
}

TEST_F(MainMenuTest, WithoutHardwareTheGolferStandsStill) {
  AddPat();
  CMainMenuShell* menu = Open();
  DXWrap::HeadlessDisplay().hardwareAccelerated = false;
  // Creating another CDisplay replaces these globals, so they are kept and put back once the local
  // display is gone; otherwise they would not lead back to the fixture's own display.
  CDisplay* const frameDisplay = gpDisplay;
  Render3D* const frameRenderer = gpRenderer;
  {
    CDisplay software;
    menu->ExecuteCommand(0);
  }
  gpDisplay = frameDisplay;
  gpRenderer = frameRenderer;
  EXPECT_FALSE(PlayerCommand().GetPlayer()->IsMotionPlaying());
  // -1 means that no motion was ever started, which is stronger than finding none playing at this
  // moment.
  EXPECT_EQ(PlayerCommand().GetPlayer()->GetLastMotion(), -1);
}

class UnlockTest : public MainMenuTest {
 protected:
  UnlockTest() {
    AddPat();
    // The key events carry no modifiers, so Ctrl and Shift are held down through the scripted
    // keyboard.
    Script("key down Ctrl\nkey down Shift\n");
  }
  // Releases the keys in reverse order, so that later tests do not start with them held.
  ~UnlockTest() override { Script("key up Shift\nkey up Ctrl\n"); }
  static bool Chord(CMainMenuShell& menu, int key) {
    return menu.OnKey(ShellKeyEvent{WM_KEYDOWN, 0, static_cast<UINT>(key)});
  }
  std::string Target() { return UserData() + "\\Career\\Players\\" + kCelebrityName + ".plr"; }
};

TEST_F(UnlockTest, TheFirstChordArmsAndTheSecondUnlocksTheCelebrity) {
  CMainMenuShell* menu = Open();
  // The second chord on its own must do nothing, so the order matters. Each chord also answers
  // false, even when it takes effect, and so does not show in the return value.
  EXPECT_FALSE(Chord(*menu, kUnlockSecondChordKey));
  EXPECT_FALSE(menu->IsUnlockArmed());
  EXPECT_FALSE(Chord(*menu, kUnlockFirstChordKey));
  EXPECT_TRUE(menu->IsUnlockArmed());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(Chord(*menu, kUnlockSecondChordKey));
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{29084}));
  EXPECT_TRUE(Utils::PathExists(Target().c_str()));
  char profile[MAX_PATH];
  EXPECT_STREQ(GetCurrentProfile(profile, sizeof profile), kCelebrityName);
  // The profile has already changed, but the player is looked at only after a tick, which gives
  // the menu the chance to load the new golfer.
  root.Tick();
  CPlayer* celebrity = PlayerCommand().GetPlayer();
  ASSERT_NE(celebrity, nullptr);
  EXPECT_STREQ(celebrity->GetName(), kCelebrityName);
  EXPECT_TRUE(celebrity->IsCareerPlayer());
}

TEST_F(UnlockTest, AnExistingTargetChangesNothing) {
  ASSERT_TRUE(Engine::MakeFolders(UserData() + "\\Career\\Players"));
  // Any file under the target's name is enough to block the unlock, even one that is no golfer;
  // neither message nor profile change may follow.
  std::ofstream(Platform::HostPath(Target().c_str()).path) << "mine";
  CMainMenuShell* menu = Open();
  Chord(*menu, kUnlockFirstChordKey);
  Chord(*menu, kUnlockSecondChordKey);
  EXPECT_TRUE(Boxes().empty());
  char profile[MAX_PATH];
  EXPECT_STREQ(GetCurrentProfile(profile, sizeof profile), "Pat");
}

TEST_F(UnlockTest, AFailedCopyChangesNothing) {
  CMainMenuShell* menu = Open();
  // Swapped after the menu has opened, so only the copy sees the empty install folder and finds no
  // file to take.
  Support::ScopedEnv empty{Platform::kInstallDirVariable, Support::MakeTempFolder("install")};
  Chord(*menu, kUnlockFirstChordKey);
  Chord(*menu, kUnlockSecondChordKey);
  EXPECT_FALSE(Utils::PathExists(Target().c_str()));
  char profile[MAX_PATH];
  EXPECT_STREQ(GetCurrentProfile(profile, sizeof profile), "Pat");
  // No command may be left waiting, or a later tick would act on an unlock that did not happen.
  EXPECT_EQ(menu->PeekCommand(), 0);
}

TEST_F(UnlockTest, AShippedFileThatIsNoGolferChangesNothingAndLeavesNoCopy) {
  CMainMenuShell* menu = Open();
  const std::string install = Support::MakeTempFolder("install");
  Support::ScopedEnv fake{Platform::kInstallDirVariable, install};
  std::filesystem::create_directories(install + "/Players/Legends");
  // Here the copy itself can succeed, and the failure comes when the copied file is loaded. The
  // copy must then be deleted, since an existing target would block every later attempt.
  std::ofstream(install + "/Players/Legends/" + kCelebrityName + ".plr") << "not a golfer";
  Chord(*menu, kUnlockFirstChordKey);
  Chord(*menu, kUnlockSecondChordKey);
  EXPECT_FALSE(Utils::PathExists(Target().c_str()));
  char profile[MAX_PATH];
  EXPECT_STREQ(GetCurrentProfile(profile, sizeof profile), "Pat");
}

}  // namespace
}  // namespace MenuTests
