// The Vitals page: the trimmed name, which golfers may change name and hand, the facing that
// follows the hand, the portraits of the install folder with their fallback, the shipped pros'
// shirts, the control methods, the career texts and the randomize button that only asks.
#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "CreatorPagesFixture.h"
#include "Engine/Appearance.h"
#include "Engine/KernelSound.h"
#include "Host/RunTimeFolders.h"
#include "Image/Image.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "controls/CycleTextShell.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/CreatePlayerVitals.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "model/players/HumanPlayer.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The build's install folder with a portraits folder of the test's own: every other entry of the
// build stands in it as a link.
class PortraitInstall {
 public:
  // The data folder is made as a real one, because a link would put the test's pictures into the
  // build's own folder. It has to exist before the second loop, which places its links inside it.
  // The build's players folder is left out, as the test's own stands in its place.
  PortraitInstall() : mRoot(Support::MakeTempFolder("portraits")) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(QUILLON_BUILD_DIR))
      if (entry.path().filename() != "Data")
        fs::create_directory_symlink(entry.path(), mRoot + "/" + entry.path().filename().string());
    fs::create_directories(Pictures());
    for (const fs::directory_entry& entry : fs::directory_iterator(std::string(QUILLON_BUILD_DIR) + "/Data"))
      if (entry.path().filename() != "players")
        fs::create_directory_symlink(entry.path(), mRoot + "/Data/" + entry.path().filename().string());
  }
  // remove_all deletes the links themselves and does not follow them, so the build's files stay.
  // The error code keeps a failed removal from throwing out of the destructor.
  ~PortraitInstall() {
    std::error_code ignored;
    std::filesystem::remove_all(mRoot, ignored);
  }
  const std::string& Root() const { return mRoot; }
  std::string Pictures() const { return mRoot + "/Data/players"; }

 private:
  std::string mRoot;
};

// Opens the Vitals page for golfers of different kinds on an install folder whose portraits each
// test chooses itself.
class VitalsTabTest : public CreatorTests::CreatorPagesTest {
 protected:
  // Picture files of the install folder's portraits.
  void InstallPortraits(const std::vector<std::string>& names) {
    // The folder is emptied first, so a second call in one test replaces the pictures instead of
    // adding to them. With an empty list it leaves an existing folder without pictures.
    std::error_code ignored;
    std::filesystem::remove_all(portraits.Pictures(), ignored);
    std::filesystem::create_directories(portraits.Pictures());
    for (const std::string& name : names)
      ASSERT_TRUE(Image::WritePictureFile(Engine::InstallPath(("data\\players\\" + name).c_str()).c_str(),
                                          Image::Picture(4, 4, 0xFF336699u)) == ERROR_SUCCESS);
  }
  // Kind chooses the class of the golfer, and the portrait's name is set through the callback. The
  // screen is kept in the member so that a test can tick it, and take it off the root before
  // opening another.
  template <class Kind = HumanPlayer>
  CreatePlayerVitals& Open(int mode = CREATEPLAYER_EDIT, bool shipped = false, const char* mugShot = "") {
    screen = OpenOn<Kind>(mode, shipped, [&](Kind& golfer) { golfer.SetMugShot(mugShot); });
    return PageOf<CreatePlayerVitals>(screen, CREATORTAB_VITALS);
  }
  static std::string ShownName(const CreatePlayerVitals& page) {
    // The shown file is a path with backslashes. Without one, find_last_of returns npos, which
    // plus 1 is 0, so the whole text is returned, also when it is empty.
    const std::string& file = page.GetShownFile();
    return file.substr(file.find_last_of('\\') + 1);
  }

  // Has to be declared before the variable below, which is set from its Root(). Members are
  // destroyed in reverse order, so the environment is restored before the folder is deleted.
  PortraitInstall portraits;
  Support::ScopedEnv install{Platform::kInstallDirVariable, portraits.Root().c_str()};
  CreatePlayerShell* screen = nullptr;
};

// Blanks and tabs go at both ends, the one between the words stays. The edit field is checked as
// well, since it would otherwise go on showing the text as typed.
TEST_F(VitalsTabTest, ANameTypedWithBlanksIsStoredAndShownTrimmed) {
  CreatePlayerVitals& page = Open();
  page.GetNameEdit()->GetTextInfo()->SetText("  Ann Lee \t");
  page.ExecuteCommand(CreatePlayerVitals::kNameCommand);
  EXPECT_STREQ(Golfer().GetPlayerTraits()->name, "Ann Lee");
  EXPECT_STREQ(page.GetNameEdit()->GetTextInfo()->Text(), "Ann Lee");
}

