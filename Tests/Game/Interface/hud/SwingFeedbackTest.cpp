// The swing feedback panel (box 11): when it shows, what one swing draws, the
// grades and advice, how it slides out after the ball rests, and F1.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Animator/TextLayout.h"
#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "HudFixture.h"
#include "Language/Language.h"
#include "Support/ShellQueries.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "hud/VQTDetailShell.h"
#include "hud/VQTFeedbackShell.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/players/VantiqInfo.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/RotateScaleAnimate.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace HudTests {
namespace {

// A human at index 0 and a computer at index 1 share one round, both with swing analysis on, and
// the panel follows the human. From here a test needs just SwingWith and then box->Process() to
// see the panel open.
class SwingFeedbackTest : public HudTest {
 protected:
  // machine must stay declared above shown: members are initialised in declaration order, and
  // shown reads the old setting through that reference. The body then turns the setting on, and
  // the destructor puts the old value back.
  SwingFeedbackTest() : machine(*CSystemCommand().GetMachineSettings()), shown(machine.ShowSwingFeedback()) {
    machine.ShowSwingFeedback(true);
    // The slide test turns this on again before it measures the glide.
    CSystemCommand().GetRenderSettings()->DynamicCameras(false);
    box = Add(new VQTFeedbackShell(hud.get(), POINT{100, 200}));
    std::vector<std::unique_ptr<CPlayer>> golfers;
    golfers.push_back(std::make_unique<HumanPlayer>("Ann"));
    golfers.push_back(std::make_unique<AIGolfer>("Cy"));
    gameId = StartRoundOf(std::move(golfers));
    // The computer gets the analysis too, so when the panel stays in for it, a missing analysis
    // cannot be the cause.
    for (int i = 0; i < 2; ++i) Round()->SetCorvixPlayer(i, true);
    box->SelectGame(gameId);
    box->SelectPlayer(0);
    // Taken before any swing, because SwingWith writes these positions back to the balls.
    for (int i = 0; i < 2; ++i) tees[i] = *Golfer(i)->GetBallPosition();
    // The panel's texts: each class or advice reads as its id, the ideal as "Perfect".
    std::string texts = "25240\tPath %s\n25241\tTempo %d%%\n25242\tFace %s\n25243\tContact %s\n";
    // Ids 25240 to 25243 are skipped because they are the row formats set above. A distinct text
    // for each other id lets a test tell from the drawn text which id was chosen: 25233 reads
    // "t25233".
    for (int id = 25226; id <= 25267; ++id)
      if (id < 25240 || id > 25243)
        texts += std::to_string(id) + "\t" + (id == 25249 ? "Perfect" : "t" + std::to_string(id)) + "\n";
    Language::LoadTextTableFromText(texts, "swing feedback");
  }
  // The settings, the kernel's letterbox and the text table are reached through shared objects, so
  // whatever a test changed there is put back for the tests that follow.
  ~SwingFeedbackTest() override {
    machine.ShowSwingFeedback(shown);
    CSystemCommand().GetGameSettings()->SetReplayRunning(false);
    Engine::StateOf(&booted.kernel)->SetLetterBox(0, 0.0f, 0.0f, 0);
    Language::LoadTextTableFromText("", "none");
  }

  CPlayer* Golfer(int index) { return CGameCommand(gameId).GetPlayer(index); }
  Engine::RoundGame* Round() { return Engine::StateOf(&booted.kernel)->FindRound(gameId); }
  // The golfer swings; the record is then the one given (when given).
  // A driver at 90 per cent from the tee, played by the kernel for a human or a computer alike.
  void SwingWith(int index, const VantiqInfo* info = nullptr) {
    // A failed ASSERT returns from this helper and not from the calling test, which runs on and
    // then fails at its own checks.
    Engine::RoundGame* round = Round();
    ASSERT_NE(round, nullptr);
    // From the tee every time: no swing ends in a drop.
    *Golfer(index)->GetBallPosition() = tees[index];
    Golfer(index)->SetMustDrop(false);
    Engine::SwingInput swing;
    swing.club = 0;
    swing.power = 0.9f;
    ASSERT_TRUE(round->PlaySwing(index, swing, 0));
    // This has to follow PlaySwing and come before the panel's next Process, which draws from the
    // reading. The last argument is the ball's turn, which the special shots use; without info the
    // kernel's own reading stands.
    if (info) round->SetCorvixReading(index, *info, 0.0f);
  }
  // Ends the flight. Tests call it before the same golfer swings again and before they run the
  // clock to see the panel leave.
  void Rest(int index) {
    PlayerCommand player;
    ASSERT_TRUE(player.Select(gameId, index));
    player.WaitForBall();
  }
  std::string Text(const AnimatedText* text) const { return text->GetTextInfo()->Text().GetString(); }
  // Expected texts go through the same table as the panel's own, so a comparison tests which id
  // was picked and not how it is worded.
  static std::string Id(DWORD id) {
    CString text;
    GetString(id, text);
    return text.GetString();
  }
  static DWORD Colour(const AnimatedText* text) { return text->GetTextInfo()->GetColorOn(); }

