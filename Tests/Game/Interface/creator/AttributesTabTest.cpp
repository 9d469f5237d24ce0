// The Attributes page: prices by level band, the half price of levels held on entering the
// creator, the question before the first of them is sold, the purse's limits, read-only golfers,
// the two bars, the shot types a shot-mastery level opens, and a golfer without a career.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CreatorPagesFixture.h"
#include "Language/Language.h"
#include "Win32/Windows.h"
#include "controls/HighlightBtnShell.h"
#include "controls/TextIds.h"
#include "creator/AttributeBarShell.h"
#include "creator/AttributeLevelCost.h"
#include "creator/CreatePlayerAttributes.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "records/LessonLevels.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ProgressBar.h"
#include "scene/frames/TextInfo.h"

namespace {

// Opens the Attributes page on a career golfer and reads prices, levels and purse back through the
// golfer and the rows.
class AttributesTabTest : public CreatorTests::CreatorPagesTest {
 protected:
  // A career golfer with every attribute at the level and the purse, on the Attributes page.
  CreatePlayerAttributes& Open(int level, int purse, bool createdPro = false, bool shipped = false) {
    // The levels and the purse are set before the creator opens, because the level found on
    // opening becomes the entry level that decides between full and half price.
    screen = OpenOn<CareerPlayer>(CREATEPLAYER_EDIT_CAREER, shipped, [&](CareerPlayer& golfer) {
      for (int type = 0; type < CareerPlayer::kAttributes; ++type)
        golfer.SetAttributeVal(static_cast<AttributeType>(type), level);
      golfer.DepositMoney(purse);
      golfer.IsCreatedPro(createdPro);
    });
    screen->SelectTab(CREATORTAB_ATTRIBUTES);
    return PageOf<CreatePlayerAttributes>(screen, CREATORTAB_ATTRIBUTES);
  }
  static CareerPlayer& Career() { return dynamic_cast<CareerPlayer&>(Golfer()); }
  static std::string Text(AnimatedText* text) { return text->GetTextInfo()->Text().GetString(); }

  CreatePlayerShell* screen = nullptr;
};

// Both ends of each band of 20 levels are tried. Level 0 shares the lowest price, and 101, beyond
// the top, costs 0.
TEST_F(AttributesTabTest, PricesFollowTheBandOfTheLevelBoughtOrGivenUp) {
  const std::pair<int, int> prices[] = {{0, 1800},   {1, 1800},   {20, 1800},  {21, 7200},  {40, 7200},   {41, 13200},
                                        {60, 13200}, {61, 16800}, {80, 16800}, {81, 21600}, {100, 21600}, {101, 0}};
  for (auto [level, price] : prices) EXPECT_EQ(AttributeBarShell::GetLevelCost(level), price) << level;
}

// Starting at 20 with 100000: level 21 costs 7200 and is refunded in full, as it was bought now.
// Giving up 20, held on entry, returns half of 1800, so the purse is 100900, and buying it back
// costs the same 900. Selling it again asks again, but going on from 19 to 18 does not. The
// question therefore comes on crossing the entry level, not once per visit.
TEST_F(AttributesTabTest, LevelsHeldOnEntryTradeAtHalfPriceAndTheFirstSaleOfOneAsks) {
  // Each step: the button, the answer queued for a question (0: none expected), then the level,
  // the purse and whether the question came.
  struct Step {
    int command;
    int answer;
    int level;
    int purse;
    bool asked;
  };
  struct Case {
    int entry;
    std::vector<Step> steps;
  } cases[] = {
      {20,
       {{208, 0, 21, 92800, false},
        {207, 0, 20, 100000, false},
        {207, IDYES, 19, 100900, true},
        {208, 0, 20, 100000, false},
        {207, IDYES, 19, 100900, true},
        {207, 0, 18, 101800, false}}},
      {50, {{208, 0, 51, 86800, false}, {207, 0, 50, 100000, false}, {207, IDYES, 49, 106600, true}}},
      {50, {{207, IDNO, 50, 100000, true}}},
  };
  for (const Case& c : cases) {
    CreatePlayerAttributes& page = Open(c.entry, 100000);
    AttributeBarShell* row = page.GetRow(ATTR_POWER);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetEntryLevel(), c.entry);
    for (const Step& step : c.steps) {
      // The sink keeps the boxes of all cases, so a new box shows as growth from this count.
      const std::size_t before = booted.sink.Boxes().size();
      // The answer must be queued before the click, because the question is raised and answered
      // inside it.
      if (step.answer) Answer(step.answer);
      (step.command == 208 ? row->GetPlusButton() : row->GetMinusButton())->Click();
      EXPECT_EQ(Career().GetAttributeVal(ATTR_POWER), step.level) << c.entry << " " << step.command;
      EXPECT_EQ(Career().GetCurrentPurse(), step.purse) << c.entry << " " << step.level;
      const std::vector<Support::RaisedBox> boxes = booted.sink.Boxes();
      ASSERT_EQ(boxes.size(), before + (step.asked ? 1 : 0)) << c.entry << " " << step.level;
      if (step.asked) {
        EXPECT_EQ(boxes.back().textId, 31680u);
        EXPECT_EQ(boxes.back().captionId, 24000u);
        EXPECT_EQ(boxes.back().flags, 4u);
      }
    }
    // The expected text goes through the same money formatting as the page, which leaves the
    // amount as the thing compared.
    CString purse;
    PrintAmericanMoney(purse, static_cast<unsigned>(c.steps.back().purse), false);
    EXPECT_EQ(Text(page.GetPurseText()), std::string("Purse: ") + purse.GetString());
    root.RemoveChild(screen);
  }
}

