// The shot setup box: the type a shot lesson shows, who may move the slider,
// what the slider hands the shot, the place it remembers per type and spot,
// the drag's ends and the type bar's contents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Game/Interface/career/ClosingTrophyPump.h"
#include "HudFixture.h"
#include "Language/Language.h"
#include "Support/ShellQueries.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "career/TrophyDetailShells.h"
#include "hud/GolfToolBar.h"
#include "hud/InterfaceControlShell.h"
#include "hud/ShotSetupIndicatorShell.h"
#include "model/course/Hole.h"
#include "model/course/Position.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/players/RemotePlayer.h"
#include "records/ShotLessonInformShell.h"
#include "scene/course/GolfBall.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"

namespace HudTests {
namespace {

// A golfer whose kind of play has no power shot and no high spin.
class PlainHuman : public HumanPlayer {
 public:
  // CPlayer is a virtual base, so the most derived class must construct it. The CPlayer(name) here
  // is the one that runs, and the one inside HumanPlayer's constructor is skipped.
  explicit PlainHuman(const char* name) : CPlayer(name), HumanPlayer(name) {}
  // Copies the whole PlainHuman, so the two refusals below hold for a clone as well.
  std::unique_ptr<CPlayer> Clone() const override { return std::make_unique<PlainHuman>(*this); }
  bool AllowPowerShot() const override { return false; }
  bool AllowHighSpin() const override { return false; }
};

// Gives the tests a HUD root that records its commands and the shot box that root made. The game
// settings are shared by the whole process, so the fixture saves the two values its helpers change
// and puts them back afterwards. No round is running until StartAndView is called.
class ShotSetupBoxTest : public HudTest {
 protected:
  // Members are initialised in the order they are declared, so settings has to stay declared
  // before gameType and lesson, which are read through it. The box is taken from the root and not
  // created here.
  ShotSetupBoxTest()
      : settings(*CSystemCommand().GetGameSettings()),
        gameType(settings.GameType()),
        lesson(settings.CareerLessonType()) {
    root = new RecordingHudRoot(hud.get());
    hud->AddChild(root);
    box = root->GetShotSetupBox();
  }
  // Puts back the saved game type and lesson so the next test starts from them. The replay flag is
  // not saved; it is simply switched off.
  ~ShotSetupBoxTest() override {
    settings.GameType(gameType);
    settings.CareerLessonType(lesson);
    settings.SetReplayStarted(false);
  }

  // Ann, a career golfer Cat, a golfer without power shots or spin Dan, and
  // Rex of another machine; the box views the golfer of the index.
  void StartAndView(int index) {
    // The order of these four lines must match kAnn, kCat, kDan and kRex below, since each golfer
    // is later found by his index in the round.
    std::vector<std::unique_ptr<CPlayer>> golfers;
    golfers.push_back(std::make_unique<HumanPlayer>("Ann"));
    golfers.push_back(std::make_unique<CareerPlayer>("Cat"));
    golfers.push_back(std::make_unique<PlainHuman>("Dan"));
    golfers.push_back(std::make_unique<RemotePlayer>(HumanPlayer("Rex")));
    gameId = StartRoundOf(std::move(golfers));
    // The game is selected before the golfer, because a golfer's index means something only within
    // a game.
    box->SelectGame(gameId);
    View(index);
    box->Enable();
  }
  void View(int index) { box->SelectPlayer(index); }
  // Looks the golfer up in the running round. gameId is -1 until StartAndView has run, so calls
  // made earlier have no round to look in.
  CPlayer* Golfer(int index) { return CGameCommand(gameId).GetPlayer(index); }
  // The cast gives null if the golfer at kCat is not a CareerPlayer. Callers use the result
  // without a check, so the second golfer in StartAndView has to stay a career golfer.
  CareerPlayer* Cat() { return dynamic_cast<CareerPlayer*>(Golfer(kCat)); }
  // Sets the game type and the lesson together. CurrentLesson below changes the lesson alone,
  // which is how a test gives a career golfer a lesson in progress without turning the round into
  // a shot lesson.
  void ShotLesson(int lessonType) {
    settings.GameType(PLAYGOLF_SHOT_LESSONS);
    settings.CareerLessonType(static_cast<LESSONTYPE>(lessonType));
  }
  void CurrentLesson(int lessonType) { settings.CareerLessonType(static_cast<LESSONTYPE>(lessonType)); }

  bool Press(POINT point) { return box->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, point}); }
  // The button flag marks the move as a drag, and y stays on the middle of the track so that x is
  // all that varies.
  bool DragTo(LONG x) {
    return box->OnMouse(ShellMouseEvent{WM_MOUSEMOVE, MK_LBUTTON, 0, POINT{x, box->GetTrackRect().CenterPoint().y}});
  }
  // Lets go at the place where the thumb stands now, with no button flag left in the event.
  bool Release() { return box->OnMouse(ShellMouseEvent{WM_LBUTTONUP, 0, 0, box->GetThumbRect().CenterPoint()}); }
  // Grabs the thumb and lets it go at x.
  void Drag(LONG x) {
    // The thumb's place is read at the moment of the press, so the grab works wherever the slider
    // stood before.
    Press(box->GetThumbRect().CenterPoint());
    DragTo(x);
    Release();
  }
  // Turns a slider value into a screen x, cutting off the fraction: on a track 150 wide, 0.25
  // gives left + 37, not 37.5. The value read back can differ slightly for that reason, so tests
  // that press or drag to such a point compare with a tolerance of 0.01.
  LONG TrackX(float value) const {
    const CRect track = box->GetTrackRect();
    return track.left + static_cast<LONG>(static_cast<float>(track.Width()) * value);
  }
  // Counts the apply commands the root has recorded so far. The list also holds what setting up
  // the round sent, so a test compares with a count taken beforehand.
  int AppliedCount() const {
    int count = 0;
    for (int code : root->commands) count += code == HUD_APPLY_SHOT_SETUP;
    return count;
  }
  // Reads the ids of the bar's column 0 in the order they stand, so comparing the result checks
  // the order of the buttons as well as which are there.
  std::vector<int> BarCommands() const {
    std::vector<int> ids;
    for (int i = 0; i < box->GetShotBar()->GetButtonCount(0); ++i)
      ids.push_back(box->GetShotBar()->GetButton(0, i)->GetId());
    return ids;
  }
  // A shot type's command id is 25000 plus the type, so types 1 and 3 become 25001 and 25003.
  static std::vector<int> Commands(std::initializer_list<int> types) {
    std::vector<int> ids;
    for (int type : types) ids.push_back(25000 + type);
    return ids;
  }