// A shipped golfer may change neither and has no portrait arrows. Any other golfer may change the
// hand, but a career golfer's name is open only while the career is being created.
TEST_F(VitalsTabTest, WhoMayChangeNameAndHand) {
  struct Case {
    bool career;
    int mode;
    bool shipped;
    bool nameOpen;
    bool handOpen;
  } cases[] = {
      {false, CREATEPLAYER_EDIT, false, true, true},      {true, CREATEPLAYER_EDIT_CAREER, false, false, true},
      {true, CREATEPLAYER_NEW_CAREER, false, true, true}, {true, CREATEPLAYER_EDIT, false, false, true},
      {false, CREATEPLAYER_EDIT, true, false, false},
  };
  for (const Case& c : cases) {
    CreatePlayerVitals& page = c.career ? Open<CareerPlayer>(c.mode, c.shipped) : Open<HumanPlayer>(c.mode, c.shipped);
    EXPECT_EQ(page.GetNameEdit()->IsDisabled(), !c.nameOpen) << c.career << " " << c.mode << " " << c.shipped;
    EXPECT_EQ(page.GetHandChoice()->IsDisabled(), !c.handOpen) << c.career << " " << c.mode << " " << c.shipped;
    EXPECT_EQ(page.GetPreviousArrow() == nullptr, c.shipped);
    EXPECT_EQ(page.GetNextArrow() == nullptr, c.shipped);
    root.RemoveChild(screen);
  }
}

// The two directions are not mirror images: left adds half a turn to the present facing, while
// right goes to a fixed one whatever the facing was.
TEST_F(VitalsTabTest, LeftHandTurnsTheGolferRoundAndRightHandFacesTheDefault) {
  CreatePlayerVitals& page = Open();
  Tick(screen);
  page.SetFacing(2.0f);
  page.GetHandChoice()->SetCurrent(CreatePlayerVitals::kLeftHanded);
  page.ExecuteCommand(CreatePlayerVitals::kHandCommand);
  EXPECT_TRUE(PlayerCommand().IsLeftHanded());
  // The hand is already changed when the command returns, but the facing is read after a tick.
  Tick(screen);
  // Half a turn from 2.0, about 5.14; the sum is not brought back below a full turn.
  EXPECT_FLOAT_EQ(CharacterViewTabShell::GetFacing(), 2.0f + kPi);
  page.GetHandChoice()->SetCurrent(0);
  page.ExecuteCommand(CreatePlayerVitals::kHandCommand);
  EXPECT_FALSE(PlayerCommand().IsLeftHanded());
  Tick(screen);
  EXPECT_FLOAT_EQ(CharacterViewTabShell::GetFacing(), CharacterViewTabShell::kRightHandedFacing);
}

TEST_F(VitalsTabTest, PortraitsWrapBothWaysAndAreStoredByName) {
  InstallPortraits({"a.dds", "b.dds", "c.dds"});
  CreatePlayerVitals& page = Open(CREATEPLAYER_EDIT, false, "b.dds");
  const std::vector<std::string> pictures = page.GetPictures();
  ASSERT_EQ(pictures.size(), 3u);
  const auto at = [&](int index) { return pictures[static_cast<std::size_t>(index)]; };
  ASSERT_EQ(at(page.GetCurrentPicture()), "b.dds");
  EXPECT_EQ(ShownName(page), "b.dds");
  // The start is read from the page, because the order in which a folder lists its files is not to
  // be relied on.
  const int start = page.GetCurrentPicture();
  for (int step = 1; step <= 3; ++step) {
    page.ExecuteCommand(CreatePlayerVitals::kNextPicture);
    // From index 1 the steps give 2, 0 and 1, so three of them pass the end and return to the
    // start.
    EXPECT_EQ(page.GetCurrentPicture(), (start + step) % 3);
  }
  for (int step = 1; step <= 3; ++step) {
    page.ExecuteCommand(CreatePlayerVitals::kPreviousPicture);
    // Adding 3 keeps the number from going negative: from index 1 the steps give 0, 2 and 1.
    EXPECT_EQ(page.GetCurrentPicture(), (start + 3 - step) % 3);
  }
  // Six steps have led back to b.dds, the name stored at the start. One more makes the stored name
  // differ from it, so the next check proves that stepping does store.
  page.ExecuteCommand(CreatePlayerVitals::kPreviousPicture);
  EXPECT_EQ(Golfer().GetMugShot(), at(page.GetCurrentPicture()));
  EXPECT_EQ(ShownName(page), at(page.GetCurrentPicture()));
}