  CMachineSettings& machine;
  bool shown;
  VQTFeedbackShell* box = nullptr;
  int gameId = -1;
  Position tees[2];
};

// The lateral fields keep their constructed values. The panel reads this record as angle 180 with
// all four rows ideal, so a test spoils just the field it is about.
VantiqInfo Straight() {
  VantiqInfo info;
  info.endDepth = -1.5f;
  info.ratio = 1.0f;
  return info;
}

// Every advice the panel can give, with the game's own texts, wraps within its box at both screen
// widths: two pieces of advice side by side as much as one alone, none past the panel's edge.
TEST(SwingFeedbackAdviceTest, EveryAdviceFitsItsBoxAtBothScreenWidths) {
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  std::vector<std::string> advices;
  const std::vector<DWORD> offsets = {25232, 25233, 25234, 25235, 25236, 25237, 25249};
  const std::vector<DWORD> angles = {25226, 25227, 25228, 25229, 25230, 25231, 25249};
  const auto text = [](DWORD id) {
    CString out;
    GetString(id, out);
    return std::string(out.GetString());
  };
  for (DWORD offset : offsets) {
    advices.push_back(text(offset));
    // The ideal text is left out of the pairs because the panel joins two texts just when both
    // readings are off. That makes 7 single texts and 6 x 6 pairs, 43 strings in all.
    for (DWORD angle : angles)
      if (offset != 25249 && angle != 25249) advices.push_back(text(offset) + " - " + text(angle));
  }
  for (const float scale : {1.0f, 800.0f / 1024.0f}) {
    // Each size is scaled and then truncated. At 800 / 1024 = 0.78125 the font goes from 11 to 8
    // (8.59) and the width from 260 to 203 (203.1), so the narrow screen is not an exact reduction
    // of the wide one.
    const Anim::FontDesc font{static_cast<int>(11 * scale), Anim::MapFontFace("Myriad Pro")};
    const int width = static_cast<int>(260 * scale);
    const int height = static_cast<int>(VQTFeedbackShell::kAdviceHeight * scale);
    for (const std::string& advice : advices) {
      SCOPED_TRACE(advice + " at " + std::to_string(scale));
      const std::vector<std::string> lines = Anim::BreakLines(font, advice, DT_WORDBREAK, width, {});
      EXPECT_LE(static_cast<int>(lines.size()) * Anim::LineHeight(font), height);
      for (const std::string& line : lines) EXPECT_LE(Anim::LineWidth(font, line, {}), width) << line;
    }
  }
  // Empties the table again so the game's texts do not reach later tests.
  Language::LoadTextTableFromText("", "none");
}

TEST_F(SwingFeedbackTest, TheGateKeepsThePanelInForAnySwingItDoesNotCover) {
  struct Case {
    const char* what;
    int player;
    bool setting, analysis, replay, letterbox;
    bool open;
  };
  // The first row is the one that opens. Each later row differs from it in a single condition, so
  // a failure names the condition that was missed.
  const Case cases[] = {
      {"all hold", 0, true, true, false, false, true},
      {"setting off", 0, false, true, false, false, false},
      {"no swing analysis", 0, true, false, false, false, false},
      {"a computer", 1, true, true, false, false, false},
      {"a replay running", 0, true, true, true, false, false},
      {"letterbox shown", 0, true, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Closes the panel left open by an earlier case, so IsSlidOpen below answers for this swing.
    box->SlideOut(0);
    box->SelectPlayer(c.player);
    // All the conditions are set anew for each case and before the swing, so none carries over
    // from the case before.
    machine.ShowSwingFeedback(c.setting);
    Round()->SetCorvixPlayer(c.player, c.analysis);
    CSystemCommand().GetGameSettings()->SetReplayRunning(c.replay);
    Engine::StateOf(&booted.kernel)->SetLetterBox(0, c.letterbox ? 1.0f : 0.0f, 0.0f, 0);
    SwingWith(c.player);
    box->Process();
    EXPECT_EQ(box->IsSlidOpen(), c.open);
    Rest(c.player);
    Round()->SetCorvixPlayer(c.player, true);
  }
}

TEST_F(SwingFeedbackTest, OneFlightDrawsOnceAndThePanelSlidesOutSevenSecondsAfterItOpened) {
  const VantiqInfo info = Straight();
  SwingWith(0, &info);
  // Three passes over the same flight must count as one drawing; the panel has to remember that it
  // has already drawn this swing.
  for (int i = 0; i < 3; ++i) box->Process();
  EXPECT_EQ(box->GetDrawCount(), 1);
  EXPECT_TRUE(box->IsSlidOpen());
  Rest(0);
  // The limit itself still counts as open: the panel stands at 7000 ms and goes at 7001, so the
  // comparison is strictly greater.
  clock->Advance(7000);
  box->Process();
  EXPECT_TRUE(box->IsSlidOpen());
  clock->Advance(1);
  box->Process();
  EXPECT_FALSE(box->IsSlidOpen());
  // The next flight draws again.
  SwingWith(0, &info);
  box->Process();
  EXPECT_EQ(box->GetDrawCount(), 2);
  EXPECT_TRUE(box->IsSlidOpen());
}

TEST_F(SwingFeedbackTest, EveryElementSlidesInFromTheRightByTheBoxWidthAndBackOut) {
  // Overrides the fixture, which switched this off.
  CSystemCommand().GetRenderSettings()->DynamicCameras(true);
  Animator& animator = *CAnimationCommand().GetAnimator();
  const int width = box->GetBoxWidth();
  // Where each element stands: the pictures and texts by their frame, the turning pictures by their pivot.
  struct Watched {
    const char* what;
    std::function<int()> left;
  };
  // Each place is a function and not a stored number because it is read again after every frame
  // run. The lambdas hold box by reference through this, so they are good for this test's body.
  const std::vector<Watched> elements = {
      {"background", [&] { return box->GetBackground()->GetFrame()->GetRect().left; }},
      {"title", [&] { return box->GetTitle()->GetFrame()->GetRect().left; }},
      {"advice", [&] { return box->GetAdvice()->GetFrame()->GetRect().left; }},
      {"club head", [&] { return static_cast<int>(box->GetClubHead()->GetX()); }},
      {"line 2", [&] { return static_cast<int>(box->GetLine2()->GetX()); }},
  };
  const VantiqInfo info = Straight();
  SwingWith(0, &info);
  box->Process();
  ASSERT_TRUE(box->IsSlidOpen());
  // One frame is run before measuring, so the elements already stand at the start of the slide.
  RunFrame(animator);
  std::vector<int> places;
  // At this moment an element is a full box width right of its place, so taking the width off
  // gives the place where it must come to rest.
  for (const Watched& element : elements) places.push_back(element.left() - width);
  // Every element this far right of its place (within a pixel where a glide rounds).
  const auto expectShiftedBy = [&](int shift, int within) {
    for (size_t i = 0; i < elements.size(); ++i) {
      SCOPED_TRACE(elements[i].what);
      EXPECT_NEAR(elements[i].left(), places[i] + shift, within);
    }
  };
  // Each starts a box width right of its place, is half way in at half the time, and rests in place.
  RunFrame(animator, 300);
  // The slide takes 600 ms in all: after 300 half the width remains, after 300 more nothing does.
  // The odd pixel is allowed at the midpoint and not at the ends.
  expectShiftedBy(width / 2, 1);
  RunFrame(animator, 300);
  expectShiftedBy(0, 0);
  // Ties the worked-back places to the box itself, since the shifts alone would also agree if all
  // the elements were off by the same amount. The title stands 14 scaled pixels in from the left
  // edge.
  EXPECT_EQ(places[0], box->GetPosition().x);
  EXPECT_EQ(places[1], box->GetPosition().x + static_cast<int>(14 * box->GetScaleX()));
  EXPECT_EQ(box->GetBackground()->GetFadeLevel(), 1.0f);

  // After the rest it slides back out the same way, fading.
  Rest(0);
  box->Process();
  // Time passes through the animator here instead of clock->Advance. The Process after it is what
  // notices that the seven seconds are over and starts the slide out.
  RunFrame(animator, 7001);
  box->Process();
  ASSERT_FALSE(box->IsSlidOpen());
  RunFrame(animator, 300);
  expectShiftedBy(width / 2, 1);
  RunFrame(animator, 300);
  expectShiftedBy(width, 0);
  EXPECT_EQ(box->GetBackground()->GetFadeLevel(), 0.0f);
}

TEST_F(SwingFeedbackTest, APuttNeverShowsThePanel) {
  SwingWith(0);
  PlayerCommand player;
  ASSERT_TRUE(player.Select(gameId, 0));
  // The club changes between the swing and Process. The swing alone would have opened the panel;
  // with club 13 in hand it neither opens nor counts a drawing.
  ASSERT_TRUE(player.ChangeClub(13));
  box->Process();
  EXPECT_FALSE(box->IsSlidOpen());
  EXPECT_EQ(box->GetDrawCount(), 0);
}

TEST_F(SwingFeedbackTest, TheUnitLengthGoesByClubAndSign) {
  struct Case {
    VQTFeedbackShell::ClubKind club;
    bool negative;
    float scale;
    int pixels;
  };
  // The two signs have lengths of their own, so one cannot be had by negating the other: a wood
  // has 27 and 28, an iron 25 and 23, and which sign is longer differs as well.
  const Case cases[] = {
      {VQTFeedbackShell::kWood, false, 1.0f, 27},      {VQTFeedbackShell::kWood, true, 1.0f, 28},
      {VQTFeedbackShell::kIron, false, 1.0f, 25},      {VQTFeedbackShell::kIron, true, 1.0f, 23},
      {VQTFeedbackShell::kOtherClub, false, 1.0f, 15}, {VQTFeedbackShell::kOtherClub, true, 1.0f, 14},
      {VQTFeedbackShell::kWood, true, 0.78125f, 21},  // 28 x 800/1024, truncated
  };
  for (const Case& c : cases)
    EXPECT_EQ(VQTFeedbackShell::UnitLengthOf(c.club, c.negative, c.scale), c.pixels) << c.club << " " << c.negative;
}

TEST_F(SwingFeedbackTest, APathEndOutsideTheDialIsClippedToItsLowerCrossing) {
  const POINT centre{345, 101};
  constexpr int r = 85;
  // Inside: kept.
  EXPECT_TRUE(VQTFeedbackShell::IsInsideDial(POINT{345, 60}, centre, r));
  // Straight up from the start: the vertical line meets the circle at its top
  // and bottom; the greater y is taken.
  const POINT vertical = VQTFeedbackShell::ClipToDial(POINT{345, 98}, POINT{345, -40}, centre, r);
  // The line runs through the centre's x, so it crosses at 101 - 85 = 16 and 101 + 85 = 186. The
  // slope is infinite here, which is why a vertical line needs a case of its own.
  EXPECT_EQ(vertical.x, 345);
  EXPECT_EQ(vertical.y, 186);
  // A slanted line: the crossing with the greater y, on the circle.
  const POINT slanted = VQTFeedbackShell::ClipToDial(POINT{343, 98}, POINT{443, -2}, centre, r);
  // On this line x + y is 441, which puts the lower crossing near (282, 159). The tolerance of 1.5
  // covers rounding both coordinates to whole pixels.
  EXPECT_NEAR(std::hypot(slanted.x - centre.x, slanted.y - centre.y), r, 1.5);
  EXPECT_GT(slanted.y, centre.y);
  // A line that misses the dial keeps its unclipped end (no NaN).
  const POINT missed = VQTFeedbackShell::ClipToDial(POINT{600, 0}, POINT{700, 10}, centre, r);
  // The line passes about 126 from the centre, beyond the radius of 85, so there is no crossing
  // and the square root would be of a negative number.
  EXPECT_EQ(missed.x, 700);
  EXPECT_EQ(missed.y, 10);
  const POINT missedVertical = VQTFeedbackShell::ClipToDial(POINT{600, 0}, POINT{600, 300}, centre, r);
  // At x = 600 the line is 255 from the centre; the vertical case needs its own guard for a miss.
  EXPECT_EQ(missedVertical.y, 300);
}

TEST_F(SwingFeedbackTest, TheClassesTurnAtTheirBoundaries) {
  // Halves go away from zero on both sides, unlike a cast after adding 0.5, which would turn -2.5
  // into -2.
  EXPECT_EQ(VQTFeedbackShell::RoundAngle(2.5f), 3);
  EXPECT_EQ(VQTFeedbackShell::RoundAngle(-2.5f), -3);
  EXPECT_EQ(VQTFeedbackShell::RoundAngle(179.4f), 179);
  // Both sides of each turn are listed: 177 is still 25250 and 176 already 25251. 180 and -180 are
  // the same direction, so both must read as ideal.
  const std::vector<std::pair<int, DWORD>> angles = {{180, 25249},  {-180, 25249}, {179, 25250},  {177, 25250},
                                                     {176, 25251},  {174, 25251},  {173, 25253},  {-177, 25248},
                                                     {-176, 25247}, {-174, 25247}, {-173, 25244}, {0, 25253}};
  for (const auto& [angle, id] : angles) EXPECT_EQ(VQTFeedbackShell::AngleClass(angle), id) << angle;
  // These ids fall as the deviation rises, from 25260 down to 25254, while the offset ids below
  // rise with the value. The ideal band runs from -6 to 6, and the turns lie at 7, 25 and 50 on
  // either side.
  const std::vector<std::pair<int, DWORD>> deviations = {{-50, 25260}, {-49, 25259}, {-25, 25259}, {-24, 25258},
                                                         {-7, 25258},  {-6, 25257},  {6, 25257},   {7, 25256},
                                                         {24, 25256},  {25, 25255},  {49, 25255},  {50, 25254}};
  for (const auto& [t, id] : deviations) EXPECT_EQ(VQTFeedbackShell::DeviationClass(t), id) << t;
  // The ideal band is narrow, from -1 to 1, with further turns at 2, 12 and 45 on either side.
  const std::vector<std::pair<int, DWORD>> offsets = {{-45, 25261}, {-44, 25262}, {-12, 25262}, {-11, 25263},
                                                      {-2, 25263},  {-1, 25264},  {1, 25264},   {2, 25265},
                                                      {11, 25265},  {12, 25266},  {44, 25266},  {45, 25267}};
  for (const auto& [v, id] : offsets) EXPECT_EQ(VQTFeedbackShell::OffsetClass(v), id) << v;
}

TEST_F(SwingFeedbackTest, AStraightSwingReadsIdealAndATempoJustShortReadsRed) {
  struct Case {
    float ratio;
    std::string percent;
    bool ideal;
  };
  // The percentage is truncated and not rounded: 0.999 gives 99.9 and shows as 99%. Rounding would
  // show 100% in the colour of a fault.
  for (const Case& c : {Case{1.0f, "100%", true}, Case{0.999f, "99%", false}}) {
    VantiqInfo info = Straight();
    info.ratio = c.ratio;
    box->SlideOut(0);
    SwingWith(0, &info);
    box->Process();
    EXPECT_EQ(box->GetAngle(), 180);
    EXPECT_NE(Text(box->GetRatioRow()).find(c.percent), std::string::npos) << Text(box->GetRatioRow());
    EXPECT_EQ(Colour(box->GetRatioRow()), c.ideal ? HUD_TEXT_IDEAL : HUD_TEXT_OFF_IDEAL);
    EXPECT_EQ(Colour(box->GetAngleRow()), HUD_TEXT_IDEAL);
    EXPECT_EQ(Colour(box->GetOffsetRow()), HUD_TEXT_IDEAL);
    EXPECT_EQ(Colour(box->GetDeviationRow()), HUD_TEXT_IDEAL);
    // The advice stays ideal even when the tempo row is red, because the tempo has no part in
    // choosing it.
    EXPECT_EQ(Text(box->GetAdvice()), Id(25249));
    EXPECT_EQ(Colour(box->GetAdvice()), HUD_TEXT_IDEAL);
    Rest(0);
  }
}

TEST_F(SwingFeedbackTest, TheAdviceNamesWhatIsOff) {
  // Both ideal.
  VantiqInfo info = Straight();
  SwingWith(0, &info);
  box->Process();
  EXPECT_EQ(Text(box->GetAdvice()), Id(25249));
  Rest(0);
  // The offset off only: its advice alone, red.
  box->SlideOut(0);
  info.startLateral = 0.2f;
  info.endLateral = 0.0f;
  SwingWith(0, &info);
  box->Process();
  // 0.2 gives an offset of 20, past the turn at 12, while the angle still reads 180. That leaves
  // one reading off, so no joined text may appear.
  EXPECT_EQ(box->GetAngle(), 180);
  EXPECT_EQ(Text(box->GetAdvice()), Id(25233));
  EXPECT_EQ(Colour(box->GetAdvice()), HUD_TEXT_OFF_IDEAL);
  Rest(0);
  // The angle off only.
  box->SlideOut(0);
  info.startLateral = 0.0f;
  info.endLateral = 2.0f;
  SwingWith(0, &info);
  box->Process();
  // The expected advice is worked out from the angle the panel measured. The check that follows
  // makes sure this angle is off, or the test would compare against the wrong branch.
  const DWORD angleClass = VQTFeedbackShell::AngleClass(box->GetAngle());
  ASSERT_NE(angleClass, VQTFeedbackShell::kIdealAngle);
  EXPECT_EQ(Text(box->GetAdvice()), Id(VQTFeedbackShell::AngleAdvice(angleClass)));
  Rest(0);
  // Both off: the offset's advice, then the angle's.
  box->SlideOut(0);
  // endLateral is still 2.0 from the case above, so the angle stays off and the offset now joins
  // it.
  info.startLateral = 0.2f;
  SwingWith(0, &info);
  box->Process();
  EXPECT_EQ(Text(box->GetAdvice()),
            Id(25233) + " - " + Id(VQTFeedbackShell::AngleAdvice(VQTFeedbackShell::AngleClass(box->GetAngle()))));
}

TEST_F(SwingFeedbackTest, ALeftHandersAngleAndOffsetAreNegatedAndTheClubHeadFlipped) {
  // Set before the panel draws, since the sign and the flip are settled when it does. The |= keeps
  // the golfer's other attributes.
  Golfer(0)->GetPlayerTraits()->body.attributes |= tagGolferBody::kLeftHanded;
  VantiqInfo info = Straight();
  info.startLateral = 0.2f;  // +20 for a right-hander: toe (25266); -20 here: heel (25262)
  SwingWith(0, &info);
  box->Process();
  EXPECT_TRUE(box->GetClubHead()->IsFlipped());
  // Searched for and not compared whole, because the row puts its own wording around the class:
  // "Contact t25262".
  EXPECT_NE(Text(box->GetOffsetRow()).find(Id(25262)), std::string::npos) << Text(box->GetOffsetRow());
}

TEST_F(SwingFeedbackTest, SpecialShotsTakeTheirAdviceFromTheBallsTurn) {
  // These are advice ids already, with no class to translate first. A limit belongs to the
  // stronger advice on the way up, as 0.075 gives 25232 and 0.074 gives 25233, and the ideal band
  // includes both of its ends at 0.0155.
  EXPECT_EQ(VQTFeedbackShell::SpecialShotClass(0.075f), 25232u);
  EXPECT_EQ(VQTFeedbackShell::SpecialShotClass(0.074f), 25233u);
  EXPECT_EQ(VQTFeedbackShell::SpecialShotClass(0.0455f), 25234u);
  EXPECT_EQ(VQTFeedbackShell::SpecialShotClass(0.0155f), 25249u);
  EXPECT_EQ(VQTFeedbackShell::SpecialShotClass(-0.0155f), 25249u);
  EXPECT_EQ(VQTFeedbackShell::SpecialShotClass(-0.0456f), 25236u);
  EXPECT_EQ(VQTFeedbackShell::SpecialShotClass(-0.075f), 25237u);
  for (ShotTypeE type : {SHOT_PITCH, SHOT_FLOP, SHOT_PUTT}) {
    box->SlideOut(0);
    VantiqInfo info = Straight();
    info.startLateral = 0.3f;  // would be toe advice for a full shot
    SwingWith(0, &info);
    Golfer(0)->SetShotType(type);
    // The reading is given a second time because SwingWith set the turn to 0, which would read as
    // ideal. The shot type is also set after the swing and before Process, when the panel looks at
    // it.
    Round()->SetCorvixReading(0, info, 0.05f);
    box->Process();
    EXPECT_EQ(Text(box->GetAdvice()), Id(25233)) << type;
    // For these shots the club head is turned by the ball's turn itself.
    EXPECT_FLOAT_EQ(box->GetClubHead()->GetRotation(), 0.05f);
    Rest(0);
  }
}

TEST_F(SwingFeedbackTest, F1OverTheShownPanelAsksForTheHelpOnceAndIsNotConsumed) {
  // The key's release is what asks for the help; the press at the end of the test must queue
  // nothing.
  const ShellKeyEvent f1{WM_KEYUP, 0, VK_F1};
  EXPECT_FALSE(box->OnKey(f1));
  EXPECT_LT(root.FindCommand(197, false), 0) << "hidden: nothing";
  box->SlideIn(0);
  // OnKey answers false even when it queues the command, so shells after the panel still get the
  // key. The second release finds the command waiting and adds no other.
  EXPECT_FALSE(box->OnKey(f1));
  EXPECT_FALSE(box->OnKey(f1));
  int queued = 0;
  while (root.FindCommand(197, true) >= 0) ++queued;
  // The loop above passed true, which takes each command out, so it both counts and empties the
  // queue. That is what gives the last check of this test its meaning.
  EXPECT_EQ(queued, 1);
  EXPECT_FALSE(box->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_F1}));
  EXPECT_LT(root.FindCommand(197, false), 0);
}

