#include "menus/OptionShell.h"

#include <array>

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "controls/ButtonShell.h"
#include "controls/ScrollBarShell.h"
#include "menus/OptionPages.h"
#include "model/Commands/SystemCommand.h"
#include "model/MachineSettings.h"
#include "model/RenderSettings.h"

namespace MenuTests {
namespace {

class OptionShellTest : public MenuTest {
 protected:
  ~OptionShellTest() override {
    if (options) root.RemoveChild(options);
  }
  void Close() {
    root.RemoveChild(options);
    options = nullptr;
  }
  OptionShell* OpenOptions(bool frontEnd = true) {
    options = new OptionShell(frontEnd);
    if (frontEnd) options->SetExitCode(CFwdBkScreen::kMainMenuScreen);
    root.AddChild(options);
    return options;
  }
  // The screen open last, taken off the root at the end unless a test did.
  OptionShell* options = nullptr;
  static CMachineSettings& Machine() { return *CSystemCommand().GetMachineSettings(); }
  static CRenderSettings& Render() { return *CSystemCommand().GetRenderSettings(); }
  static int StoredMusicVolume() {
    CMachineSettings stored;
    return stored.LoadFromRegistry() ? stored.MusicVolume() : -1;
  }
  static DWORD StoredTrees() {
    CRenderSettings stored;
    return stored.LoadFromRegistry() ? stored.NumberAnimatedTrees() : 0xFFFFFFFF;
  }
};

TEST_F(OptionShellTest, OpensOnTheGraphicsPageWithItsRadioSelected) {
  OpenOptions();
  EXPECT_EQ(options->GetCurrentPageIndex(), OPTIONPAGE_GRAPHICS);
  EXPECT_EQ(options->GetCurrentPage(), options->GetGraphicsPage());
  EXPECT_TRUE(options->GetGraphicsPage()->IsShown());
  EXPECT_FALSE(options->GetVideoPage()->IsShown());
  EXPECT_TRUE(options->GetRadio(OPTIONPAGE_GRAPHICS)->IsChecked());
  EXPECT_EQ(OptionShell::OpenVideoPage(), options->GetVideoPage());
  Close();
  EXPECT_EQ(OptionShell::OpenVideoPage(), nullptr);
}

TEST_F(OptionShellTest, RadiosSwitchPagesAndTheShownPagesRadioDoesNothing) {
  OpenOptions();
  struct Row {
    int command;
    int page;
  };
  for (const Row& row : {Row{OptionShell::kGraphicsCommand, OPTIONPAGE_GRAPHICS}, Row{OptionShell::kVideoCommand, 0},
                         Row{OptionShell::kVideoCommand, 0}, Row{OptionShell::kGameCommand, 2},
                         Row{OptionShell::kSoundCommand, 4}, Row{OptionShell::kGraphicsCommand, 1}}) {
    options->ExecuteCommand(row.command);
    EXPECT_EQ(options->GetCurrentPageIndex(), row.page) << row.command;
    int shown = 0;
    for (PropertyTab* tab : {static_cast<PropertyTab*>(options->GetVideoPage()),
                             static_cast<PropertyTab*>(options->GetGraphicsPage()),
                             static_cast<PropertyTab*>(options->GetGamePage()),
                             static_cast<PropertyTab*>(options->GetSoundPage())})
      shown += tab->IsShown() ? 1 : 0;
    EXPECT_EQ(shown, 1) << row.command;
    EXPECT_TRUE(options->GetCurrentPage()->IsShown()) << row.command;
  }
  Close();
}

TEST_F(OptionShellTest, DefaultsTouchOnlyTheShownPageAndDecideTheChangeFlags) {
  OpenOptions();
  Machine().CourseOptionChanges(true);
  Machine().GeneralOptionChanges(false);
  options->ExecuteCommand(OptionShell::kDefaultsCommand);
  EXPECT_TRUE(options->GetGraphicsPage()->IsAtDefaults());
  EXPECT_FALSE(options->GetGamePage()->IsAtDefaults());
  // Leaving the graphics page applies nothing: the flags wait for OK.
  options->ExecuteCommand(OptionShell::kGameCommand);
  EXPECT_TRUE(Machine().CourseOptionChanges());
  options->ExecuteCommand(DIALOG_NEXT);
  EXPECT_FALSE(Machine().CourseOptionChanges());
  EXPECT_TRUE(Machine().GeneralOptionChanges());
  EXPECT_TRUE(options->IsClosedForward());
  Close();
}

TEST_F(OptionShellTest, OkSavesBothRecordsAndReturnsToTheMainMenu) {
  OpenOptions();
  Machine().MusicVolume(33);
  Render().NumberAnimatedTrees(7);
  options->ExecuteCommand(DIALOG_NEXT);
  EXPECT_EQ(StoredMusicVolume(), 33);
  EXPECT_EQ(StoredTrees(), 7u);
  EXPECT_TRUE(options->IsClosedForward());
  EXPECT_EQ(options->GetExitCode(), CFwdBkScreen::kMainMenuScreen);
  Close();
}

TEST_F(OptionShellTest, CancelTakesBackMachineAndRenderChangesWithoutSaving) {
  Machine().MusicVolume(40);
  Render().NumberAnimatedTrees(3);
  ASSERT_TRUE(Machine().SaveToRegistry());
  ASSERT_TRUE(Render().SaveToRegistry());
  for (int command : {static_cast<int>(DIALOG_CANCEL), OptionShell::kRoundCancelCommand}) {
    OpenOptions(command == DIALOG_CANCEL);
    Machine().MusicVolume(90);
    // As a page's defaults write into the render record.
    Render().NumberAnimatedTrees(12);
    Render().SetGammaLevels(1.5f, 1.5f, 1.5f, 0.5f);
    options->ExecuteCommand(command);
    EXPECT_TRUE(options->IsClosedBack()) << command;
    EXPECT_EQ(Machine().MusicVolume(), 40) << command;
    EXPECT_EQ(Render().NumberAnimatedTrees(), 3u) << command;
    float gammas[4];
    Render().GetGammaLevels(gammas[0], gammas[1], gammas[2], gammas[3]);
    EXPECT_FLOAT_EQ(gammas[3], 1.0f) << command;
    EXPECT_EQ(StoredMusicVolume(), 40) << command;
    EXPECT_EQ(StoredTrees(), 3u) << command;
    Close();
  }
}

TEST_F(OptionShellTest, InRoundVariantHasItsOwnButtonsAndNoStandardOnes) {
  OpenOptions(false);
  EXPECT_FALSE(options->IsFrontEndVariant());
  EXPECT_EQ(options->GetExitCode(), 0);
  Machine().MusicVolume(21);
  options->ExecuteCommand(OptionShell::kRoundOkCommand);
  EXPECT_TRUE(options->IsClosedForward());
  EXPECT_EQ(StoredMusicVolume(), 21);
  Close();
}

class SoundOptionsTest : public OptionShellTest {
 protected:
  SoundOptions* OpenSoundPage(bool frontEnd = true) {
    options = OpenOptions(frontEnd);
    options->ExecuteCommand(OptionShell::kSoundCommand);
    return options->GetSoundPage();
  }
  void Move(SoundOptions& page, int slider, float position) {
    page.GetSlider(slider)->SetPosition(position);
    page.ExecuteCommand(SCROLLBAR_THUMBMOVE);
  }
};

TEST_F(SoundOptionsTest, TheSlidersShowTheStoredVolumesAndSnapTheirEnds) {
  Machine().AmbientVolume(50);
  Machine().MusicVolume(60);
  Machine().TVAnnounceVolume(70);
  Machine().CrowdVolume(130);
  SoundOptions* page = OpenSoundPage();
  EXPECT_FLOAT_EQ(page->GetSlider(0)->GetPosition(), 0.5f);
  EXPECT_FLOAT_EQ(page->GetSlider(3)->GetPosition(), 1.0f);
  struct Row {
    float position;
    int stored;
  };
  for (const Row& row : {Row{0.05f, 0}, Row{0.054f, 0}, Row{0.06f, 6}, Row{0.98f, 98}, Row{0.986f, 100}}) {
    Move(*page, 0, row.position);
    EXPECT_EQ(Machine().AmbientVolume(), row.stored) << row.position;
  }
}

TEST_F(SoundOptionsTest, AnOtherSliderStoresAllFourAndTheMusicSliderOnlyTheMusic) {
  Machine().MusicVolume(60);
  SoundOptions* page = OpenSoundPage();
  page->GetSlider(2)->SetPosition(0.3f);
  Move(*page, 0, 0.4f);
  EXPECT_EQ(Machine().AmbientVolume(), 40);
  EXPECT_EQ(Machine().TVAnnounceVolume(), 30);
  EXPECT_EQ(Machine().MusicVolume(), 60);
  EXPECT_FALSE(page->IsMusicChanged());

  page->GetSlider(3)->SetPosition(0.2f);
  State().sound.music = 0;
  Move(*page, 1, 0.25f);
  EXPECT_EQ(Machine().MusicVolume(), 25);
  EXPECT_EQ(Machine().CrowdVolume(), 80);
  EXPECT_TRUE(page->IsMusicChanged());
  EXPECT_EQ(State().sound.music, MUSIC_MENU);
  page->ExecuteCommand(SCROLLBAR_THUMBRELEASE);
  EXPECT_FALSE(page->IsMusicChanged());
}

TEST_F(SoundOptionsTest, MusicTurnedDownToNothingStopsAtRelease) {
  SoundOptions* page = OpenSoundPage();
  ASSERT_EQ(State().sound.music, MUSIC_MENU);
  Move(*page, 1, 0.03f);
  EXPECT_EQ(Machine().MusicVolume(), 0);
  page->ExecuteCommand(SCROLLBAR_THUMBRELEASE);
  EXPECT_EQ(State().sound.music, 0);
}

TEST_F(SoundOptionsTest, InARoundTheMusicIsNeverStarted) {
  State().sound.music = 0;
  SoundOptions* page = OpenSoundPage(false);
  Move(*page, 1, 0.5f);
  EXPECT_EQ(Machine().MusicVolume(), 50);
  EXPECT_EQ(State().sound.music, 0);
}

TEST_F(SoundOptionsTest, DefaultsLoadTheSuggestedVolumesOnlyWhileShown) {
  SoundOptions* page = OpenSoundPage();
  Move(*page, 0, 0.1f);
  options->ExecuteCommand(OptionShell::kDefaultsCommand);
  EXPECT_EQ(Machine().AmbientVolume(), 80);
  EXPECT_FLOAT_EQ(page->GetSlider(0)->GetPosition(), 0.8f);
  EXPECT_TRUE(page->IsAtDefaults());
  Move(*page, 0, 0.1f);
  EXPECT_FALSE(page->IsAtDefaults());
  page->Hide();
  page->RestoreDefaults();
  EXPECT_FALSE(page->IsAtDefaults());
}

TEST_F(SoundOptionsTest, CancelAfterAMusicDragPutsTheStoredVolumeBack) {
  Machine().MusicVolume(70);
  ASSERT_TRUE(Machine().SaveToRegistry());
  SoundOptions* page = OpenSoundPage();
  Move(*page, 1, 0.2f);
  page->ExecuteCommand(SCROLLBAR_THUMBRELEASE);
  options->ExecuteCommand(DIALOG_CANCEL);
  EXPECT_EQ(Machine().MusicVolume(), 70);
  EXPECT_EQ(StoredMusicVolume(), 70);
}

class VideoOptionsTest : public OptionShellTest {
 protected:
  VideoOptions* OpenVideoPage(bool frontEnd = true) {
    options = OpenOptions(frontEnd);
    options->ExecuteCommand(OptionShell::kVideoCommand);
    return options->GetVideoPage();
  }
  static std::array<float, 4> Gammas() {
    std::array<float, 4> levels{};
    Render().GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
    return levels;
  }
};

TEST_F(VideoOptionsTest, GammaSlidersWriteAtOnceAndTheFourthKeepsItsLeast) {
  VideoOptions* page = OpenVideoPage();
  struct Row {
    int slider;
    float position;
    float stored;
  };
  for (const Row& row : {Row{0, 0.4f, 0.4f}, Row{3, 0.5f, 0.5f}, Row{3, 0.05f, 0.05f}, Row{3, 0.0f, 0.05f}}) {
    page->GetGammaSlider(row.slider)->SetPosition(row.position);
    page->ExecuteCommand(SCROLLBAR_THUMBMOVE);
    EXPECT_FLOAT_EQ(Gammas()[row.slider], row.stored) << row.slider << " " << row.position;
  }
  options->ExecuteCommand(OptionShell::kDefaultsCommand);
  EXPECT_EQ(Gammas(), (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_FLOAT_EQ(page->GetGammaSlider(0)->GetPosition(), 1.0f);
  EXPECT_FALSE(page->IsAtDefaults());
}

TEST_F(VideoOptionsTest, CancelPutsTheKeptVideoValuesBackAndSavesThemOkSavesTheNewOnes) {
  Render().SetGammaLevels(0.9f, 0.9f, 0.9f, 0.9f);
  Render().DynamicCameras(true);
  for (bool frontEnd : {true, false}) {
    VideoOptions* page = OpenVideoPage(frontEnd);
    EXPECT_TRUE(page->IsDynamicSelected());
    page->GetGammaSlider(1)->SetPosition(0.3f);
    page->ExecuteCommand(SCROLLBAR_THUMBMOVE);
    Render().DynamicCameras(false);
    options->ExecuteCommand(frontEnd ? static_cast<int>(DIALOG_CANCEL) : OptionShell::kRoundCancelCommand);
    EXPECT_FLOAT_EQ(Gammas()[1], 0.9f) << frontEnd;
    EXPECT_TRUE(Render().DynamicCameras()) << frontEnd;
    CRenderSettings stored;
    ASSERT_TRUE(stored.LoadFromRegistry());
    float levels[4];
    stored.GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
    EXPECT_FLOAT_EQ(levels[1], 0.9f) << frontEnd;
    Close();
  }
  VideoOptions* page = OpenVideoPage();
  page->GetGammaSlider(2)->SetPosition(0.6f);
  page->ExecuteCommand(SCROLLBAR_THUMBMOVE);
  options->ExecuteCommand(DIALOG_NEXT);
  CRenderSettings stored;
  ASSERT_TRUE(stored.LoadFromRegistry());
  float levels[4];
  stored.GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
  EXPECT_FLOAT_EQ(levels[2], 0.6f);
}

}  // namespace
}  // namespace MenuTests