  static constexpr int kAnn = 0;
  static constexpr int kCat = 1;
  static constexpr int kDan = 2;
  static constexpr int kRex = 3;

  // Refers to the shared settings object and is no copy, so each change made through it reaches
  // the box at once.
  CGameSettings& settings;
  PLAYGOLFTYPE gameType;
  LESSONTYPE lesson;
  RecordingHudRoot* root = nullptr;
  ShotSetupIndicatorShell* box = nullptr;
  int gameId = -1;
};

TEST_F(ShotSetupBoxTest, AShotLessonShowsItsLessonsTypeWhateverTheTypeGiven) {
  struct Case {
    int lesson;
    int shown;
  };
  // Each pair is a lesson and the type it shows. The loop always passes in type 4, so for lessons
  // 0, 24 and 99 the expected 4 is the same as the type given, while lesson 7 must turn it into 6.
  const Case cases[] = {{1, 1}, {10, 1}, {11, 1}, {12, 1}, {2, 3},  {4, 3},  {13, 3}, {3, 7},  {15, 7},
                        {5, 5}, {14, 5}, {16, 5}, {6, 2},  {19, 2}, {22, 2}, {7, 6},  {17, 6}, {18, 6},
                        {8, 8}, {21, 8}, {9, 0},  {20, 0}, {23, 0}, {0, 4},  {24, 4}, {99, 4}};
  for (const Case& c : cases) {
    ShotLesson(c.lesson);
    // The return value and the stored type are checked separately, since callers may use either
    // one.
    EXPECT_EQ(box->SetShotSetupType(4), c.shown) << "lesson " << c.lesson;
    EXPECT_EQ(box->GetShotSetupType(), c.shown) << "lesson " << c.lesson;
  }
  // Outside a shot lesson the type is the one given.
  settings.GameType(PLAYGOLF_LOCAL);
  // Lesson 7 would force type 6 in a shot lesson, so getting 4 here shows that the game type
  // decides whether the lesson counts. The numbers 9 and -1 lie just outside the types 0 to 8;
  // they are refused, and the type already set is kept and returned.
  CurrentLesson(7);
  EXPECT_EQ(box->SetShotSetupType(4), 4);
  EXPECT_EQ(box->SetShotSetupType(9), 4) << "no such type";
  EXPECT_EQ(box->SetShotSetupType(-1), 4) << "no such type";
}

TEST_F(ShotSetupBoxTest, TheTypeNamesItselfAndItsSliderEnds) {
  // The labels get their words from the language table, so it must be loaded before the English
  // texts can be compared.
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  box->SetShotSetupType(6);
  CString text;
  EXPECT_STREQ(box->GetName()->GetTextInfo()->GetText(text), "Flop Shot");
  EXPECT_STREQ(box->GetLeftLabel()->GetTextInfo()->GetText(text), "Lower");
  EXPECT_STREQ(box->GetRightLabel()->GetTextInfo()->GetText(text), "Higher");
}

// Whoever plays, the box names his type on its panel; the labels, thumb and track show only with
// the slider, so a golfer without it (a career golfer before the lesson, another machine's) sees
// his name plate and the panel beside it, faded in with the display or opened anew.
TEST_F(ShotSetupBoxTest, EveryGolferSeesHisTypesNameAndPanelAndTheSliderOnlyWhenHeMayMoveIt) {
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  StartAndView(kAnn);
  // Looks for the picture among the draws of the last frame, and so needs a frame to have run
  // since the box changed.
  const auto drewPicture = [](int id) {
    return std::any_of(LastDraws().begin(), LastDraws().end(),
                       [id](const DrawRecord& draw) { return draw.kind == DrawKind::Blt && draw.pictureId == id; });
  };
  // Compares the element's own text with the texts drawn. An empty text counts as not drawn, so a
  // label without words cannot satisfy a check that expects it on screen.
  const auto drewText = [](const AnimatedText* element) {
    CString text;
    const std::string wanted = element->GetTextInfo()->GetText(text);
    const std::vector<std::string> texts = DrawnTexts();
    return !wanted.empty() && std::find(texts.begin(), texts.end(), wanted) != texts.end();
  };
  // Cat has passed no lesson here, so type 1 gives him no slider. Rex has none because he plays on
  // another machine. Ann is the one case of the three in which the slider's parts must appear.
  for (const auto& [golfer, slider] : {std::pair{kCat, false}, std::pair{kRex, false}, std::pair{kAnn, true}}) {
    for (const bool reopened : {false, true}) {
      SCOPED_TRACE(std::to_string(golfer) + (reopened ? ", opened anew" : ", faded in"));
      View(golfer);
      box->SetShotSetupType(1);
      if (reopened) {
        box->Close();
        box->Open();
      } else {
        box->FadeOut(0);
        box->FadeIn(0);
      }
      // One frame is run after each way of showing the box, so the draw records below belong to
      // this golfer and this way of opening.
      RunFrame(*CAnimationCommand().GetAnimator());
      EXPECT_EQ(box->IsSliderEnabled(), slider);
      EXPECT_TRUE(drewPicture(12029)) << "the panel";
      EXPECT_TRUE(drewPicture(12031)) << "the name's plate";
      EXPECT_TRUE(drewText(box->GetName()));
      EXPECT_EQ(drewPicture(12025), slider) << "the track";
      EXPECT_EQ(drewPicture(12027), slider) << "the thumb";
      EXPECT_EQ(drewText(box->GetLeftLabel()), slider);
      EXPECT_EQ(drewText(box->GetRightLabel()), slider);
    }
  }
}

