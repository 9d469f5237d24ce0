#include "setup/CourseSettingsShell.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "../shell/ScreenFixture.h"
#include "Support/CourseFixtures.h"
#include "Image/Image.h"
#include "Utils/GuidText.h"
#include "controls/ComboBoxShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/CourseInfoC.h"
#include "scene/ImageFrame.h"
#include "scene/ShowAnimate.h"
#include "setup/WaitForCourseSetupShell.h"

namespace ScreenTests {
namespace {

const GUID kAlpha = CGUIDUtils::GUIDFromString("{11111111-2222-3333-4444-555555555555}");
// A course with stock conditions: weather 2, time of day 3.
const GUID kStock = CGUIDUtils::GUIDFromString("{C1CBE097-0ABA-4902-81BB-7A1FBE71F8A1}");

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

class CourseSettingsShellTest : public ScreenTest {
 protected:
  CourseSettingsShellTest() {
    folder = Support::InstalledCoursesFolder();
    EXPECT_TRUE(Support::InstallCourse("alpha", "Alpha Links", Support::SmallCourse(kAlpha, 3)));
    EXPECT_TRUE(Support::InstallCourse("brook", "Brook Heath", Support::SmallCourse(kStock, 3)));
    // Brook is not made in house and has a picture, a logo and a description.
    WriteText(folder + "/brook.ini", "[Course]\nName=Brook Heath\nGuid=" + Utils::FormatGuid(kStock) +
                                         "\nInHouse=0\nPicture=brook.png\nLogo=logo.png\nText=brook.txt\n");
    settings = CSystemCommand().GetGameSettings();
  }
  ~CourseSettingsShellTest() override { root.RemoveAllChildren(); }

  void WritePicture(const std::string& name, int width, int height) {
    ASSERT_EQ(Image::WritePictureFile((folder + "/" + name).c_str(), Image::Picture(width, height, 0xFF336699)), 0u);
  }
  CourseSettingsShell* Open() {
    auto* shell = new CourseSettingsShell(&root);
    root.AddChild(shell);
    Tick();
    return shell;
  }
  static int Selected(CourseSettingsShell* shell, CourseSettingsShell::Combo combo) {
    return shell->GetCombo(combo)->GetSelectedItemData();
  }
  static void Choose(CourseSettingsShell* shell, CourseSettingsShell::Combo combo, int value) {
    ComboBoxShell* box = shell->GetCombo(combo);
    box->SetSelection(box->FindItemData(value), true);
  }

  std::string folder;
  CGameSettings* settings = nullptr;
};

TEST_F(CourseSettingsShellTest, TheRememberedCourseIsReselectedAndGetsItsDefaults) {
  settings->CourseGuid(kStock);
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
  for (int row = 0; row < courses->GetItemDataCount(); ++row) EXPECT_EQ(courses->GetItemData(row), row);
  ASSERT_NE(shell->GetCurrentCourse(), nullptr);
  EXPECT_EQ(settings->CourseGuid(), shell->GetCurrentCourse()->GetGuid());
  if (shell->GetCurrentCourse()->GetGuid() == kAlpha) {
    EXPECT_EQ(settings->WeatherSelection(), 1);
    EXPECT_EQ(settings->TimeOfDay(), 1);
    // In house: no fifth row, 4 becomes 3.
    EXPECT_EQ(settings->Tee(), 3);
  }
}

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
  const PictureCase cases[] = {{512, 512, 18, 88, 1.0f}, {512, 300, 25, 185, 433.0f / 512}, {300, 512, 18, 88, 433.0f / 512}};
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    WritePicture("brook.png", c.width, c.height);
    root.RemoveAllChildren();
    CourseSettingsShell* shell = Open();
    ASSERT_NE(shell->GetPictureAnimation(), nullptr);
    AnimFrame* frame = shell->GetPictureAnimation()->GetFrame();
    EXPECT_FLOAT_EQ(frame->CPos().x, c.x);
    EXPECT_FLOAT_EQ(frame->CPos().y, c.y);
    EXPECT_NEAR(frame->CScale(), c.scale, 1e-4);
    ASSERT_NE(shell->GetLogoAnimation(), nullptr);
    EXPECT_FLOAT_EQ(shell->GetLogoAnimation()->GetFrame()->CPos().y, c.x == 25 ? 190.0f : 98.0f);
  }
}

TEST_F(CourseSettingsShellTest, AMissingLogoShowsNoLogo) {
  settings->CourseGuid(kStock);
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
  settings->UseAllLPConditions();
  EXPECT_TRUE(shell->OnNext());
  EXPECT_EQ(settings->GreenCond(), 5);
  EXPECT_EQ(settings->WeatherSelection(), 6);
  EXPECT_EQ(settings->Tee(), 1);
  EXPECT_EQ(settings->GetPinPlacementDifficulty(), 0);
  EXPECT_FALSE(settings->UsesLPCondition(COURSE_CONDITION_GREEN));
  EXPECT_TRUE(shell->IsClosedForward());
  EXPECT_NE(std::find(root.heard.begin(), root.heard.end(), Heard{GM_COURSESETTINGSDONE, 0}), root.heard.end());
}

TEST_F(CourseSettingsShellTest, AcceptWithoutTheCourseFilesAsksForAnotherAndWritesNothing) {
  settings->CourseGuid(kStock);
  CourseSettingsShell* shell = Open();
  Choose(shell, CourseSettingsShell::kGreen, 1);
  std::filesystem::remove(folder + "/brook.tcr");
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
  settings->Tee(static_cast<TeeType>(2));
  shell->GetCombo(CourseSettingsShell::kTee)->SetSelection(-1, true);
  EXPECT_TRUE(shell->OnNext());
  EXPECT_EQ(settings->Tee(), 2);
}

struct BackCase {
  USERMODE mode;
  PLAYGOLFTYPE type;
  int exit;
};

TEST_F(CourseSettingsShellTest, BackLeadsByTheKindOfGame) {
  const BackCase cases[] = {{USERMODE_PRACTICE, settings->GameType(), 102}, {USERMODE_GAME, PLAYGOLF_PRACTICE, 102},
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
  box->OnShellMessage(ShellMessage{0, 7, 0, 0});
  Tick();
  EXPECT_EQ(root.GetChildCount(), 2);
  box->OnShellMessage(ShellMessage{0, WaitForCourseSetupShell::kHostSettingsMessage, 0, 0});
  EXPECT_EQ(box->GetExitCode(), 155);
  Tick();
  EXPECT_EQ(root.GetChildCount(), 1);
}

TEST_F(WaitForCourseSetupShellTest, ALostConnectionClosesTheBox) {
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