// a.dds does exist in the folder, so the two names with a parent folder in front would find a
// picture if only their last part were used. They must count as not listed.
TEST_F(VitalsTabTest, PicturesThatAreMissingOrOutsideTheFolderShowTheFallback) {
  InstallPortraits({"a.dds", "generic_hv_pic.dds"});
  struct Case {
    const char* stored;
    bool listed;
  } cases[] = {{"gone.dds", false}, {"..\\a.dds", false}, {"../a.dds", false}, {"generic_hv_pic.dds", true}};
  for (const Case& c : cases) {
    CreatePlayerVitals& page = Open(CREATEPLAYER_EDIT, false, c.stored);
    EXPECT_EQ(ShownName(page), "generic_hv_pic.dds") << c.stored;
    const int count = static_cast<int>(page.GetPictures().size());
    if (c.listed) {
      EXPECT_LT(page.GetCurrentPicture(), count);
    } else {
      // The stored name is not listed: the entry parks on the end and the next step shows the first.
      EXPECT_EQ(page.GetCurrentPicture(), count) << c.stored;
      // The index stands at 2 with two pictures. Plain (2 + 1) % 2 would give 1 and skip the first
      // picture, so the parked entry has to step to 0.
      page.ExecuteCommand(CreatePlayerVitals::kNextPicture);
      EXPECT_EQ(page.GetCurrentPicture(), 0);
      EXPECT_EQ(ShownName(page), page.GetPictures()[0]);
    }
    root.RemoveChild(screen);
  }
}

// With a count of zero there is nothing to wrap around, so the arrows must leave both the page and
// the stored name as they are.
TEST_F(VitalsTabTest, AFolderWithoutPicturesShowsTheFallbackAndTheArrowsDoNothing) {
  InstallPortraits({});
  CreatePlayerVitals& page = Open(CREATEPLAYER_EDIT, false, "a.dds");
  EXPECT_TRUE(page.GetPictures().empty());
  EXPECT_EQ(page.GetShownFile(), "");
  page.ExecuteCommand(CreatePlayerVitals::kNextPicture);
  page.ExecuteCommand(CreatePlayerVitals::kPreviousPicture);
  EXPECT_STREQ(Golfer().GetMugShot(), "a.dds");
  root.RemoveChild(screen);
  // Only the fallback: shown, and stepping stays on it.
  InstallPortraits({"generic_hv_pic.dds"});
  CreatePlayerVitals& fallback = Open(CREATEPLAYER_EDIT, false, "a.dds");
  EXPECT_EQ(ShownName(fallback), "generic_hv_pic.dds");
  // a.dds is not in the list, so this step goes from the parked end to the only entry.
  fallback.ExecuteCommand(CreatePlayerVitals::kNextPicture);
  EXPECT_EQ(fallback.GetCurrentPicture(), 0);
}

// The button depends on the golfer's model: 36 has one and 37, shipped as well, has none.
TEST_F(VitalsTabTest, TheShirtButtonOfShippedProsStepsThroughTheShirtsAndWrapsToTheFirst) {
  screen = OpenOn<HumanPlayer>(CREATEPLAYER_EDIT, true,
                               [](HumanPlayer& golfer) { golfer.GetPlayerTraits()->modelType = 36; });
  auto& page = PageOf<CreatePlayerVitals>(screen, CREATORTAB_VITALS);
  ASSERT_NE(page.GetShirtButton(), nullptr);
  // The number is asked of the appearance data, so the test holds for any set of shirts. It needs
  // more than one, or stepping on and wrapping would look the same.
  const int shirts = GetNumberOfEntriesForCategoryAndSubcategoryIndex(1, 0);
  ASSERT_GT(shirts, 1);
  // No shirt has been chosen yet, so the first press gives 0 and not 1. After the last shirt the
  // index goes back to 0 and never to -1 again.
  EXPECT_EQ(GetCurrentProGolferShirtIndex(), -1);
  for (int expected = 0; expected < shirts; ++expected) {
    page.ExecuteCommand(CreatePlayerVitals::kShirtCommand);
    EXPECT_EQ(GetCurrentProGolferShirtIndex(), expected);
  }
  page.ExecuteCommand(CreatePlayerVitals::kShirtCommand);
  EXPECT_EQ(GetCurrentProGolferShirtIndex(), 0);
  root.RemoveChild(screen);
  screen = OpenOn<HumanPlayer>(CREATEPLAYER_EDIT, true,
                               [](HumanPlayer& golfer) { golfer.GetPlayerTraits()->modelType = 37; });
  EXPECT_EQ(PageOf<CreatePlayerVitals>(screen, CREATORTAB_VITALS).GetShirtButton(), nullptr);
}

