// The club box on a loaded round viewed on Ann: the keys and the wheel, the
// menu and where its points hit, the choice of a club with its shot type and
// the two packets it sends, the slide, and the tool tip.
#include <gtest/gtest.h>

#include <cstring>

#include "Animator/GlobalClock.h"
#include "Engine/Clubs.h"
#include "Game/Interface/round/PacketRoundFixture.h"
#include "Host/ByteOrder.h"
#include "Language/Language.h"
#include "Win32/Messages.h"
#include "hud/ClubIndicatorShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Hole.h"
#include "model/players/Caddy.h"
#include "model/players/Golfer.h"
#include "model/settings/MachineSettings.h"
#include "scene/course/GolfBall.h"
#include "shell/ShellRegistry.h"

namespace {

// Each test starts with Ann holding club 5 in a plain round and an empty packet log. The tests
// drive the HUD's own club box by key, mouse or direct call, then read what went out through tap
// and what the box and Ann now hold. The lesson settings and the animator are shared beyond the
// box, so TearDown puts both back.
class ClubBoxTest : public PacketRoundTest {
 protected:
  void SetUp() override {
    LoadRound();
    // A golfer has his caddie from his first hole on.
    if (!ann->GetCaddie()) ann->Initialize();
    // The tests ask the caddie for a shot type to compare with the packets, so a missing caddie
    // has to stop the setup here.
    ASSERT_NE(ann->GetCaddie(), nullptr);
    box = hud->GetClubBox();
    ASSERT_NE(box, nullptr);
    // Club 5 has neighbours on both sides, so a step up or down from the starting state has
    // somewhere to go.
    ShowClub(5);
  }
  void TearDown() override {
    // An open menu is the top modal shell, and one test leaves the animator paused. Both are
    // undone here, along with the lesson, so that nothing carries over.
    if (box->IsMenuOpen()) box->CloseClubMenu();
    CAnimationCommand().Play();
    Lesson(-1);
  }