// Level 31 costs 7200 and takes the purse to exactly 0. For level 32, at the same price, 7199 is
// refused: level and purse stay and a message box appears.
TEST_F(AttributesTabTest, APurseOfThePriceBuysTheLevelAndOneDollarShortRefuses) {
  CreatePlayerAttributes& page = Open(30, 7200);
  AttributeBarShell* row = page.GetRow(ATTR_ACCURACY);
  row->GetPlusButton()->Click();
  EXPECT_EQ(Career().GetAttributeVal(ATTR_ACCURACY), 31);
  EXPECT_EQ(Career().GetCurrentPurse(), 0);
  EXPECT_EQ(Text(page.GetPurseText()), "Purse: $0");
  Career().DepositMoney(7199);
  row->GetPlusButton()->Click();
  EXPECT_EQ(Career().GetAttributeVal(ATTR_ACCURACY), 31);
  EXPECT_EQ(Career().GetCurrentPurse(), 7199);
  ASSERT_FALSE(booted.sink.Boxes().empty());
  EXPECT_EQ(booted.sink.Boxes().back().textId, 31679u);
  EXPECT_EQ(booted.sink.Boxes().back().flags, 0u);
  EXPECT_EQ(Text(row->GetLevelText()), "Level 31/100");
}

// The purse of 500000 covers any level, so the refusal at 100 comes from the limit and not from
// the money, and no box is raised.
TEST_F(AttributesTabTest, TheTopAndBottomLevelsStayWithoutAWord) {
  for (int level : {100, 0}) {
    CreatePlayerAttributes& page = Open(level, 500000);
    AttributeBarShell* row = page.GetRow(ATTR_PUTTING);
    (level == 100 ? row->GetPlusButton() : row->GetMinusButton())->Click();
    EXPECT_EQ(Career().GetAttributeVal(ATTR_PUTTING), level);
    EXPECT_EQ(Career().GetCurrentPurse(), 500000);
    EXPECT_TRUE(booted.sink.Boxes().empty()) << level;
    root.RemoveChild(screen);
  }
}

TEST_F(AttributesTabTest, ShippedGolfersAndCreatedProsGetRowsWithoutButtons) {
  // The second pass is a golfer that is not shipped but is a created pro, so each of the two
  // conditions is tried without the other.
  for (bool shipped : {true, false}) {
    CreatePlayerAttributes& page = Open(40, 50000, !shipped, shipped);
    for (int type = 0; type < CareerPlayer::kAttributes; ++type) {
      AttributeBarShell* row = page.GetRow(static_cast<AttributeType>(type));
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->GetPlusButton(), nullptr);
      EXPECT_EQ(row->GetMinusButton(), nullptr);
      // With no button to click, the command goes straight to the row, which has to take it
      // without failing.
      row->ExecuteCommand(AttributeBarShell::kBuyCommand);
    }
    root.RemoveChild(screen);
  }
}

// The held bar shows the lower of the entry level and the current level. Going 30, 32, 31, 30, 29
// it stays at 30 until the last sale.
TEST_F(AttributesTabTest, LevelsBoughtNowShowOnlyOnTheCurrentBarAndSalesBelowEntryMoveBoth) {
  CreatePlayerAttributes& page = Open(30, 100000);
  AttributeBarShell* row = page.GetRow(ATTR_DIST_CONTROL);
  row->GetPlusButton()->Click();
  row->GetPlusButton()->Click();
  EXPECT_EQ(row->GetCurrentBar()->GetValue(), 32);
  EXPECT_EQ(row->GetHeldBar()->GetValue(), 30);
  row->GetMinusButton()->Click();
  EXPECT_EQ(row->GetCurrentBar()->GetValue(), 31);
  EXPECT_EQ(row->GetHeldBar()->GetValue(), 30);
  row->GetMinusButton()->Click();
  // The answer is queued just for the third sale: 32 and 31 were bought now, and giving up 30 is
  // the first to cut into the levels held on entry.
  Answer(IDYES);
  row->GetMinusButton()->Click();
  EXPECT_EQ(row->GetCurrentBar()->GetValue(), 29);
  EXPECT_EQ(row->GetHeldBar()->GetValue(), 29);
}