TEST_F(VitalsTabTest, ControlMethodsByEntryAndAnUnknownMethodShowsTheFirst) {
  // The entries do not follow the size of the values: entry 0 stands for 512 and entry 1 for 256.
  // The stored value therefore has to come from a table and cannot be worked out from the index.
  const std::pair<int, DWORD> methods[] = {{0, 512}, {1, 256}, {2, 1024}, {3, 2048}};
  CreatePlayerVitals& page = Open();
  for (auto [index, method] : methods) {
    page.GetControlChoice()->SetCurrent(index);
    page.ExecuteCommand(CreatePlayerVitals::kControlCommand);
    EXPECT_EQ(Golfer().GetControlMethod(false), method) << index;
  }
  page.GetDifficultyChoice()->SetCurrent(2);
  page.ExecuteCommand(CreatePlayerVitals::kDifficultyCommand);
  EXPECT_EQ(Golfer().GetDifficultyLevel(false), 2);
  root.RemoveChild(screen);
  // The opposite direction: the stored 1024 selects entry 2 when the page opens. 0x40 further down
  // is none of the four values and falls back to entry 0.
  screen = OpenOn<HumanPlayer>(CREATEPLAYER_EDIT, false, [](HumanPlayer& golfer) { golfer.SetControlMethod(1024); });
  EXPECT_EQ(PageOf<CreatePlayerVitals>(screen, CREATORTAB_VITALS).GetControlChoice()->GetCurrent(), 2);
  root.RemoveChild(screen);
  screen = OpenOn<HumanPlayer>(CREATEPLAYER_EDIT, false, [](HumanPlayer& golfer) { golfer.SetControlMethod(0x40); });
  EXPECT_EQ(PageOf<CreatePlayerVitals>(screen, CREATORTAB_VITALS).GetControlChoice()->GetCurrent(), 0);
}

// A text without an animator is not on the screen, so the pointers tell whether rank and purse
// show. The purse is written with a dollar sign and a comma between the thousands.
TEST_F(VitalsTabTest, RankAndPurseShowOnlyForACareerGolfer) {
  screen =
      OpenOn<CareerPlayer>(CREATEPLAYER_EDIT_CAREER, false, [](CareerPlayer& golfer) { golfer.DepositMoney(12345); });
  auto& career = PageOf<CreatePlayerVitals>(screen, CREATORTAB_VITALS);
  EXPECT_STREQ(career.GetPurseValue()->GetTextInfo()->Text(), "$12,345");
  EXPECT_NE(career.GetPurseValue()->GetAnimator(), nullptr);
  EXPECT_NE(career.GetRankValue()->GetAnimator(), nullptr);
  root.RemoveChild(screen);
  CreatePlayerVitals& other = Open();
  EXPECT_EQ(other.GetPurseValue()->GetAnimator(), nullptr);
  EXPECT_EQ(other.GetRankValue()->GetAnimator(), nullptr);
}

TEST_F(VitalsTabTest, ItsRandomizeOnlyAsksTheCreatorToRandomizeTheOtherPages) {
  CreatePlayerVitals& page = Open(CREATEPLAYER_EDIT, false, "x.dds");
  const std::string name = Golfer().GetPlayerTraits()->name;
  // Clears what opening the screen may have left waiting, so that the command found below comes
  // from the page.
  Tick(screen);
  page.ExecuteCommand(CREATOR_RANDOMIZE);
  EXPECT_EQ(screen->PeekCommand(), CREATOR_RANDOMIZE);
  // Now the creator carries out the request. Name, portrait and hand belong to this page and must
  // come through it unchanged.
  Tick(screen);
  EXPECT_EQ(Golfer().GetPlayerTraits()->name, name);
  EXPECT_STREQ(Golfer().GetMugShot(), "x.dds");
  EXPECT_FALSE(PlayerCommand().IsLeftHanded());
}

}  // namespace