  // Ann holds the club; the box shows her.
  void ShowClub(int club) {
    // The golfer gets the club before SetPlayer, because the box takes what it shows from her at
    // that call. SetPlayer also closes an open menu. Clearing the log last means a test sees just
    // the packets of its own action.
    ann->SetClub(club);
    box->SetPlayer(ann, gameId, annIndex);
    tap->sent.clear();
  }
  // A shot lesson of that type; -1 a plain round.
  void Lesson(int type) {
    // The game type decides whether a lesson counts. Lesson(-1) and Lesson(0) both store lesson
    // type 0, yet the putter is barred under Lesson(0) alone.
    Settings().GameType(type < 0 ? PLAYGOLF_LOCAL : PLAYGOLF_SHOT_LESSONS);
    Settings().CareerLessonType(static_cast<LESSONTYPE>(type < 0 ? 0 : type));
  }
  // The result tells whether the box consumed the key, which is not the same as having changed the
  // club: a barred '/' gives true and sends nothing.
  bool Key(UINT key) { return box->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, key}); }
  // The point is in the HUD's coordinates, as GetPosition and MenuPoint give it. The wheel amount
  // matters for WM_MOUSEWHEEL; the other messages leave it 0.
  bool Mouse(UINT message, POINT point, SHORT wheel = 0) {
    return box->OnMouse(ShellMouseEvent{message, 0, wheel, point});
  }
  // The (sub-type, value) of each packet sent, checked as a peer's decoder takes it.
  std::vector<std::pair<DWORD, int>> Sent() const {
    // The header and payload checks run again at each call and record a failure without stopping
    // the loop, so a bad packet still appears in the returned list.
    std::vector<std::pair<DWORD, int>> found;
    for (const auto& heard : tap->sent) {
      EXPECT_EQ(heard.type, static_cast<DWORD>(PACKET_PLAYER_ACTION));
      EXPECT_EQ(heard.game, static_cast<DWORD>(gameId));
      EXPECT_EQ(heard.player, static_cast<DWORD>(annIndex));
      EXPECT_EQ(NetworkPacket::CheckPayload(heard.type, heard.subType, heard.payload.data(),
                                            static_cast<DWORD>(heard.payload.size())),
                PacketError::None);
      found.emplace_back(heard.subType, Platform::LoadLE<std::int32_t>(heard.payload.data()));
    }
    return found;
  }
  // One choice of a club sends two packets, the shot type first and the club second. Any other
  // count or order gives -1, so comparing with a club number also checks the pair's shape.
  int SentClub() const {
    const auto sent = Sent();
    return sent.size() == 2 && sent[1].first == SUBTYPE_CHANGE_CLUB ? sent[1].second : -1;
  }
  // Ann's ball that many yards short of the pin, on the green or off it.
  void BallShortOfPin(float yards, bool onGreen) {
    // The hole is started just once; a second call in the same test finds it and moves the ball
    // alone.
    CGameCommand kernel(gameId);
    if (!kernel.GetHole(0)) {
      ASSERT_TRUE(kernel.StartHole());
    }
    ASSERT_EQ(ann->GetCurrentHole(), kernel.GetHole(0));
    const APosition pin = kernel.GetHole(0)->PinPosition();
    // Positions count 36 units to the yard: 20 yards puts the ball 720 units from the pin along x,
    // at the same y and z. The lie is set by hand and does not follow from the place, so a ball
    // 200 yards away can still count as on the green.
    Position ball(pin.x - yards * 36.0f, pin.y, pin.z);
    ball.SetAttribute(onGreen ? LIE_GREEN : LIE_FAIRWAY);
    *ann->GetBallPosition() = ball;
  }
  // A point of the open menu, in the HUD's coordinates.
  POINT MenuPoint(int x, int y) const {
    // The rectangle is read at each call because the box moves when the menu opens. A point taken
    // before the opening would miss the items.
    const RECT* rect = box->GetRect();
    return POINT{rect->left + x, rect->top + y};
  }

  // Borrowed from the HUD in SetUp; the fixture does not delete it.
  ClubIndicatorShell* box = nullptr;
};

// ---------------------------------------------------------------------------
// Keys and the wheel

TEST_F(ClubBoxTest, CommaAndPeriodStepThroughTheBagWithoutWrapping) {
  // 188 is the comma key and 190 the period key. The comma goes up in club number, 5 to 6, and the
  // period comes back from 6 to 5 without a new ShowClub, so the box has followed its own choice.
  EXPECT_TRUE(Key(188));
  EXPECT_EQ(SentClub(), 6);
  tap->sent.clear();
  EXPECT_TRUE(Key(190));
  EXPECT_EQ(SentClub(), 5);

  ann->MarkClubCarried(6, false);
  ShowClub(5);
  EXPECT_TRUE(Key(188));
  EXPECT_EQ(SentClub(), 7) << "a club not in the bag is skipped";

  // The putter is the last club upwards and club 0 the last downwards. A step past either end is
  // not consumed and sends nothing.
  ShowClub(ClubIndicatorShell::kPutter);
  EXPECT_FALSE(Key(188));
  ShowClub(0);
  EXPECT_FALSE(Key(190));
  EXPECT_TRUE(tap->sent.empty());
  EXPECT_FALSE(Key('A'));
}

TEST_F(ClubBoxTest, AShortGameLessonSkipsTheLongClubsAndBarsThePutter) {
  // Lesson 2 bars clubs 0 to 7 and the putter, which leaves steps between 8 and 12.
  Lesson(2);
  ShowClub(9);
  EXPECT_TRUE(Key(190));
  EXPECT_EQ(SentClub(), 8);
  ShowClub(8);
  EXPECT_FALSE(Key(190)) << "the lowest allowed club: not consumed";
  ShowClub(12);
  EXPECT_FALSE(Key(188)) << "the putter is barred";
  EXPECT_TRUE(Key(191)) << "'/' is consumed all the same";
  EXPECT_TRUE(tap->sent.empty());
  // Eight clubs, 0 to 7, drop out of the list. The barred putter still counts as a place, since
  // barring it is a separate question from IsClubAllowed.
  EXPECT_EQ(box->GetMenuClubCount(), ClubIndicatorShell::kClubCount - 8) << "the long clubs are not listed";
}