TEST_F(ShotSetupBoxTest, ACareerGolferMovesASlidersOnlyOnceHePassedItsLessonOrWhileHeTakesIt) {
  StartAndView(kCat);
  struct Case {
    int type;
    int needed;  // -1: no lesson opens it
    bool passed;
    int current;
    bool enabled;
  };
  // In a row such as 3, 4, false, 4, true, the golfer has not passed lesson 4 but is taking it
  // now, and that alone opens type 3. A current lesson of 0 opens none of the types listed.
  const Case cases[] = {
      {3, 4, false, 0, false},
      {3, 4, true, 0, true},
      {3, 4, false, 4, true},
      {4, 4, false, 0, false},
      {4, 4, true, 0, true},
      {8, 8, false, 0, false},
      {8, 8, true, 0, true},
      {8, 8, false, 8, true},
      {6, 17, false, 0, false},
      {6, 17, false, 17, true},
      {1, 12, false, 0, false},
      {1, 12, true, 0, true},
      {5, 14, false, 0, false},
      {5, 14, true, 0, true},
      {2, 19, false, 0, false},
      {2, 19, true, 0, true},
      // The career holds lessons below 20: lesson 20 opens type 0 only while it is taken.
      {0, 20, false, 0, false},
      {0, 20, false, 20, true},
      {7, -1, true, 0, false},
  };
  for (const Case& c : cases) {
    // Clears all the lessons the career holds, since the same golfer serves each row and a lesson
    // passed in an earlier one would open the slider in the next.
    for (int lessonType = 0; lessonType < CareerPlayer::kLessons; ++lessonType)
      Cat()->HasShotType(static_cast<LESSONTYPE>(lessonType), false);
    // The check for a negative number keeps the -1 of type 7 from being used as a lesson. That row
    // says passed, yet no lesson is marked.
    if (c.passed && c.needed >= 0) Cat()->HasShotType(static_cast<LESSONTYPE>(c.needed), true);
    CurrentLesson(c.current);
    box->SetShotSetupType(c.type);
    EXPECT_EQ(box->IsSliderEnabled(), c.enabled)
        << "type " << c.type << " passed " << c.passed << " current lesson " << c.current;
  }
}

TEST_F(ShotSetupBoxTest, AnotherMachinesGolferNeverMovesTheSliderAndAClosedSliderIsHidden) {
  StartAndView(kRex);
  box->SetShotSetupType(1);
  EXPECT_FALSE(box->IsSliderEnabled());
  // A slider the golfer may not move keeps its thumb at fade level 0, so it is invisible as well
  // as dead.
  EXPECT_FLOAT_EQ(box->GetThumb()->GetFadeLevel(), 0.0f);
  // A press on the track moves nothing.
  const float before = box->GetAdjust();
  Press(POINT{TrackX(0.9f), box->GetTrackRect().CenterPoint().y});
  EXPECT_FLOAT_EQ(box->GetAdjust(), before);

  // Going back to a golfer of this machine must bring the slider back, which shows that the hidden
  // state does not stick to the box.
  View(kAnn);
  box->SetShotSetupType(1);
  EXPECT_TRUE(box->IsSliderEnabled());
  EXPECT_FLOAT_EQ(box->GetThumb()->GetFadeLevel(), 1.0f);
}