// The help screen of the panel.
class SwingFeedbackHelpTest : public HudTest {
 protected:
  SwingFeedbackHelpTest() {
    help = new VQTDetailShell(nullptr);
    root.AddChild(help);
  }
  // Ticks the root until the screen has gone (bounded); answers whether it went.
  bool Closes() {
    // Closing may take a few ticks. The screen is looked for by type among the root's children and
    // not through help, which need not be valid once it has gone.
    for (int i = 0; i < 4; ++i) {
      if (Support::ChildrenOf<VQTDetailShell>(root).empty()) return true;
      Tick();
    }
    return Support::ChildrenOf<VQTDetailShell>(root).empty();
  }
  VQTDetailShell* help = nullptr;
};

TEST_F(SwingFeedbackHelpTest, ItListsThirtyFourLinesAndTheArrowsKeepTheSelectionInThem) {
  CListBoxShell* list = help->GetList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetNumLines(), 34);
  EXPECT_EQ(list->GetSelection(0), -1);
  EXPECT_TRUE(help->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_DOWN}));
  EXPECT_EQ(list->GetSelection(0), 0) << "down with nothing selected";
  // Right moves the selection as down does, and left as up does, so the four keys walk one list:
  // -1, 0, 1, 0 and then 0 again.
  EXPECT_TRUE(help->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_RIGHT}));
  EXPECT_EQ(list->GetSelection(0), 1);
  EXPECT_TRUE(help->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_UP}));
  EXPECT_TRUE(help->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_LEFT}));
  EXPECT_EQ(list->GetSelection(0), 0) << "up on line 0 stays";
}

