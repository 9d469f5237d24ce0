/*
 * Drives the options dialog the way a player would, by sending it command ids, and checks what
 * ends up in the live machine and render records and what is saved in the registry. The tests
 * share those live records, the registry and the simulated display, so a test sets them up before
 * it opens the dialog, because the pages take their controls from them on opening. Commands then
 * go either to the dialog (radios, defaults, OK, cancel) or to a page after a control was moved.
 * Derived fixtures add helpers for the sound page, the video page, and the display and memory
 * figures that decide which screen modes may be chosen.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../shell/ProbeShell.h"
#include "DXWrap/HeadlessDisplay.h"
#include "Host/ByteOrder.h"
#include "Host/MachineFacts.h"
#include "OptionFixture.h"
#include "Support/CourseFixtures.h"
#include "Utils/GuidText.h"
#include "controls/ButtonShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/ScrollBarShell.h"
#include "menus/CourseOptions.h"
#include "menus/GameOptions.h"
#include "menus/OptionShell.h"
#include "menus/SoundOptions.h"
#include "menus/VideoOptions.h"
#include "model/Commands/CameraCommand.h"
#include "model/course/CourseManager.h"
#include "model/device/Display.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RegEntry.h"
#include "model/settings/RenderSettings.h"
#include "model/views/CameraManager.h"
#include "presentation/RenderSettingsShell.h"

namespace MenuTests {
namespace {

TEST_F(OptionShellTest, OpensOnTheGraphicsPageWithItsRadioSelected) {
  OpenOptions();
  EXPECT_EQ(options->GetCurrentPageIndex(), OPTIONPAGE_GRAPHICS);
  EXPECT_EQ(options->GetCurrentPage(), options->GetGraphicsPage());
  EXPECT_TRUE(options->GetGraphicsPage()->IsShown());
  EXPECT_FALSE(options->GetVideoPage()->IsShown());
  EXPECT_TRUE(options->GetRadio(OPTIONPAGE_GRAPHICS)->IsChecked());
  // The lookup needs no dialog pointer: it finds the video page of the dialog that is open, even
  // while the graphics page is showing. After Close it must give null and not a pointer to a page
  // that is gone.
  EXPECT_EQ(OptionShell::OpenVideoPage(), options->GetVideoPage());
  Close();
  EXPECT_EQ(OptionShell::OpenVideoPage(), nullptr);
}

// The rows run in order on one dialog, so each starts from the page the previous row left. The
// first row repeats the page the dialog opens on and the third repeats the video page, which
// covers pressing the radio of the page already shown. Page numbers have a gap: game is 2 and
// sound is 4.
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
    // Counting the shown pages catches a switch that shows the new page but forgets to hide the
    // old one; checking the current page alone would miss that. The casts give the four page
    // pointers one type for the list.
    int shown = 0;
    for (PropertyTab* tab :
         {static_cast<PropertyTab*>(options->GetVideoPage()), static_cast<PropertyTab*>(options->GetGraphicsPage()),
          static_cast<PropertyTab*>(options->GetGamePage()), static_cast<PropertyTab*>(options->GetSoundPage())})
      shown += tab->IsShown() ? 1 : 0;
    EXPECT_EQ(shown, 1) << row.command;
    EXPECT_TRUE(options->GetCurrentPage()->IsShown()) << row.command;
  }
  Close();
}

TEST_F(OptionShellTest, DefaultsTouchOnlyTheShownPageAndDecideTheChangeFlags) {
  OpenOptions();
  // Both flags start as the opposite of what OK must leave. The graphics page goes to its
  // defaults, so the course flag falls from true to false; the game page is not at its defaults,
  // so the general flag rises from false to true.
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

// Nothing is saved by the test itself, so the stored 33 and 7 can come only from OK. One value
// belongs to the machine record and one to the render record, to show that both are written.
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

// The saved 40 and 3 are the baseline for both passes. The second pass relies on the first: had
// the first cancel saved 90 or 12, the next opening would start from the wrong values.
TEST_F(OptionShellTest, CancelTakesBackMachineAndRenderChangesWithoutSaving) {
  Machine().MusicVolume(40);
  Render().NumberAnimatedTrees(3);
  ASSERT_TRUE(Machine().SaveToRegistry());
  ASSERT_TRUE(Render().SaveToRegistry());
  // The cast turns the first entry into an int like the second, since the list must have a single
  // element type.
  for (int command : {static_cast<int>(DIALOG_CANCEL), OptionShell::kRoundCancelCommand}) {
    // The cancel command decides the variant: the standard cancel belongs to the front-end dialog,
    // the other to the one opened during a round.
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
    // The fourth level is back at 1.0 and not at the 0.5 set above, so cancel covers the gamma
    // levels as well as the tree count.
    EXPECT_FLOAT_EQ(gammas[3], 1.0f) << command;
    EXPECT_EQ(StoredMusicVolume(), 40) << command;
    EXPECT_EQ(StoredTrees(), 3u) << command;
    Close();
  }
}

// The round variant closes forward like the front-end one, but its exit code is 0 on opening
// because there is no main menu to go back to.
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

// Notes the round's two messages with what the registry held when they came.
class SaveWatcher : public CGolfShell {
 public:
  // The log is kept by reference, so it must outlive the watcher. The empty rectangle gives the
  // watcher no area on the screen.
  explicit SaveWatcher(std::vector<std::string>& log) : CGolfShell(RECT{0, 0, 0, 0}), mLog(log) {}
  bool OnShellMessage(const ShellMessage& message) override {
    if (message.id == GM_OVERHEADVIEWCHANGED || message.id == GM_RENDERSETTINGSCHANGED) {
      // A fresh record is loaded from the registry here instead of asking the live one, which
      // already holds the new volume. The logged figure therefore tells whether the save had
      // happened when the message came; -1 means the load failed.
      CMachineSettings stored;
      const int music = stored.LoadFromRegistry() ? stored.MusicVolume() : -1;
      mLog.push_back(std::to_string(message.id) + " music " + std::to_string(music));
    }
    // The message still goes to the base class, so watching does not swallow it.
    return CGolfShell::OnShellMessage(message);
  }

 private:
  std::vector<std::string>& mLog;
};

TEST_F(OptionShellTest, InARoundOkTellsTheRoundBeforeSavingAndCancelSavesNothingOfTheMachine) {
  Machine().MusicVolume(40);
  ASSERT_TRUE(Machine().SaveToRegistry());
  std::vector<std::string> log;
  auto* watcher = new SaveWatcher(log);
  // The watcher has to be in the tree before the dialog opens, or messages sent while OK is
  // handled would pass it by.
  root.AddChild(watcher);
  OpenOptions(false);
  Machine().MusicVolume(55);
  options->ExecuteCommand(OptionShell::kRoundCancelCommand);
  // Cancel must send neither message, and the stored volume stays 40 although the live one was 55.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(StoredMusicVolume(), 40);
  Close();

  OpenOptions(false);
  Machine().MusicVolume(55);
  // The live volume is 55 and the stored one still 40 at this point. Both log entries must
  // therefore read 40, and the registry must read 55 once the command returns; saving first would
  // turn the entries into 55.
  options->ExecuteCommand(OptionShell::kRoundOkCommand);
  // The overhead view and the render settings hear of it first; then both records are saved.
  EXPECT_EQ(log, (std::vector<std::string>{"1093 music 40", "1102 music 40"}));
  EXPECT_EQ(StoredMusicVolume(), 55);
  EXPECT_TRUE(options->IsClosedForward());
  Close();

  // The front end tells nobody.
  log.clear();
  OpenOptions();
  options->ExecuteCommand(DIALOG_NEXT);
  EXPECT_TRUE(log.empty());
  Close();
  // The log is a local variable while the root belongs to the fixture, so the watcher is taken out
  // before the log goes away.
  root.RemoveChild(watcher);
}

class SoundOptionsTest : public OptionShellTest {
 protected:
  // The dialog opens on the graphics page, so the sound page is reached through its radio command.
  // Volumes the sliders should show must be set before this call.
  SoundOptions* OpenSoundPage(bool frontEnd = true) {
    options = OpenOptions(frontEnd);
    options->ExecuteCommand(OptionShell::kSoundCommand);
    return options->GetSoundPage();
  }
  // Imitates a drag. Setting the position alone stores nothing; the page reads its sliders when
  // the thumb-move command arrives. That command carries no slider number, so the page has to find
  // out for itself which slider moved.
  void Move(SoundOptions& page, int slider, float position) {
    page.GetSlider(slider)->SetPosition(position);
    page.ExecuteCommand(SCROLLBAR_THUMBMOVE);
  }
};

TEST_F(SoundOptionsTest, TheSlidersShowTheStoredVolumesAndSnapTheirEnds) {
  Machine().AmbientVolume(50);
  Machine().MusicVolume(60);
  Machine().TVAnnounceVolume(70);
  // Volumes run from 0 to 100 and slider positions from 0 to 1, so 50 shows as 0.5. The 130 is out
  // of range on purpose and must show as 1.0.
  Machine().CrowdVolume(130);
  SoundOptions* page = OpenSoundPage();
  EXPECT_FLOAT_EQ(page->GetSlider(0)->GetPosition(), 0.5f);
  EXPECT_FLOAT_EQ(page->GetSlider(3)->GetPosition(), 1.0f);
  struct Row {
    float position;
    int stored;
  };
  // Close to an end the volume jumps to that end: 0.054 stores 0 while 0.06 stores 6, and 0.986
  // stores 100 while 0.98 still stores 98. The rows sit on both sides of the two limits.
  for (const Row& row : {Row{0.05f, 0}, Row{0.054f, 0}, Row{0.06f, 6}, Row{0.98f, 98}, Row{0.986f, 100}}) {
    Move(*page, 0, row.position);
    EXPECT_EQ(Machine().AmbientVolume(), row.stored) << row.position;
  }
}

TEST_F(SoundOptionsTest, AnOtherSliderStoresAllFourAndTheMusicSliderOnlyTheMusic) {
  Machine().MusicVolume(60);
  SoundOptions* page = OpenSoundPage();
  // This slider is moved without a command. Its 30 reaches the record only because the following
  // move of slider 0 stores the other volumes along with its own.
  page->GetSlider(2)->SetPosition(0.3f);
  Move(*page, 0, 0.4f);
  EXPECT_EQ(Machine().AmbientVolume(), 40);
  EXPECT_EQ(Machine().TVAnnounceVolume(), 30);
  EXPECT_EQ(Machine().MusicVolume(), 60);
  EXPECT_FALSE(page->IsMusicChanged());

  // The reverse case: the crowd slider is moved silently, then the music slider with a command.
  // The crowd volume must stay 80 and not become 20, since a music move stores the music volume
  // alone.
  page->GetSlider(3)->SetPosition(0.2f);
  // Clearing the playing music makes it visible that the move starts the menu music again.
  State().sound.music = 0;
  Move(*page, 1, 0.25f);
  EXPECT_EQ(Machine().MusicVolume(), 25);
  EXPECT_EQ(Machine().CrowdVolume(), 80);
  EXPECT_TRUE(page->IsMusicChanged());
  EXPECT_EQ(State().sound.music, MUSIC_MENU);
  // Releasing the thumb ends the drag, which clears the mark that the music slider set.
  page->ExecuteCommand(SCROLLBAR_THUMBRELEASE);
  EXPECT_FALSE(page->IsMusicChanged());
}

TEST_F(SoundOptionsTest, MusicTurnedDownToNothingStopsAtRelease) {
  SoundOptions* page = OpenSoundPage();
  ASSERT_EQ(State().sound.music, MUSIC_MENU);
  // 0.03 lies within the range that snaps to the lower end, so the stored volume is 0 and not 3.
  Move(*page, 1, 0.03f);
  EXPECT_EQ(Machine().MusicVolume(), 0);
  page->ExecuteCommand(SCROLLBAR_THUMBRELEASE);
  EXPECT_EQ(State().sound.music, 0);
}

TEST_F(SoundOptionsTest, InARoundTheMusicIsNeverStarted) {
  // With no music playing, the same move that starts the menu music in the front end must here
  // change the volume and nothing else.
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
  // The ambient volume is away from its default when the page is hidden. Calling the page directly
  // must then change nothing, so it still reports that it is not at its defaults.
  page->Hide();
  page->RestoreDefaults();
  EXPECT_FALSE(page->IsAtDefaults());
}

TEST_F(SoundOptionsTest, CancelAfterAMusicDragPutsTheStoredVolumeBack) {
  Machine().MusicVolume(70);
  ASSERT_TRUE(Machine().SaveToRegistry());
  SoundOptions* page = OpenSoundPage();
  // The release finishes the drag before cancel, so this checks that a completed music change is
  // still taken back, in the live record as well as in the registry.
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
  // An array is returned so that a test can pick one level by slider number or compare the four at
  // once.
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
  // The last row has the edge case: position 0 on the fourth slider stores 0.05, its lower limit.
  // The row before it shows that 0.05 itself is accepted unchanged.
  for (const Row& row : {Row{0, 0.4f, 0.4f}, Row{3, 0.5f, 0.5f}, Row{3, 0.05f, 0.05f}, Row{3, 0.0f, 0.05f}}) {
    page->GetGammaSlider(row.slider)->SetPosition(row.position);
    page->ExecuteCommand(SCROLLBAR_THUMBMOVE);
    EXPECT_FLOAT_EQ(Gammas()[row.slider], row.stored) << row.slider << " " << row.position;
  }
  options->ExecuteCommand(OptionShell::kDefaultsCommand);
  EXPECT_EQ(Gammas(), (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_FLOAT_EQ(page->GetGammaSlider(0)->GetPosition(), 1.0f);
  // The video page answers false even right after the defaults command has set the levels to 1.0,
  // so this answer cannot be used to tell whether defaults were applied.
  EXPECT_FALSE(page->IsAtDefaults());
}

// The test never saves the render record itself, so the 0.9 found in the registry after cancel was
// written by the dialog. Cancel on this page puts the kept values back and also stores them.
TEST_F(VideoOptionsTest, CancelPutsTheKeptVideoValuesBackAndSavesThemOkSavesTheNewOnes) {
  Render().SetGammaLevels(0.9f, 0.9f, 0.9f, 0.9f);
  Render().DynamicCameras(true);
  for (bool frontEnd : {true, false}) {
    VideoOptions* page = OpenVideoPage(frontEnd);
    EXPECT_TRUE(page->IsDynamicSelected());
    page->GetGammaSlider(1)->SetPosition(0.3f);
    page->ExecuteCommand(SCROLLBAR_THUMBMOVE);
    // Changed directly in the record, without touching the page's controls. Cancel must restore
    // the value kept at opening even then.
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

// A display of that screen and video memory, and a "Hardware Info" value of
// that many bytes with the memory and video memory at their places (no value
// for size 0).
class VideoModeTest : public VideoOptionsTest {
 protected:
  // Gives the tests a common start: a 1600 x 1200 display with 256 MB of video memory and no
  // hardware value. Tests that need something else call the two helpers again.
  VideoModeTest() {
    Screen(1600, 1200, 256u << 20);
    HardwareInfo(0);
  }
  // The simulated display is shared beyond this fixture, so it is reset and applied again;
  // otherwise later tests would inherit the last screen size and memory set here.
  ~VideoModeTest() override {
    DXWrap::ResetHeadlessDisplay();
    if (gpDisplay) gpDisplay->ApplyConfig(DXWrap::HeadlessDisplay());
  }
  // Changing the settings is not enough; they take effect on the display object through
  // ApplyConfig. The assertion leaves this helper alone, not the test that called it.
  static void Screen(int width, int height, DWORD videoMemory) {
    DXWrap::HeadlessDisplay().screenWidth = width;
    DXWrap::HeadlessDisplay().screenHeight = height;
    DXWrap::HeadlessDisplay().totalVideoMemory = videoMemory;
    ASSERT_NE(gpDisplay, nullptr);
    gpDisplay->ApplyConfig(DXWrap::HeadlessDisplay());
  }
  // Replaces the stored hardware value. The old one is deleted first, so size 0 leaves no value
  // whatever an earlier call wrote. The size must not exceed the 32-byte buffer, as that many
  // bytes are handed to the registry.
  static void HardwareInfo(DWORD size, DWORD memory = 0, DWORD videoMemory = 0) {
    constexpr const char* kRenderKey = "Software\\Halvane\\Brackenfall\\RenderSettings";
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRenderKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
      RegDeleteValueA(key, "Hardware Info");
      RegCloseKey(key);
    }
    if (size == 0) return;
    CreateRegEntry entry(HKEY_CURRENT_USER, kRenderKey);
    std::array<BYTE, 32> bytes{};
    // The two figures go to offsets 4 and 8 in little-endian order on any host; the remaining
    // bytes stay zero.
    Platform::StoreLE<std::uint32_t>(bytes.data() + 4, memory);
    Platform::StoreLE<std::uint32_t>(bytes.data() + 8, videoMemory);
    ASSERT_TRUE(entry.SetValue("Hardware Info", bytes.data(), size, REG_BINARY));
  }
  // Imitates a choice in a drop-down: select the line, then send that box's command. Adding the
  // box number to the camera command works only while the command ids follow the order of the
  // boxes.
  static void Choose(VideoOptions& page, int combo, int line) {
    page.GetCombo(combo)->SetSelection(line, true);
    page.ExecuteCommand(VideoOptions::kCameraCommand + combo);
  }
  static int Line(VideoOptions& page, int combo) { return page.GetCombo(combo)->GetSelection(0); }
};

// A hardware value counts only when it is 21 bytes long. With 20 or 22 bytes, 1280 x 1024 is
// refused despite 256 MB of video memory, while 21 bytes with 32 MB allow it. Static cameras are
// judged by the memory figure and dynamic ones by the video memory figure, which is why those rows
// leave the other at 0. The limits are exact: 16 MB carries 1152 x 864, one byte less does not.
TEST_F(VideoModeTest, TheMemoryRuleDecidesWhichModesAreAllowed) {
  constexpr DWORD kMB = 1u << 20;
  struct Row {
    DWORD infoSize;
    DWORD memory;
    DWORD videoMemory;
    ScreenModeE mode;
    BitDepthE depth;
    bool staticCameras;
    bool allowed;
  };
  const Row rows[] = {
      // No valid value: up to 1152 x 864 at 16 bits.
      {0, 0, 0, SCREENMODE_1152X864, BITDEPTH_16, false, true},
      {0, 0, 0, SCREENMODE_1280X1024, BITDEPTH_16, false, false},
      {0, 0, 0, SCREENMODE_800X600, BITDEPTH_32, true, false},
      // ... and the mode recommended for this display (1600 x 1200 at 32 bits), for either camera.
      {0, 0, 0, SCREENMODE_1600X1200, BITDEPTH_32, false, true},
      {0, 0, 0, SCREENMODE_1600X1200, BITDEPTH_32, true, true},
      {0, 0, 0, SCREENMODE_1600X1200, BITDEPTH_16, false, false},
      {20, 512 * kMB, 256 * kMB, SCREENMODE_1280X1024, BITDEPTH_16, false, false},
      {22, 512 * kMB, 256 * kMB, SCREENMODE_1280X1024, BITDEPTH_16, false, false},
      // Static cameras: the largest mode needs 128 MB.
      {21, 128 * kMB, 0, SCREENMODE_1600X1200, BITDEPTH_32, true, true},
      {21, 64 * kMB, 0, SCREENMODE_1600X1200, BITDEPTH_16, true, false},
      {21, 64 * kMB, 0, SCREENMODE_1280X1024, BITDEPTH_32, true, true},
      // Dynamic cameras: 64, 32 and 16 MB of video memory carry 6, 5 and 3.
      {21, 0, 64 * kMB, SCREENMODE_1600X1200, BITDEPTH_32, false, true},
      {21, 0, 32 * kMB, SCREENMODE_1600X1200, BITDEPTH_16, false, false},
      {21, 0, 32 * kMB, SCREENMODE_1280X1024, BITDEPTH_16, false, true},
      {21, 0, 16 * kMB, SCREENMODE_1280X1024, BITDEPTH_16, false, false},
      {21, 0, 16 * kMB, SCREENMODE_1152X864, BITDEPTH_16, false, true},
      {21, 0, 16 * kMB - 1, SCREENMODE_1152X864, BITDEPTH_16, false, false},
      {21, 0, 16 * kMB - 1, SCREENMODE_800X600, BITDEPTH_16, false, true},
  };
  for (const Row& row : rows) {
    // The value is rewritten for each row and the rule is asked without opening a dialog, so no
    // row depends on the one before it.
    HardwareInfo(row.infoSize, row.memory, row.videoMemory);
    EXPECT_EQ(VideoOptions::IsModeAllowed(row.mode, row.depth, row.staticCameras), row.allowed)
        << row.infoSize << " " << row.memory << " " << row.videoMemory << " mode " << row.mode << " depth " << row.depth
        << " static " << row.staticCameras;
  }
  // Nothing the display does not show, whatever the memory.
  Screen(1024, 768, 256u << 20);
  // Memory is plentiful here, so the refusal of 1152 x 864 can come only from the 1024 x 768
  // screen.
  HardwareInfo(21, 512 * kMB, 256 * kMB);
  EXPECT_FALSE(VideoOptions::IsModeAllowed(SCREENMODE_1152X864, BITDEPTH_16, true));
}

// The governor records a machine of 16 GiB as the most its 32-bit figure holds: a figure that
// wrapped would be nothing, and the largest mode refused.
TEST_F(VideoModeTest, AMachineOf16GiBMayShowTheLargestModeWithStaticCameras) {
  Screen(1600, 1200, 64u << 20);
  {
    // 16 GiB is 17,179,869,184 bytes, exactly four times 2 to the 32nd, so its low 32 bits are
    // zero. The measurement has to run inside this block, while the pretended machine is in force.
    const Platform::ScopedMachineFacts machine({16ull << 30, 0});
    Machine().MeasureHardware();
  }
  auto* governor = new RenderSettingsShell(0);
  root.AddChild(governor);
  // This check must come after the measurement, since it records the measured figures that the
  // mode rule reads.
  governor->ExecuteCommand(RENDERGOV_HARDWARE_CHECK);
  root.RemoveChild(governor);
  // Asked at 16 bits because the table above shows the 32-bit form can be let through as the
  // recommended mode even without a valid value. Here the recorded memory has to reach the 128 MB
  // limit.
  EXPECT_TRUE(VideoOptions::IsModeAllowed(SCREENMODE_1600X1200, BITDEPTH_16, true));
  EXPECT_TRUE(VideoOptions::IsModeAllowed(SCREENMODE_1600X1200, BITDEPTH_32, false));
}

TEST_F(VideoModeTest, TheListsHoldWhatTheDisplayOffers) {
  Render().DynamicCameras(true);
  Render().SetVideoMode(SCREENMODE_1152X864);
  VideoOptions* page = OpenVideoPage();
  EXPECT_TRUE(page->ChecksModes());
  EXPECT_EQ(page->ListedModeCount(), 4);
  EXPECT_EQ(page->GetCombo(VideoOptions::COMBO_CAMERA)->GetNumLines(), 2);
  EXPECT_EQ(page->GetCombo(VideoOptions::COMBO_DEPTH)->GetNumLines(), 2);
  EXPECT_EQ(Line(*page, VideoOptions::COMBO_MODE), 1);
  EXPECT_EQ(Line(*page, VideoOptions::COMBO_CAMERA), 1);
  Close();

  // A display too small for dynamic 800 x 600: no camera entries, nothing checked.
  Screen(1024, 768, 2u * 800 * 600 * 2);
  // The memory just set is 1,920,000 bytes, exactly two 16-bit surfaces of 800 x 600. The record
  // still asks for dynamic cameras, yet the page must report them as not selected.
  page = OpenVideoPage();
  EXPECT_FALSE(page->ChecksModes());
  EXPECT_EQ(page->GetCombo(VideoOptions::COMBO_CAMERA)->GetNumLines(), 0);
  EXPECT_EQ(page->GetCombo(VideoOptions::COMBO_DEPTH)->GetNumLines(), 1);
  EXPECT_EQ(page->ListedModeCount(), 1);
  EXPECT_FALSE(page->IsDynamicSelected());
  Close();

  // The speed test set static cameras: only the static entry.
  Screen(1600, 1200, 256u << 20);
  Render().HWSpeedTestSetStatic(true);
  page = OpenVideoPage();
  EXPECT_EQ(page->GetCombo(VideoOptions::COMBO_CAMERA)->GetNumLines(), 1);
}

TEST_F(VideoModeTest, ARefusedSelectionPutsTheThreeEntriesBack) {
  HardwareInfo(0);
  Render().DynamicCameras(true);
  // The start is a combination allowed without a hardware value, so opening raises no message box
  // and the count below begins at zero.
  Render().SetVideoMode(SCREENMODE_800X600);
  Render().SetBitDepth(BITDEPTH_16);
  VideoOptions* page = OpenVideoPage();
  ASSERT_TRUE(Boxes().empty());
  Choose(*page, VideoOptions::COMBO_MODE, 1);
  EXPECT_EQ(Render().VideoMode(), SCREENMODE_1152X864);
  // 1280 x 1024 without a valid hardware value: refused.
  Choose(*page, VideoOptions::COMBO_MODE, 2);
  EXPECT_EQ(Boxes(), std::vector<DWORD>{25292});
  EXPECT_EQ(Line(*page, VideoOptions::COMBO_MODE), 1);
  EXPECT_EQ(Line(*page, VideoOptions::COMBO_CAMERA), 1);
  EXPECT_EQ(Line(*page, VideoOptions::COMBO_DEPTH), 0);
  EXPECT_EQ(Render().VideoMode(), SCREENMODE_1152X864);
  // 32 bits likewise.
  Choose(*page, VideoOptions::COMBO_DEPTH, 1);
  EXPECT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Render().BitDepth(), BITDEPTH_16);
  EXPECT_EQ(Line(*page, VideoOptions::COMBO_DEPTH), 0);
}

// A new machine: the governor has recorded nothing yet, and the page first opens on the mode
// the first start recommended, whatever the screen.
TEST_F(VideoModeTest, ANewMachinesRecommendedModeIsShownWithoutARefusal) {
  for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{1600, 1200}}) {
    SCOPED_TRACE(width);
    Screen(width, height, 256u << 20);
    HardwareInfo(0);
    Render().DynamicCameras(true);
    // The recommendation depends on the display, so it follows Screen. It picks 32 bits, which the
    // rule without a hardware value refuses for ordinary modes; opening without a box shows that
    // the recommended mode is exempt.
    Render().RecommendScreenResolution();
    ASSERT_EQ(Render().BitDepth(), BITDEPTH_32);
    OpenVideoPage();
    EXPECT_TRUE(Boxes().empty());
    Close();
  }
}

TEST_F(VideoModeTest, ShowingRefusedSettingsSaysSoAtOnce) {
  // 16 MB of video memory carries dynamic cameras up to 1152 x 864, so the 1600 x 1200 set below
  // is refused and the box appears during opening, before any selection.
  HardwareInfo(21, 0, 16u << 20);
  Render().DynamicCameras(true);
  Render().SetVideoMode(SCREENMODE_1600X1200);
  OpenVideoPage();
  EXPECT_EQ(Boxes(), std::vector<DWORD>{25292});
}

TEST_F(VideoModeTest, OnlyACameraModeChangeIsAnnounced) {
  // Ample memory keeps the choices below from being refused, so a missing announcement cannot be
  // blamed on a refusal.
  HardwareInfo(21, 512u << 20, 256u << 20);
  Render().DynamicCameras(true);
  ShellTests::Log log;
  auto* probe = new ShellTests::ProbeShell(log, "probe", 0);
  root.AddChild(probe);
  VideoOptions* page = OpenVideoPage();
  // Counts over the whole log, so the results add up: 0 after a mode change, 1 after switching to
  // static, still 1 after choosing static again, and 2 after going back to dynamic.
  const auto announced = [&log] {
    int count = 0;
    for (const std::string& line : log) count += line == "probe:message 1125" ? 1 : 0;
    return count;
  };
  Choose(*page, VideoOptions::COMBO_MODE, 3);
  EXPECT_EQ(announced(), 0);
  Choose(*page, VideoOptions::COMBO_CAMERA, 0);
  EXPECT_EQ(announced(), 1);
  EXPECT_FALSE(Render().DynamicCameras());
  EXPECT_FALSE(page->IsDynamicSelected());
  Choose(*page, VideoOptions::COMBO_CAMERA, 0);
  EXPECT_EQ(announced(), 1);
  Choose(*page, VideoOptions::COMBO_CAMERA, 1);
  EXPECT_EQ(announced(), 2);
  EXPECT_TRUE(page->IsDynamicSelected());
  Close();
  // The probe writes to the local log, so it leaves the tree before the log is destroyed.
  root.RemoveChild(probe);
}

TEST_F(VideoModeTest, InARoundTheDropDownsAreDisabledAndCancelPutsTheModeBack) {
  Render().DynamicCameras(true);
  Render().SetVideoMode(SCREENMODE_800X600);
  VideoOptions* page = OpenVideoPage(false);
  for (int i = 0; i < VideoOptions::kCombos; ++i) EXPECT_TRUE(page->GetCombo(i)->IsDisabled()) << i;
  // The round disables just the three mode boxes; the gamma sliders stay usable.
  EXPECT_FALSE(page->GetGammaSlider(0)->IsDisabled());
  Close();

  page = OpenVideoPage();
  for (int i = 0; i < VideoOptions::kCombos; ++i) EXPECT_FALSE(page->GetCombo(i)->IsDisabled()) << i;
  Choose(*page, VideoOptions::COMBO_MODE, 1);
  ASSERT_EQ(Render().VideoMode(), SCREENMODE_1152X864);
  options->ExecuteCommand(DIALOG_CANCEL);
  EXPECT_EQ(Render().VideoMode(), SCREENMODE_800X600);
  EXPECT_TRUE(Render().DynamicCameras());
}

TEST_F(VideoModeTest, DefaultsRecommendTheLargestModeTheVideoMemoryCarries) {
  struct Row {
    DWORD videoMemory;
    ScreenModeE mode;
    BitDepthE depth;
  };
  // 4 MB holds 800 x 600 with a depth buffer only at 16 bits; 1 MB not even that.
  for (const Row& row :
       {Row{256u << 20, SCREENMODE_1600X1200, BITDEPTH_32}, Row{32u << 20, SCREENMODE_1280X1024, BITDEPTH_32},
        Row{16u << 20, SCREENMODE_1152X864, BITDEPTH_32}, Row{8u << 20, SCREENMODE_800X600, BITDEPTH_32},
        Row{4u << 20, SCREENMODE_800X600, BITDEPTH_16}, Row{1u << 20, SCREENMODE_800X600, BITDEPTH_16}}) {
    // The display has to be set first, because the recommendation is made from its video memory
    // and written into the render record. The 1 MB row shows the floor: 800 x 600 at 16 bits is
    // recommended even when it does not fit.
    Screen(1600, 1200, row.videoMemory);
    Render().DynamicCameras(true);
    Render().RecommendScreenResolution();
    EXPECT_EQ(Render().VideoMode(), row.mode) << row.videoMemory;
    EXPECT_EQ(Render().BitDepth(), row.depth) << row.videoMemory;
  }
  Screen(1600, 1200, 256u << 20);
  HardwareInfo(21, 512u << 20, 256u << 20);
  // Starting from the smallest mode gives the defaults command something to change, in the record
  // as well as in the drop-downs.
  Render().SetVideoMode(SCREENMODE_800X600);
  VideoOptions* page = OpenVideoPage();
  options->ExecuteCommand(OptionShell::kDefaultsCommand);
  EXPECT_EQ(Render().VideoMode(), SCREENMODE_1600X1200);
  EXPECT_EQ(Line(*page, VideoOptions::COMBO_MODE), 3);
  EXPECT_EQ(Line(*page, VideoOptions::COMBO_DEPTH), 1);
}

TEST_F(SoundOptionsTest, OkOnTheSoundPageMovesTheListenerToCameraZeroWhenThereIsOne) {
  // Counts the camera changes over the whole recorded script calls, so later checks compare
  // against a running total.
  const auto listenerMoves = [this] {
    int changes = 0;
    for (const std::string& call : State().scriptCalls) changes += call.ends_with(" CameraChange") ? 1 : 0;
    return changes;
  };
  // No course is loaded yet, so there is no camera 0 and OK must leave the listener alone.
  OpenSoundPage();
  options->ExecuteCommand(DIALOG_NEXT);
  EXPECT_EQ(listenerMoves(), 0);
  Close();

  // A loaded course has camera 0; OK on another page leaves the listener.
  // The build is the install folder: its courses are there already.
  CCourseManager& catalogue = *booted.kernel.CourseManager();
  catalogue.FindAllCourses(false, true);
  GUID heath;
  ASSERT_TRUE(Utils::ParseGuid(Support::kGorsebeck, heath));
  ASSERT_NE(catalogue.LoadCourse(heath), nullptr);
  // Confirms that camera 0 exists before the second OK, so a count of 0 there could not be
  // explained by a missing camera.
  ASSERT_TRUE(CCameraCommand().Select(0));
  OpenSoundPage();
  options->ExecuteCommand(DIALOG_NEXT);
  EXPECT_EQ(listenerMoves(), 1);
  Close();
  // The dialog opens on the graphics page this time. The total staying at 1 means this OK added no
  // listener move, although camera 0 is there.
  OpenOptions();
  options->ExecuteCommand(DIALOG_NEXT);
  EXPECT_EQ(listenerMoves(), 1);
}

}  // namespace
}  // namespace MenuTests