// base + (value - 0.5) * 2 * range for each quantity of the shot, at the slider's two ends.
TEST_F(ShotSetupBoxTest, TheSliderTunesEachQuantityOfTheShotFromItsTypesRow) {
  struct Case {
    int type;
    float value;
    float quantities[9];  // quantity 3 is never tuned: NaN here
  };
  const float kSkip = std::numeric_limits<float>::quiet_NaN();
  // Type 4 has base -0.05 and range 0.1 for quantity 0, so value 0 gives -0.05 - 0.1 = -0.15 and
  // value 1 gives 0.05. A range can be negative: quantity 5 of type 8 has base 1.2 and range -0.2,
  // and falls from 1.4 to 1.0 as the slider rises.
  const Case cases[] = {
      {0, 0.0f, {-0.05f, 0, 0, kSkip, 0, 1, 1.12f, 1, 0}},
      {0, 0.5f, {0, 0, 0, kSkip, 0, 1, 1.12f, 1, 0}},
      {0, 1.0f, {0.05f, 0, 0, kSkip, 0, 1, 1.12f, 1, 0}},
      {1, 0.0f, {-0.05f, 0, 0, kSkip, 0, 1, 1, 1, 0}},
      {2, 0.0f, {-0.05f, 0, 0, kSkip, 0, 0.85f, 1, 1, 0}},
      {2, 1.0f, {0.05f, 0, 0, kSkip, 0, 1.15f, 1, 1, 0}},
      {3, 0.0f, {-0.25f, 0, 0, kSkip, 0, 1, 1, 3, 0}},
      {3, 1.0f, {0.25f, 0, 0, kSkip, 0, 1, 1, 3, 0}},
      {4, 0.0f, {-0.15f, 0, 0, kSkip, 0, 1, 1, 1, 0}},
      {4, 1.0f, {0.05f, 0, 0, kSkip, 0, 1, 1, 1, 0}},
      {5, 0.0f, {-0.13f, 0, 0, kSkip, 0, 1, 0.7f, 1.33f, 0}},
      {5, 0.5f, {-0.075f, 0, 0, kSkip, 0, 1, 0.75f, 1.33f, 0}},
      {5, 1.0f, {-0.02f, 0, 0, kSkip, 0, 1, 0.8f, 1.33f, 0}},
      {6, 0.0f, {0.05f, 0.0823529f, 0, kSkip, 0, 1.05f, 0.56f, 1.5f, 0.25f}},
      {6, 0.5f, {0.1f, 0.0823529f, 0, kSkip, 0, 1.05f, 0.56f, 1.5f, 0.35f}},
      {6, 1.0f, {0.15f, 0.0823529f, 0, kSkip, 0, 1.05f, 0.56f, 1.5f, 0.45f}},
      {8, 0.0f, {0, 0, 0, kSkip, 0, 1.4f, 1, 1, 0}},
      {8, 0.5f, {0, 0, 0, kSkip, 0.5f, 1.2f, 1, 1, 0}},
      {8, 1.0f, {0, 0, 0, kSkip, 1, 1.0f, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    box->SetShotSetupType(c.type);
    // Puts a value into quantity 3 that no row contains, after the type is set and before the
    // slider moves. Finding 7 again at the end proves that SetAdjust did not write to it.
    box->GetGolfShot().Adjust(3, 7.0f, false);
    box->SetAdjust(c.value);
    for (int q = 0; q < 9; ++q) {
      // NaN compares unequal even to itself, so the skipped entry has to be found with isnan and
      // not with ==.
      if (std::isnan(c.quantities[q])) continue;
      EXPECT_NEAR(box->GetGolfShot().GetAdjust(q), c.quantities[q], 1e-6f)
          << "type " << c.type << " value " << c.value << " quantity " << q;
    }
    EXPECT_FLOAT_EQ(box->GetGolfShot().GetAdjust(3), 7.0f) << "type " << c.type;
  }
}

TEST_F(ShotSetupBoxTest, TypeSevenAppliesItsFixedValuesWhateverTheSliderHolds) {
  // Set before the type is chosen, so the check at the end covers both the change of type and the
  // slider moves that follow.
  box->GetGolfShot().Adjust(4, 0.3f, false);
  box->SetShotSetupType(7);
  EXPECT_FALSE(box->IsSliderEnabled());
  // The slider is disabled for this type, yet SetAdjust still works when called directly. Its
  // value must make no difference to the quantities.
  for (float value : {0.0f, 0.7f, 1.0f}) {
    box->SetAdjust(value);
    const GolfShotC& shot = box->GetGolfShot();
    for (int q : {0, 1, 2, 8}) EXPECT_FLOAT_EQ(shot.GetAdjust(q), 0.0f) << value << " quantity " << q;
    for (int q : {5, 6}) EXPECT_FLOAT_EQ(shot.GetAdjust(q), 1.0f) << value << " quantity " << q;
    EXPECT_FLOAT_EQ(shot.GetAdjust(7), 1.25f) << value;
    EXPECT_FLOAT_EQ(shot.GetAdjust(4), 0.3f) << "type 7 leaves quantity 4 alone";
  }
}

TEST_F(ShotSetupBoxTest, EachAdjustmentIsAppliedByTheHudOnce) {
  StartAndView(kAnn);
  // Taken after the round has started, so commands sent while the golfers were being set up are
  // not counted.
  const int before = AppliedCount();
  box->SetAdjust(0.25f);
  EXPECT_EQ(AppliedCount(), before + 1);
  // Changing the type places the slider anew and must send one command of its own, just as a
  // direct SetAdjust or a press on the track does.
  box->SetShotSetupType(2);
  EXPECT_EQ(AppliedCount(), before + 2);
  Press(POINT{TrackX(0.75f), box->GetTrackRect().CenterPoint().y});
  EXPECT_EQ(AppliedCount(), before + 3);
}

TEST_F(ShotSetupBoxTest, ANumberThatIsNoneBecomesTheTypesDefaultAndOthersAreClamped) {
  StartAndView(kAnn);
  box->SetAdjust(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(box->GetAdjust(), 0.5f);
  // With shot type 8 the default is 0.9, which differs from both the usual 0.5 and the upper limit
  // 1. The next check can therefore tell that infinity is replaced by the default and not clamped
  // to 1.
  Golfer(kAnn)->SetShotType(static_cast<ShotTypeE>(8));
  box->SetAdjust(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(box->GetAdjust(), 0.9f);
  for (int q = 0; q < GolfShotC::kSetupTypes; ++q) EXPECT_TRUE(std::isfinite(box->GetGolfShot().GetAdjust(q)));
  box->SetAdjust(-3.0f);
  EXPECT_FLOAT_EQ(box->GetAdjust(), 0.0f);
  box->SetAdjust(3.0f);
  EXPECT_FLOAT_EQ(box->GetAdjust(), 1.0f);
}

TEST_F(ShotSetupBoxTest, ADraggedPlaceComesBackForTheTypeOnTheSameSpotOnly) {
  StartAndView(kAnn);
  box->SetShotSetupType(1);
  Drag(TrackX(0.25f));
  // The value reached is kept and compared later, because the drag ends on a whole pixel and need
  // not give exactly 0.25.
  const float dragged = box->GetAdjust();
  EXPECT_NEAR(dragged, 0.25f, 0.01f);
  box->SetShotSetupType(3);
  EXPECT_FLOAT_EQ(box->GetAdjust(), 0.5f);
  box->SetShotSetupType(1);
  EXPECT_FLOAT_EQ(box->GetAdjust(), dragged);

  // Another golfer on the very spot has his own place.
  *Golfer(kDan)->GetBodyPosition() = *Golfer(kAnn)->GetBodyPosition();
  View(kDan);
  box->SetShotSetupType(1);
  EXPECT_FLOAT_EQ(box->GetAdjust(), 0.5f);
  // Dan's visit must not wipe out what was kept for Ann.
  View(kAnn);
  box->SetShotSetupType(1);
  EXPECT_FLOAT_EQ(box->GetAdjust(), dragged);

  // Once he moves, the default returns, by his shot type.
  Golfer(kAnn)->GetBodyPosition()->x += 120.0f;
  struct Case {
    int shotType;
    float value;
  };
  // Shot type 3 starts at the middle, 8 at 0.9 and 9 at 0.1. The shot type is set before
  // SetShotSetupType, as that call is the one that picks the place.
  for (const Case& c : {Case{3, 0.5f}, Case{8, 0.9f}, Case{9, 0.1f}}) {
    Golfer(kAnn)->SetShotType(static_cast<ShotTypeE>(c.shotType));
    box->SetShotSetupType(1);
    EXPECT_FLOAT_EQ(box->GetAdjust(), c.value) << "shot type " << c.shotType;
  }
}

TEST_F(ShotSetupBoxTest, AClickOnTheTrackSetsThePlaceWithoutRememberingIt) {
  StartAndView(kAnn);
  box->SetShotSetupType(1);
  Press(POINT{TrackX(0.8f), box->GetTrackRect().CenterPoint().y});
  Release();
  EXPECT_NEAR(box->GetAdjust(), 0.8f, 0.01f);
  // Leaving the type and coming back is what shows whether a place was kept. The click at 0.8 was
  // not, so the default 0.5 returns.
  box->SetShotSetupType(2);
  box->SetShotSetupType(1);
  EXPECT_FLOAT_EQ(box->GetAdjust(), 0.5f);
  // The same press held and moved is a drag, and is remembered.
  Press(POINT{TrackX(0.8f), box->GetTrackRect().CenterPoint().y});
  DragTo(TrackX(0.7f));
  Release();
  box->SetShotSetupType(2);
  box->SetShotSetupType(1);
  EXPECT_NEAR(box->GetAdjust(), 0.7f, 0.01f);
}

TEST_F(ShotSetupBoxTest, ADragStopsJustAboveZeroAtTheLeftAndAtOneAtTheRight) {
  StartAndView(kAnn);
  box->SetShotSetupType(1);
  Press(box->GetThumbRect().CenterPoint());
  // The pointer goes 40 pixels past the end, so the value has to be limited. On the left it stops
  // at kLeastDraggedValue, while SetAdjust called directly can still reach 0.
  DragTo(box->GetTrackRect().left - 40);
  EXPECT_FLOAT_EQ(box->GetAdjust(), ShotSetupIndicatorShell::kLeastDraggedValue);
  DragTo(box->GetTrackRect().right + 40);
  EXPECT_FLOAT_EQ(box->GetAdjust(), 1.0f);
  // The thumb follows: its centre on the track's right end.
  EXPECT_EQ(box->GetThumbRect().CenterPoint().x, box->GetTrackRect().right);
  Release();
  // Released, a move without the button outside the track ends nothing more and moves nothing.
  box->OnMouse(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, POINT{box->GetTrackRect().left - 40, 5}});
  EXPECT_FLOAT_EQ(box->GetAdjust(), 1.0f);
}

TEST_F(ShotSetupBoxTest, OnAScreenTooNarrowForTheTrackTheSliderKeepsItsPlace) {
  UseScreen(8, 6);
  // A box of its own is made after the screen has shrunk, because the fixture's box was laid out
  // for the earlier size.
  auto* narrow = Add(new ShotSetupIndicatorShell(hud.get(), POINT{0, 0}));
  EXPECT_EQ(narrow->GetTrackRect().Width(), 0);
  narrow->SetAdjust(0.3f);
  const POINT at = narrow->GetTrackRect().TopLeft();
  // A track of width 0 has no proportion to turn a pointer position into a value, so the press and
  // the move must leave 0.3 as it was.
  narrow->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, at});
  narrow->OnMouse(ShellMouseEvent{WM_MOUSEMOVE, MK_LBUTTON, 0, POINT{at.x + 1, at.y}});
  EXPECT_FLOAT_EQ(narrow->GetAdjust(), 0.3f);
}

TEST_F(ShotSetupBoxTest, TheBarOffersTheTypesEachGolferMayPlay) {
  StartAndView(kAnn);
  struct Case {
    const char* what;
    int golfer;
    int lesson;  // the game's lesson type
    bool shotLesson;
    std::vector<int> passed;
    bool onGreen;
    std::vector<int> types;
  };
  // The last list holds the types in the order of the bar. A new career golfer gets 1, 3, 4 and 7;
  // lesson 9 adds type 0, lesson 6 adds 2, lesson 5 adds 5 and lesson 7 adds 6. On the green type
  // 6 drops out, even for one who has passed its lesson. In a shot lesson one type at most is
  // left.
  const Case cases[] = {
      {"a golfer", kAnn, 0, false, {}, false, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"a golfer on the green", kAnn, 0, false, {}, true, {0, 1, 2, 3, 4, 5, 7}},
      {"no power shot or spin", kDan, 0, false, {}, false, {1, 3, 4, 5, 6, 7}},
      {"another machine's golfer", kRex, 0, false, {}, false, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"a new career", kCat, 0, false, {}, false, {1, 3, 4, 7}},
      {"career, power tee", kCat, 0, false, {9}, false, {0, 1, 3, 4, 7}},
      {"career, spin", kCat, 0, false, {6}, false, {1, 2, 3, 4, 7}},
      {"career, bump", kCat, 0, false, {5}, false, {1, 3, 4, 5, 7}},
      {"career, flop", kCat, 0, false, {7}, false, {1, 3, 4, 6, 7}},
      {"career, flop, on the green", kCat, 0, false, {7}, true, {1, 3, 4, 7}},
      {"career taking the bump lesson", kCat, 5, false, {}, false, {1, 3, 4, 5, 7}},
      {"career taking the power tee lesson", kCat, 9, false, {}, false, {0, 1, 3, 4, 7}},
      {"shot lesson 7", kAnn, 7, true, {}, false, {6}},
      {"shot lesson 8", kCat, 8, true, {}, false, {8}},
      {"shot lesson 11", kAnn, 11, true, {}, false, {1}},
      {"shot lesson 12 offers nothing", kAnn, 12, true, {}, false, {}},
  };
  for (const Case& c : cases) {
    for (int lessonType = 0; lessonType < CareerPlayer::kLessons; ++lessonType)
      Cat()->HasShotType(static_cast<LESSONTYPE>(lessonType), false);
    for (int passed : c.passed) Cat()->HasShotType(static_cast<LESSONTYPE>(passed), true);
    settings.GameType(c.shotLesson ? PLAYGOLF_SHOT_LESSONS : PLAYGOLF_LOCAL);
    CurrentLesson(c.lesson);
    Position* ball = Golfer(c.golfer)->GetBallPosition();
    // The new position takes over the coordinates alone and then gets a single lie, so a green lie
    // from an earlier row cannot linger.
    Position lie(ball->x, ball->y, ball->z);
    lie.SetAttribute(c.onGreen ? LIE_GREEN : LIE_FAIRWAY);
    *ball = lie;
    // Selecting the golfer brings the bar up to date, so it comes after the lessons, the game type
    // and the lie have been set.
    View(c.golfer);
    std::vector<int> ids;
    for (int type : c.types) ids.push_back(25000 + type);
    EXPECT_EQ(BarCommands(), ids) << c.what;
  }
}

TEST_F(ShotSetupBoxTest, TheBarIsRebuiltOnlyForOtherTypesOrAfterTheBoxIsPlaced) {
  StartAndView(kAnn);
  // The pointer is fetched once and used through all the rebuilds, so the box has to refill the
  // same bar object and not replace it.
  GolfToolBar* bar = box->GetShotBar();
  // Showing the bar serves as a marker: a rebuild hides it, so IsShown tells afterwards whether
  // one took place.
  bar->Show();
  View(kAnn);
  EXPECT_TRUE(bar->IsShown()) << "the same types: the bar is left as it is";
  View(kDan);
  EXPECT_FALSE(bar->IsShown()) << "other types: rebuilt, hidden";
  EXPECT_EQ(BarCommands(), Commands({1, 3, 4, 5, 6, 7}));
  bar->Show();
  // The box is moved to where it already stands. That still counts as placing it, so the next
  // selection rebuilds the bar although the types are the same.
  box->MoveTo(box->GetPosition());
  View(kDan);
  EXPECT_FALSE(bar->IsShown()) << "placed again: rebuilt";
  EXPECT_EQ(BarCommands(), Commands({1, 3, 4, 5, 6, 7}));
  // Its column stands on the box's top edge, at the name's left.
  EXPECT_EQ(bar->GetOriginX(), box->GetNameRect().left);
  EXPECT_EQ(bar->GetOriginBottom(), box->GetPosition().y);
}

TEST_F(ShotSetupBoxTest, TheNameOpensAndClosesTheBarExceptForTheLessonsOwnType) {
  StartAndView(kAnn);
  box->SetShotSetupType(1);
  const POINT name = box->GetNameRect().CenterPoint();
  EXPECT_TRUE(Press(name));
  EXPECT_TRUE(box->GetShotBar()->IsShown());
  EXPECT_TRUE(box->HitTestShotBar(CRect(*box->GetShotBar()->GetButton(0, 0)->GetRect()).CenterPoint()));
  EXPECT_FALSE(box->HitTestShotBar(POINT{900, 100}));
  EXPECT_TRUE(Press(name));
  EXPECT_FALSE(box->GetShotBar()->IsShown());
  // A new type closes it.
  Press(name);
  // The bar was opened by the press just before, so finding it closed is the work of the type
  // change.
  box->SetShotSetupType(3);
  EXPECT_FALSE(box->GetShotBar()->IsShown());

  // Lesson 8 shows type 8 whatever is asked for, so there is nothing to choose and a press on the
  // name must leave the bar shut.
  ShotLesson(8);
  View(kAnn);
  EXPECT_EQ(box->SetShotSetupType(1), 8);
  Press(name);
  EXPECT_FALSE(box->GetShotBar()->IsShown());
}

TEST_F(ShotSetupBoxTest, APressElsewhereClosesTheBarThroughTheHud) {
  StartAndView(kAnn);
  box->SetShotSetupType(1);
  // These presses go to the root and not to the box, since a point far from the box concerns the
  // bar only if the HUD passes the news on.
  const auto rootPress = [this](POINT point) { root->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, point}); };
  box->GetShotBar()->Show();
  // On the bar it stays open.
  rootPress(CRect(*box->GetShotBar()->GetButton(0, 2)->GetRect()).CenterPoint());
  EXPECT_TRUE(box->GetShotBar()->IsShown());
  rootPress(POINT{900, 100});
  EXPECT_FALSE(box->GetShotBar()->IsShown());
}