TEST_F(ClubBoxTest, TheLessonLockShowsItsBoxAndChangesNothing) {
  Lesson(7);
  // The count is taken first because each refused input shows a box of its own: one for the key
  // and one for the click make two more.
  const std::size_t boxes = booted.sink.Boxes().size();
  EXPECT_FALSE(Key(188));
  Mouse(WM_LBUTTONDOWN, box->GetPosition());
  ASSERT_EQ(booted.sink.Boxes().size(), boxes + 2);
  EXPECT_EQ(booted.sink.Boxes().back().textId, ClubIndicatorShell::kLessonLockText);
  EXPECT_EQ(booted.sink.Boxes().back().captionId, ClubIndicatorShell::kLessonLockCaption);
  EXPECT_TRUE(tap->sent.empty());
  EXPECT_FALSE(box->IsMenuOpen());
}

TEST_F(ClubBoxTest, TheWheelStepsAndTheSlashTakesThePutter) {
  // A negative wheel amount goes up in club number like the comma, 5 to 6; a positive one goes
  // down, 5 to 4.
  Mouse(WM_MOUSEWHEEL, box->GetPosition(), -120);
  EXPECT_EQ(SentClub(), 6);
  ShowClub(5);
  Mouse(WM_MOUSEWHEEL, box->GetPosition(), 120);
  EXPECT_EQ(SentClub(), 4);
  ShowClub(5);
  EXPECT_TRUE(Key(191));
  EXPECT_EQ(SentClub(), ClubIndicatorShell::kPutter);
}

TEST_F(ClubBoxTest, ADisabledBoxOrAReplayTakesNoKey) {
  box->Disable();
  EXPECT_FALSE(Key(188));
  box->Enable();
  Settings().SetIsLoadedReplay(true);
  EXPECT_FALSE(Key(188));
  // TearDown does not reset the replay flag, so the test does it itself.
  Settings().SetIsLoadedReplay(false);
  EXPECT_TRUE(tap->sent.empty());
}

TEST(ClubBoxRulesTest, LessonsBarTheLongClubsAndThePutter) {
  Support::BootedKernel booted;
  struct Case {
    int lesson;  // -1: no lesson
    bool longClubs;
    bool putter;
  };
  // Clubs 7 and 8 are the two sides of the limit for long clubs. The rows cover each mix: lesson 2
  // bars both groups, lessons 0 and 23 the putter alone, and lessons 3 and 15 nothing.
  const Case cases[] = {{-1, true, true},   {0, true, false},   {2, false, false},  {3, true, true},
                        {4, false, false},  {7, false, false},  {13, false, false}, {15, true, true},
                        {19, false, false}, {22, false, false}, {23, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lesson);
    LiveGame().GameType(c.lesson < 0 ? PLAYGOLF_LOCAL : PLAYGOLF_SHOT_LESSONS);
    LiveGame().CareerLessonType(static_cast<LESSONTYPE>(c.lesson < 0 ? 0 : c.lesson));
    EXPECT_EQ(ClubIndicatorShell::IsClubAllowed(0), c.longClubs);
    EXPECT_EQ(ClubIndicatorShell::IsClubAllowed(7), c.longClubs);
    EXPECT_TRUE(ClubIndicatorShell::IsClubAllowed(8));
    // IsClubAllowed accepts the putter even in lessons that bar it, so code that offers the putter
    // has to ask IsPutterBarred as well.
    EXPECT_TRUE(ClubIndicatorShell::IsClubAllowed(ClubIndicatorShell::kPutter));
    EXPECT_EQ(ClubIndicatorShell::IsPutterBarred(), !c.putter);
  }
}

