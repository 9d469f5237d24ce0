/*
 * Drives the profile chooser by its commands and reads the outcome from its list, the current
 * profile, the player files on disk and the message boxes shown. Each test that needs golfers or
 * files sets them up first, opens the chooser over a plain parent shell, and only then runs
 * commands. A reply to a question has to be set with Answer before the command that asks it. Tests
 * that call DeleteProfile directly skip the question, so just the boxes of the deletion itself can
 * turn up there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "Support/TestFolders.h"
#include "Utils/HostFiles.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "menus/ProfilePopup.h"
#include "model/players/AIGolfer.h"
#include "scene/frames/ListBoxInfo.h"

namespace MenuTests {
namespace {

class ProfilePopupTest : public MenuTest {
 protected:
  // A chooser opened over a plain menu-sized parent that keeps what is posted to it.
  CProfilePopup* OpenChooser() {
    auto* chooser = new CProfilePopup(parent);
    parent->AddChild(chooser);
    // Nothing here deletes the chooser. Tests go on reading its exit state and its list through
    // this pointer after it has closed.
    return chooser;
  }
  std::vector<std::string> Lines(CProfilePopup& chooser) {
    std::vector<std::string> lines;
    ListBoxInfo* info = chooser.GetList()->GetListInfo();
    for (int i = 0; i < chooser.GetList()->GetNumLines(); ++i) lines.push_back(info->GetLine(i).GetString());
    return lines;
  }
  static std::string Selected(CProfilePopup& chooser) {
    CString text;
    chooser.GetList()->GetSelectedText(text, 0);
    return text.GetString();
  }
  static std::string Profile() {
    char profile[MAX_PATH];
    // The text becomes a std::string before the local buffer goes out of scope.
    return GetCurrentProfile(profile, sizeof profile);
  }
  // The golfer's player file and profile folder on disk.
  static std::string SaveWithFolder(CPlayer& golfer) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // function has to return the path.
    EXPECT_TRUE(PlayerReference::SavePlayer(&golfer));
    EXPECT_TRUE(PlayerReference::CopyCareerFiles(golfer.GetName()));
    return UserData() + "\\Career\\Players\\" + golfer.GetName();
  }

  // The initializer runs after the MenuTest base is built, so the inherited root is ready to take
  // the shell.
  CGolfShell* parent = [this] {
    auto* shell = new CGolfShell(RECT{0, 0, 800, 600});
    root.AddChild(shell);
    return shell;
  }();
};

TEST_F(ProfilePopupTest, TheListMarksTheProfileIgnoringCaseAndLeavesGroupsOut) {
  AddGolfer("Zed");
  AddGolfer("pat", true);
  AddGolfer("Ann");
  auto* group = new PlayerReference(new AIGroup("Club Pros"));
  Settings().GetAvailablePlayers()->Add(group);
  CProfilePopup* chooser = OpenChooser();
  // The group shares the player list with the golfers but gets no line. The order ignores case: by
  // plain character codes "Zed" would come before "pat".
  EXPECT_EQ(Lines(*chooser), (std::vector<std::string>{"Ann", "pat", "Zed"}));
  // The fixture's current profile is "Pat", so marking "pat" takes a comparison that ignores case.
  EXPECT_EQ(Selected(*chooser), "pat");
  EXPECT_FALSE(chooser->GetCancelButton()->IsDisabled());
  EXPECT_FALSE(chooser->GetDeleteButton()->IsDisabled());
}

TEST_F(ProfilePopupTest, SelectComparesExactlySoAnotherCaseIsAChangeOfProfile) {
  AddGolfer("pat");
  CProfilePopup* chooser = OpenChooser();
  chooser->ExecuteCommand(CProfilePopup::kSelectCommand);
  EXPECT_EQ(Profile(), "pat");
  // 0 means the parent was sent the command and -1 that it was not. The chooser closes back in
  // both cases, so the posted command is what tells a change of profile from none.
  EXPECT_EQ(parent->FindCommand(CProfilePopup::kSelectCommand, false), 0);
  EXPECT_TRUE(chooser->IsClosedBack());
}

TEST_F(ProfilePopupTest, SelectingTheCurrentProfileClosesWithoutAReload) {
  AddGolfer("Pat");
  CProfilePopup* chooser = OpenChooser();
  chooser->ExecuteCommand(CProfilePopup::kSelectCommand);
  EXPECT_EQ(parent->FindCommand(CProfilePopup::kSelectCommand, false), -1);
  EXPECT_TRUE(chooser->IsClosedBack());
  EXPECT_FALSE(chooser->GetList()->IsShown());
}

TEST_F(ProfilePopupTest, WithoutProfileOrGolfersOnlyNewAndSelectRemain) {
  SetCurrentProfile("");
  CProfilePopup* chooser = OpenChooser();
  EXPECT_TRUE(chooser->GetCancelButton()->IsDisabled());
  EXPECT_TRUE(chooser->GetDeleteButton()->IsDisabled());
  EXPECT_FALSE(chooser->GetNewButton()->IsDisabled());
  chooser->ExecuteCommand(CProfilePopup::kSelectCommand);
  // With no golfer to select, the command shows a box and leaves the chooser open, which is why
  // New can still be run on it below.
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{29079}));
  EXPECT_FALSE(chooser->IsClosedBack());
  chooser->ExecuteCommand(CProfilePopup::kNewCommand);
  EXPECT_TRUE(chooser->IsClosedForward());
  EXPECT_EQ(chooser->GetExitCode(), CProfilePopup::kNewGolferExit);
}

TEST_F(ProfilePopupTest, DeletingAskesFirstAndRemovesTheGolferWithItsFiles) {
  CareerPlayer* ann = AddGolfer("Ann");
  AddGolfer("Pat");
  CString file;
  // The file name and the folder are taken while the golfer still exists, as the checks after the
  // deletion need both.
  ASSERT_TRUE(ann->MakeFileName(file));
  const std::string folder = SaveWithFolder(*ann);
  CProfilePopup* chooser = OpenChooser();
  chooser->GetList()->SetSelection(0, true);
  Answer(IDNO);
  chooser->ExecuteCommand(CProfilePopup::kDeleteCommand);
  EXPECT_EQ(Lines(*chooser).size(), 2u);
  Answer(IDYES);
  chooser->ExecuteCommand(CProfilePopup::kDeleteCommand);
  EXPECT_EQ(Lines(*chooser), (std::vector<std::string>{"Pat"}));
  EXPECT_FALSE(Utils::PathExists(file));
  EXPECT_FALSE(Utils::PathExists(folder.c_str()));
  EXPECT_EQ(Settings().FindPlayerNamed("Ann"), nullptr);
  EXPECT_EQ(Profile(), "Pat");
  // One question for each attempt, the refused one included.
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{29241, 29241}));
}

TEST_F(ProfilePopupTest, DeletingTheCurrentProfileClearsItAndDisablesCancel) {
  AddGolfer("Pat");
  // Puts a golfer in place first; otherwise the univGolfer check below could pass without the
  // deletion having cleared anything.
  CSystemCommand().InitUnivGolfer();
  CProfilePopup* chooser = OpenChooser();
  Answer(IDYES);
  chooser->ExecuteCommand(CProfilePopup::kDeleteCommand);
  EXPECT_EQ(Profile(), "");
  EXPECT_TRUE(chooser->GetCancelButton()->IsDisabled());
  EXPECT_TRUE(chooser->GetDeleteButton()->IsDisabled());
  EXPECT_FALSE(State().univGolfer);
  EXPECT_TRUE(Lines(*chooser).empty());
}

TEST_F(ProfilePopupTest, AShippedGolferIsNeverDeleted) {
  AddGolfer("Pat", false, true);
  CProfilePopup* chooser = OpenChooser();
  Answer(IDYES);
  chooser->ExecuteCommand(CProfilePopup::kDeleteCommand);
  // The question still comes first. Even after a Yes the second box follows, and the golfer, its
  // line and the profile stay.
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{29241, 29081}));
  EXPECT_EQ(Lines(*chooser), (std::vector<std::string>{"Pat"}));
  EXPECT_EQ(Profile(), "Pat");
}

TEST_F(ProfilePopupTest, ANameThatCannotBeAFolderDeletesNothing) {
  CareerPlayer* pat = AddGolfer("Pat");
  const std::string folder = SaveWithFolder(*pat);
  // A name that climbs out of the players folder.
  AddGolfer<HumanPlayer>("..");
  // Joined to the players folder, ".." would lead from Career\Players up to Career. Keep lies
  // beside Players and Pat's folder inside it, so a deletion that followed the name would take
  // both.
  std::filesystem::create_directories(Platform::HostPath((UserData() + "\\Career\\Keep").c_str()).path);
  CProfilePopup* chooser = OpenChooser();
  chooser->DeleteProfile("..");
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{CProfilePopup::kBadNameText}));
  EXPECT_TRUE(Utils::PathExists(folder.c_str()));
  EXPECT_TRUE(Utils::PathExists((UserData() + "\\Career\\Keep").c_str()));
  EXPECT_NE(Settings().FindPlayerNamed(".."), nullptr);
}

TEST_F(ProfilePopupTest, ALinkInTheProfileFolderIsRemovedNotFollowed) {
  CareerPlayer* ann = AddGolfer("Ann");
  const std::string folder = SaveWithFolder(*ann);
  const std::string outside = Support::MakeTempFolder("outside");
  std::ofstream(outside + "/keep.txt") << "keep";
  // The link sits inside the folder to be deleted and points outside it. Deleting has to drop the
  // link itself and leave keep.txt at its target alone.
  std::filesystem::create_directory_symlink(outside, Platform::HostPath((folder + "\\Link").c_str()).path);
  CProfilePopup* chooser = OpenChooser();
  chooser->DeleteProfile("Ann");
  EXPECT_FALSE(Utils::PathExists(folder.c_str()));
  EXPECT_TRUE(std::filesystem::exists(outside + "/keep.txt"));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ProfilePopupTest, AFolderThatCannotBeRemovedIsReportedAndTheListStaysInStep) {
  CareerPlayer* ann = AddGolfer("Ann");
  AddGolfer("Pat");
  const std::string folder = SaveWithFolder(*ann);
  // The profile folder is a link to another folder: it is not removed.
  const std::string host = Platform::HostPath(folder.c_str()).path;
  const std::string elsewhere = Support::MakeTempFolder("elsewhere");
  // The real folder has to go first, since a link cannot be created under a name already in use.
  std::filesystem::remove_all(host);
  std::filesystem::create_directory_symlink(elsewhere, host);
  CProfilePopup* chooser = OpenChooser();
  chooser->GetList()->SetSelection(0, true);
  Answer(IDYES);
  chooser->ExecuteCommand(CProfilePopup::kDeleteCommand);
  // The question, then the report of the failure. The golfer still leaves both the list and the
  // settings, so the two agree although the folder stayed.
  EXPECT_EQ(Boxes(), (std::vector<DWORD>{29241, CProfilePopup::kDeleteFailedText}));
  EXPECT_TRUE(std::filesystem::exists(elsewhere));
  EXPECT_EQ(Lines(*chooser), (std::vector<std::string>{"Pat"}));
  EXPECT_EQ(Settings().FindPlayerNamed("Ann"), nullptr);
}

}  // namespace
}  // namespace MenuTests