TEST_F(ShotSetupBoxTest, TheNameAndTheThumbLightUnderThePointer) {
  StartAndView(kAnn);
  // The moves carry no button flag, so they are plain hovering and not a drag.
  const auto move = [this](POINT point) { box->OnMouse(ShellMouseEvent{WM_MOUSEMOVE, 0, 0, point}); };
  move(box->GetNameRect().CenterPoint());
  EXPECT_EQ(box->GetNameBitmap(), ShotSetupIndicatorShell::kNameHoverBitmap);
  EXPECT_TRUE(box->GetName()->GetTextInfo()->IsHighlighted());
  EXPECT_EQ(box->GetThumbBitmap(), ShotSetupIndicatorShell::kThumbBitmap);
  // Moving straight from the name to the thumb must light the one and put out the other in a
  // single event.
  move(box->GetThumbRect().CenterPoint());
  EXPECT_EQ(box->GetNameBitmap(), ShotSetupIndicatorShell::kNameBitmap);
  EXPECT_FALSE(box->GetName()->GetTextInfo()->IsHighlighted());
  EXPECT_EQ(box->GetThumbBitmap(), ShotSetupIndicatorShell::kThumbHoverBitmap);
}

// ---------------------------------------------------------------------------
// The HUD root's career rules, hints and pop-ups, and its aim lock, on the same golfers.