// ---------------------------------------------------------------------------
// Choosing a club

TEST_F(ClubBoxTest, TheClubInHandSendsNothing) {
  box->SelectClub(5);
  EXPECT_TRUE(tap->sent.empty());
  // Emptying the HUD's command list first makes sure that the refresh found below comes from
  // choosing club 7.
  hud->ClearCommands();
  box->SelectClub(7);
  EXPECT_EQ(Sent().size(), 2u);
  EXPECT_GE(hud->FindCommand(HUD_REFRESH_CLUB, false), 0) << "the HUD refreshes the box";
}

TEST_F(ClubBoxTest, AChipWithinTheChippingDistanceTakesTheChippingForm) {
  // The limit is 30 yards, or 1080 units, and the ball lies at 720, so the choice falls within it.
  CSystemCommand().GetMachineSettings()->ChippingDistance(30 * 36);
  BallShortOfPin(20.0f, false);
  ann->SetShotType(SHOT_PITCH);
  box->SelectClub(9);
  // The chipping form's number is the club plus kChipForm, so club 9 goes out as 22. The caddie is
  // asked about that number rather than about 9, and his answer replaces the pitch Ann had set.
  const int chipType = static_cast<int>(ann->GetCaddie()->ChooseShotType(9 + Engine::kChipForm));
  const std::vector<std::pair<DWORD, int>> expected = {{SUBTYPE_SHOT_TYPE, chipType}, {SUBTYPE_CHANGE_CLUB, 22}};
  EXPECT_EQ(Sent(), expected);
  EXPECT_EQ(static_cast<int>(ann->GetShotType()), chipType);
  EXPECT_TRUE(box->IsChipping());

  // The putter has no chipping form.
  tap->sent.clear();
  box->SelectClub(ClubIndicatorShell::kPutter);
  EXPECT_EQ(SentClub(), ClubIndicatorShell::kPutter);
}

// A row gives Ann's shot type, the club chosen and the lie, then the type expected in the packet
// and whether Ann takes it herself. With type 7, club 11 keeps 7 off the green, while club 5 gets
// the caddie's type. In the rows marked false, such as type 5 with club 11, the packet carries the
// caddie's type but Ann keeps her own.
TEST_F(ClubBoxTest, ThePlayersShotTypeDecidesWhatTheNewClubGets) {
  struct Case {
    int current;
    int club;
    bool onGreen;
    int sent;  // -1: the caddie's type
    bool changed;
  };
  const int putter = ClubIndicatorShell::kPutter;
  const Case cases[] = {
      {7, 11, false, 7, true},      {7, 5, false, -1, true},      {7, 11, true, -1, false},
      {0, 5, false, 0, true},       {0, putter, false, -1, true}, {2, 9, false, 2, true},
      {2, 5, false, -1, true},      {2, putter, false, -1, true}, {4, 5, false, 4, true},
      {4, putter, false, -1, true}, {5, 11, false, -1, false},    {5, 5, false, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " club " << c.club << (c.onGreen ? " green" : ""));
    BallShortOfPin(200.0f, c.onGreen);
    // Club 3 is in none of the rows. Choosing a club already in hand sends nothing, which would
    // leave the row without packets to compare.
    ShowClub(3);
    ann->SetShotType(static_cast<ShotTypeE>(c.current));
    // The caddie is asked before the choice, while Ann still has the row's shot type and club 3.
    const int caddie = static_cast<int>(ann->GetCaddie()->ChooseShotType(c.club));
    box->SelectClub(c.club);
    const int sent = c.sent < 0 ? caddie : c.sent;
    const std::vector<std::pair<DWORD, int>> expected = {{SUBTYPE_SHOT_TYPE, sent}, {SUBTYPE_CHANGE_CLUB, c.club}};
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(static_cast<int>(ann->GetShotType()), c.changed ? sent : c.current);
  }
}

