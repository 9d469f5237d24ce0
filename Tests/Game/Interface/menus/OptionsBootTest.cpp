// The options screen in the booted program's front end: the volumes and a
// gamma changed on it reach the next start of the program after OK, and do
// not after Cancel.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "AppShell.h"
#include "Support/BootedRoundTest.h"
#include "Support/ShellQueries.h"
#include "controls/ScrollBarShell.h"
#include "menus/OptionShell.h"
#include "menus/SoundOptions.h"
#include "menus/VideoOptions.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "shell/DialogScreen.h"

namespace {

class OptionsBootTest : public Support::BootedRoundTest {
 protected:
  struct Seen {
    int ambient;
    int crowd;
    float gamma;
  };

  // What a fresh start of the program reads.
  static Seen Started() {
    Support::BootedProgram program("/NOINTRO");
    EXPECT_TRUE(program.started);
    const CMachineSettings& machine = *CSystemCommand().GetMachineSettings();
    std::array<float, 4> gammas{};
    CSystemCommand().GetRenderSettings()->GetGammaLevels(gammas[0], gammas[1], gammas[2], gammas[3]);
    return Seen{machine.AmbientVolume(), machine.CrowdVolume(), gammas[1]};
  }

  // Starts the program, opens the options screen with 118, moves the
  // ambience and crowd sliders and the second gamma, and closes with the
  // command.
  static void ChangeAndClose(int command) {
    Support::BootedProgram program("/NOINTRO");
    ASSERT_TRUE(program.started);
    CAppShell& root = program.Root();
    root.ClearCommands();
    root.PostCommand(APPSHELL_OPTIONS);
    program.RunRootUntil(SHELL_CLOSE, 20);
    const std::vector<OptionShell*> screens = Support::ChildrenOf<OptionShell>(root);
    ASSERT_EQ(screens.size(), 1u);
    OptionShell& options = *screens[0];
    ASSERT_TRUE(options.IsFrontEndVariant());

    options.ExecuteCommand(OptionShell::kSoundCommand);
    SoundOptions& sound = *options.GetSoundPage();
    sound.GetSlider(0)->SetPosition(0.37f);
    sound.GetSlider(3)->SetPosition(0.64f);
    sound.ExecuteCommand(SCROLLBAR_THUMBMOVE);
    sound.ExecuteCommand(SCROLLBAR_THUMBRELEASE);

    options.ExecuteCommand(OptionShell::kVideoCommand);
    VideoOptions& video = *options.GetVideoPage();
    video.GetGammaSlider(1)->SetPosition(0.42f);
    video.ExecuteCommand(SCROLLBAR_THUMBMOVE);

    options.ExecuteCommand(command);
    EXPECT_TRUE(command == DIALOG_NEXT ? options.IsClosedForward() : options.IsClosedBack());
  }
};

TEST_F(OptionsBootTest, OkKeepsTheVolumesAndTheGammaForTheNextStartCancelDoesNot) {
  const Seen before = Started();
  ASSERT_NE(before.ambient, 37);
  ASSERT_NE(before.crowd, 64);

  ChangeAndClose(DIALOG_CANCEL);
  const Seen cancelled = Started();
  EXPECT_EQ(cancelled.ambient, before.ambient);
  EXPECT_EQ(cancelled.crowd, before.crowd);
  EXPECT_FLOAT_EQ(cancelled.gamma, before.gamma);

  ChangeAndClose(DIALOG_NEXT);
  const Seen kept = Started();
  EXPECT_EQ(kept.ambient, 37);
  EXPECT_EQ(kept.crowd, 64);
  EXPECT_FLOAT_EQ(kept.gamma, 0.42f);
}

}  // namespace
