/*
 * The tests put the save-game and save-shot pop-ups under a root shell, type names or choose list
 * lines, and trigger the buttons through OnNext or ExecuteCommand. They then look at the files on
 * disk, the live settings, the HUD and the message boxes collected by booted.sink. The profile's
 * save folder and the settings are shared by the helpers, so a test prepares both before it opens
 * a pop-up. Answers to a question box are queued before the call that raises it, and Drop clears
 * one pop-up before the next case opens another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/PlayerFile.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Utils/GuidText.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "career/SaveGameShell.h"
#include "career/SaveShotShell.h"
#include "controls/EditTextShell.h"
#include "controls/ListBoxShell.h"
#include "hud/InterfaceControlShell.h"
#include "model/files/TBFile.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/DialogScreen.h"

namespace {

class SaveShellsTest : public RoundShellTest {
 protected:
  // Each case starts without a save folder.
  SaveShellsTest() { Utils::RemoveFolderTree(Folder().c_str()); }
  // The pop-ups are dropped first, so none is left on the root when the folder they list goes
  // away.
  ~SaveShellsTest() override {
    Drop();
    Utils::RemoveFolderTree(Folder().c_str());
  }

  // The pop-ups go; the session stays.
  void Drop() {
    // Asking for the base class catches save-game and save-shot pop-ups alike. The list is
    // gathered once before the loop, so removing children does not disturb the walk.
    for (SaveRestoreShell* popUp : Support::ChildrenOf<SaveRestoreShell>(root)) root.RemoveChild(popUp);
  }

  // The path is asked for anew on each call, so it follows a change of the current profile.
  static std::string Folder() {
    char folder[MAX_PATH];
    return GetProfileSaveDir(folder, sizeof folder) ? folder : "";
  }
  static std::string PathOf(const std::string& file) { return Folder() + "\\" + file; }
  // A failed ASSERT leaves only this helper, not the test that called it, and it needs a function
  // returning void. The same holds for the other helpers that assert.
  static void MakeFolder() { ASSERT_TRUE(Engine::MakeFolders(Folder())); }
  static bool Exists(const std::string& file) { return TBFile::Exist(PathOf(file).c_str()); }
  static void WriteJunk(const std::string& file) {
    // The write reports 0 on success. The text cannot be loaded as a game, which suits tests that
    // need only a file name or a load failure.
    ASSERT_EQ(Utils::WriteWholeFileAtomically(PathOf(file).c_str(), std::string("not a saved game")), 0u);
  }
  // A file of the settings as they are now, written by the kernel.
  void WriteSettings(const std::string& file) { ASSERT_TRUE(Settings().SaveToFile(PathOf(file).c_str(), false)); }

  template <class PopUp>
  PopUp* Open() {
    // The root receives the pop-up as a child and the test keeps a plain pointer to it, which is
    // not used again after Drop.
    auto* popUp = new PopUp(&root);
    root.AddChild(popUp);
    return popUp;
  }
  static std::string Line(SaveRestoreShell* popUp, int line) {
    return popUp->GetInfoLine(line)->GetTextInfo()->Text().GetString();
  }
  static std::vector<std::string> Names(SaveRestoreShell* popUp) {
    std::vector<std::string> names;
    for (const CString& name : popUp->ListedNames()) names.emplace_back(name.GetString());
    return names;
  }
  static void Type(SaveRestoreShell* popUp, const char* name) { popUp->GetNameField()->SetText(name); }
  // The selection is set first because the command acts on the chosen line; sending it here stands
  // in for the user's click.
  static void Choose(SaveRestoreShell* popUp, int line) {
    popUp->GetFileList()->SetSelection(line, true);
    popUp->ExecuteCommand(SaveRestoreShell::kSelectFileCommand);
  }
  static bool IsOpen(SaveRestoreShell* popUp) { return popUp->GetState() != SHELL_CLOSE; }
  // The ids come in the order the boxes were raised, so a test can check the count and the
  // sequence together.
  std::vector<DWORD> BoxIds() {
    std::vector<DWORD> ids;
    for (const Support::RaisedBox& box : booted.sink.Boxes()) ids.push_back(box.textId);
    return ids;
  }
  // A round on Gorsebeck Heath whose HUD root shows game 0, player 0 on hole 1.
  // Gorsebeck Heath in the catalogue and named by the settings, holes 1 to 4.
  void NameHeath() {
    // The course goes into the catalogue before the settings name it by its GUID, so that the name
    // and holes can be found.
    LoadHeath();
    GUID guid;
    ASSERT_TRUE(Utils::ParseGuid("{36159A69-9C26-4266-AD1C-EE17B1925051}", guid));
    Settings().CourseGuid(guid);
  }
  // A golfer and the course must be in place before the session starts. SESSION_START is only
  // queued until TickSession runs it, and the level exists after that.
  void PlayRound() {
    Select("Ada", 0);
    LoadHeath();
    session->PostCommand(SESSION_START);
    TickSession();
    ASSERT_NE(session->level, nullptr);
    ASSERT_NE(Hud(), nullptr);
  }
  // Without a running level this is null, so tests use the result only after PlayRound.
  InterfaceControlShell* Hud() { return session->level ? session->level->GetInterfaceControl() : nullptr; }
};

TEST_F(SaveShellsTest, ATypedNameIsTrimmedAndKeepsAnExtensionInAnyCase) {
  MakeFolder();
  // Surrounding spaces go and inner ones stay: "  Round One  " becomes "Round One" and gains
  // ".tsg". "Final.TSG" already ends in the extension, so its spelling is kept.
  const struct {
    const char* typed;
    const char* file;
  } cases[] = {{"  Round One  ", "Round One.tsg"}, {"Final.TSG", "Final.TSG"}, {"ok.tsg", "ok.tsg"}};
  for (const auto& c : cases) {
    SaveGameShell* popUp = Open<SaveGameShell>();
    Type(popUp, c.typed);
    EXPECT_TRUE(popUp->OnNext()) << c.typed;
    EXPECT_TRUE(Exists(c.file)) << c.typed;
    // This catches an extension added twice, such as "Final.TSG.tsg".
    EXPECT_FALSE(Exists(std::string(c.file) + ".tsg")) << c.typed;
    EXPECT_STREQ(Settings().SaveFile(), PathOf(c.file).c_str());
    EXPECT_FALSE(IsOpen(popUp));
    Drop();
  }
  EXPECT_TRUE(booted.sink.Boxes().empty());
}

TEST_F(SaveShellsTest, ASavedGameLoadsBackWithTheSameSettings) {
  MakeFolder();
  Select("Ada", 0);
  Select("Bo", 0);
  NameHeath();
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(2));
  SaveGameShell* popUp = Open<SaveGameShell>();
  Type(popUp, "Match");
  ASSERT_TRUE(popUp->OnNext());
  // A fresh object is loaded, so equal values can only have come through the file.
  CGameSettings loaded;
  ASSERT_TRUE(loaded.LoadFromFile(PathOf("Match.tsg").c_str(), false));
  EXPECT_EQ(loaded.TypeOfPlay(), 2);
  EXPECT_EQ(loaded.FirstHoleNumber(), 1);
  EXPECT_EQ(loaded.LastHoleNumber(), 4);
  EXPECT_EQ(loaded.GetSelectedPlayers()->GetSize(), 2);
  EXPECT_TRUE(loaded.CourseGuid() == Settings().CourseGuid());
}

TEST_F(SaveShellsTest, RecordShotNamesInAnyCaseAreRefusedAndOtherNamesEmptyToo) {
  MakeFolder();
  SaveShotShell* popUp = Open<SaveShotShell>();
  // The reserved names are refused with and without the extension and in any case. The three
  // spaces trim to an empty name, which is refused with the same message.
  for (const char* name : {"Best Shot", "best shot", "BEST PUTT.RPL", "Best Putt.rpl", "   "}) {
    Type(popUp, name);
    EXPECT_FALSE(popUp->OnNext()) << name;
    EXPECT_TRUE(IsOpen(popUp)) << name;
    // The hole keeps waiting while the pop-up is open.
    EXPECT_TRUE(Settings().IsInSaveShot()) << name;
  }
  // One box for each of the five names, all with the same text id.
  EXPECT_EQ(BoxIds(), std::vector<DWORD>(5, 29329u));
  EXPECT_EQ(booted.sink.Boxes()[0].captionId, 24000u);
  EXPECT_FALSE(Exists("Best Shot.rpl"));
  EXPECT_FALSE(Exists("Best Putt.rpl"));
  // Only the whole name is reserved: "Best Shots" merely begins with "Best Shot" and is accepted
  // by the same pop-up after five refusals.
  Type(popUp, "Best Shots");
  EXPECT_TRUE(popUp->OnNext());
  EXPECT_TRUE(Exists("Best Shots.rpl"));
}

TEST_F(SaveShellsTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
  MakeFolder();
  // The old file holds type 1 and the live settings then change to 7, so the type read back tells
  // which version is on disk.
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(1));
  WriteSettings("Old.tsg");
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(7));
  SaveGameShell* popUp = Open<SaveGameShell>();
  // The question is answered during OnNext, so the answer has to be waiting beforehand.
  booted.sink.QueueAnswer(IDNO);
  // The typed "old" still meets the existing "Old.tsg", so the question does not depend on case.
  Type(popUp, "old");
  EXPECT_FALSE(popUp->OnNext());
  EXPECT_TRUE(IsOpen(popUp));
  EXPECT_TRUE(popUp->AreCommandsEnabled());
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
  EXPECT_EQ(booted.sink.Boxes()[0].textId, 29462u);
  EXPECT_EQ(booted.sink.Boxes()[0].caption, "ERROR");
  CGameSettings kept;
  ASSERT_TRUE(kept.LoadFromFile(PathOf("Old.tsg").c_str(), false));
  EXPECT_EQ(kept.TypeOfPlay(), 1);

  booted.sink.QueueAnswer(IDYES);
  // The same pop-up is used again, which shows that answering no leaves it ready for another try.
  Type(popUp, "Old");
  EXPECT_TRUE(popUp->OnNext());
  ASSERT_TRUE(kept.LoadFromFile(PathOf("Old.tsg").c_str(), false));
  EXPECT_EQ(kept.TypeOfPlay(), 7);
}

TEST_F(SaveShellsTest, TheListsShowTheirOwnFilesWithoutTheRecordShots) {
  MakeFolder();
  // Junk content is enough here because names are listed without the files being loaded. The names
  // are written out of order to show the sorting.
  for (const char* file : {"b.tsg", "a.tsg", "c.rpl", "Best Shot.rpl", "best putt.rpl", "notes.txt"}) WriteJunk(file);
  SaveGameShell* game = Open<SaveGameShell>();
  EXPECT_EQ(Names(game), (std::vector<std::string>{"a", "b"}));
  Drop();
  SaveShotShell* shot = Open<SaveShotShell>();
  EXPECT_EQ(Names(shot), (std::vector<std::string>{"c"}));
  Drop();
  // Another profile has no save folder yet.
  SetCurrentProfile("Newcomer");
  // A missing folder counts as an empty list and raises no message.
  EXPECT_TRUE(Names(Open<SaveShotShell>()).empty());
  EXPECT_TRUE(booted.sink.Boxes().empty());
}

TEST_F(SaveShellsTest, ChoosingAGameOnlyCopiesItsNameButChoosingAShotPreviewsIt) {
  MakeFolder();
  NameHeath();
  Select("Ada", 0);
  Select("Bo", 0);
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(2));
  // The files hold holes 1 to 9, type 2 and two golfers. The live settings are then changed in all
  // three, so each info line shows whether it comes from the file or from the running game.
  Settings().LastHoleNumber(9);
  WriteSettings("Pair.tsg");
  WriteSettings("Pair.rpl");
  // The cast reaches PlayerList's Flush, which empties the live selection after both files have
  // been written.
  static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(1));
  Settings().LastHoleNumber(18);

  SaveGameShell* game = Open<SaveGameShell>();
  EXPECT_EQ(Line(game, 0), "Course: Gorsebeck Heath");
  EXPECT_EQ(Line(game, 1), "Hole: 18 Holes");
  EXPECT_EQ(Line(game, 2), "Game: Stroke Play");
  EXPECT_EQ(Line(game, 3), "Players: 0");
  Choose(game, 0);
  EXPECT_EQ(std::string(game->GetNameField()->GetTextInfo()->Text().GetString()), "Pair");
  // The file says Match Play, so an unchanged line proves that choosing a game did not read it.
  EXPECT_EQ(Line(game, 2), "Game: Stroke Play");
  Drop();

  SaveShotShell* shot = Open<SaveShotShell>();
  Choose(shot, 0);
  EXPECT_EQ(std::string(shot->GetNameField()->GetTextInfo()->Text().GetString()), "Pair");
  EXPECT_EQ(Line(shot, 0), "Course: Gorsebeck Heath");
  EXPECT_EQ(Line(shot, 1), "Hole: Front 9");
  EXPECT_EQ(Line(shot, 2), "Game: Match Play");
  EXPECT_EQ(Line(shot, 3), "Players: 2");
  // The preview lives in the pop-up's own settings, which remember the file they came from.
  EXPECT_STREQ(shot->GetPreviewSettings().SaveFile(), PathOf("Pair.rpl").c_str());
  EXPECT_TRUE(booted.sink.Boxes().empty());
}

TEST_F(SaveShellsTest, AnUnreadableOrEmptyShotGivesALoadErrorAndThePlaceholders) {
  MakeFolder();
  WriteJunk("broken.rpl");
  // This file is properly written but holds no selected golfer, so it covers a shot that can be
  // read yet has nothing to preview.
  WriteSettings("empty.rpl");
  SaveShotShell* shot = Open<SaveShotShell>();
  ASSERT_EQ(Names(shot), (std::vector<std::string>{"broken", "empty"}));
  for (int line = 0; line < 2; ++line) {
    Choose(shot, line);
    ASSERT_EQ(booted.sink.Boxes().size(), static_cast<std::size_t>(line + 1));
    EXPECT_EQ(booted.sink.Boxes().back().caption, "Load Game");
    EXPECT_NE(booted.sink.Boxes().back().text.find(PathOf(line ? "empty.rpl" : "broken.rpl")), std::string::npos);
    // After a failed load the preview must not keep pointing at the chosen file, and the info
    // lines fall back to bare labels.
    EXPECT_STREQ(shot->GetPreviewSettings().SaveFile(), "");
    EXPECT_EQ(Line(shot, 0), "Course: None");
    for (int i = 1; i < 4; ++i) EXPECT_EQ(Line(shot, i), i == 1 ? "Hole: " : i == 2 ? "Game: " : "Players: ");
  }
  EXPECT_TRUE(IsOpen(shot));
}

TEST_F(SaveShellsTest, AShotOfACareerOrSeasonRoundIsSavedAsAnOrdinaryGame) {
  MakeFolder();
  // The last two columns are what the file must hold. The "Spring" row runs in practice mode and
  // is saved as type 2, the value the last row shows for practice, while the "Autumn" row becomes
  // type 1. Both end in user mode 1.
  const struct {
    PLAYGOLFTYPE type;
    USERMODE mode;
    const char* tour;
    int savedType;
    int savedMode;
  } cases[] = {
      {PLAYGOLF_LOCAL, USERMODE_CAREER, "", 1, 1},
      {PLAYGOLF_PRACTICE, USERMODE_AI_CHALLENGE, "", 1, 1},
      {PLAYGOLF_SEASON, USERMODE_PRACTICE, "Spring", 2, 1},
      {PLAYGOLF_SEASON, USERMODE_GAME, "Autumn", 1, 1},
      // Neither career nor season: written as it runs.
      {PLAYGOLF_PRACTICE, USERMODE_SCENARIO, "", 2, 7},
  };
  for (const auto& c : cases) {
    Settings().GameType(c.type);
    Settings().UserMode(c.mode);
    Settings().TourName(c.tour);
    Settings().SaveFile("C:\\Running.tsg");
    // The saver is not added to the root, so SaveAs is tested without opening a pop-up.
    SaveShotShell saver(&root);
    ASSERT_TRUE(saver.SaveAs(PathOf("Shot.rpl").c_str()));
    CGameSettings saved;
    ASSERT_TRUE(saved.LoadFromFile(PathOf("Shot.rpl").c_str(), false));
    EXPECT_EQ(saved.GameType(), c.savedType) << c.mode;
    EXPECT_EQ(saved.UserMode(), c.savedMode) << c.mode;
    // The ordinary type and mode belong to the file alone; the running round must have its own
    // values back afterwards, including its save path.
    EXPECT_EQ(Settings().GameType(), c.type);
    EXPECT_EQ(Settings().UserMode(), c.mode);
    EXPECT_STREQ(Settings().SaveFile(), "C:\\Running.tsg");
  }
}

TEST_F(SaveShellsTest, TheRootsPlainSaverShowsNothingAndLeavesTheHudAlone) {
  MakeFolder();
  PlayRound();
  // Counted after the round has started, so any difference below comes from the saver.
  const int children = root.GetChildCount();
  {
    // The inner scope destroys the saver before the later checks, so they also cover what its
    // destructor does.
    SaveShotShell saver(&root);
    EXPECT_TRUE(saver.SaveAs(PathOf("Quick.rpl").c_str()));
    EXPECT_FALSE(Settings().IsInSaveShot());
  }
  EXPECT_TRUE(Exists("Quick.rpl"));
  EXPECT_EQ(root.GetChildCount(), children);
  EXPECT_FALSE(Hud()->IsHudHidden());
  EXPECT_TRUE(booted.sink.Boxes().empty());
}

TEST_F(SaveShellsTest, TheHoleLineComesFromTheViewedPlayerOrTheHoleRange) {
  MakeFolder();
  PlayRound();
  SaveGameShell* popUp = Open<SaveGameShell>();
  EXPECT_TRUE(Hud()->IsHudHidden());
  EXPECT_EQ(Line(popUp, 1), "Hole: 01");
  EXPECT_EQ(Settings().GetHoleNumber(), 1);
  popUp->ExecuteCommand(SaveRestoreShell::kCancelCommand);
  EXPECT_FALSE(IsOpen(popUp));
  EXPECT_FALSE(Hud()->IsHudHidden());
  Drop();

  // With -1 no golfer is viewed, so the line falls back to the hole range, here neither the full
  // 18 nor the front nine, and the hole number becomes -1.
  Hud()->SelectPlayer(-1);
  popUp = Open<SaveGameShell>();
  EXPECT_EQ(Line(popUp, 1), "Hole: Selected Holes");
  EXPECT_EQ(Settings().GetHoleNumber(), -1);
}

TEST_F(SaveShellsTest, TheSaveShotFlagHoldsFromStartUntilThePopUpCloses) {
  MakeFolder();
  PlayRound();
  SaveShotShell* popUp = Open<SaveShotShell>();
  EXPECT_TRUE(Settings().IsInSaveShot());
  // The general dialog cancel must clean up just as the pop-up's own cancel command does: the flag
  // drops and the HUD returns.
  popUp->ExecuteCommand(DIALOG_CANCEL);
  EXPECT_FALSE(Settings().IsInSaveShot());
  EXPECT_TRUE(popUp->IsClosedBack());
  EXPECT_FALSE(Hud()->IsHudHidden());
  EXPECT_EQ(popUp->GetExitCode(), 0);
  Drop();

  popUp = Open<SaveShotShell>();
  Type(popUp, "Chip");
  popUp->ExecuteCommand(SaveRestoreShell::kSaveCommand);
  EXPECT_FALSE(IsOpen(popUp));
  EXPECT_FALSE(Settings().IsInSaveShot());
  EXPECT_TRUE(Exists("Chip.rpl"));
}

TEST_F(SaveShellsTest, AFailedSaveKeepsTheNameTheFlagAndAWorkingPopUp) {
  // A file where the save folder should be: nothing can be written into it.
  ASSERT_TRUE(Engine::MakeFolders(Folder().substr(0, Folder().rfind('\\'))));
  // Only the parent folder was created above, so this file can take the save folder's path.
  ASSERT_EQ(Utils::WriteWholeFileAtomically(Folder().c_str(), std::string("in the way")), 0u);
  // A known earlier path shows that a failed save does not leave "Lost" as the running game's
  // file.
  Settings().SaveFile("C:\\Earlier.tsg");

  SaveGameShell* game = Open<SaveGameShell>();
  Type(game, "Lost");
  game->ExecuteCommand(SaveRestoreShell::kSaveCommand);
  EXPECT_TRUE(IsOpen(game));
  EXPECT_TRUE(game->AreCommandsEnabled());
  EXPECT_STREQ(Settings().SaveFile(), "C:\\Earlier.tsg");
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
  EXPECT_EQ(booted.sink.Boxes()[0].caption, "Save Game");
  // The buttons still work.
  game->ExecuteCommand(SaveRestoreShell::kCancelCommand);
  EXPECT_FALSE(IsOpen(game));
  Drop();

  SaveShotShell* shot = Open<SaveShotShell>();
  Type(shot, "Lost");
  shot->ExecuteCommand(SaveRestoreShell::kSaveCommand);
  EXPECT_TRUE(IsOpen(shot));
  EXPECT_TRUE(shot->AreCommandsEnabled());
  // The pop-up is still open after the failure, so the hole must go on waiting.
  EXPECT_TRUE(Settings().IsInSaveShot());
  EXPECT_STREQ(Settings().SaveFile(), "C:\\Earlier.tsg");
  ASSERT_EQ(booted.sink.Boxes().size(), 2u);
  EXPECT_EQ(booted.sink.Boxes()[1].caption, "Save Game");
}

TEST_F(SaveShellsTest, ARecordBookPageExitsWith104AndLeavesTheHudAlone) {
  PlayRound();
  // The HUD is hidden beforehand, so a cancel that wrongly brought it back would show in the last
  // check.
  Hud()->HideHud(0, true, true);
  // Raised by hand so that the page's cancel has a flag to clear.
  Settings().SetInSaveShot(true);
  SaveRestoreShell page(&root, true);
  EXPECT_TRUE(page.IsFromRecordBook());
  page.OnCancel();
  EXPECT_EQ(page.GetExitCode(), 104);
  EXPECT_FALSE(Settings().IsInSaveShot());
  EXPECT_TRUE(Hud()->IsHudHidden());
}

}  // namespace