TEST_F(ClubBoxTest, AClubNumberThatIsNoClubShowsNoneAndChangesNothing) {
  ann->SetClub(99);
  // For 99 the box shows no name but keeps club 5, the last valid one, as its current club.
  // Numbers beyond either end are then ignored by SelectClub.
  box->SetPlayer(ann, gameId, annIndex);
  EXPECT_EQ(box->GetShownName(), 0u);
  EXPECT_TRUE(box->GetClubName() != nullptr);
  EXPECT_EQ(box->GetCurrentClub(), 5);
  box->SelectClub(99);
  box->SelectClub(-1);
  EXPECT_TRUE(tap->sent.empty());
}

TEST_F(ClubBoxTest, TheBoxNamesAndPicturesTheClubOfEveryForm) {
  struct Case {
    int held;
    WORD picture;
    DWORD name;
  };
  // The rows sit at the edges of the picture groups: 0 and 1, 2 to 7, 8 to 12, and the putter.
  // Name ids are not a fixed offset from the club number, as clubs 0, 1 and 2 show. Both special
  // forms of club 9 share the plain club's picture and name.
  const Case cases[] = {{0, 12013, 29330},
                        {1, 12013, 29333},
                        {2, 12014, 29335},
                        {7, 12014, 29344},
                        {8, 12015, 29345},
                        {12, 12015, 29349},
                        {ClubIndicatorShell::kPutter, 12016, 29350},
                        {9 + Engine::kChipForm, 12015, 29346},
                        {9 + Engine::kSecondForm, 12015, 29346}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    ShowClub(c.held);
    EXPECT_EQ(box->GetShownPicture(), c.picture);
    EXPECT_EQ(box->GetShownName(), c.name);
    EXPECT_EQ(box->GetCurrentClub(), Engine::BaseClub(c.held));
  }
  // A peer's golfer still gets the picture of his club, here the one for clubs 2 to 7.
  rex->SetClub(4);
  box->SetPlayer(rex, gameId, rexIndex);
  EXPECT_EQ(box->GetShownPicture(), 12014);
  EXPECT_EQ(box->GetShownName(), 0u) << "a peer's golfer shows no club name";
}

// ---------------------------------------------------------------------------
// The menu

TEST_F(ClubBoxTest, TheMenuListsTheBagPutterFirst) {
  ASSERT_EQ(box->GetMenuClubCount(), ClubIndicatorShell::kClubCount);
  EXPECT_EQ(box->GetMenuClub(0), ClubIndicatorShell::kPutter);
  EXPECT_EQ(box->GetMenuClub(13), 0);
  // Clubs not carried leave no gap: without the putter, club 12 moves up to place 0.
  ann->MarkClubCarried(4, false);
  ann->MarkClubCarried(ClubIndicatorShell::kPutter, false);
  ShowClub(5);
  ASSERT_EQ(box->GetMenuClubCount(), ClubIndicatorShell::kClubCount - 2);
  EXPECT_EQ(box->GetMenuClub(0), 12);
  for (int place = 0; place < box->GetMenuClubCount(); ++place) EXPECT_NE(box->GetMenuClub(place), 4);
}