TEST_F(SwingFeedbackHelpTest, TabClosesIt) {
  EXPECT_TRUE(help->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_TAB}));
  EXPECT_TRUE(Closes());
}

TEST_F(SwingFeedbackHelpTest, TheCloseButtonClosesIt) {
  ASSERT_NE(help->GetCloseButton(), nullptr);
  help->GetCloseButton()->Click();
  EXPECT_TRUE(Closes());
}

// The panel is translucent: the close button stands in its layer, started after it, so its face
// and caption are drawn over it and not dimmed under it.
TEST_F(SwingFeedbackHelpTest, TheCloseButtonIsDrawnOverItsPanel) {
  ASSERT_NE(help->GetPicture(), nullptr);
  ASSERT_NE(help->GetCloseButton(), nullptr);
  EXPECT_GE(help->GetCloseButton()->GetSortOrder(), help->GetPicture()->GetSortOrder());
}

TEST_F(SwingFeedbackHelpTest, ItOpensWithTheCursorCountAtZeroHoweverOftenItWasShown) {
  root.RemoveChild(help);
  // Three calls raise the display count by three, and the new screen has to cope with that. The
  // fixture's screen was removed first because it opened before the count was raised.
  for (int shown = 0; shown < 3; ++shown) ShowCursor(TRUE);
  help = new VQTDetailShell(nullptr);
  root.AddChild(help);
  // ShowCursor returns the count after its change, so -1 here means it stood at 0. The call below
  // puts that back.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  ShowCursor(TRUE);
}

}  // namespace
}  // namespace HudTests
