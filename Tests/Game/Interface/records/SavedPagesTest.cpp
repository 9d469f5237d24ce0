// The record book's saved games and saved shots pages on a book opened for
// Pat: files the kernel wrote into the profile's save folder, listed,
// previewed, loaded and deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "Support/CourseFixtures.h"
#include "Support/GolferSelection.h"
#include "Support/ScreenText.h"
#include "Utils/GuidText.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "career/SaveShotShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/files/TBFile.h"
#include "model/kernel/GolfKernel.h"
#include "records/RecordBookShell.h"
#include "records/SavedTabs.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"

namespace MenuTests {
namespace {

using Support::TextOf;

// Builds an expected line the way the page shows it: the text with this id is the pattern and the
// value fills it.
std::string Formatted(int id, const std::string& value) {
  CString text;
  text.Format(static_cast<UINT>(id), value.c_str());
  return text.GetString();
}

// Saved files are made by the kernel itself: Write puts a game into the live settings and saves
// them, then Open puts the settings back to a known state and opens the book. The order matters,
// because the pages list the folder as the book is built; a file written later would not appear.
class SavedPagesTest : public MenuTest {
 protected:
  SavedPagesTest() {
    // Files left by an earlier run would show up in the lists.
    Utils::RemoveFolderTree(Folder().c_str());
    // Makes the course known, since CourseLine and the preview look it up by its id.
    booted.kernel.CourseManager()->FindAllCourses(false, true);
    for (const char* name : {"Ada", "Bo"}) AddGolfer<HumanPlayer>(name);
    pat = AddGolfer("Pat");
    // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(Utils::ParseGuid(Support::kGorsebeck, gorsebeck));
  }
  ~SavedPagesTest() override {
    // The book goes first, so no page is left listing a folder that is being removed.
    root.RemoveAllChildren();
    Utils::RemoveFolderTree(Folder().c_str());
  }

  static std::string Folder() {
    char folder[MAX_PATH];
    // A failed lookup gives an empty string, so callers do not read an unfilled buffer.
    return GetProfileSaveDir(folder, sizeof folder) ? folder : "";
  }
  static std::string PathOf(const std::string& file) { return Folder() + "\\" + file; }
  static bool Exists(const std::string& file) { return TBFile::Exist(PathOf(file).c_str()); }
  static void MakeFolder() { ASSERT_TRUE(Engine::MakeFolders(Folder())); }

  // A file the kernel writes from the live settings with these golfers.
  struct Game {
    std::vector<const char*> players = {"Ada"};
    bool onGorsebeck = true;
    // A hole below ten is shown with a leading zero, so 3 becomes "03" on the panel.
    int hole = 3;
    int typeOfPlay = 1;
    int firstHole = 1;
    int lastHole = 9;
  };
  void Write(const std::string& file, const Game& game) {
    MakeFolder();
    // The selection starts over, so the file holds just the golfers named in the game.
    Support::SelectOnly(Settings(), "");
    for (const char* name : game.players) {
      PlayerRefArray& available = *Settings().GetAvailablePlayers();
      for (int i = 0; i < available.GetSize(); ++i)
        if (std::string(available[i]->GetPlayer()->GetName()) == name) {
          // The entry is moved, not copied: it joins the selected list and then leaves the
          // available one.
          Settings().GetSelectedPlayers()->Add(available[i]);
          available.RemoveAt(i, 1);
          // Removing the entry shifts the ones after it, so the search stops here. A name that is
          // not found is passed over without a word.
          break;
        }
    }
    // An id that belongs to no installed course, for files whose course is missing.
    GUID elsewhere;
    ASSERT_TRUE(Utils::ParseGuid("{0A0B0C0D-1111-2222-3333-444455556666}", elsewhere));
    Settings().CourseGuid(game.onGorsebeck ? gorsebeck : elsewhere);
    Settings().SetHoleNumber(game.hole);
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(game.typeOfPlay));
    Settings().FirstHoleNumber(game.firstHole);
    Settings().LastHoleNumber(game.lastHole);
    // Saves the live settings, so every Write changes the kernel's game; Open has to run
    // afterwards to undo that.
    ASSERT_TRUE(Settings().SaveToFile(PathOf(file).c_str(), false)) << file;
  }
  // The name and extension are in order, so the page lists the file and the trouble shows when it
  // is read. It makes no folder, so a Write has to come first.
  static void WriteJunk(const std::string& file) {
    ASSERT_EQ(Utils::WriteWholeFileAtomically(PathOf(file).c_str(), std::string("not a saved game")), 0u);
  }