TEST_F(ClubBoxTest, EachArcsPlacesAnswerTheirClubs) {
  // Place i's club is the putter (0), then 12 down to 0.
  struct Case {
    POINT local;
    int club;
  };
  // With a full bag the club is 13 less the place, so place 5 is club 8 and place 12 is club 1.
  // The points are local to the box. At x 150, moving from y 115 to 110 leaves the middle arc for
  // the top one and changes the answer from 6 to 1.
  const Case cases[] = {
      {{0, 200}, -1},                             // left of the hit rectangle
      {{100, 310}, -1},                           // below it
      {{260, 190}, ClubIndicatorShell::kPutter},  // the putter's place, right of the lowest arc
      {{200, 190}, 12},                           // place 1 of the lowest arc
      {{80, 180}, 9},                             // place 4
      {{215, 130}, 8},                            // place 5, the middle arc's first
      {{150, 115}, 6},                            // place 7
      {{150, 110}, 1},                            // too high for place 7: place 12 of the top arc
      {{70, 95}, 4},                              // place 9
      {{120, 45}, 1},                             // place 12
      {{70, 30}, 0},                              // place 13
      {{270, 10}, -1},                            // above every place
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.local.x << "," << c.local.y);
    EXPECT_EQ(box->ClubAtPoint(c.local), c.club);
  }
  Lesson(3);
  EXPECT_EQ(box->ClubAtPoint(POINT{260, 190}), ClubIndicatorShell::kPutter) << "a putting lesson";
  Lesson(0);
  ShowClub(5);
  EXPECT_EQ(box->ClubAtPoint(POINT{260, 190}), -1) << "a barred putter";
  // Where ClubAtPoint finds nothing, ClubUnderPointer falls back to the club in hand.
  EXPECT_EQ(box->ClubUnderPointer(POINT{260, 190}), 5);

  box->SetPlayer(nullptr, gameId, annIndex);
  EXPECT_EQ(box->GetMenuClubCount(), 0);
  EXPECT_EQ(box->ClubAtPoint(POINT{260, 190}), -1) << "an empty menu";
}

TEST_F(ClubBoxTest, AClickOpensTheMenuAndAPickClosesIt) {
  // A copy, because GetRect returns a pointer to a rectangle that changes as the box moves.
  const RECT closed = *box->GetRect();
  ASSERT_NE(ann->GetBody(), nullptr);
  // No time is added to the clock before the check below, so the motion can end only through the
  // opening of the menu.
  ann->GetBody()->PlayMotion(clock->NowMs() + 60000);
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, box->GetPosition()));
  EXPECT_FALSE(ann->GetBody()->IsMotionInProgress()) << "the golfers' motions end under the menu";
  ASSERT_TRUE(box->IsMenuOpen());
  EXPECT_EQ(GetTopModalShell(), box);
  EXPECT_FALSE(box->CanDrag());
  EXPECT_FALSE(box->OpenClubMenu()) << "open already";

  // The slide ends on the frame clock at the menu's place.
  CAnimationCommand().UpdateAnimations();
  // The time goes 50 ms past the slide's length, and UpdateGlobalClock has to follow so that the
  // next animation update works with the new time.
  clock->Advance(ClubIndicatorShell::kSlideMs + 50);
  UpdateGlobalClock();
  CAnimationCommand().UpdateAnimations();
  EXPECT_FALSE(box->IsSliding());
  const RECT* open = box->GetRect();
  const int ownerHeight = hud->GetRect()->bottom - hud->GetRect()->top;
  EXPECT_EQ(open->left, ClubIndicatorShell::kMenuX);
  // The menu's bottom edge lies on the HUD's bottom edge, so its top depends on the HUD's height.
  EXPECT_EQ(open->top, ownerHeight - ClubIndicatorShell::kMenuHeight);

  // Hovering lights the item under the pointer.
  EXPECT_TRUE(Mouse(WM_MOUSEMOVE, MenuPoint(200, 190)));
  EXPECT_EQ(box->GetHoveredClub(), 12);

  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, MenuPoint(200, 190)));
  EXPECT_FALSE(box->IsMenuOpen());
  EXPECT_NE(GetTopModalShell(), box);
  EXPECT_EQ(SentClub(), 12);
  // The box has its old place back at once, with no time added to the clock since the pick.
  EXPECT_EQ(box->GetRect()->left, closed.left);
  EXPECT_EQ(box->GetRect()->top, closed.top);
}

