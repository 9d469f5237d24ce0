/*
 * Runs the course settings screen, and the box that waits for a host's settings, on small courses
 * installed in a test folder. Tests prepare the game settings and course files, open the screen
 * with one tick, then act through combos, commands, OnNext or OnBack. Results are read from the
 * settings, the combos, the recorded sound state and the message boxes kept by the sink. The
 * remembered course has to be set before opening, because opening selects it and replaces
 * conditions such as green and wind with the course's defaults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "../shell/ScreenFixture.h"
#include "Engine/KernelSound.h"
#include "Engine/KernelState.h"
#include "Host/HostPath.h"
#include "Image/Image.h"
#include "Support/CourseFixtures.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Player.h"
#include "scene/frames/ImageFrame.h"
#include "scene/frames/ShowAnimate.h"
#include "setup/CourseSettingsShell.h"
#include "setup/WaitForCourseSetupShell.h"

namespace ScreenTests {
namespace {

// Selecting this course gives weather 1 and time of day 1, which tells it from the stock course
// below.
const GUID kAlpha = CGUIDUtils::GUIDFromString("{11111111-2222-3333-4444-555555555555}");
// A course with stock conditions: weather 2, time of day 3.
const GUID kStock = CGUIDUtils::GUIDFromString("{C1CBE097-0ABA-4902-81BB-7A1FBE71F8A1}");
// Two composite courses made of Alpha's holes, listed in this order after the installed ones.
const GUID kDowns = CGUIDUtils::GUIDFromString("{21111111-2222-3333-4444-555555555555}");
const GUID kLinks = CGUIDUtils::GUIDFromString("{31111111-2222-3333-4444-555555555555}");

// The stream is a temporary, so the file is closed and complete when the statement ends. An
// existing file is replaced, which lets a test rewrite brook.ini.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

class CourseSettingsShellTest : public ScreenTest {
 protected:
  CourseSettingsShellTest() {
    // Only this test's courses are in the catalogue.
    Support::ForgetCourses();
    folder = Support::InstalledCoursesFolder();
    // Alpha goes in before Brook; the listing tests count on catalogue positions 0 and 1.
    EXPECT_TRUE(Support::InstallCourse("alpha", "Alpha Links", Support::SmallCourse(kAlpha, 3)));
    EXPECT_TRUE(Support::InstallCourse("brook", "Brook Heath", Support::SmallCourse(kStock, 3)));
    // Brook is not made in house and has a picture, a logo and a description.
    WriteText(folder + "/brook.ini", "[Course]\nName=Brook Heath\nGuid=" + Utils::FormatGuid(kStock) +
                                         "\nInHouse=0\nPicture=brook.png\nLogo=logo.png\nText=brook.txt\n");
    settings = CSystemCommand().GetGameSettings();
  }
  ~CourseSettingsShellTest() override {
    // The screens go first, since a screen holds a pointer to a course of the catalogue that is
    // emptied next.
    root.RemoveAllChildren();
    Support::ForgetCourses();
  }

  void WritePicture(const std::string& name, int width, int height) {
    // A result of 0 means the file was written. A failed ASSERT leaves only this helper, not the
    // test that called it.
    ASSERT_EQ(Image::WritePictureFile((folder + "/" + name).c_str(), Image::Picture(width, height, 0xFF336699)), 0u);
  }
  // After the one tick the course is selected and the combos show its values, so callers can check
  // them at once.
  CourseSettingsShell* Open() {
    auto* shell = new CourseSettingsShell(&root);
    root.AddChild(shell);
    Tick();
    return shell;
  }
  static int Selected(CourseSettingsShell* shell, CourseSettingsShell::Combo combo) {
    // This is the value the row stands for, not the row's number.
    return shell->GetCombo(combo)->GetSelectedItemData();
  }
  static void Choose(CourseSettingsShell* shell, CourseSettingsShell::Combo combo, int value) {
    ComboBoxShell* box = shell->GetCombo(combo);
    // The value is turned into its row first, because rows can differ from course to course. The
    // value must be listed.
    box->SetSelection(box->FindItemData(value), true);
  }
  // The item data of the course combo's rows, top to bottom.
  static std::vector<int> CourseRows(CourseSettingsShell* shell) {
    std::vector<int> rows;
    ComboBoxShell* box = shell->GetCombo(CourseSettingsShell::kCourse);
    for (int row = 0; row < box->GetItemDataCount(); ++row) rows.push_back(box->GetItemData(row));
    return rows;
  }
  // Picks the course's row as the player would; the screen selects it on its next tick.
  void PickCourse(CourseSettingsShell* shell, const GUID& guid) {
    // A row holds no GUID, only a catalogue position, so the course is looked up there and its
    // GUID compared.
    CCourseManager& catalogue = *booted.kernel.CourseManager();
    ComboBoxShell* box = shell->GetCombo(CourseSettingsShell::kCourse);
    for (int row = 0; row < box->GetItemDataCount(); ++row) {
      const CourseInfoC* course = catalogue.GetCourseInfo(box->GetItemData(row));
      if (course && course->GetGuid() == guid) {
        // As a click on the row: selected, and the combo's command to the screen.
        box->SetSelection(row, true);
        shell->PostCommand(CourseSettingsShell::kCourseCommand);
        Tick();
        // Compares pointers: the screen must use the catalogue's own entry, not one that merely
        // looks the same.
        ASSERT_EQ(shell->GetCurrentCourse(), course);
        return;
      }
    }
    FAIL() << "the course is not listed";
  }
  // A career golfer of the round who may play Downs (unlocked or made by him).
  CareerPlayer* SelectCareerGolfer(bool made = false) {
    auto player = std::make_unique<CareerPlayer>("Cara");
    CareerPlayer* raw = player.get();
    // Both ways open Downs alone; Links stays closed to this golfer.
    EXPECT_TRUE(made ? raw->AddLPdCourse(kDowns) : raw->UnlockCourse(kDowns));
    // The list takes the golfer over, so the returned pointer must not be deleted by the caller.
    static_cast<PlayerList*>(settings->GetSelectedPlayers())->Adopt(std::move(player));
    return raw;
  }
  void InstallCompositeCourses() {
    // The order matters: after Alpha and Brook, Downs gets position 2 and Links position 3.
    ASSERT_TRUE(Support::InstallCompositeCourse(kDowns, "Downs", kAlpha));
    ASSERT_TRUE(Support::InstallCompositeCourse(kLinks, "Links", kAlpha));
  }
  // Music is checked by what the kernel records as playing, so the music file need not be
  // playable.
  Engine::SoundState& Sound() { return Engine::StateOf(&booted.kernel)->sound; }

  std::string folder;
  CGameSettings* settings = nullptr;
};

TEST_F(CourseSettingsShellTest, TheRememberedCourseIsReselectedAndGetsItsDefaults) {
  settings->CourseGuid(kStock);
  // Values unlike the course's defaults, so that the 3 for green and the 2 for wind read below
  // show that selecting the course replaced them.
  settings->GreenCond(static_cast<GREENCOND>(5));
  settings->WindSpeed(static_cast<WINDSPEED>(5));
  settings->Tee(static_cast<TeeType>(4));
  settings->SetPinPlacementDifficulty(2);
  CourseSettingsShell* shell = Open();
  ASSERT_NE(shell->GetCurrentCourse(), nullptr);
  EXPECT_STREQ(shell->GetCurrentCourse()->GetName(), "Brook Heath");
  EXPECT_EQ(settings->GreenCond(), 3);
  EXPECT_EQ(settings->RoughLength(), 2);
  EXPECT_EQ(settings->WindSpeed(), 2);
  EXPECT_EQ(settings->WeatherSelection(), 2);
  EXPECT_EQ(settings->TimeOfDay(), 3);
  // The combos are filled before the course is known, so 4 became 3; not made
  // in house, the course then has a fifth tee row. Pins of 2 on a plain course become 1.
  EXPECT_EQ(Selected(shell, CourseSettingsShell::kTee), 3);
  EXPECT_GE(shell->GetCombo(CourseSettingsShell::kTee)->FindItemData(4), 0);
  EXPECT_EQ(settings->GetPinPlacementDifficulty(), 1);
  EXPECT_EQ(Selected(shell, CourseSettingsShell::kPins), 1);
  EXPECT_EQ(Selected(shell, CourseSettingsShell::kGreen), 3);
}

TEST_F(CourseSettingsShellTest, WithoutACourseRowZeroIsChosenAndItemDataIsTheCataloguePosition) {
  settings->Tee(static_cast<TeeType>(4));
  CourseSettingsShell* shell = Open();
  ComboBoxShell* courses = shell->GetCombo(CourseSettingsShell::kCourse);
  ASSERT_GE(courses->GetItemDataCount(), 2);
  // With no course hidden, row and catalogue position are the same number.
  for (int row = 0; row < courses->GetItemDataCount(); ++row) EXPECT_EQ(courses->GetItemData(row), row);
  ASSERT_NE(shell->GetCurrentCourse(), nullptr);
  EXPECT_EQ(settings->CourseGuid(), shell->GetCurrentCourse()->GetGuid());
  // Row 0 may hold either course here, so the conditions are checked just when it is Alpha.
  if (shell->GetCurrentCourse()->GetGuid() == kAlpha) {
    EXPECT_EQ(settings->WeatherSelection(), 1);
    EXPECT_EQ(settings->TimeOfDay(), 1);
    // In house: no fifth row, 4 becomes 3.
    EXPECT_EQ(settings->Tee(), 3);
  }
}

// The size of the picture file, then the place and scale its frame must get.
struct PictureCase {
  int width;
  int height;
  float x;
  float y;
  float scale;
};

TEST_F(CourseSettingsShellTest, ThePictureIsPlacedByItsSize) {
  settings->CourseGuid(kStock);
  WritePicture("logo.png", 133, 136);
  // The 512 x 512 picture is shown unscaled. In the other two the longer side is brought to 433:
  // 512 x 300 gets the scale 433 / 512, about 0.846, and ends up about 254 high, at a place of its
  // own. The tall picture keeps the square one's corner.
  const PictureCase cases[] = {
      {512, 512, 18, 88, 1.0f}, {512, 300, 25, 185, 433.0f / 512}, {300, 512, 18, 88, 433.0f / 512}};
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    WritePicture("brook.png", c.width, c.height);
    // The old screen goes before a new one opens, so each case loads the picture just written.
    root.RemoveAllChildren();
    CourseSettingsShell* shell = Open();
    ASSERT_NE(shell->GetPictureAnimation(), nullptr);
    AnimFrame* frame = shell->GetPictureAnimation()->GetFrame();
    EXPECT_FLOAT_EQ(frame->CPos().x, c.x);
    EXPECT_FLOAT_EQ(frame->CPos().y, c.y);
    EXPECT_NEAR(frame->CScale(), c.scale, 1e-4);
    ASSERT_NE(shell->GetLogoAnimation(), nullptr);
    // The logo moves with the picture: y is 190 beside the wide one, which starts at x 25, and 98
    // otherwise.
    EXPECT_FLOAT_EQ(shell->GetLogoAnimation()->GetFrame()->CPos().y, c.x == 25 ? 190.0f : 98.0f);
  }
}

TEST_F(CourseSettingsShellTest, AMissingLogoShowsNoLogo) {
  settings->CourseGuid(kStock);
  // The description still names the logo, so the screen has to cope with a named file that is not
  // there. Removing a file that does not exist is no error.
  std::filesystem::remove(folder + "/logo.png");
  CourseSettingsShell* shell = Open();
  EXPECT_EQ(shell->GetLogoAnimation(), nullptr);
  // No music of its own: the menu music stays without a restart.
  EXPECT_TRUE(shell->IsMenuMusicPlaying());
}

TEST_F(CourseSettingsShellTest, AcceptWritesTheChosenRowsAndTellsTheRoot) {
  settings->CourseGuid(kStock);
  CourseSettingsShell* shell = Open();
  Choose(shell, CourseSettingsShell::kGreen, 5);
  Choose(shell, CourseSettingsShell::kWeather, 6);
  Choose(shell, CourseSettingsShell::kTee, 1);
  Choose(shell, CourseSettingsShell::kPins, 0);
  // Marks every condition as the course's own, so the cleared mark on green below must come from
  // the accept.
  settings->UseAllLPConditions();
  EXPECT_TRUE(shell->OnNext());
  EXPECT_EQ(settings->GreenCond(), 5);
  EXPECT_EQ(settings->WeatherSelection(), 6);
  EXPECT_EQ(settings->Tee(), 1);
  EXPECT_EQ(settings->GetPinPlacementDifficulty(), 0);
  EXPECT_FALSE(settings->UsesLPCondition(COURSE_CONDITION_GREEN));
  EXPECT_TRUE(shell->IsClosedForward());
  // The root may have heard other messages too, so this one is searched for rather than expected
  // last.
  EXPECT_NE(std::find(root.heard.begin(), root.heard.end(), Heard{GM_COURSESETTINGSDONE, 0}), root.heard.end());
}

TEST_F(CourseSettingsShellTest, AcceptWithoutTheCourseFilesAsksForAnotherAndWritesNothing) {
  settings->CourseGuid(kStock);
  CourseSettingsShell* shell = Open();
  // Differs from the 3 that selecting the course put into the settings; if the refused accept
  // wrote anything, the setting would be 1.
  Choose(shell, CourseSettingsShell::kGreen, 1);
  // Removed only after the screen is open, so the loss can be noticed no earlier than at the
  // accept.
  std::filesystem::remove(folder + "/brook.tcr");
  // Counted beforehand, so that exactly one new box is proved, whatever was raised while opening.
  const std::size_t boxes = booted.sink.Boxes().size();
  EXPECT_FALSE(shell->OnNext());
  EXPECT_EQ(settings->GreenCond(), 3);
  EXPECT_FALSE(shell->IsClosedForward());
  ASSERT_EQ(booted.sink.Boxes().size(), boxes + 1);
  EXPECT_NE(booted.sink.Boxes().back().text.find("Brook Heath"), std::string::npos);
}

TEST_F(CourseSettingsShellTest, AComboWithoutSelectionKeepsTheSetting) {
  settings->CourseGuid(kStock);
  CourseSettingsShell* shell = Open();
  // Set behind the screen's back after opening. With the selection cleared by -1 the combo has no
  // value to write, so the 2 must survive the accept.
  settings->Tee(static_cast<TeeType>(2));
  shell->GetCombo(CourseSettingsShell::kTee)->SetSelection(-1, true);
  EXPECT_TRUE(shell->OnNext());
  EXPECT_EQ(settings->Tee(), 2);
}

struct ListingCase {
  const char* name;
  PLAYGOLFTYPE type;
  // 0: no career golfer; 1: Downs unlocked; 2: Downs made by him.
  int golfer;
  // The expected item data, top to bottom, which are catalogue positions and not row numbers.
  std::vector<int> rows;
};

TEST_F(CourseSettingsShellTest, ACompositeCourseIsListedOnlyForAnEligibleCareerGolferOutsidePracticeAndRemoteGames) {
  InstallCompositeCourses();
  // Alpha 0, Brook 1, Downs 2, Links 3: Links is never eligible, Downs only as the golfer allows.
  const ListingCase cases[] = {
      {"no career golfer", PLAYGOLF_LOCAL, 0, {0, 1}},
      {"unlocked", PLAYGOLF_LOCAL, 1, {0, 1, 2}},
      {"made by him", PLAYGOLF_LOCAL, 2, {0, 1, 2}},
      {"practice", PLAYGOLF_PRACTICE, 1, {0, 1}},
      {"remote", PLAYGOLF_LAN, 1, {0, 1}},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.name);
    root.RemoveAllChildren();
    // Without this the career golfer of an earlier case would stay in the round and could still
    // make Downs eligible.
    static_cast<PlayerList*>(settings->GetSelectedPlayers())->Flush();
    settings->GameType(c.type);
    // Kind 2 adds Downs as the golfer's own course, kind 1 unlocks it; both must list it.
    if (c.golfer) SelectCareerGolfer(c.golfer == 2);
    // A remembered course that is not listed gives way to row 0.
    settings->CourseGuid(kLinks);
    CourseSettingsShell* shell = Open();
    EXPECT_EQ(CourseRows(shell), c.rows);
    ASSERT_NE(shell->GetCurrentCourse(), nullptr);
    EXPECT_EQ(shell->GetCurrentCourse()->GetGuid(), kAlpha);
    // The fallback is written back too: the settings now name Alpha in place of Links.
    EXPECT_EQ(settings->CourseGuid(), kAlpha);
  }
}

TEST_F(CourseSettingsShellTest, TheRowAfterAHiddenCourseCarriesItsCataloguePosition) {
  ASSERT_TRUE(Support::InstallCompositeCourse(kLinks, "Links", kAlpha));
  // Registered after Links, a plain user course: Links hides position 2.
  const GUID kMoor = CGUIDUtils::GUIDFromString("{41111111-2222-3333-4444-555555555555}");
  ASSERT_TRUE(Support::InstallCourse("moor", "Moor", Support::SmallCourse(kMoor, 3)));
  const std::string key = std::string(CCourseManager::kCoursesKey) + "\\" + Utils::FormatGuid(kMoor);
  // Moor gets its own registry entry, since its ini is removed next and can no longer describe it.
  ASSERT_TRUE(CSystemCommand().CreateLPCourseRegEntry(key.c_str(), "Moor", (folder + "/moor.tcr").c_str()));
  std::filesystem::remove(folder + "/moor.ini");
  // He may play Downs, which is not installed here, but not Links. So Links stays hidden even with
  // a career golfer in the round.
  SelectCareerGolfer();
  settings->CourseGuid(kMoor);
  CourseSettingsShell* shell = Open();
  // The third row is row 2 but carries position 3. Taking the row for the position would pick the
  // hidden Links instead of Moor.
  EXPECT_EQ(CourseRows(shell), (std::vector<int>{0, 1, 3}));
  ASSERT_NE(shell->GetCurrentCourse(), nullptr);
  EXPECT_EQ(shell->GetCurrentCourse()->GetGuid(), kMoor);
}

TEST_F(CourseSettingsShellTest, OnACompositeCourseTheCoursesOwnRowsAreKeptOnAccept) {
  InstallCompositeCourses();
  SelectCareerGolfer();
  settings->CourseGuid(kDowns);
  // A tee other than the 4 expected below, so the composite course is seen to set its own.
  settings->Tee(static_cast<TeeType>(1));
  CourseSettingsShell* shell = Open();
  ASSERT_NE(shell->GetCurrentCourse(), nullptr);
  ASSERT_TRUE(shell->GetCurrentCourse()->IsCompositeCourse());
  for (auto combo : {CourseSettingsShell::kGreen, CourseSettingsShell::kRough, CourseSettingsShell::kWind,
                     CourseSettingsShell::kTimeOfDay, CourseSettingsShell::kWeather})
    EXPECT_EQ(Selected(shell, combo), CourseSettingsShell::COURSE_OWN_CONDITION) << combo;
  EXPECT_EQ(Selected(shell, CourseSettingsShell::kTee), 4);
  // Pins of 2 are allowed on a composite course, where a plain one brings them down to 1.
  EXPECT_EQ(Selected(shell, CourseSettingsShell::kPins), 2);

  // The player sets the wind himself; the other four stay the course's own.
  Choose(shell, CourseSettingsShell::kWind, 4);
  // Changed after opening, with their combos still on the course's own row. An accept that wrote
  // those rows would overwrite the 5 and the 1.
  settings->GreenCond(static_cast<GREENCOND>(5));
  settings->RoughLength(static_cast<ROUGHLENGTH>(1));
  // Clears every mark first, so the four found set below were set by the accept.
  settings->UseNoLPConditions();
  EXPECT_TRUE(shell->OnNext());
  EXPECT_EQ(settings->GreenCond(), 5);
  EXPECT_EQ(settings->RoughLength(), 1);
  EXPECT_EQ(settings->WindSpeed(), 4);
  for (COURSE_CONDITIONS c :
       {COURSE_CONDITION_GREEN, COURSE_CONDITION_ROUGH, COURSE_CONDITION_WEATHER, COURSE_CONDITION_TIMEOFDAY})
    EXPECT_TRUE(settings->UsesLPCondition(c)) << c;
  // Wind was chosen by the player, so it alone of the five is not left to the course.
  EXPECT_FALSE(settings->UsesLPCondition(COURSE_CONDITION_WIND));
  EXPECT_EQ(settings->Tee(), 4);
  EXPECT_EQ(settings->GetPinPlacementDifficulty(), 2);
}

TEST_F(CourseSettingsShellTest, TheCoursesMusicPlaysAndWithoutItTheMenuMusicStartsOnce) {
  // The content is no real music; only the file name that the sound state records matters here.
  Support::WriteTextFile(folder + "/brook.mp3", "not music");
  WriteText(folder + "/brook.ini",
            "[Course]\nName=Brook Heath\nGuid=" + Utils::FormatGuid(kStock) + "\nInHouse=0\nMusic=brook.mp3\n");
  settings->CourseGuid(kStock);
  CourseSettingsShell* shell = Open();
  EXPECT_NE(Sound().musicFile.find("brook.mp3"), std::string::npos);
  EXPECT_FALSE(shell->IsMenuMusicPlaying());

  // Going from a course with music to one without must end the course's music and start the
  // menu's.
  PickCourse(shell, kAlpha);
  EXPECT_EQ(Sound().music, MUSIC_MENU);
  EXPECT_EQ(Sound().musicFile, "");
  EXPECT_TRUE(shell->IsMenuMusicPlaying());

  // Another course without music leaves what plays alone.
  CSoundCommand().StartMusic("elsewhere.mp3");
  // Brook's description still names the file, but with the file gone the course counts as one
  // without music.
  std::filesystem::remove(folder + "/brook.mp3");
  PickCourse(shell, kStock);
  // No course music was playing this time, so the screen has nothing to replace and the menu music
  // is not started again.
  EXPECT_EQ(Sound().musicFile, "elsewhere.mp3");
  // Leaving the screen does bring the menu music back, even over a file started elsewhere.
  shell->OnBack();
  EXPECT_EQ(Sound().music, MUSIC_MENU);
}

struct NoPictureCase {
  const char* name;
  // Written as the course picture: "" none, else its bytes.
  const char* picture;
};

TEST_F(CourseSettingsShellTest, WithoutALoadablePictureNoneIsShownAndTheLogoKeepsItsRow) {
  settings->CourseGuid(kStock);
  WritePicture("logo.png", 133, 136);
  const NoPictureCase cases[] = {{"missing, no fallback", ""}, {"unreadable", "not a picture"}};
  for (const NoPictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed in every case, so that the case which writes nothing really has no picture and does
    // not find one left behind.
    std::filesystem::remove(folder + "/brook.png");
    if (*c.picture) Support::WriteTextFile(folder + "/brook.png", c.picture);
    root.RemoveAllChildren();
    CourseSettingsShell* shell = Open();
    EXPECT_EQ(shell->GetPictureAnimation(), nullptr);
    ASSERT_NE(shell->GetLogoAnimation(), nullptr);
    // The same height as beside a square picture, so the logo's place does not hang on a picture
    // having loaded.
    EXPECT_FLOAT_EQ(shell->GetLogoAnimation()->GetFrame()->CPos().y, 98.0f);
  }
}

TEST_F(CourseSettingsShellTest, AMissingPictureFallsBackToThePictureOfTheInstallFolder) {
  settings->CourseGuid(kStock);
  std::filesystem::remove(folder + "/brook.png");
  const std::string fallback =
      Platform::HostPath(Engine::InstallPath(CourseSettingsShell::kFallbackPicture).c_str()).path;
  // The folder for the fallback may not exist yet, and the picture could not be written without
  // it.
  std::filesystem::create_directories(std::filesystem::path(fallback).parent_path());
  ASSERT_EQ(Image::WritePictureFile(fallback.c_str(), Image::Picture(300, 300, 0xFF000000)), 0u);
  CourseSettingsShell* shell = Open();
  // Removed straight after opening and before the first check that can end the test. Left behind,
  // it would give the test for a missing picture a fallback to show.
  std::filesystem::remove(fallback);
  ASSERT_NE(shell->GetPictureAnimation(), nullptr);
  // A small picture is enlarged: 300 becomes 433, a scale of about 1.443.
  EXPECT_NEAR(shell->GetPictureAnimation()->GetFrame()->CScale(), 433.0f / 300, 1e-4);
}

TEST_F(CourseSettingsShellTest, TheDescriptionIsShownWholeAndOneThatDoesNotLoadIsReported) {
  settings->CourseGuid(kStock);
  // Long enough to show a cut if lines were read into a short buffer.
  const std::string longLine(600, 'x');
  WriteText(folder + "/brook.txt", "Heather and gorse.\r\n" + longLine + "\r\nPar 3.");
  CourseSettingsShell* shell = Open();
  ASSERT_TRUE(shell->GetDescriptionButton()->IsShown());
  shell->PostCommand(CourseSettingsShell::kDescriptionCommand);
  Tick();
  ASSERT_FALSE(booted.sink.Boxes().empty());
  Support::RaisedBox shown = booted.sink.Boxes().back();
  EXPECT_EQ(shown.form, Support::RaisedBox::kShowBig);
  // Line ends are turned from CR LF into LF, and no part of the text is dropped.
  EXPECT_EQ(shown.text, "Heather and gorse.\n" + longLine + "\nPar 3.");
  EXPECT_EQ(shown.caption, "Brook Heath");

  // The screen stays open while the file goes, so the second command must read the file anew
  // rather than show text it kept.
  std::filesystem::remove(folder + "/brook.txt");
  shell->PostCommand(CourseSettingsShell::kDescriptionCommand);
  Tick();
  shown = booted.sink.Boxes().back();
  EXPECT_EQ(shown.form, Support::RaisedBox::kShow);
  // The report comes as a text id in a plain box without a caption, where the description came as
  // text under the course's name.
  EXPECT_EQ(shown.textId, 29763u);
  EXPECT_EQ(shown.caption, "");
}

// The user mode and game type set before opening, and the exit code that OnBack must then leave.
struct BackCase {
  USERMODE mode;
  PLAYGOLFTYPE type;
  int exit;
};

TEST_F(CourseSettingsShellTest, BackLeadsByTheKindOfGame) {
  // Either a practice mode or a practice game leads to 102; only when neither holds is it 106. The
  // array reads the game type before the loop changes it, so the last case gets the starting type
  // back after the second one set practice.
  const BackCase cases[] = {{USERMODE_PRACTICE, settings->GameType(), 102},
                            {USERMODE_GAME, PLAYGOLF_PRACTICE, 102},
                            {USERMODE_GAME, settings->GameType(), 106}};
  for (const BackCase& c : cases) {
    settings->UserMode(c.mode);
    settings->GameType(c.type);
    root.RemoveAllChildren();
    CourseSettingsShell* shell = Open();
    shell->OnBack();
    EXPECT_EQ(shell->GetExitCode(), c.exit);
    EXPECT_TRUE(shell->IsMenuMusicPlaying());
  }
}

// Tests the waiting box alone; no courses are installed, as it reacts to shell messages only.
class WaitForCourseSetupShellTest : public ScreenTest {
 protected:
  ~WaitForCourseSetupShellTest() override { root.RemoveAllChildren(); }
  WaitForCourseSetupShell* Open() {
    auto* box = new WaitForCourseSetupShell;
    root.AddChild(box);
    return box;
  }
};

TEST_F(WaitForCourseSetupShellTest, TheHostSettingsLeadToTheCourseScreen) {
  WaitForCourseSetupShell* box = Open();
  EXPECT_EQ(GetTopModalShell(), box);
  // A message the box does not wait for must leave it open, so it is still among the root's two
  // children after a tick.
  box->OnShellMessage(ShellMessage{0, 7, 0, 0});
  Tick();
  EXPECT_EQ(root.GetChildCount(), 2);
  box->OnShellMessage(ShellMessage{0, WaitForCourseSetupShell::kHostSettingsMessage, 0, 0});
  // The exit code is there at once, but the box leaves the root only on the next tick.
  EXPECT_EQ(box->GetExitCode(), 155);
  Tick();
  EXPECT_EQ(root.GetChildCount(), 1);
}

TEST_F(WaitForCourseSetupShellTest, ALostConnectionClosesTheBox) {
  // Both messages end the wait with the same code. The tick at the end of a round takes the closed
  // box away, so the next round starts with no modal shell.
  for (int id : {static_cast<int>(GM_CONNECTIONLOST), static_cast<int>(GM_SESSIONERROR)}) {
    WaitForCourseSetupShell* box = Open();
    box->OnShellMessage(ShellMessage{0, id, 0, 0});
    EXPECT_EQ(box->GetExitCode(), 103);
    Tick();
    EXPECT_EQ(GetTopModalShell(), nullptr);
  }
}

}  // namespace
}  // namespace ScreenTests