  // Pat alone is selected; the book opens on the page.
  SavedTab* Open(int tab) {
    Support::SelectOnly(Settings(), "Pat");
    // Pat must be selected before the kernel takes him up. A successful load drops him again,
    // which is why each Open repeats this.
    CSystemCommand().InitUnivGolfer();
    Settings().SetLoadedGame(false);
    Settings().SetGameJustLoaded(false);
    // A marker that is no real path: if it is still there later, no load touched the kernel's
    // settings.
    Settings().SaveFile("before");
    book = new CRecordBookShell(&root, APPSHELL_MAIN_MENU, tab);
    root.AddChild(book);
    // Null when the tab is not a saved page, as when the summary is opened.
    return dynamic_cast<SavedTab*>(book->GetPage(tab));
  }

  static std::vector<std::string> Lines(SavedTab* page) {
    std::vector<std::string> lines;
    const ListBoxInfo* list = page->GetFileList()->GetListInfo();
    for (int line = 0; line < list->GetNumLines(); ++line) lines.emplace_back(list->GetLine(line).GetString());
    return lines;
  }
  // Selects the line with exactly this name, then sends the list's command itself, as a click
  // would. With no such line the earlier selection stays and the command is sent all the same.
  static void Choose(SavedTab* page, const std::string& name) {
    const std::vector<std::string> lines = Lines(page);
    for (int line = 0; line < static_cast<int>(lines.size()); ++line)
      if (lines[line] == name) page->GetFileList()->SetSelection(line, true);
    page->ExecuteCommand(SavedTab::kListCommand);
  }
  static std::vector<std::string> Panel(SavedTab* page) {
    std::vector<std::string> lines;
    for (int line = 0; line < SavedTab::kInfoLines; ++line)
      lines.emplace_back(page->GetInfoLine(line)->GetTextInfo()->Text().GetString());
    return lines;
  }
  // The course line differs by cause: a failed preview puts text 24103 there, while a delete
  // leaves it empty.
  static std::vector<std::string> BlankPanel(const std::string& course) {
    return {Formatted(26531, course), Formatted(26532, ""), Formatted(26533, ""), Formatted(26534, "")};
  }
  static bool Disabled(CHighlightBtnShell* button) {
    // A hidden button's own state is not the one it will come back with, so the saved state is
    // read instead.
    return button->IsShown() ? button->IsDisabled() : button->GetSavedDisabled();
  }
  // Asks for both buttons, as does ButtonsEnabled, so one on and one off satisfies neither.
  static bool ButtonsDisabled(SavedTab* page) {
    return Disabled(page->GetDeleteButton()) && Disabled(page->GetLoadButton());
  }
  static bool ButtonsEnabled(SavedTab* page) {
    return !Disabled(page->GetDeleteButton()) && !Disabled(page->GetLoadButton());
  }
  // Open passes the main menu as the exit code, so the load code can only have come from a load.
  bool BookClosing() const { return book->GetExitCode() == APPSHELL_LOAD_GAME; }
  std::string CourseLine() {
    return Formatted(26531, TranslateCourseString(booted.kernel.CourseManager()->GetCourseInfo(gorsebeck)->GetName()));
  }