class HudCareerTest : public ShotSetupBoxTest {
 protected:
  // The user mode is saved here and not in the base fixture, as only these tests change it. The
  // derived destructor runs first, while the settings reference of the base is still valid.
  HudCareerTest() : userMode(settings.UserMode()) {}
  ~HudCareerTest() override { settings.UserMode(userMode); }

  // The root views the golfer (the box follows on the second selection, as in a level).
  void RootViews(int index) {
    root->SelectGame(gameId);
    root->SelectPlayer(index);
    root->SelectPlayer(index);
  }
  // Works on the golfer of the running round, so StartAndView has to come first.
  void ForgetLessons() {
    for (int lessonType = 0; lessonType < CareerPlayer::kLessons; ++lessonType)
      Cat()->HasShotType(static_cast<LESSONTYPE>(lessonType), false);
  }
  // The golfer's ball at the point, with that lie only.
  void PutBall(int golfer, const APosition& at, unsigned long lie) {
    Position ball(at.x, at.y, at.z);
    ball.SetAttribute(lie);
    *Golfer(golfer)->GetBallPosition() = ball;
  }
  APosition Pin() { return Golfer(kCat)->GetCurrentHole()->PinPosition(); }
  // Finds the hints among the root's children, with the newest first.
  std::vector<ShotLessonInformShell*> Hints() { return Support::ChildrenOf<ShotLessonInformShell>(*root); }

  USERMODE userMode;
};

TEST_F(HudCareerTest, ACareerGolferStepsOnlyToTheShotTypesHisLessonsGive) {
  StartAndView(kCat);
  RootViews(kCat);
  struct Case {
    std::vector<int> passed;
    int tourStatus;  // 4 is the hardest difficulty
    bool onGreen;
    bool up;
    int from;
    int to;
  };
  // With nothing passed, a step up from 25001 skips 25002 and lands on 25003; with lesson 6 passed
  // it stops at 25002, but not at tour status 4. On the green 25006 is skipped even after lesson
  // 7. Going down, 24999 means the step went below the lowest type, and at the top 25008 stays
  // where it is.
  const Case cases[] = {
      {{}, 1, false, true, 25001, 25003},   {{6}, 1, false, true, 25001, 25002},
      {{6}, 4, false, true, 25001, 25003},  {{}, 1, false, true, 25004, 25007},
      {{5}, 1, false, true, 25004, 25005},  {{7}, 1, false, true, 25005, 25006},
      {{7}, 1, true, true, 25005, 25007},   {{9}, 1, false, false, 25001, 25000},
      {{9}, 4, false, false, 25001, 24999}, {{}, 1, false, false, 25001, 24999},
      {{}, 1, false, true, 25007, 25008},   {{9, 6, 5, 7}, 1, false, true, 25008, 25008},
  };
  for (const Case& c : cases) {
    ForgetLessons();
    for (int lessonType : c.passed) Cat()->HasShotType(static_cast<LESSONTYPE>(lessonType), true);
    Cat()->SetTourStatus(static_cast<TourStatus>(c.tourStatus));
    // The ball is put back at its own coordinates, so the lie is all that changes.
    PutBall(kCat, *Golfer(kCat)->GetBallPosition(), c.onGreen ? LIE_GREEN : LIE_FAIRWAY);
    EXPECT_EQ(root->StepShotType(c.up, c.from), c.to)
        << c.from << (c.up ? " up" : " down") << " tour status " << c.tourStatus << " on green " << c.onGreen;
  }
  // A golfer without power shots steps down from 25001 past 25000.
  RootViews(kDan);
  EXPECT_EQ(root->StepShotType(false, 25001), 24999);
}