TEST_F(ClubBoxTest, AClickOnNoItemClosesTheMenuAndSendsNothing) {
  ASSERT_TRUE(box->OpenClubMenu());
  // This point is above every place, so the click picks nothing, yet it is consumed because the
  // menu is open.
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, MenuPoint(270, 10)));
  EXPECT_FALSE(box->IsMenuOpen());
  EXPECT_TRUE(tap->sent.empty());
}

TEST_F(ClubBoxTest, TheMenuHighlightsTheBagClubOfASecondForm) {
  // The menu lists clubs by their plain number, so a held second form has to be reduced to 9
  // before an item can light up.
  ShowClub(9 + Engine::kSecondForm);
  ASSERT_TRUE(box->OpenClubMenu());
  EXPECT_EQ(box->GetHoveredClub(), 9);
  EXPECT_EQ(box->GetCurrentClub(), 9);
  // Refreshing the box closes the menu without a change.
  box->SetPlayer(ann, gameId, annIndex);
  EXPECT_FALSE(box->IsMenuOpen());
  EXPECT_TRUE(tap->sent.empty());
}

TEST_F(ClubBoxTest, TheSlideEndsWithThePausedAnimator) {
  CAnimationCommand().Pause();
  ASSERT_TRUE(box->OpenClubMenu()) << "the opening does not wait for the slide";
  EXPECT_TRUE(box->IsSliding());
  clock->Advance(ClubIndicatorShell::kSlideMs + 200);
  UpdateGlobalClock();
  // UpdateAnimations is not called here. Process ends the slide from the clock by itself, so a
  // paused animator cannot leave the menu stuck halfway.
  box->Process();
  EXPECT_FALSE(box->IsSliding());
  const int ownerHeight = hud->GetRect()->bottom - hud->GetRect()->top;
  EXPECT_EQ(box->GetRect()->top, ownerHeight - ClubIndicatorShell::kMenuHeight);

  ASSERT_TRUE(box->CloseClubMenu());
  clock->Advance(ClubIndicatorShell::kSlideMs + 200);
  UpdateGlobalClock();
  box->Process();
  EXPECT_FALSE(box->IsSliding());
  // Closing does not hide the menu part straight away; it stays visible for the slide, which
  // Process has to finish first.
  EXPECT_TRUE(box->GetMenuPart()->IsHidden()) << "the menu is hidden once it has slid away";
}

// ---------------------------------------------------------------------------
// The tool tip

TEST_F(ClubBoxTest, TheTipGivesTheClubsReachOrThePuttersName) {
  CString text;
  // Tips depend on the distance grid, which the difficulty level switches. The assertion on the
  // next line makes sure level 1 shows it.
  ann->SetDifficultyLevel(1);
  ASSERT_TRUE(ann->DoDisplayGrid());
  ASSERT_TRUE(box->GetToolTipText(box->GetPosition(), text));
  EXPECT_NE(text.Find("yds"), -1) << text.GetString();
  // The main window asks the HUD, which asks the box under the point.
  const POINT inBox{box->GetPosition().x + 2, box->GetPosition().y + 2};
  POINT atHud = inBox;
  // The HUD takes its point in its parent's coordinates and the box in the HUD's, so the same spot
  // is converted before the two tips are compared.
  hud->LocalToParentPoint(atHud);
  CString asked;
  ASSERT_TRUE(hud->GetToolTipText(atHud, asked));
  EXPECT_STREQ(asked.GetString(), text.GetString());

  ShowClub(ClubIndicatorShell::kPutter);
  ASSERT_TRUE(box->GetToolTipText(box->GetPosition(), text));
  EXPECT_STREQ(text.GetString(), "Putter");

  Lesson(0);
  ShowClub(5);
  ASSERT_TRUE(box->OpenClubMenu());
  EXPECT_TRUE(box->GetClubItem(ClubIndicatorShell::kPutter)->IsHidden()) << "a barred putter is not shown";
  EXPECT_FALSE(box->GetClubItem(12)->IsHidden());
  EXPECT_FALSE(box->GetToolTipText(MenuPoint(260, 190), text)) << "a barred putter gives no tip";
  EXPECT_TRUE(box->GetToolTipText(MenuPoint(200, 190), text));
  EXPECT_NE(text.Find("yds"), -1);
  // The reach is measured with a ball, and Ann's own ball must not be left marked as the test
  // ball.
  EXPECT_FALSE(ann->GetGolfBall() && ann->GetGolfBall()->IsTestBall()) << "the measuring ball is not his";
}