TEST_F(AttributesTabTest, AShotMasteryLevelNamesTheShotTypeItOpensUnlessHeld) {
  for (bool held : {false, true}) {
    CreatePlayerAttributes& page = Open(50, 100000);
    // Set after the page has opened, so the check for a held shot type has to be made when the
    // level is bought.
    if (held) Career().HasShotType(static_cast<LESSONTYPE>(CareerPlayer::kPowerTeeLesson), true);
    AttributeBarShell* row = page.GetRow(kShotMasteryAttribute);
    ASSERT_NE(dynamic_cast<ShotMasteryBarShell*>(row), nullptr);
    const std::size_t before = booted.sink.Boxes().size();
    row->GetPlusButton()->Click();
    // Reaching 51 raises no box; the step to 52 reaches the required level of the lesson and names
    // it, unless the golfer has it.
    EXPECT_EQ(booted.sink.Boxes().size(), before) << "51 opens nothing";
    row->GetPlusButton()->Click();
    EXPECT_EQ(Career().GetAttributeVal(kShotMasteryAttribute), 52);
    const std::vector<Support::RaisedBox> boxes = booted.sink.Boxes();
    if (held) {
      EXPECT_EQ(boxes.size(), before);
    } else {
      ASSERT_EQ(boxes.size(), before + 1);
      CString name;
      // The expected message is put together from the text table, with the lesson's name inserted
      // into format text 31941.
      name.LoadString(static_cast<UINT>(LessonTypeTextId(static_cast<LESSONTYPE>(CareerPlayer::kPowerTeeLesson))));
      CString expected;
      expected.Format(31941u, name.GetString());
      EXPECT_EQ(boxes.back().text, expected.GetString());
      EXPECT_EQ(boxes.back().captionId, 31940u);
    }
    root.RemoveChild(screen);
  }
}

TEST_F(AttributesTabTest, LessonsAboveTwentyAreHeldAndAnnouncedOnlyUntilTaken) {
  CareerPlayer golfer;
  for (int lesson = 0; lesson < CareerPlayer::kLessons; ++lesson) {
    // With a second argument HasShotType sets the flag, with one it reads it. Going through all
    // lessons shows that the high numbers have room in the store.
    golfer.HasShotType(static_cast<LESSONTYPE>(lesson), true);
    EXPECT_TRUE(golfer.HasShotType(static_cast<LESSONTYPE>(lesson))) << lesson;
  }
  // -1 marks a lesson that no shot-mastery level opens, such as 10, and also stands for a number
  // past the last lesson.
  const std::pair<int, int> levels[] = {{20, 80}, {21, 45}, {22, 87}, {23, 100}, {9, 52}, {10, -1}, {24, -1}};
  for (auto [lesson, level] : levels) EXPECT_EQ(GetLessonRequiredLevel(lesson), level) << lesson;
  // 44 and 45 are the two sides of the limit for lesson 21: reaching the required level is enough.
  golfer.SetAttributeVal(kShotMasteryAttribute, 44);
  EXPECT_FALSE(IsLessonAvailable(21, golfer));
  golfer.SetAttributeVal(kShotMasteryAttribute, 45);
  EXPECT_TRUE(IsLessonAvailable(21, golfer));
}

TEST_F(AttributesTabTest, AGolferWithoutACareerSeesTheTitleAlone) {
  // A human golfer who is not a career golfer has no purse, rank or attributes, so the page leaves
  // those parts null.
  screen = OpenOn<HumanPlayer>(CREATEPLAYER_EDIT);
  screen->SelectTab(CREATORTAB_ATTRIBUTES);
  auto& page = PageOf<CreatePlayerAttributes>(screen, CREATORTAB_ATTRIBUTES);
  EXPECT_EQ(Text(page.GetTitleText()), "Pat: Attributes");
  EXPECT_EQ(page.GetRankText(), nullptr);
  EXPECT_EQ(page.GetPurseText(), nullptr);
  for (int type = 0; type < CareerPlayer::kAttributes; ++type)
    EXPECT_EQ(page.GetRow(static_cast<AttributeType>(type)), nullptr);
  // Hiding and showing must cope with the null rows and texts, and Show still reports success.
  page.Hide();
  EXPECT_TRUE(page.Show());
}

TEST_F(AttributesTabTest, ThePriceLegendStandsOverTheBandsAndThePurseFollowsTheShop) {
  CreatePlayerAttributes& page = Open(10, 2500);
  std::vector<std::string> legend;
  for (Animate* animate : page.GetAnimations())
    if (auto* text = dynamic_cast<AnimatedText*>(animate)) legend.push_back(Text(text));
  const std::vector<std::string> prices = {"$1,800", "$7,200", "$13,200", "$16,800", "$21,600"};
  // The first text is skipped and the next five are taken as the prices from the lowest band to
  // the highest, so this depends on the order in which the page adds its texts.
  EXPECT_EQ(std::vector<std::string>(legend.begin() + 1, legend.begin() + 6), prices);
  EXPECT_EQ(Text(page.GetPurseText()), "Purse: $2,500");
  // The shop spends from the same purse while the page is hidden.
  screen->SelectTab(CREATORTAB_VITALS);
  Career().WithdrawMoney(500);
  screen->SelectTab(CREATORTAB_ATTRIBUTES);
  // Coming back to the tab has to read the purse again: 2500 - 500 = 2000. A text kept from the
  // first visit would show the old amount.
  EXPECT_EQ(Text(page.GetPurseText()), "Purse: $2,000");
}

}  // namespace