  CareerPlayer* pat = nullptr;
  GUID gorsebeck{};
  CRecordBookShell* book = nullptr;
};

constexpr int kPages[] = {RBTAB_SAVED_GAMES, RBTAB_REPLAYS};

TEST_F(SavedPagesTest, AnEmptyFolderListsNothingAndLeavesBothButtonsDisabled) {
  // The pass without a folder must come first, because MakeFolder leaves the folder in place for
  // the rest of the test.
  for (bool folder : {false, true}) {
    if (folder) MakeFolder();
    for (int tab : kPages) {
      SCOPED_TRACE(std::to_string(tab) + (folder ? " empty folder" : " no folder"));
      SavedTab* page = Open(tab);
      EXPECT_TRUE(page->IsShown());
      EXPECT_TRUE(Lines(page).empty());
      EXPECT_TRUE(ButtonsDisabled(page));
      // With nothing chosen there is nothing to load, so Next is refused and the book stays open.
      EXPECT_FALSE(page->OnNext());
      EXPECT_FALSE(BookClosing());
      root.RemoveAllChildren();
    }
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SavedPagesTest, EachPageListsItsOwnFilesAndTheRecordShotsComeFirst) {
  // The record shots are written last; a longer name is no record shot.
  for (const char* file : {"Ada's eagle.rpl", "Best Shots.rpl", "Best Putt.rpl", "Best Shot.rpl", "Opening.tsg"})
    Write(file, Game{});
  std::vector<std::string> records, others;
  // The folder's own order is taken as it comes, and the expected list is built from it by moving
  // the record shots to the front, so the test does not depend on how files are sorted.
  for (const CString& name : SaveRestoreRecord::SaveFolderNames(".rpl")) {
    const std::string text = name.GetString();
    (text == TextOf(26544) || text == TextOf(26545) ? records : others).push_back(text);
  }
  // Four shots were written and two are record shots; a match on the beginning of the name would
  // count "Best Shots" as a third.
  ASSERT_EQ(records.size(), 2u);
  std::vector<std::string> expected = records;
  expected.insert(expected.end(), others.begin(), others.end());

  SavedTab* shots = Open(RBTAB_REPLAYS);
  EXPECT_EQ(Lines(shots), expected);
  // Opening a page chooses no line, so the buttons stay off until the user picks a file.
  EXPECT_EQ(shots->GetFileList()->GetListInfo()->GetSelectedLine(0), -1);
  // The two pages use different list controls: saved shots have the line list box, saved games do
  // not.
  EXPECT_NE(dynamic_cast<CLineListBoxShell*>(shots->GetFileList()), nullptr);
  EXPECT_EQ(shots->GetListHeading()->GetTextInfo()->Text(), TextOf(26540).c_str());
  root.RemoveAllChildren();

  SavedTab* games = Open(RBTAB_SAVED_GAMES);
  // Of the five files written, the one ending in .tsg is listed here, without its extension.
  EXPECT_EQ(Lines(games), std::vector<std::string>{"Opening"});
  EXPECT_EQ(games->GetFileList()->GetListInfo()->GetSelectedLine(0), -1);
  EXPECT_EQ(dynamic_cast<CLineListBoxShell*>(games->GetFileList()), nullptr);
  EXPECT_EQ(games->GetListHeading()->GetTextInfo()->Text(), TextOf(26522).c_str());
}

TEST_F(SavedPagesTest, ThePanelDescribesThePreviewedFile) {
  Game stroke;
  Game holes;
  holes.players = {"Ada", "Bo"};
  // No hole number at all: the panel shows text 29178 in its place, not "-1".
  holes.hole = -1;
  holes.typeOfPlay = 14;
  Game elsewhere;
  // With no course to name, the panel falls back to text 24103, the same text it gives for type of
  // play 0.
  elsewhere.onGorsebeck = false;
  elsewhere.typeOfPlay = 0;
  elsewhere.hole = 12;
  Write("Stroke.tsg", stroke);
  Write("Front nine.tsg", holes);
  Write("Elsewhere.tsg", elsewhere);
  Write("Trailing .tsg", stroke);
  const struct {
    const char* name;
    std::vector<std::string> panel;
  } cases[] = {
      {"Stroke", {CourseLine(), Formatted(26532, "03"), Formatted(26533, TextOf(30042)), Formatted(26534, "1")}},
      {"Front nine",
       {CourseLine(), Formatted(26532, TextOf(29178)), Formatted(26533, TextOf(30045)), Formatted(26534, "2")}},
      {"Elsewhere",
       {Formatted(26531, TextOf(24103)), Formatted(26532, "12"), Formatted(26533, TextOf(24103)),
        Formatted(26534, "1")}},
      // The listed name is the file's own, blank and all.
      {"Trailing ", {CourseLine(), Formatted(26532, "03"), Formatted(26533, TextOf(30042)), Formatted(26534, "1")}},
  };
  SavedTab* page = Open(RBTAB_SAVED_GAMES);
  EXPECT_TRUE(ButtonsDisabled(page));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Choose(page, c.name);
    EXPECT_EQ(Panel(page), c.panel);
    // The path is put together from the listed name, so trimming the blank in "Trailing " would
    // point at a file that does not exist.
    EXPECT_STREQ(page->GetPreviewSettings().SaveFile(), PathOf(std::string(c.name) + ".tsg").c_str());
    EXPECT_TRUE(ButtonsEnabled(page));
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SavedPagesTest, AFileThatDoesNotReadOrHasNoPlayersIsReportedAndBlanksThePanel) {
  Game nobody;
  // Reads without error but holds no golfers, and is refused just like the damaged file.
  nobody.players = {};
  Write("Good.tsg", Game{});
  Write("Nobody.tsg", nobody);
  WriteJunk("Damaged.tsg");
  SavedTab* page = Open(RBTAB_SAVED_GAMES);
  for (const char* name : {"Nobody", "Damaged"}) {
    SCOPED_TRACE(name);
    // Fills the panel first, so that the blank one below is the work of the failed preview.
    Choose(page, "Good");
    ASSERT_EQ(Panel(page)[0], CourseLine());
    const std::size_t boxes = Boxes().size();
    Choose(page, name);
    ASSERT_EQ(booted.sink.Boxes().size(), boxes + 1);
    // The message names the file by its full path.
    EXPECT_NE(booted.sink.Boxes().back().text.find(PathOf(std::string(name) + ".tsg")), std::string::npos);
    EXPECT_EQ(Panel(page), BlankPanel(TextOf(24103)));
    // The preview forgets the file, so the path of the good one before it cannot be taken for the
    // chosen one.
    EXPECT_STREQ(page->GetPreviewSettings().SaveFile(), "");
  }
}

TEST_F(SavedPagesTest, LoadHandsTheFileToTheKernelAndClosesTheBook) {
  Write("Match.tsg", Game{});
  Write("Chip.rpl", Game{});
  // A backup has to exist beforehand, or its absence after the load would prove nothing.
  ASSERT_TRUE(Settings().SaveBackUp());
  const struct {
    int tab;
    const char* name;
    const char* file;
    bool loadedGame;
  } cases[] = {{RBTAB_SAVED_GAMES, "Match", "Match.tsg", true}, {RBTAB_REPLAYS, "Chip", "Chip.rpl", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SavedTab* page = Open(c.tab);
    // Set after Open, so that the load is what clears it.
    Settings().SetInSaveShot(true);
    Choose(page, c.name);
    page->ExecuteCommand(SavedTab::kLoadCommand);
    EXPECT_STREQ(Settings().SaveFile(), PathOf(c.file).c_str());
    // A saved shot counts as just loaded but not as a loaded game; a saved game counts as both.
    EXPECT_EQ(Settings().IsLoadedGame(), c.loadedGame);
    EXPECT_TRUE(Settings().IsGameJustLoaded());
    EXPECT_FALSE(Settings().IsInSaveShot());
    EXPECT_FALSE(Settings().BackUpExists());
    EXPECT_FALSE(State().univGolfer);
    EXPECT_TRUE(BookClosing());
    root.RemoveAllChildren();
    // The load removed the backup, so the next pass needs a new one.
    ASSERT_TRUE(Settings().SaveBackUp());
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SavedPagesTest, ALoadThatCannotGoOnChangesNothingOfTheKernelsGame) {
  Game elsewhere;
  elsewhere.onGorsebeck = false;
  Write("Elsewhere.tsg", elsewhere);
  Write("Good.tsg", Game{});
  WriteJunk("Damaged.tsg");
  for (const char* name : {"Elsewhere", "Damaged"}) {
    SCOPED_TRACE(name);
    SavedTab* page = Open(RBTAB_SAVED_GAMES);
    // A good file first: the failed preview leaves its installed course behind.
    Choose(page, "Good");
    Choose(page, name);
    // Counted after the choice, because the damaged file has already brought up its message by
    // then.
    const std::size_t boxes = Boxes().size();
    EXPECT_FALSE(page->OnNext());
    EXPECT_FALSE(Settings().IsLoadedGame());
    EXPECT_FALSE(Settings().IsGameJustLoaded());
    // The marker from Open is still in place, so the refused load left the kernel's file name
    // alone.
    EXPECT_STREQ(Settings().SaveFile(), "before");
    EXPECT_TRUE(State().univGolfer);
    EXPECT_FALSE(BookClosing());
    EXPECT_EQ(book->GetState() == SHELL_CLOSE, false);
    // A missing course is the kernel's to say; a failed preview said it already.
    const bool missingCourse = std::string(name) == "Elsewhere";
    // The file with the missing course previews without complaint and adds one message on loading;
    // the damaged one adds none.
    ASSERT_EQ(Boxes().size(), boxes + (missingCourse ? 1 : 0));
    if (missingCourse) EXPECT_NE(booted.sink.Boxes().back().text.find("another course"), std::string::npos);
    root.RemoveAllChildren();
  }
}

TEST_F(SavedPagesTest, DeleteAsksAndOnYesRemovesTheFileAndListsTheFolderAgain) {
  for (int tab : kPages) {
    const std::string extension = tab == RBTAB_SAVED_GAMES ? ".tsg" : ".rpl";
    SCOPED_TRACE(extension);
    Write("Keep" + extension, Game{});
    // Blanks at both ends of the name, so a trimmed name would miss the file.
    Write(" Gone " + extension, Game{});
    SavedTab* page = Open(tab);
    // Each kind of page has its own delete command, while the list and load commands are shared.
    const int deleteCommand = page->GetKind().deleteCommand;
    Choose(page, " Gone ");
    const std::vector<std::string> described = Panel(page);

    // The reply must be set before the command, because the question is answered while the command
    // runs.
    Answer(IDNO);
    page->ExecuteCommand(deleteCommand);
    EXPECT_EQ(booted.sink.Boxes().back().textId, 29241u);
    EXPECT_EQ(booted.sink.Boxes().back().flags, static_cast<DWORD>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_TRUE(Exists(" Gone " + extension));
    EXPECT_EQ(Lines(page).size(), 2u);
    // After a No the file, the list and the panel are all as they were.
    EXPECT_EQ(Panel(page), described);

    Answer(IDYES);
    page->ExecuteCommand(deleteCommand);
    EXPECT_FALSE(Exists(" Gone " + extension));
    EXPECT_TRUE(Exists("Keep" + extension));
    EXPECT_EQ(Lines(page), std::vector<std::string>{"Keep"});
    // The list is read anew and nothing is chosen, so the buttons go off and a second delete
    // cannot hit "Keep".
    EXPECT_EQ(page->GetFileList()->GetListInfo()->GetSelectedLine(0), -1);
    EXPECT_TRUE(ButtonsDisabled(page));
    EXPECT_EQ(Panel(page), BlankPanel(""));
    root.RemoveAllChildren();
  }
}

TEST_F(SavedPagesTest, ADeleteThatFailsSaysSoAndKeepsTheListAndPanel) {
  Write("Keep.tsg", Game{});
  Write("Vanishing.tsg", Game{});
  SavedTab* page = Open(RBTAB_SAVED_GAMES);
  Choose(page, "Vanishing");
  const std::vector<std::string> described = Panel(page);
  // Gone behind the book's back: the delete cannot succeed.
  ASSERT_TRUE(DeleteFileA(PathOf("Vanishing.tsg").c_str()));
  Answer(IDYES);
  page->ExecuteCommand(page->GetKind().deleteCommand);
  // Two boxes at least: the question first, then the report of the failure.
  ASSERT_GE(Boxes().size(), 2u);
  EXPECT_EQ(Boxes().back(), static_cast<DWORD>(SavedTab::kDeleteFailed));
  EXPECT_FALSE(TextOf(SavedTab::kDeleteFailed).empty());
  // The folder is not read again after a failure, so the vanished file keeps its line and its
  // description.
  EXPECT_EQ(Lines(page).size(), 2u);
  EXPECT_EQ(Panel(page), described);
  EXPECT_TRUE(ButtonsEnabled(page));
}

TEST_F(SavedPagesTest, PagesNeverShownAndShownTwiceHoldTheirControlsOnce) {
  Write("Match.tsg", Game{});
  Open(RBTAB_SUMMARY);
  auto* games = static_cast<SavedTab*>(book->GetPage(RBTAB_SAVED_GAMES));
  // The list has no parent until its page first shows, yet its lines were already filled when the
  // book opened.
  EXPECT_FALSE(games->GetFileList()->IsChild());
  EXPECT_EQ(Lines(games), std::vector<std::string>{"Match"});
  book->SelectTab(RBTAB_SAVED_GAMES);
  // Counted after the first showing, which is what adds the page's controls to the book.
  const int children = book->GetChildCount();
  EXPECT_TRUE(games->GetFileList()->IsChild());
  // Showing a page that is already up answers false and must not add its controls again, or the
  // book would hold them twice.
  EXPECT_FALSE(games->Show());
  EXPECT_EQ(book->GetChildCount(), children);
  book->SelectTab(RBTAB_REPLAYS);
  EXPECT_FALSE(games->GetLoadButton()->IsShown());
}

}  // namespace
}  // namespace MenuTests