TEST_F(HudCareerTest, TheTurnStartPutsTheSliderWhereThePlayersShotTypeStartsIt) {
  StartAndView(kAnn);
  RootViews(kAnn);
  // There is no setup type 9: shot type 9 uses type 8 but starts the slider at 0.1, where shot
  // type 8 starts it at 0.9.
  Golfer(kAnn)->SetShotType(static_cast<ShotTypeE>(9));
  root->ExecuteCommand(HUD_TURN_START);
  EXPECT_EQ(box->GetShotSetupType(), 8);
  EXPECT_FLOAT_EQ(box->GetAdjust(), 0.1f);
}

TEST_F(HudCareerTest, TheArrowKeysAreLockedWhileTheBallFlies) {
  StartAndView(kAnn);
  RootViews(kAnn);
  CPlayer* ann = Golfer(kAnn);
  // The golfer may not have a ball object yet, and the swing below needs one.
  if (!ann->GetGolfBall()) ann->SetGolfBall(new CGolfBall(ann, false, false));
  // Puts the golfer in the state in which he may aim: standing at his ball, before the shot and
  // with no drop to take.
  const auto atBall = [&] {
    Position address(*ann->GetBallPosition());
    ann->CalculateIdealPosition(&address);
    *ann->GetBodyPosition() = address;
    ann->SetPreshot();
    ann->SetMustDrop(false);
  };
  const auto left = [this] { return root->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_LEFT}); };
  atBall();
  // Shows that the key works before the swing, so its refusal later means something.
  EXPECT_TRUE(left());
  Swing(gameId, kAnn);
  PlayerCommand viewed;
  ASSERT_TRUE(viewed.Select(gameId, kAnn));
  ASSERT_TRUE(viewed.IsBallInFlight());
  // The swing changed the golfer's state, so it is set up again. Aiming is then allowed once more,
  // and the flying ball is the one reason left for the key to be refused.
  atBall();
  ASSERT_TRUE(root->IsAimAllowed());
  EXPECT_FALSE(left());
}