TEST_F(ClubBoxTest, AGolferHoldingHisClubsForAChipIsToldTheChippingFormsReachInTheMenu) {
  ann->SetDifficultyLevel(1);
  // Over the lob wedge's entry of the open menu.
  const POINT lobWedge{200, 190};
  struct Case {
    const char* what;
    int held;
    DWORD shotType;
    int measured;
  };
  // Either the held form or the shot type is enough to select the chipping form. In the last row
  // Ann holds plain club 9, but SHOT_CHIP_FORM makes the tip measure the lob wedge's chipping
  // form.
  const Case cases[] = {
      {"the plain form", 9, SHOT_FULL, Engine::CLUB_LOB_WEDGE},
      {"the chipping form", 9 + Engine::kChipForm, SHOT_FULL, Engine::CLUB_LOB_WEDGE + Engine::kChipForm},
      {"the plain form set up for a chip", 9, SHOT_CHIP_FORM, Engine::CLUB_LOB_WEDGE + Engine::kChipForm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ShowClub also closes a menu left open, which matters because OpenClubMenu returns false when
    // the menu is open already.
    ShowClub(c.held);
    ann->SetShotType(static_cast<ShotTypeE>(c.shotType));
    ASSERT_TRUE(box->OpenClubMenu());
    POINT local = MenuPoint(lobWedge.x, lobWedge.y);
    ASSERT_EQ(box->ClubAtPoint(box->ParentToLocalPoint(local)), Engine::CLUB_LOB_WEDGE);
    // The tip tells the reach of the club the golfer would swing, in its form.
    EXPECT_EQ(box->TipClubAt(MenuPoint(lobWedge.x, lobWedge.y)), c.measured);
    CString text;
    ASSERT_TRUE(box->GetToolTipText(MenuPoint(lobWedge.x, lobWedge.y), text));
    // A separate ball makes the same measurement, so the tip is compared with the exact distance
    // text and not just searched for a unit.
    CGolfBall measure(ann, true, false);
    const float reach = measure.ClubDistanceTest(c.measured, 60);
    EXPECT_GT(reach, 0.0f) << "a club's chipping form is a club of the bag";
    CString expected;
    PrintLongDistance(expected, reach, false);
    EXPECT_STREQ(text.GetString(), expected.GetString());
    box->SelectClub(box->GetCurrentClub());
  }
}

TEST_F(ClubBoxTest, NoTipWithoutAPlayerTheGridOrForAPeersGolfer) {
  CString text;
  box->SetPlayer(nullptr, gameId, annIndex);
  EXPECT_FALSE(box->GetToolTipText(box->GetPosition(), text));
  box->SetPlayer(rex, gameId, rexIndex);
  EXPECT_FALSE(box->GetToolTipText(box->GetPosition(), text));
  ann->SetDifficultyLevel(PlayerTraitsInterp::kHardest);
  box->SetPlayer(ann, gameId, annIndex);
  // This confirms that the grid is off at the hardest level, so the missing tip below is due to
  // the grid and not to the player.
  ASSERT_FALSE(ann->DoDisplayGrid());
  EXPECT_FALSE(box->GetToolTipText(box->GetPosition(), text));
}

}  // namespace
