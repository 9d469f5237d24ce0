/*
 * Saves a career golfer's season as a tour file, opens the calendar screen on it under the test's
 * root, and reads the file back to see what the screen changed. The golfer's date and the file
 * have to be in place before the screen opens, because it lays out its month from them. The second
 * fixture adds an installed course, so that pressing Next can start a round with computer golfers.
 * Both share the kernel's selected golfers and the root's children, which have to be emptied
 * between screens and between tests.
 */
#pragma once
// The tourney calendar on the real kernel, a career golfer's calendar in its folder: the
// fixture its suites share, and one that starts the rounds it enters.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "Engine/PlayerFile.h"
#include "Host/HostPath.h"
#include "Host/RunTimeFolders.h"
#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "ScenarioScreenFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "Utils/Utils.h"
#include "career/CareerEntry.h"
#include "career/TourneyCalendarShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/CareerCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/CourseInfoC.h"
#include "model/files/TBFile.h"
#include "model/players/AIGolfer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace MenuTests {

class TourneyCalendarShellTest : public MenuTest {
 protected:
  // Pat has to be the one selected golfer for the calendar to open. The fixed seed makes the
  // random days given to undated events repeat from run to run.
  TourneyCalendarShellTest() {
    Settings().GetSelectedPlayers()->RemoveAll();
    pat = AddGolfer("Pat", true);
    // The order here is day, month, year: 1 March 2000. Event() below takes the month first.
    pat->SetCurrentDate(1, 3, 2000);
    SetRandomSeed(7);
  }
  ~TourneyCalendarShellTest() override {
    root.RemoveAllChildren();
    CareerCommand().RemoveAll();
  }

  // A day of 0 makes an undated event, which the calendar dates when it opens.
  static Engine::TourEvent Event(const char* name, int month, int day, int year, int rounds = 1, int fee = 0) {
    Engine::TourEvent event;
    event.name = name;
    event.month = month;
    event.day = day;
    event.year = year;
    event.rounds = rounds;
    event.entranceFee = fee;
    event.course = "Moor Heath";
    event.prizes = {1000, 500};
    return event;
  }
  static Engine::TourEntry Entry(const char* name, int eligibility, int position = 0) {
    Engine::TourEntry entry;
    entry.name = name;
    entry.eligibility = eligibility;
    entry.position = position;
    return entry;
  }
  // The path is in the game's own form and has to pass through HostPath before std::filesystem can
  // use it.
  std::string CalendarPath() const {
    CString path;
    EXPECT_TRUE(pat->GetCareerTourneyFilePath(path, static_cast<TourStatus>(CareerPlayer::kCurrentSeason)));
    return path.GetString();
  }
  // A failed save ends only this function; the calling test runs on unless it checks for the
  // failure.
  void WriteCalendar(const std::vector<Engine::TourEvent>& events, int current = 0) {
    const std::string path = CalendarPath();
    std::filesystem::create_directories(std::filesystem::path(Platform::HostPath(path.c_str()).path).parent_path());
    Engine::TourRecord record;
    record.path = path;
    record.events = events;
    record.currentEvent = current;
    ASSERT_TRUE(Engine::SaveTourRecord(record));
  }
  Engine::TourRecord ReadCalendar() const { return Support::ReadTour(CalendarPath().c_str()); }

  // The ticks let the root run the screen before a test looks at it. A screen that leaves at once
  // may already be gone, so the pointer holds only while the root keeps it.
  TourneyCalendarShell* Open() {
    auto* screen = new TourneyCalendarShell(&root);
    root.AddChild(screen);
    for (int i = 0; i < 2; ++i) root.Tick();
    return screen;
  }
  static std::vector<int> EnabledCells(const TourneyCalendarShell& screen) {
    std::vector<int> cells;
    for (int i = 0; i < TourneyCalendarShell::kCells; ++i)
      if (!screen.GetCellButton(i)->IsDisabled()) cells.push_back(i);
    return cells;
  }
  // The event's index, then its round counted from 1; a cell without a round gives -1 and -1. The
  // last of four rounds of event 0 reads 0 and 4.
  static std::vector<int> ItemData(const TourneyCalendarShell& screen, int cell) {
    return {screen.GetCellButton(cell)->GetItemData(0), screen.GetCellButton(cell)->GetItemData(1)};
  }

  CareerPlayer* pat = nullptr;
};

const GUID kScenarioGorse = CGUIDUtils::GUIDFromString("{91111111-2222-3333-4444-555555555555}");

// The calendar over a course of the test's own install folder, with
// computer golfers in its Players folders: a round there can start.
class CalendarRoundStartTest : public TourneyCalendarShellTest {
 protected:
  // Set before the constructor's body and restored after the destructor's, so the course search
  // and the cleanup both see this folder.
  Support::ScopedEnv ownInstall{Platform::kInstallDirVariable, Support::InstallPath("")};

  CalendarRoundStartTest() {
    Support::ForgetCourses();
    EXPECT_TRUE(Support::InstallCourse("moor", "Moor Heath", Support::SmallCourse(kScenarioMoor, 18)));
    CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
  }
  ~CalendarRoundStartTest() override {
    root.RemoveAllChildren();
    FreeSelectedComputers();
    Support::ForgetCourses();
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(Support::InstallPath("Players"), ignored);
  }

  static void ShipGolfer(const char* group, const char* name) { ShipComputerGolfer(group, name); }
  // "group:name" of each computer golfer selected.
  std::vector<std::string> Opponents() {
    std::vector<std::string> names;
    PlayerRefArray& selected = *Settings().GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
      if (auto* golfer = dynamic_cast<AIGolfer*>(selected[i]->GetPlayer()))
        names.push_back(std::string(golfer->GetGroup()) + ":" + golfer->GetName());
    return names;
  }
  void FreeSelectedComputers() {
    PlayerRefArray& selected = *Settings().GetSelectedPlayers();
    // Runs backwards because removing an entry shifts the later ones down. Pat is no AIGolfer and
    // stays selected.
    for (int i = selected.GetSize() - 1; i >= 0; --i) {
      if (!dynamic_cast<AIGolfer*>(selected[i]->GetPlayer())) continue;
      selected[i]->DeletePlayer();
      delete selected[i];
      selected.RemoveAt(i, 1);
    }
  }
  // A one-round event on Wednesday 15 March 2000 (cell 17) at the moor.
  static Engine::TourEvent RoundOn(int careerType, int holes = 3) {
    // 1 March 2000 is a Wednesday, cell 3 counting from Sunday as 0, so day 15 lies in cell 15 + 2
    // = 17.
    Engine::TourEvent event = Event("Cup", 3, 15, 2000);
    event.typeOfPlay = careerType;
    event.holes = holes;
    return event;
  }
  // Writes the calendar, chooses the round of the cell and presses Next.
  bool Enter(const std::vector<Engine::TourEvent>& events, int cell = 17) {
    // Clearing the last screen and its opponents lets one test enter several rounds in turn. The
    // events must not be empty, since the first one sets the career date.
    root.RemoveAllChildren();
    FreeSelectedComputers();
    // A started round moves the career date on: each starts on the 1st of its month.
    pat->SetCurrentDate(1, events[0].month, events[0].year);
    WriteCalendar(events);
    screen = Open();
    screen->ExecuteCommand(TourneyCalendarShell::kFirstCellCommand + cell);
    return screen->OnNext();
  }

  TourneyCalendarShell* screen = nullptr;
};

}  // namespace MenuTests