TEST_F(HudCareerTest, ACareerGolferIsToldOnceOfTheFirstShotHisBallSuits) {
  StartAndView(kCat);
  settings.UserMode(USERMODE_CAREER);
  const APosition pin = Pin();
  struct Case {
    const char* what;
    APosition ball;
    unsigned long lie;
    int level;
    bool toldOfBump;
    int text;      // 0: none
    int thenText;  // the same ball again: the next rule that holds, 0 none
  };
  // Distances are in inches: 900 is 75 feet and 3600 is 100 yards. Heights are too, so 100 below
  // the pin is about 8 feet and is low enough for the flop, while 60, or 5 feet, is not. Spin
  // holds at level 18 but not at 17, and the power tee at 52 but not at 51.
  const Case cases[] = {
      {"flop: 75 ft out, 8 ft below the pin", {pin.x + 900, pin.y - 100, pin.z}, LIE_ROUGH, 10, true, 24384, 0},
      {"flop, from a bunker", {pin.x + 900, pin.y - 100, pin.z}, LIE_BUNKER, 10, true, 0, 0},
      {"flop, not low enough", {pin.x + 900, pin.y - 60, pin.z}, LIE_ROUGH, 10, true, 0, 0},
      {"flop, below its level", {pin.x + 900, pin.y - 100, pin.z}, LIE_ROUGH, 7, true, 0, 0},
      {"spin: 100 yards out on the fairway", {pin.x + 3600, pin.y, pin.z}, LIE_FAIRWAY, 18, true, 24385, 0},
      {"spin, from the rough", {pin.x + 3600, pin.y, pin.z}, LIE_ROUGH, 18, true, 0, 0},
      {"spin, below its level", {pin.x + 3600, pin.y, pin.z}, LIE_FAIRWAY, 17, true, 0, 0},
      {"power tee", {pin.x + 9000, pin.y, pin.z}, LIE_ON_THE_TEE, 52, true, 24386, 0},
      {"power tee, below its level", {pin.x + 9000, pin.y, pin.z}, LIE_ON_THE_TEE, 51, true, 0, 0},
      // Both the flop and the power tee hold: the flop comes first.
      {"flop before power tee", {pin.x + 900, pin.y - 100, pin.z}, LIE_ON_THE_TEE | LIE_ROUGH, 60, true, 24384, 24386},
  };
  for (const Case& c : cases) {
    // Hints from the row before are still children of the root and would spoil the counts below.
    for (auto* hint : Hints()) root->RemoveChild(hint);
    ForgetLessons();
    // The bump counts as already told in each row, so its hint cannot appear in place of the one
    // under test.
    Cat()->InformedAboutBump(c.toldOfBump);
    Cat()->InformedAboutFlop(false);
    Cat()->InformedAboutSpin(false);
    Cat()->InformedAboutPowerTee(false);
    Cat()->SetAttributeVal(ATTR_RECOVERY, c.level);
    PutBall(kCat, c.ball, c.lie);
    root->ShowShotTypeLesson(Cat());
    const auto hints = Hints();
    if (c.text == 0) {
      EXPECT_TRUE(hints.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(hints.size(), 1u) << c.what;
    EXPECT_EQ(hints[0]->GetTitleTextId(), 24387) << c.what;
    EXPECT_EQ(hints[0]->GetMessageTextId(), c.text) << c.what;
    // Each flag is compared with the text shown, so exactly the one that belongs to the hint may
    // be set. This is also what lets the second call move on to the next rule.
    EXPECT_EQ(Cat()->InformedAboutFlop(), c.text == 24384) << c.what;
    EXPECT_EQ(Cat()->InformedAboutSpin(), c.text == 24385) << c.what;
    EXPECT_EQ(Cat()->InformedAboutPowerTee(), c.text == 24386) << c.what;
    // Told once: the same ball again brings only the next rule that holds.
    root->ShowShotTypeLesson(Cat());
    const auto again = Hints();
    // The first hint stays on the root, so one child means that nothing new came and two mean that
    // the next rule spoke.
    ASSERT_EQ(again.size(), c.thenText == 0 ? 1u : 2u) << c.what;
    if (c.thenText != 0) {
      // The newest child comes first, so index 0 is the second hint.
      EXPECT_EQ(again[0]->GetMessageTextId(), c.thenText) << c.what;
    }
  }
}

TEST_F(HudCareerTest, TheBumpHintNeedsTheGreenJustAheadAndThePinBeyondIt) {
  StartAndView(kCat);
  settings.UserMode(USERMODE_CAREER);
  const APosition pin = Pin();
  // Out from the pin to the green's edge, the farthest of four ways, then two feet past it.
  float edge = 0.0f;
  APosition way;
  for (const APosition& direction :
       {APosition(1, 0, 0), APosition(-1, 0, 0), APosition(0, 0, 1), APosition(0, 0, -1)}) {
    // Walks outward a foot at a time, up to 250 feet, and stops at the first point off the green.
    // The edge found is therefore up to a foot beyond the real one.
    for (float out = 12.0f; out < 3000.0f; out += 12.0f) {
      Position probe(pin.x + direction.x * out, pin.y, pin.z + direction.z * out);
      // Works out the lie at the probe's coordinates and must run before IsThis can be asked.
      probe.SetAttributes();
      if (probe.IsThis(LIE_GREEN)) continue;
      if (out > edge) {
        edge = out;
        way = direction;
      }
      break;
    }
  }
  // The edge has to be more than 20 feet from the pin, or the hole would not offer the long
  // stretch of green this hint needs.
  ASSERT_GT(edge, 240.0f) << "the pin stands far enough inside the green";
  const auto out = [&](float distance) { return APosition(pin.x + way.x * distance, pin.y, pin.z + way.z * distance); };
  // Level 5 is enough for the bump and too low for the flop, which is still refused at 7, so no
  // other hint can take its place.
  Cat()->SetAttributeVal(ATTR_RECOVERY, 5);
  PutBall(kCat, out(edge + 24.0f), LIE_FRINGE);
  root->ShowShotTypeLesson(Cat());
  ASSERT_EQ(Hints().size(), 1u);
  EXPECT_EQ(Hints()[0]->GetMessageTextId(), 24383);
  EXPECT_TRUE(Cat()->InformedAboutBump());

  // Six feet off the green, the green is not just ahead.
  for (auto* hint : Hints()) root->RemoveChild(hint);
  // Without this reset the hint would stay away because it had been told, and the check would say
  // nothing about the distance.
  Cat()->InformedAboutBump(false);
  PutBall(kCat, out(edge + 72.0f), LIE_FRINGE);
  root->ShowShotTypeLesson(Cat());
  EXPECT_TRUE(Hints().empty());
  EXPECT_FALSE(Cat()->InformedAboutBump());
}

TEST_F(HudCareerTest, HintsAreOnlyForACareerGolferInACareerRound) {
  StartAndView(kCat);
  const APosition pin = Pin();
  Cat()->SetAttributeVal(ATTR_RECOVERY, 60);
  PutBall(kCat, APosition(pin.x + 9000, pin.y, pin.z), LIE_ON_THE_TEE);
  PutBall(kAnn, APosition(pin.x + 9000, pin.y, pin.z), LIE_ON_THE_TEE);
  // Both golfers stand where the power tee hint is due, and Cat has the level for it. Each call
  // then breaks one condition: the user mode, the kind of golfer, the practice game and the loaded
  // replay. The setting is put right again before the next.
  settings.UserMode(USERMODE_GAME);
  root->ShowShotTypeLesson(Cat());
  settings.UserMode(USERMODE_CAREER);
  root->ShowShotTypeLesson(Golfer(kAnn));
  settings.GameType(PLAYGOLF_PRACTICE);
  root->ShowShotTypeLesson(Cat());
  settings.GameType(PLAYGOLF_LOCAL);
  settings.SetIsLoadedReplay(true);
  root->ShowShotTypeLesson(Cat());
  settings.SetIsLoadedReplay(false);
  EXPECT_TRUE(Hints().empty());
  EXPECT_FALSE(Cat()->InformedAboutPowerTee());
}

TEST_F(HudCareerTest, EachTrophyBallJustWonGetsItsPopUpMarkedAsJustWon) {
  ClosingTrophyPump pump;
  // Installed before any pop-up opens and taken out again at the end, because the pump is a local
  // object and the pointer must not outlive it.
  SetMessagePump(&pump);
  StartAndView(kCat);
  settings.UserMode(USERMODE_CAREER);
  ASSERT_TRUE(Cat()->WinTrophyBall(static_cast<TROPHYBALLS>(3)));
  ASSERT_TRUE(Cat()->WinTrophyBall(static_cast<TROPHYBALLS>(5)));
  // Cat's two wins are already waiting, so a call for Ann that opens nothing shows that the
  // pop-ups go by the golfer passed in.
  root->ShowTrophyBallsWon(Golfer(kAnn));
  EXPECT_TRUE(Support::ChildrenOf<TrophyBallDetailShell>(*root).empty()) << "not a career golfer";
  root->ShowTrophyBallsWon(Cat());
  std::vector<int> balls;
  // A shell's newest child of a priority stands first in its list.
  for (TrophyBallDetailShell* popUp : Support::ChildrenOf<TrophyBallDetailShell>(*root)) {
    EXPECT_TRUE(popUp->justWon);
    EXPECT_EQ(popUp->golfer, Cat());
    // Inserting at the front turns the list round: it runs 5, 3, newest first, and comes out as 3,
    // 5, the order in which the balls were won.
    balls.insert(balls.begin(), static_cast<int>(popUp->ball));
  }
  EXPECT_EQ(balls, (std::vector<int>{3, 5}));
  SetMessagePump(nullptr);
}

}  // namespace
}  // namespace HudTests
