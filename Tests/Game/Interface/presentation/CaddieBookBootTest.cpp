// The booted program in a round of Gorsebeck Heath with a human at this
// machine: Ctrl+B opens the caddie book over the round (the HUD goes), a note
// typed on the hole's page is saved to the user folder's notes file, and
// closing the book brings the HUD back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Support/BootedRoundTest.h"
#include "Support/ScriptedInput.h"
#include "Support/ShellQueries.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "hud/InterfaceControlShell.h"
#include "presentation/CaddieBookShell.h"
#include "presentation/CourseNotesShell.h"
#include "round/GameLevelShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace {

namespace fs = std::filesystem;

class CaddieBookBootTest : public Support::BootedRoundTest {
 protected:
  static CaddieBookShell* RunUntilBook(CAppShell& root) {
    for (int i = 0; i < 20; ++i) {
      const auto books = Support::ChildrenOf<CaddieBookShell>(root);
      if (!books.empty()) return books.front();
      Support::RunProgramPass(root);
    }
    return nullptr;
  }
  static std::string Text(AnimatedText* text) {
    CString out;
    text->GetTextInfo()->GetText(out);
    return out.GetString();
  }
  static std::string Click(const RECT& rect) {
    return "mouse click left " + std::to_string((rect.left + rect.right) / 2) + " " +
           std::to_string((rect.top + rect.bottom) / 2) + "\n";
  }
};

TEST_F(CaddieBookBootTest, ANoteTypedInTheBookIsSavedToTheUserFolder) {
  const std::string round = folder + "/heath.tsg";
  ASSERT_TRUE(Support::WriteClubProAndHumanRound(round));
  Support::BootedProgram program(round.c_str());
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  GameLevelShell* level = Support::RunUntilRound(root);
  ASSERT_NE(level, nullptr);
  InterfaceControlShell* hud = level->GetInterfaceControl();
  ASSERT_FALSE(hud->IsHudHidden());

  Support::DeliverScript("key down Ctrl\nkey press B\nkey up Ctrl\n", false);
  CaddieBookShell* book = RunUntilBook(root);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->GetGameId(), level->GetViewedGameId());
  EXPECT_TRUE(hud->IsHudHidden());
  CourseNotesShell* notes = book->GetNotes();
  ASSERT_NE(notes, nullptr);
  // The heath has eighteen holes: the page before the first is the eighteenth's, with its par.
  EXPECT_NE(Text(notes->GetHoleText(1)), "");
  notes->ExecuteCommand(CourseNotesShell::kPreviousHoleCommand);
  ASSERT_EQ(notes->GetShownHole(), 18);
  EXPECT_EQ(Text(notes->GetHoleText(0)), "Hole 18");
  EXPECT_EQ(Text(notes->GetHoleText(1)), "Par 5");
  notes->ExecuteCommand(CourseNotesShell::kNextHoleCommand);

  Support::DeliverScript(Click(*notes->GetEditor()->GetRect()) + "type Aim at the church spire.\nkey press Enter\n",
                         true);
  Support::RunProgramPass(root);
  EXPECT_TRUE(notes->IsModified());
  Support::DeliverScript(Click(*notes->GetButton(CourseNotesShell::kSaveCommand)->GetRect()), false);
  for (int i = 0; i < 3; ++i) Support::RunProgramPass(root);
  EXPECT_FALSE(notes->IsModified());

  const fs::path folder = fs::path(Support::UserDataFolder()) / "Course Notes";
  ASSERT_TRUE(fs::is_directory(folder));
  std::string bytes;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().extension(), ".tcn");
    std::ifstream in(entry.path(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string note = "Aim at the church spire.";
  EXPECT_NE(bytes.find(note + '\0'), std::string::npos);
  EXPECT_EQ(bytes.size(), 72u + note.size() + 1 + 17u);

  // Closing: nothing left to save, the book goes and the HUD comes back.
  Support::DeliverScript(Click(*notes->GetButton(CourseNotesShell::kCloseCommand)->GetRect()), false);
  for (int i = 0; i < 5 && !Support::ChildrenOf<CaddieBookShell>(root).empty(); ++i) Support::RunProgramPass(root);
  EXPECT_TRUE(Support::ChildrenOf<CaddieBookShell>(root).empty());
  EXPECT_FALSE(hud->IsHudHidden());
}

}  // namespace
