/*
 * Runs the detail pop-ups of a trophy ball and a trophy to their end, then checks their texts,
 * amounts, replay button and way of closing. Show posts a command before it adds the pop-up to
 * root, so by the time AddChild returns the pop-up has opened, handled the command and closed.
 * WatchedBall records the button state at the first tick, while the buttons still exist; the other
 * values are read afterwards under the guard held in reading. A test that shows several pop-ups
 * resets that guard and empties root between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../shell/ScreenFixture.h"
#include "career/TrophyDetailShells.h"
#include "controls/HighlightBtnShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/ShellRegistry.h"

namespace ScreenTests {
namespace {

// Notes what its buttons were at its first tick: they go with the pop-up's
// children when it closes.
class WatchedBall : public TrophyBallDetailShell {
 public:
  using TrophyBallDetailShell::TrophyBallDetailShell;
  // The look comes before the base class's Process, which may act on the waiting command and close
  // the pop-up. The looked flag keeps later ticks from overwriting the first result.
  bool Process() override {
    if (!looked) {
      looked = true;
      hasReplay = GetReplayButton() != nullptr;
      replayEnabled = hasReplay && !GetReplayButton()->IsDisabled();
    }
    return TrophyBallDetailShell::Process();
  }
  bool looked = false;
  bool hasReplay = false;
  bool replayEnabled = false;
};

class TrophyDetailShellsTest : public ScreenTest {
 protected:
  // The expected strings come from these rows. A ball's caption is at 31547 plus its index and its
  // description at 20270 plus its index, so ball 6 uses 31553 (First Ace) and 20276.
  TrophyDetailShellsTest() {
    Language::LoadTextTableFromText(
        "31545\tReplay\n31546\tClose\n31547\t12 Birdies in a Round\n31551\t300-Yard Drive\n31553\tFirst Ace\n"
        "31566\tHow to win\n31567\tEarned\n31570\tBall won!\n31581\tTrophy Case\n31582\tTrophy Won!\n"
        "20270\tMake twelve birdies.\n20276\tHole your tee shot.\n20820\tThe Heathland Cup.\n",
        "trophy test");
  }
  // Members are destroyed after this body, so reading still guards the last pop-up while root lets
  // go of it.
  ~TrophyDetailShellsTest() override { root.RemoveAllChildren(); }

  // Opens the pop-up with the command already waiting, as if the player chose
  // it at once; the pop-up stays readable after its loop has ended.
  template <class PopUp>
  void Show(PopUp* popUp, int command) {
    // The guard has to be in place before AddChild, because that call already runs the pop-up
    // until it has closed.
    reading = std::make_unique<CShellUseGuard>(popUp);
    popUp->PostCommand(command);
    root.AddChild(popUp);
    EXPECT_EQ(popUp->GetState(), SHELL_CLOSE);
  }
  WatchedBall* ShowBall(int ball, bool justWon, CareerPlayer* golfer, int command) {
    auto* popUp = new WatchedBall(&root, static_cast<TROPHYBALLS>(ball), golfer);
    popUp->justWon = justWon;
    Show(popUp, command);
    return popUp;
  }
  // A missing control gives "(none)" and a blank one gives "", so a test can tell an absent banner
  // from an empty amount.
  static std::string TextOf(AnimatedText* text) { return text ? text->GetTextInfo()->Text().GetString() : "(none)"; }

  CareerPlayer golfer{"Pat"};
  std::unique_ptr<CShellUseGuard> reading;
};

TEST_F(TrophyDetailShellsTest, TheReplayButtonFollowsTheBallAndIsLeftOutJustAfterAWin) {
  const struct {
    int ball;
    bool justWon;
    bool button;
    bool enabled;
  } cases[] = {{0, false, true, false},  {4, false, true, true},  {6, false, true, true},
               {11, false, true, false}, {4, true, false, false}, {0, true, false, false}};
  for (const auto& c : cases) {
    WatchedBall* popUp = ShowBall(c.ball, c.justWon, &golfer, TrophyBallDetailShell::kCloseCommand);
    SCOPED_TRACE(c.ball);
    // Without a first tick both flags would still be false, and the rows that expect no button
    // would pass unchecked.
    ASSERT_TRUE(popUp->looked);
    EXPECT_EQ(popUp->hasReplay, c.button);
    EXPECT_EQ(popUp->replayEnabled, c.enabled);
    EXPECT_EQ(TextOf(popUp->GetBanner()), c.justWon ? "Ball won!" : "(none)");
    EXPECT_TRUE(popUp->IsClosedBack());
    reading.reset();
    root.RemoveAllChildren();
  }
}

TEST_F(TrophyDetailShellsTest, TheCaptionIsNumberedAndUpperCaseAndTheAmountIsMoney) {
  golfer.EarnedFirstAce(true);
  WatchedBall* popUp = ShowBall(6, false, &golfer, TrophyBallDetailShell::kCloseCommand);
  EXPECT_EQ(TextOf(popUp->GetCaption()), "#7 FIRST ACE");
  EXPECT_EQ(TextOf(popUp->GetDescription()), "HOLE YOUR TEE SHOT.");
  EXPECT_EQ(TextOf(popUp->GetAmountText()), "$5,000");
  reading.reset();
  root.RemoveAllChildren();

  // Not earned yet: nothing earned with it; without a golfer there is no amount at all.
  popUp = ShowBall(4, false, &golfer, TrophyBallDetailShell::kCloseCommand);
  EXPECT_EQ(TextOf(popUp->GetAmountText()), "$0");
  reading.reset();
  root.RemoveAllChildren();
  popUp = ShowBall(0, false, nullptr, TrophyBallDetailShell::kCloseCommand);
  // An amount of -1 marks the missing golfer and shows as empty text, while a ball not yet earned
  // has 0 and shows "$0".
  EXPECT_EQ(popUp->GetAmount(), -1);
  EXPECT_EQ(TextOf(popUp->GetAmountText()), "");
  EXPECT_EQ(TextOf(popUp->GetCaption()), "#1 12 BIRDIES IN A ROUND");
}

// A ball index outside the case (a damaged record) earns nothing and has no replay.
TEST_F(TrophyDetailShellsTest, ABallOutsideTheCaseEarnsNothing) {
  golfer.EarnedFirstAce(true);
  for (int ball : {-1, -19, TrophyBallDetailShell::kBalls, TrophyBallDetailShell::kBalls + 5}) {
    SCOPED_TRACE(ball);
    // This pop-up is only built, never added to root, so no loop runs and it can live on the
    // stack.
    TrophyBallDetailShell popUp(&root, static_cast<TROPHYBALLS>(ball), &golfer);
    EXPECT_EQ(popUp.GetAmount(), 0);
    EXPECT_FALSE(TrophyBallDetailShell::HasReplay(ball));
  }
}

TEST_F(TrophyDetailShellsTest, TheReplayButtonAsksTheOwnerAndClosesForward) {
  WatchedBall* popUp = ShowBall(4, false, &golfer, TrophyBallDetailShell::kReplayCommand);
  EXPECT_TRUE(popUp->IsClosedForward());
  EXPECT_EQ(root.PeekCommand(), TrophyBallDetailShell::kReplayRequest);
}

TEST_F(TrophyDetailShellsTest, ATrophyShowsItsPictureTextAndTitleByHowItWasOpened) {
  for (bool justWon : {false, true}) {
    auto* popUp = new TrophyCaseDetailShell(&root, static_cast<TROPHIES>(6));
    // The constructor already sets picture and text from the trophy index, so both can be read
    // before the pop-up is shown.
    EXPECT_EQ(popUp->trophyImage, 22016);
    EXPECT_EQ(popUp->trophyText, 20820);
    popUp->justWon = justWon;
    Show(popUp, TrophyCaseDetailShell::kCloseCommand);
    EXPECT_EQ(TextOf(popUp->GetTitle()), justWon ? "Trophy Won!" : "Trophy Case");
    EXPECT_TRUE(popUp->IsClosedBack());
    reading.reset();
    root.RemoveAllChildren();
  }
  TrophyCaseDetailShell outside(&root, static_cast<TROPHIES>(16));
  EXPECT_EQ(outside.trophyImage, 0);
  EXPECT_EQ(outside.trophyText, 0);
}

}  // namespace
}  // namespace ScreenTests
