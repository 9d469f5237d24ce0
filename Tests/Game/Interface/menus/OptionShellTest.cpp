#include "menus/OptionShell.h"

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "controls/ButtonShell.h"
#include "menus/OptionPages.h"
#include "model/Commands/SystemCommand.h"
#include "model/MachineSettings.h"
#include "model/RenderSettings.h"

namespace MenuTests {
namespace {

class OptionShellTest : public MenuTest {
 protected:
  OptionShell* OpenOptions(bool frontEnd = true) {
    auto* options = new OptionShell(frontEnd);
    if (frontEnd) options->SetExitCode(CFwdBkScreen::kMainMenuScreen);
    root.AddChild(options);
    return options;
  }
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
  OptionShell* options = OpenOptions();
  EXPECT_EQ(options->GetCurrentPageIndex(), OPTIONPAGE_GRAPHICS);
  EXPECT_EQ(options->GetCurrentPage(), options->GetGraphicsPage());
  EXPECT_TRUE(options->GetGraphicsPage()->IsShown());
  EXPECT_FALSE(options->GetVideoPage()->IsShown());
  EXPECT_TRUE(options->GetRadio(OPTIONPAGE_GRAPHICS)->IsChecked());
  EXPECT_EQ(OptionShell::OpenVideoPage(), options->GetVideoPage());
  root.RemoveChild(options);
  EXPECT_EQ(OptionShell::OpenVideoPage(), nullptr);
}

TEST_F(OptionShellTest, RadiosSwitchPagesAndTheShownPagesRadioDoesNothing) {
  OptionShell* options = OpenOptions();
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
  root.RemoveChild(options);
}

TEST_F(OptionShellTest, DefaultsTouchOnlyTheShownPageAndDecideTheChangeFlags) {
  OptionShell* options = OpenOptions();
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
  root.RemoveChild(options);
}

TEST_F(OptionShellTest, OkSavesBothRecordsAndReturnsToTheMainMenu) {
  OptionShell* options = OpenOptions();
  Machine().MusicVolume(33);
  Render().NumberAnimatedTrees(7);
  options->ExecuteCommand(DIALOG_NEXT);
  EXPECT_EQ(StoredMusicVolume(), 33);
  EXPECT_EQ(StoredTrees(), 7u);
  EXPECT_TRUE(options->IsClosedForward());
  EXPECT_EQ(options->GetExitCode(), CFwdBkScreen::kMainMenuScreen);
  root.RemoveChild(options);
}

TEST_F(OptionShellTest, CancelTakesBackMachineAndRenderChangesWithoutSaving) {
  Machine().MusicVolume(40);
  Render().NumberAnimatedTrees(3);
  ASSERT_TRUE(Machine().SaveToRegistry());
  ASSERT_TRUE(Render().SaveToRegistry());
  for (int command : {static_cast<int>(DIALOG_CANCEL), OptionShell::kRoundCancelCommand}) {
    OptionShell* options = OpenOptions(command == DIALOG_CANCEL);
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
    root.RemoveChild(options);
  }
}

TEST_F(OptionShellTest, InRoundVariantHasItsOwnButtonsAndNoStandardOnes) {
  OptionShell* options = OpenOptions(false);
  EXPECT_FALSE(options->IsFrontEndVariant());
  EXPECT_EQ(options->GetExitCode(), 0);
  Machine().MusicVolume(21);
  options->ExecuteCommand(OptionShell::kRoundOkCommand);
  EXPECT_TRUE(options->IsClosedForward());
  EXPECT_EQ(StoredMusicVolume(), 21);
  root.RemoveChild(options);
}

}  // namespace
}  // namespace MenuTests
