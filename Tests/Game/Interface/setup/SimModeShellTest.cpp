/*
 * Drives the sim mode screen without a running program: golfers and pictures are written to disk,
 * the screen is opened over them, and commands are executed on it directly. The fixture empties
 * the folders around each test, and the helpers fill them before Open, since the screen reads them
 * on entry. Results are checked in three places: the screen's own state, the game's lists of
 * available and selected golfers, and the player files read back from disk. Boxes the screen
 * raises go to a recording sink, which also gives the queued answers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ScreenFixture.h"
#include "Engine/PlayerFile.h"
#include "Host/HostPath.h"
#include "Image/Image.h"
#include "Support/ScreenText.h"
#include "Support/TestFolders.h"
#include "Utils/Utils.h"
#include "controls/ComboBoxShell.h"
#include "controls/ListBoxShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "setup/ShippedGolfers.h"
#include "setup/SimModeShell.h"

namespace ScreenTests {
namespace {

// The files outlive a test, so they are cleared both before and after it. The text table gives the
// control method combo its names and has to be loaded before a screen is opened.
class SimModeShellTest : public ScreenTest {
 protected:
  SimModeShellTest() {
    ForgetGolfersAndPictures();
    Language::LoadTextTableFromText("28289\tReal-Time\n28288\tClassic\n28290\tThree-Click\n28291\tTwo-Click\n",
                                    "sim mode texts");
  }
  ~SimModeShellTest() override {
    // The screen is removed before the lists are flushed, because it shows golfers that those
    // lists hold.
    root.RemoveAllChildren();
    Settings().FlushAvailablePlayers();
    Settings().FlushSelectedPlayers();
    ForgetGolfersAndPictures();
  }

  static std::string UserFolder() {
    char user[MAX_PATH];
    return Platform::HostPath(GetUserDataPath(user, sizeof user)).path;
  }
  // Only this test's golfers and pictures are there to be found.
  static void ForgetGolfersAndPictures() {
    const std::string userFolder = UserFolder();
    // The error code overload keeps remove_all from throwing if a folder cannot be removed.
    std::error_code ignored;
    // These are the user's golfers, his career golfers, the shipped golfers and the pictures. A
    // golfer left in one of them could turn up in another test's list.
    for (const std::string& folder : {userFolder + "/Players", userFolder + "/Career/Players",
                                      Support::InstallPath("Players"), Support::InstallPath("data/players")})
      std::filesystem::remove_all(folder, ignored);
  }

  static CGameSettings& Settings() { return LiveGame(); }
  static PlayerList& Available() { return *static_cast<PlayerList*>(Settings().GetAvailablePlayers()); }
  static PlayerList& Selected() { return *static_cast<PlayerList*>(Settings().GetSelectedPlayers()); }
  // A golfer a user made, in his player file; answers the file's path.
  static std::string SaveGolfer(const char* name, DWORD method = 512, const char* mugShot = "") {
    // The fixture has removed this folder, so it must be made again before a golfer can be
    // written.
    std::filesystem::create_directories(UserFolder() + "/Players");
    HumanPlayer golfer(name);
    golfer.SetControlMethod(method);
    golfer.SetMugShot(mugShot);
    CString path;
    EXPECT_TRUE(golfer.MakeFileName(path));
    EXPECT_EQ(Engine::WritePlayerFile(path, golfer), static_cast<DWORD>(ERROR_SUCCESS));
    return Platform::HostPath(path.GetString()).path;
  }
  // A golfer that came with the game.
  static void SaveShipped(const char* name) {
    const std::string path = Support::InstallPath(std::string("Players/") + name + ".plr");
    ASSERT_TRUE(Support::WriteTextFile(path, ""));
    ASSERT_EQ(Engine::WritePlayerFile(path.c_str(), HumanPlayer(name)), static_cast<DWORD>(ERROR_SUCCESS));
  }
  // Reads the file afresh rather than asking the golfer on the screen, so a test sees what was
  // really saved.
  static std::unique_ptr<CPlayer> ReadBack(const std::string& path) {
    std::unique_ptr<CPlayer> golfer;
    EXPECT_EQ(Engine::ReadPlayerFile(path.c_str(), golfer), static_cast<DWORD>(ERROR_SUCCESS));
    return golfer;
  }
  // Adds to the folder and does not empty it first, so a second call leaves the earlier pictures
  // in place.
  static void WritePictures(const std::vector<std::string>& names) {
    std::filesystem::create_directories(Support::InstallPath("data/players"));
    for (const std::string& name : names)
      ASSERT_EQ(Image::WritePictureFile(Support::InstallPath("data/players/" + name).c_str(),
                                        Image::Picture(4, 4, 0xFF336699)),
                0u);
  }
  // The golfers are loaded and the first is shown by the time this returns, so files and settings
  // have to be in place before the call.
  SimModeShell* Open() {
    auto* shell = new SimModeShell(&root);
    root.AddChild(shell);
    return shell;
  }
  static std::vector<std::string> Names(const PlayerRefArray& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i) names.emplace_back(list[i]->GetPlayer()->GetName());
    return names;
  }
  // An empty string stands for no golfer shown, which lets a test compare without checking for
  // null.
  static std::string Shown(const SimModeShell& shell) {
    return shell.GetShownPlayer() ? shell.GetShownPlayer()->GetPlayer()->GetName() : "";
  }
  // Two steps are needed: the row is set in the list control, then the list's command makes the
  // screen act on it.
  void Pick(SimModeShell* shell, int row) {
    shell->GetPlayerList()->SetSelection(row, true);
    shell->ExecuteCommand(ChoosePlayerShell::kPlayerList);
  }
  const std::vector<Support::RaisedBox>& Boxes() const { return booted.sink.Boxes(); }
};

// The featured golfer is saved between the two others, so neither the order of saving nor the
// alphabet would put him first.
TEST_F(SimModeShellTest, TheFeaturedGolferComesFirstAndIsShown) {
  SaveGolfer("Abe");
  SaveShipped(kFeaturedGolfer);
  SaveGolfer("Zed");
  Selected().Adopt(std::make_unique<HumanPlayer>("Left Over"));
  SimModeShell* shell = Open();
  // Entering empties the selected golfers.
  EXPECT_EQ(Selected().GetSize(), 0);
  EXPECT_EQ(Names(Available()), (std::vector<std::string>{kFeaturedGolfer, "Abe", "Zed"}));
  // The screen works on the game's own list and not on a copy, so a golfer it removes is gone from
  // the game's list as well.
  EXPECT_EQ(shell->GetPlayers(), Settings().GetAvailablePlayers());
  EXPECT_EQ(Shown(*shell), kFeaturedGolfer);
  EXPECT_EQ(Support::Text(shell->GetNameText()), kFeaturedGolfer);
  EXPECT_EQ(Support::Text(shell->GetMoneyText()), "$12,000.00");
  EXPECT_EQ(Settings().UserMode(), USERMODE_GAME);
  // The pointer is shown once the screen is built.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  ShowCursor(TRUE);
}

TEST_F(SimModeShellTest, PicturesStepThroughTheFolderWrappingBothWays) {
  WritePictures({"a.dds", "b.dds", "c.dds"});
  SimModeShell* shell = Open();
  // The names are taken from the screen, so the steps below do not depend on the order in which
  // the folder is read.
  const std::vector<std::string> names = shell->GetMugShotNames();
  ASSERT_EQ(names.size(), 3u);
  // Without a golfer only the picture changes.
  shell->ExecuteCommand(ChoosePlayerShell::kNextPicture);
  // The screen starts at position 0, so one step leads to names[1].
  EXPECT_EQ(shell->GetShownPicture(), Engine::MugShotPath(names[1].c_str()));
  root.RemoveAllChildren();

  const std::string path = SaveGolfer("Ann", 512, names[2].c_str());
  shell = Open();
  // Ann has the last of three pictures. Next goes from 2 round to 0, and Previous from 0 back to
  // 2; each step also writes the new name to her file.
  EXPECT_EQ(shell->GetMugShotPosition(), 2);
  shell->ExecuteCommand(ChoosePlayerShell::kNextPicture);
  EXPECT_EQ(shell->GetShownPicture(), Engine::MugShotPath(names[0].c_str()));
  EXPECT_EQ(ReadBack(path)->GetMugShot(), names[0]);
  shell->ExecuteCommand(ChoosePlayerShell::kPreviousPicture);
  EXPECT_EQ(shell->GetShownPicture(), Engine::MugShotPath(names[2].c_str()));
  EXPECT_EQ(ReadBack(path)->GetMugShot(), names[2]);
  root.RemoveAllChildren();

  // A picture that is not in the folder: the fallback, then the first picture.
  WritePictures({Engine::kFallbackMugShot});
  SaveGolfer("Ann", 512, "gone.dds");
  shell = Open();
  EXPECT_EQ(shell->GetShownPicture(), Engine::MugShotPath(Engine::kFallbackMugShot));
  const std::vector<std::string> all = shell->GetMugShotNames();
  ASSERT_EQ(all.size(), 4u);
  // The position is the number of pictures, one past the last, and marks a picture that is not
  // among them. Next from there leads to 0, not to the one after the fallback.
  EXPECT_EQ(shell->GetMugShotPosition(), 4);
  shell->ExecuteCommand(ChoosePlayerShell::kNextPicture);
  EXPECT_EQ(shell->GetShownPicture(), Engine::MugShotPath(all[0].c_str()));
  root.RemoveAllChildren();

  // The name in a golfer's file never leads out of the pictures' folder.
  ASSERT_EQ(Image::WritePictureFile(Support::InstallPath("secret.dds").c_str(), Image::Picture(4, 4, 0)), 0u);
  // From data/players the two steps up lead to the install folder, where the picture really
  // exists. The fallback therefore shows that the name was refused and not that the file was
  // absent.
  SaveGolfer("Ann", 512, "..\\..\\secret.dds");
  shell = Open();
  EXPECT_EQ(shell->GetShownPicture(), Engine::MugShotPath(Engine::kFallbackMugShot));
  // This file lies outside the folders that the fixture clears, so it is removed by hand.
  unlink(Support::InstallPath("secret.dds").c_str());
}

TEST_F(SimModeShellTest, WithoutPicturesShowingAndSteppingDoNothing) {
  const std::string path = SaveGolfer("Ann", 512, "face.dds");
  SimModeShell* shell = Open();
  EXPECT_TRUE(shell->GetMugShotNames().empty());
  EXPECT_EQ(shell->GetShownPicture(), "");
  // With no pictures there is no position to step to in either direction. The name in the golfer's
  // file must survive, so that his picture is not lost when the folder is empty.
  for (int command : {ChoosePlayerShell::kNextPicture, ChoosePlayerShell::kPreviousPicture}) {
    shell->ExecuteCommand(command);
    EXPECT_EQ(shell->GetShownPicture(), "");
    EXPECT_EQ(ReadBack(path)->GetMugShot(), std::string("face.dds"));
  }
}

TEST_F(SimModeShellTest, TheComboShowsAndSetsTheGolfersControlMethod) {
  // A golfer without a method of his own plays the game's.
  SaveGolfer("Ann", 0);
  SaveGolfer("Bea", 0);
  Settings().ControlMethod(1024);
  SimModeShell* shell = Open();
  ComboBoxShell* combo = shell->GetControlMethodCombo();
  CPlayer* ann = shell->GetShownPlayer()->GetPlayer();
  EXPECT_FALSE(combo->IsDisabled());
  // Ann's own method is 0, so the game's 1024 is shown, which is row 2 of the combo.
  EXPECT_EQ(combo->GetSelection(0), 2);
  // Row 3 carries 2048. Setting the row changes the control, and the command after it passes the
  // value on to the golfer.
  combo->SetSelection(3, true);
  shell->ExecuteCommand(ChoosePlayerShell::kControlMethodCombo);
  EXPECT_EQ(ann->GetControlMethod(false), 2048u);
  EXPECT_EQ(combo->GetSelectedItemData(), 2048);
  // Another golfer shows his; a method outside the table selects no row.
  Settings().ControlMethod(7);
  // Bea has no method either, so she shows the game's 7, which no row carries, and the selection
  // becomes -1.
  Pick(shell, 1);
  EXPECT_EQ(Shown(*shell), "Bea");
  EXPECT_EQ(combo->GetSelection(0), -1);
  // Ann now has a method of her own, so the game's 7 does not touch her.
  Pick(shell, 0);
  EXPECT_EQ(combo->GetSelectedItemData(), 2048);
  // The settings belong to the live game, so the method is put back to 0 for whoever uses them
  // next.
  Settings().ControlMethod(0);
}

TEST_F(SimModeShellTest, DeletingAGolfer) {
  enum Kind { kShipped, kNo, kYes, kFails };
  // lastBox is the text of the last box raised, and left the golfers still in the list. In the
  // failing row the question 29241 comes first and the failure text after it, so only the last box
  // tells that row from a plain Yes.
  const struct {
    const char* what;
    Kind kind;
    DWORD lastBox;
    std::vector<std::string> left;
  } cases[] = {
      {"a shipped golfer is refused", kShipped, 29224, {"Ann", "Bea"}},
      {"No keeps him", kNo, 29241, {"Ann", "Bea"}},
      {"Yes removes him and his file", kYes, 29241, {"Bea"}},
      {"a file that stays keeps him", kFails, SimModeShell::kDeleteFailedText, {"Ann", "Bea"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    booted.sink.Clear();
    const std::string path = c.kind == kShipped ? "" : SaveGolfer("Ann");
    if (c.kind == kShipped) SaveShipped("Ann");
    SaveGolfer("Bea");
    SimModeShell* shell = Open();
    // Delete acts on the golfer shown, so Ann must be the one on the screen.
    ASSERT_EQ(Shown(*shell), "Ann");
    if (c.kind == kFails) {
      // A folder in the file's place cannot be deleted as a file.
      ASSERT_EQ(unlink(path.c_str()), 0);
      ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    }
    // A Yes is queued for the shipped golfer too, and he must be kept all the same.
    booted.sink.QueueAnswer(c.kind == kNo ? IDNO : IDYES);
    shell->ExecuteCommand(ChoosePlayerShell::kDeleteButton);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().textId, c.lastBox);
    EXPECT_EQ(Boxes().back().captionId, 29223u);
    EXPECT_EQ(Names(Available()), c.left);
    // The shown golfer follows the list: after a deletion Bea moves up, and in the other rows Ann
    // stays.
    EXPECT_EQ(Shown(*shell), c.left.front());
    if (c.kind == kYes) EXPECT_EQ(access(path.c_str(), F_OK), -1);
    if (c.kind == kNo) EXPECT_EQ(access(path.c_str(), F_OK), 0);
    root.RemoveAllChildren();
    // The failing row left a folder, which unlink cannot remove. The unlink that ends the pass
    // matters for the No row; in the others nothing is left at path. Bea's file stays and is
    // written again by the next pass.
    if (c.kind == kFails) rmdir(path.c_str());
    if (c.kind == kShipped) unlink(Support::InstallPath("Players/Ann.plr").c_str());
    unlink(path.c_str());
  }
}

TEST_F(SimModeShellTest, DeletingTheOnlyGolferLeavesAnEmptyScreenThatStillLeadsOn) {
  SaveGolfer("Ann");
  SimModeShell* shell = Open();
  booted.sink.QueueAnswer(IDYES);
  shell->ExecuteCommand(ChoosePlayerShell::kDeleteButton);
  EXPECT_EQ(Available().GetSize(), 0);
  EXPECT_EQ(shell->GetShownPlayer(), nullptr);
  for (AnimatedText* text : {shell->GetNameText(), shell->GetDifficultyText(), shell->GetMoneyText()})
    EXPECT_EQ(Support::Text(text), "");
  EXPECT_TRUE(shell->GetControlMethodCombo()->IsDisabled());
  // The use button leads on without a golfer, whereas DIALOG_NEXT on an empty screen raises a box
  // and stays, as the next test shows.
  shell->ExecuteCommand(ChoosePlayerShell::kUseButton);
  EXPECT_EQ(shell->GetExitCode(), SimModeShell::kCreatePlayerScreen);
  EXPECT_EQ(Selected().GetSize(), 0);
}

TEST_F(SimModeShellTest, NextAndTheUseButtonHandTheGolferToTheCreator) {
  // Next without a golfer: told once, and the screen stays.
  SimModeShell* shell = Open();
  shell->ExecuteCommand(DIALOG_NEXT);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes().back().textId, 31531u);
  EXPECT_EQ(Boxes().back().captionId, 31530u);
  EXPECT_FALSE(shell->IsClosing());
  root.RemoveAllChildren();

  SaveGolfer("Ann");
  SaveGolfer("Bea");
  for (int command : {static_cast<int>(DIALOG_NEXT), ChoosePlayerShell::kUseButton}) {
    SCOPED_TRACE(command);
    shell = Open();
    // The second row is picked so that handing over the first golfer by mistake would be seen.
    Pick(shell, 1);
    shell->ExecuteCommand(command);
    // A second press before the screen is gone adds nobody else.
    shell->ExecuteCommand(command);
    EXPECT_EQ(shell->GetExitCode(), SimModeShell::kCreatePlayerScreen);
    EXPECT_EQ(Names(Selected()), std::vector<std::string>{"Bea"});
    // The golfer is moved and not copied: Bea leaves the available list as she enters the selected
    // one. Her file remains, so the next pass finds both golfers again.
    EXPECT_EQ(Names(Available()), std::vector<std::string>{"Ann"});
    root.RemoveAllChildren();
    Selected().Flush();
  }
}

TEST_F(SimModeShellTest, BackFlushesTheAvailableGolfersAndLeadsToTheMainMenu) {
  SaveGolfer("Ann");
  SimModeShell* shell = Open();
  EXPECT_TRUE(shell->OnBack());
  EXPECT_EQ(shell->GetExitCode(), SimModeShell::kMainMenuScreen);
  EXPECT_EQ(Available().GetSize(), 0);
  EXPECT_EQ(shell->GetShownPlayer(), nullptr);
  // The screen is already closing, so a second Back is refused.
  EXPECT_FALSE(shell->OnBack());
}

}  // namespace
}  // namespace ScreenTests
