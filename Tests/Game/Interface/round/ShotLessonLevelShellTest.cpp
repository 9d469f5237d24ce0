/*
 * Checks the shot lesson level from three sides: its static rules for starting spots, passing and
 * the tutor's lines, then a loaded level stepped by hand, then a booted program played with
 * scripted mouse and keys. The current lesson sits in the game settings, so many tests change it
 * there and reuse one loaded level. The hand-stepped tests put the controller in a state, call the
 * level, and read back what it queued, played or asked. Played sounds and raised boxes pile up
 * until read, so a test drains them before the step it wants to observe. Answers to message boxes
 * and random seeds have to be set before the call that uses them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/RoundGame.h"
#include "Game/Interface/round/RepeatedShotLevels.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Host/RunTimeFolders.h"
#include "Language/Language.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Utils/Utils.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "hud/GolfToolBar.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/Course.h"
#include "model/course/Position.h"
#include "model/device/Display.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/MachineSettings.h"
#include "presentation/CameraShell.h"
#include "presentation/DynamicSwingCameraShell.h"
#include "records/ShotLessonChooseControlShell.h"
#include "records/ShotLessonDisplayShell.h"
#include "round/PlayerControlShell.h"
#include "round/ShotLessonLevelShell.h"
#include "scene/course/GolferHitBox.h"

namespace {

// The tutor's lines the kernel played since the last call, by file name.
std::vector<std::string> TutorLines(Engine::KernelState& state) {
  // Paths outside the career folder are skipped but still cleared, so a call also works as a plain
  // reset when its result is ignored.
  std::vector<std::string> lines;
  const std::string folder = "\\Sounds\\Career\\";
  for (const std::string& path : state.soundFilesPlayed)
    if (const auto at = path.rfind(folder); at != std::string::npos) lines.push_back(path.substr(at + folder.size()));
  state.soundFilesPlayed.clear();
  return lines;
}

using Starts = ShotLessonLevelShell::LessonStarts;
using Try = ShotLessonLevelShell::LessonTry;

// The holes a lesson plays, with their spots.
struct Played {
  // Counted from 1, while the arrays of the lesson's starts are indexed from 0.
  int hole;
  float x;
  float z;
  bool operator==(const Played&) const = default;
};
// Walks the holes in ascending order, so the result doesn't depend on the order of the sections.
// Lesson 11 below has its own section on hole 4 and adds holes 2 and 1, yet comes out as 1, 2, 4.
std::vector<Played> PlayedOf(const Starts& starts) {
  std::vector<Played> played;
  for (int i = 0; i < ShotLessonLevelShell::kHoles; ++i)
    if (!starts.skipped[static_cast<std::size_t>(i)])
      played.push_back({i + 1, starts.x[static_cast<std::size_t>(i)], starts.z[static_cast<std::size_t>(i)]});
  return played;
}

TEST(ShotLessonStartsTest, TheIniFileGivesTheLessonsSectionsAndIgnoresHolesOutOfRange) {
  const std::string ini = Support::MakeTempFolder("lesson-ini") + "/LessonPositions.ini";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the level code reads it. The section number is the lesson; 19, 0 and -3 are the
  // holes out of range.
  std::ofstream(ini) << "[5]\nHOLE=3\nX=100\nZ=200\n"
                        "[11]\nHOLE=4\nX=7\nZ=8\n[2]\nHOLE=2\nX=1\nZ=2\n[3]\nX=5\nZ=6\n"
                        "[7]\nHOLE=19\nX=1\nZ=1\n[8]\nHOLE=0\nX=1\nZ=1\n[9]\nHOLE=-3\n";
  struct Row {
    int lesson;
    std::vector<Played> played;
  };
  // Lesson 1 has no section of its own here, which by the row for lesson 6 reads as hole 1 at 0,
  // 0. Section 3 also means hole 1, and the expected 5, 6 shows that its spot is the one that
  // stays.
  const Row rows[] = {
      {5, {{3, 100, 200}}},
      // Lessons 1 and 11 also play sections 2 and 3; section 3 has no HOLE: hole 1.
      {11, {{1, 5, 6}, {2, 1, 2}, {4, 7, 8}}},
      {1, {{1, 5, 6}, {2, 1, 2}}},
      // A section that is missing reads as hole 1 from its tee.
      {6, {{1, 0, 0}}},
      {7, {}},
      {8, {}},
      {9, {}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PlayedOf(ShotLessonLevelShell::LessonStartsOf(row.lesson, ini)), row.played) << row.lesson;
}

TEST(ShotLessonStartsTest, WithoutTheIniFileTheBuiltInTableHolds) {
  // The folder is made for this test and nothing is written to it, so the path names a file that
  // does not exist.
  const std::string missing = Support::MakeTempFolder("lesson-none") + "/LessonPositions.ini";
  struct Row {
    int lesson;
    std::vector<Played> played;
  };
  // A missing file is not treated like a missing section: a missing section gives hole 1 at 0, 0,
  // while here lesson 12 gets hole 3 and lesson 23 hole 10.
  const Row rows[] = {
      {5, {{1, 6988, 7125}}},
      {1, {{16, 0, 0}, {17, 7077, 6831}, {18, 6576, 6413}}},
      {12, {{3, 0, 0}}},
      {23, {{10, 0, 0}}},
      // Lesson 10 skips every hole, and so does a lesson outside the table.
      {10, {}},
      {24, {}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PlayedOf(ShotLessonLevelShell::LessonStartsOf(row.lesson, missing)), row.played) << row.lesson;
}

TEST(ShotLessonResultsTest, EachLessonsTestWithItsStrictBoundaries) {
  // Distances of a try are in inches: 36 to the yard, 12 to the foot. A bare 60 in the rows is
  // therefore five feet.
  constexpr float kYard = 36.0f, kFoot = 12.0f;
  // A try is written as carry, lie and distance to the pin. Where the lesson ignores a distance,
  // the rows give 0 or a huge value such as 99999 to show that it has no say.
  struct Row {
    int lesson;
    Try shot;
    bool passed;
  };
  // Limits are tested from both sides, and the limit itself fails. Lesson 1 needs more than 200
  // yards, so 7200 fails and 7201 passes; lesson 8 needs less than 15 feet, so 179 passes and 180
  // fails. Lesson 14 passes anywhere on the green, but from the fairway only under 630 feet.
  const Row rows[] = {
      {1, {200 * kYard, LIE_FAIRWAY, 0}, false},
      {1, {200 * kYard + 1, LIE_FAIRWAY, 0}, true},
      {1, {250 * kYard, LIE_ROUGH, 0}, false},
      {10, {201 * kYard, LIE_FAIRWAY, 0}, true},
      {2, {0, LIE_GREEN, 9999}, true},
      {2, {0, LIE_FRINGE, 10}, false},
      {3, {0, LIE_IN_THE_HOLE, 0}, true},
      {15, {0, LIE_GREEN, 1}, false},
      {4, {0, LIE_GREEN, 60}, false},
      {4, {0, LIE_GREEN, 59}, true},
      {4, {0, LIE_FAIRWAY, 10}, false},
      {5, {0, LIE_FAIRWAY, 99999}, true},
      {6, {0, LIE_GREEN, 99999}, true},
      {8, {0, LIE_GREEN, 15 * kFoot - 1}, true},
      {8, {0, LIE_GREEN, 15 * kFoot}, false},
      {9, {270 * kYard + 1, LIE_GREEN, 0}, true},
      {9, {270 * kYard + 1, LIE_FAIRWAY, 0}, true},
      {9, {270 * kYard, LIE_FAIRWAY, 0}, false},
      {12, {256 * kYard, LIE_FRINGE, 0}, true},
      {12, {255 * kYard, LIE_FRINGE, 0}, false},
      {13, {0, LIE_GREEN, 23}, true},
      {13, {0, LIE_GREEN, 24}, false},
      {14, {0, LIE_GREEN, 99999}, true},
      {14, {0, LIE_FAIRWAY, 630 * kFoot - 1}, true},
      {14, {0, LIE_FAIRWAY, 630 * kFoot}, false},
      {16, {0, LIE_GREEN, 299}, true},
      {16, {0, LIE_GREEN, 300}, false},
      {17, {0, LIE_GREEN, 59}, true},
      {22, {0, LIE_GREEN, 60}, false},
      {19, {0, LIE_GREEN, 119}, true},
      {19, {0, LIE_GREEN, 120}, false},
      {20, {321 * kYard, LIE_GREEN, 0}, true},
      {20, {320 * kYard, LIE_GREEN, 0}, false},
      {21, {0, LIE_GREEN, 47}, true},
      {21, {0, LIE_GREEN, 48}, false},
      {23, {301 * kYard, LIE_GREEN, 0}, true},
      {23, {301 * kYard, LIE_FAIRWAY, 0}, false},
      {23, {300 * kYard, LIE_GREEN, 0}, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ShotLessonLevelShell::IsLessonPassed(row.lesson, row.shot), row.passed)
        << row.lesson << " carry " << row.shot.carry << " lie " << row.shot.lie << " pin " << row.shot.pinDistance;
}

TEST(ShotLessonResultsTest, AnyOtherLessonTossesTheSeededCoin) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    // The expected toss is drawn first, then the same seed is set again so that the call under
    // test draws the same number. This holds only while the call takes its toss as the first draw
    // after seeding.
    SetRandomSeed(seed);
    const bool expected = random(2) != 0;
    SetRandomSeed(seed);
    EXPECT_EQ(ShotLessonLevelShell::IsLessonPassed(0, Try{}), expected) << seed;
  }
}

TEST(ShotLessonLinesTest, TheTutorsLinesByLessonAndDraw) {
  // An empty name means the lesson has no introduction. EXPECT_STREQ tells a null pointer from an
  // empty string, so these lessons must answer "" and not null.
  struct Intro {
    int lesson;
    const char* file;
  };
  for (const Intro& row : {Intro{1, "RK01_01.mp3"}, Intro{11, "RK01_01.mp3"}, Intro{2, "RK113Edit.mp3"},
                           Intro{9, "ZRU_RK128.mp3"}, Intro{10, ""}, Intro{0, ""}, Intro{24, ""},
                           Intro{17, "RK154Edit2.mp3"}, Intro{18, "RK154Edit2.mp3"}, Intro{23, "F_ZRU_RK175.mp3"}})
    EXPECT_STREQ(ShotLessonLevelShell::IntroductionLine(row.lesson), row.file) << row.lesson;

  // The order of these names matters: each list is indexed by the number drawn, so swapping two
  // entries changes which line a seed gives.
  const char* const ofThree[] = {"RK01_07.mp3", "RK05_03.mp3", "RK08_03.mp3"};
  const char* const ofFour[] = {"RK13_02.mp3", "RK13_03.mp3", "RK13_04.mp3", "RK13_06.mp3"};
  const char* const failures[] = {"RK01_08.mp3", "RK02_05.mp3", "RK03_06.mp3", "RK05_04.mp3",
                                  "RK08_04.mp3", "RK10_03.mp3", "RK13_05.mp3"};
  // Each draw gets a fresh seed, since every call under test makes its own first draw. Taking the
  // three numbers one after another from a single seeding would give values that the calls don't
  // see.
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    SetRandomSeed(seed);
    const int three = random(3);
    SetRandomSeed(seed);
    const int four = random(4);
    SetRandomSeed(seed);
    const int seven = random(7);
    // Lessons 2 and 11 choose among three lines; lessons 3, 9 and 23, sampled below, choose among
    // four.
    for (int lesson : {2, 11}) {
      SetRandomSeed(seed);
      EXPECT_STREQ(ShotLessonLevelShell::SuccessLine(lesson), ofThree[three]) << lesson << " " << seed;
    }
    for (int lesson : {3, 9, 23}) {
      SetRandomSeed(seed);
      EXPECT_STREQ(ShotLessonLevelShell::SuccessLine(lesson), ofFour[four]) << lesson << " " << seed;
    }
    SetRandomSeed(seed);
    EXPECT_STREQ(ShotLessonLevelShell::FailureLine(), failures[seven]) << seed;
  }
  // Lesson 1 has no line of the four or three.
  EXPECT_STREQ(ShotLessonLevelShell::SuccessLine(1), "");
}

// The round fixture with the install folder set to the build folder, where the shipped
// LessonPositions.ini lies.
class ShotLessonLevelTest : public RoundShellTest {
 protected:
  // Members are initialised after the base class, so the root and session already exist when this
  // is set. What the test body loads runs with it in place.
  Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
};

TEST_F(ShotLessonLevelTest, EveryShippedSpotLiesOnTheHeathAwayFromWaterAndOutOfBounds) {
  LoadHeath();
  const CCourse& heath = *booted.kernel.CourseManager()->GetCourse(-1);
  const std::string ini = std::string(QUILLON_BUILD_DIR) + "/LessonPositions.ini";
  for (int lesson = 1; lesson <= 23; ++lesson) {
    for (const Played& played : PlayedOf(ShotLessonLevelShell::LessonStartsOf(lesson, ini))) {
      EXPECT_LE(played.hole, heath.GetNumHoles()) << lesson;
      // Zero for both coordinates stands for the hole's own tee, so there is no spot on the
      // terrain to check. The hole number has been checked by then.
      if (played.x == 0.0f && played.z == 0.0f) continue;
      EXPECT_TRUE(heath.IsOverTerrain(played.x, played.z)) << lesson;
      // The lie is a set of bits, so one mask rules out both kinds of ground at once.
      EXPECT_EQ(heath.GetTerrainLie(played.x, played.z) & (LIE_OUT_OF_BOUNDS | LIE_WATER), 0u) << lesson;
    }
  }
}

TEST_F(ShotLessonLevelTest, ALoadedLessonStartsEveryGameAtTheLessonsSpot) {
  LoadHeath();
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(16));
  Settings().CareerLessonType(static_cast<LESSONTYPE>(5));
  // Ann and Bea are in different pairings, which gives the two games counted below. They are
  // selected before the level loads, as the games are made from them.
  CPlayer* ann = Select("Ann", 0);
  Select("Bea", 1);
  auto* level = AddLevel<ShotLessonLevelShell>();
  ASSERT_EQ(level->LoadLevel(nullptr, false), 0);
  // The shipped file starts lesson 5 on hole 4, short of its fairway.
  ASSERT_EQ(level->GetGames().size(), 2u);
  for (GameShell* shell : level->GetGames()) {
    CGameCommand game(shell->GetGameId());
    ASSERT_TRUE(game.StartHole());
    EXPECT_EQ(game.GetHoleNumber(), 4);
  }
  EXPECT_FLOAT_EQ(ann->GetBallPosition()->x, 3600.0f);
  EXPECT_FLOAT_EQ(ann->GetBallPosition()->z, 8100.0f);
  EXPECT_FALSE(ann->GetBallPosition()->OnTeeBox());

  // The level's end clears the lesson.
  session->RemoveChild(level);
  EXPECT_EQ(static_cast<int>(Settings().CareerLessonType()), 0);
}

using LessonLevel = DrivenLevel<ShotLessonLevelShell>;

// A career golfer's lesson on the heath, started from the shipped file's spots.
class ShotLessonFlowTest : public ShotLessonLevelTest {
 protected:
  // The body of a destructor runs before the members and the base class go. The global is
  // therefore cleared while the tool bar still exists, and the root is torn down without a pointer
  // to a deleted bar.
  ~ShotLessonFlowTest() override { gpMenuToolBar = nullptr; }

  // Brings the level to the moment when the lesson's hole has just started. Kind is the golfer's
  // class: with HumanPlayer the cast to CareerPlayer gives null, the career set-up is skipped and
  // Career() answers null.
  template <class Kind = CareerPlayer>
  void Start(int lesson) {
    // Comes first because it loads the course and sets the round to holes 1 to 4, which the level
    // needs when it loads.
    LoadHeath();
    Settings().GameType(PLAYGOLF_SHOT_LESSONS);
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(16));
    Settings().CareerLessonType(static_cast<LESSONTYPE>(lesson));
    ann = Select<Kind>("Ann", 0);
    // A career golfer as the creator starts one: its attributes shape its shots.
    if (auto* career = dynamic_cast<CareerPlayer*>(ann)) career->InitCreatedPro();
    level = AddLevel<LessonLevel>();
    ASSERT_EQ(level->LoadLevel(nullptr, false), 0);
    // The lesson's menus are built on the global tool bar, so the test supplies one and keeps it
    // to read the buttons back.
    bar = std::make_unique<GolfToolBar>(nullptr, nullptr);
    gpMenuToolBar = bar.get();
    level->GetInterfaceControl()->SelectGame(0);
    level->GetInterfaceControl()->SelectPlayer(0);
    game = level->GetGameShell(0);
    control = game->FindPlayerControl(0);
    round = State().FindRound(0);
    // The hole is started directly, not through the game's queue. The queue is then emptied, so a
    // GAMESHELL_START_HOLE found there later was posted by the lesson.
    ASSERT_TRUE(CGameCommand(0).StartHole());
    game->ClearCommands();
  }
  int Lesson() { return static_cast<int>(Settings().CareerLessonType()); }
  CareerPlayer* Career() { return dynamic_cast<CareerPlayer*>(ann); }
  // Posting only queues a command; popping makes it the controller's current state. With the queue
  // cleared first, the state given is the one popped, and the controller's own Process is not run.
  void Enter(int state) {
    control->ClearCommands();
    control->PostCommand(state);
    control->PopCommand();
  }
  // One tick of the level as the session gives it.
  void Tick() {
    level->PopCommand();
    level->Process();
  }
  std::vector<std::string> Lines() { return TutorLines(State()); }
  // The texts of the boxes raised since the last call.
  std::vector<std::string> Boxes() {
    // The sink keeps each box raised in the test, so boxesSeen marks how far earlier calls have
    // read. A box raised by text id is turned into its words, one raised with plain text is taken
    // as it is, and both compare alike.
    std::vector<std::string> texts;
    const std::vector<Support::RaisedBox>& raised = booted.sink.Boxes();
    for (std::size_t i = boxesSeen; i < raised.size(); ++i)
      texts.push_back(raised[i].textId != 0 ? Text(raised[i].textId) : raised[i].text);
    boxesSeen = raised.size();
    return texts;
  }
  // Has to be called before the step that raises the box, because the box takes its answer while
  // that step is still running.
  void Answer(int button) { booted.sink.QueueAnswer(button); }
  static std::string Text(UINT id) { return Language::TextOrMark(id); }
  // Looks only at commands still waiting; one that has been popped is the shell's state and is not
  // found here.
  bool Queued(CShell* shell, int command) { return shell->FindCommand(command, false) >= 0; }
  // The controller has no state a tick of the level would act on.
  void Idle() {
    control->ClearCommands();
    control->PopCommand();
  }

  // Owned by the list of selected players in the settings, which adopted it in Select.
  CPlayer* ann = nullptr;
  LessonLevel* level = nullptr;
  std::unique_ptr<GolfToolBar> bar;
  GameShell* game = nullptr;
  PlayerControlShell* control = nullptr;
  Engine::RoundGame* round = nullptr;
  std::size_t boxesSeen = 0;
};

TEST_F(ShotLessonFlowTest, APassedLessonLeadsOnOrIsLearnedAndOnlySomeLessonsPayCoins) {
  // What passing the lesson should lead to: the lesson set afterwards, the boxes raised, whether
  // the hole starts anew, whether a card comes up, whether the shot is learned and how many coins
  // are earned.
  struct Row {
    int lesson;
    int next;
    std::vector<UINT> boxes;
    bool restarted;
    bool card;
    bool learned;
    int coins;
  };
  // Lesson 1 leads to the swing choice, lesson 10, by a card and without a box. Lessons 11 and 2
  // move on and restart the hole. Lesson 3 stays where it is and teaches no shot, and of the
  // lessons learned here only 12 and 23 pay.
  const Row rows[] = {
      {1, 10, {}, false, true, false, 0},       {11, 2, {24368}, true, false, false, 0},
      {2, 3, {24369}, true, false, false, 0},   {3, 3, {24381}, false, false, false, 0},
      {5, 5, {24381}, false, false, true, 0},   {12, 12, {24381}, false, false, true, 50},
      {14, 14, {24381}, false, false, true, 0}, {23, 23, {24381}, false, false, true, 50},
      {10, 10, {}, false, false, false, 0},
  };
  Start(1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.lesson);
    Settings().CareerLessonType(static_cast<LESSONTYPE>(row.lesson));
    // Coins add up over the rows, since all of them use one golfer; only the difference counts. By
    // lesson 23 the 50 from lesson 12 are already there.
    const int coins = Career()->GetLegendCoinsAvailable();
    // Queued as a marker: a restart of the lesson clears the controller's queue, so the mulligan
    // is gone exactly in the rows that restart.
    control->PostCommand(PLAYERCONTROL_TAKE_MULLIGAN);
    Boxes();
    // Cancel: the player practises on.
    for (std::size_t i = 0; i < row.boxes.size(); ++i) Answer(IDCANCEL);
    level->OnLessonPassed();
    level->GiveLessonReward();
    EXPECT_EQ(Lesson(), row.next);
    std::vector<std::string> boxes;
    for (UINT id : row.boxes) boxes.push_back(Text(id));
    EXPECT_EQ(Boxes(), boxes);
    EXPECT_EQ(Queued(game, GAMESHELL_START_HOLE), row.restarted);
    EXPECT_EQ(Queued(control, PLAYERCONTROL_TAKE_MULLIGAN), !row.restarted);
    EXPECT_EQ(level->GetLessonCard() != nullptr, row.card);
    EXPECT_EQ(Career()->HasShotType(static_cast<LESSONTYPE>(row.lesson)), row.learned);
    EXPECT_EQ(Career()->GetLegendCoinsAvailable() - coins, row.coins);
    EXPECT_FALSE(level->IsQuitting());
    // The level is reused for the next row, so commands and card must not carry over. The card
    // raised for lesson 1 would otherwise still be found in the row for lesson 11.
    game->ClearCommands();
    control->ClearCommands();
    if (ShotLessonDisplayShell* card = level->GetLessonCard()) level->RemoveChild(card);
  }
  // OK leaves the round without asking again.
  Settings().CareerLessonType(static_cast<LESSONTYPE>(3));
  Answer(IDOK);
  level->OnLessonPassed();
  EXPECT_TRUE(level->IsQuitting());
}

TEST_F(ShotLessonFlowTest, AGolferWhoIsNotInACareerOnlyHearsTheLine) {
  Start<HumanPlayer>(5);
  // The seed is set again right before the call, after the expected index has been drawn from it,
  // so that both take the same number.
  SetRandomSeed(3);
  const int four = random(4);
  SetRandomSeed(3);
  level->OnLessonPassed();
  level->GiveLessonReward();
  const char* const ofFour[] = {"RK13_02.mp3", "RK13_03.mp3", "RK13_04.mp3", "RK13_06.mp3"};
  // This is the first read in the test, so the single entry also shows that starting the level and
  // giving the reward played no line of the tutor.
  EXPECT_EQ(Lines(), (std::vector<std::string>{ofFour[four]}));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Lesson(), 5);
  // Lesson 1's own line is a career golfer's.
  Settings().CareerLessonType(static_cast<LESSONTYPE>(1));
  level->OnLessonPassed();
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Lesson(), 1);
  EXPECT_EQ(level->GetLessonCard(), nullptr);
}

TEST_F(ShotLessonFlowTest, LessonOneIsHeardOnlyWithTheAnnouncersVolumeUp) {
  Start(1);
  CMachineSettings& machine = *CSystemCommand().GetMachineSettings();
  for (int volume : {0, 1}) {
    SCOPED_TRACE(volume);
    machine.TVAnnounceVolume(volume);
    // Passing lesson 1 moves on to lesson 10 and puts up a card, so the second round of the loop
    // has to restore the lesson and remove the card to begin like the first.
    Settings().CareerLessonType(static_cast<LESSONTYPE>(1));
    if (ShotLessonDisplayShell* card = level->GetLessonCard()) level->RemoveChild(card);
    Lines();
    level->OnLessonPassed();
    EXPECT_EQ(Lines(), volume == 0 ? std::vector<std::string>{} : std::vector<std::string>{"RK01_10.mp3"});
    EXPECT_EQ(Lesson(), 10);
  }
}

TEST_F(ShotLessonFlowTest, ATryIsJudgedAtRestAndTheGolferTeesUpAgainFiveSecondsLater) {
  Start(5);
  // A copy, because the shot and the mulligan both move the golfer's own position.
  const Position start = *ann->GetBallPosition();
  ASSERT_TRUE(round->PlayShot(0));
  round->WaitForBall(0);
  // The test accepts either outcome of the shot and holds the level to it. Lesson 5 is judged by
  // the lie and not by the coin, so asking here doesn't change the later verdict.
  const bool passed = level->IsLessonPassed();
  // Used only if the try passes and the box comes up; a failed try leaves it unused.
  Answer(IDCANCEL);
  Lines();
  Enter(PLAYERCONTROL_BALL_AT_REST);
  level->UpdateInterface();
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  const std::string successes = "RK13_02.mp3 RK13_03.mp3 RK13_04.mp3 RK13_06.mp3";
  EXPECT_EQ(successes.find(lines[0]) != std::string::npos, passed) << lines[0];
  EXPECT_EQ(Career()->HasShotType(static_cast<LESSONTYPE>(5)), passed);
  EXPECT_EQ(level->RepeatMs(), ShotLessonLevelShell::kRetryMs);
  Enter(PLAYERCONTROL_POST_SHOT);
  // The wait must be longer than the limit: at exactly 5000 ms nothing is queued, at 5001 the
  // mulligan is. The timer then reads 0, so it doesn't fire again for the same try.
  clock->Advance(5000);
  level->UpdateInterface();
  EXPECT_FALSE(Queued(control, PLAYERCONTROL_TAKE_MULLIGAN));
  clock->Advance(1);
  level->UpdateInterface();
  EXPECT_TRUE(Queued(control, PLAYERCONTROL_TAKE_MULLIGAN));
  EXPECT_EQ(level->RepeatMs(), 0u);
  // The mulligan takes the try back: the ball is at the lesson's spot again.
  PlayerCommand player;
  ASSERT_TRUE(player.Select(0, 0));
  EXPECT_TRUE(player.TakeMulligan());
  EXPECT_EQ(ann->GetBallPosition()->DistanceFrom(start), 0.0f);
}

TEST_F(ShotLessonFlowTest, TheCardShowsWhileTheTurnWaitsAndClosingItIntroducesTheLesson) {
  Start(5);
  Enter(PLAYERCONTROL_WAIT_TURN);
  level->UpdateInterface();
  ShotLessonDisplayShell* card = level->GetLessonCard();
  ASSERT_NE(card, nullptr);
  level->UpdateInterface();
  EXPECT_EQ(level->GetLessonCard(), card);  // one card at a time
  Lines();
  // While the card is up a tick leaves it in place and the introduction waits. The line is played
  // by the tick after the key.
  Tick();
  EXPECT_EQ(level->GetLessonCard(), card);
  EXPECT_TRUE(Lines().empty());
  card->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_SPACE});
  // The controller is still waiting its turn, a state in which an update puts up a card, as seen
  // above. It is taken out of that state so that the check for no card means something.
  Idle();
  Tick();
  EXPECT_EQ(level->GetLessonCard(), nullptr);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"RK181Edit.mp3"}));

  // Closing the swing choice's card goes on with the approach.
  Settings().CareerLessonType(static_cast<LESSONTYPE>(10));
  Enter(PLAYERCONTROL_WAIT_TURN);
  level->UpdateInterface();
  ASSERT_NE(level->GetLessonCard(), nullptr);
  // Posts the card's own command where the first half used a key; both ways of closing it have to
  // work.
  level->GetLessonCard()->PostCommand(ShotLessonDisplayShell::kOkCommand);
  Boxes();
  Idle();
  Tick();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{Text(24368)}));
  EXPECT_EQ(Lesson(), 2);
  EXPECT_TRUE(Lines().empty());
  // The game has started lesson 2's hole.
  EXPECT_EQ(CGameCommand(0).GetHoleNumber(), 2);
}

TEST_F(ShotLessonFlowTest, RestartingTheLessonDropsTheRetryAndStartsTheNewLessonsSpot) {
  // Lesson 11 plays holes 1, 2 and 4 (sections 11, 2 and 3): passing it goes
  // on to hole 2; passing lesson 2 goes on to lesson 3's spot on hole 4.
  Start(11);
  EXPECT_EQ(CGameCommand(0).GetHoleNumber(), 1);
  // Stands for a retry that is already queued. Restarting must remove it, or the old try's
  // mulligan would be carried out on the new hole.
  control->PostCommand(PLAYERCONTROL_TAKE_MULLIGAN);
  level->OnLessonPassed();
  EXPECT_FALSE(Queued(control, PLAYERCONTROL_TAKE_MULLIGAN));
  EXPECT_EQ(level->RepeatMs(), 0u);
  EXPECT_EQ(game->PeekCommand(), GAMESHELL_START_HOLE);
  // Nothing runs the game's queue in this test, so the queued start is carried out by hand to see
  // which spot the level now gives.
  ASSERT_TRUE(CGameCommand(0).StartHole());
  EXPECT_EQ(CGameCommand(0).GetHoleNumber(), 2);
  EXPECT_TRUE(ann->GetBallPosition()->OnTeeBox());
  level->OnLessonPassed();
  EXPECT_EQ(Lesson(), 3);
  ASSERT_TRUE(CGameCommand(0).StartHole());
  EXPECT_EQ(CGameCommand(0).GetHoleNumber(), 4);
  EXPECT_FLOAT_EQ(ann->GetBallPosition()->x, 12240.0f);
  EXPECT_FLOAT_EQ(ann->GetBallPosition()->z, 6840.0f);
}

TEST_F(ShotLessonFlowTest, ALessonEnteredOnItsOwnStillMovesOnToTheNextLessonsSpot) {
  // Lesson 2 alone plays hole 2; lesson 3 lies on hole 4, after it.
  Start(2);
  EXPECT_EQ(CGameCommand(0).GetHoleNumber(), 2);
  level->OnLessonPassed();
  EXPECT_EQ(Lesson(), 3);
  // Hole 4 is not among the holes lesson 2 plays, so this works only if passing gives the round
  // lesson 3's holes in place of lesson 2's.
  ASSERT_TRUE(CGameCommand(0).StartHole());
  EXPECT_EQ(CGameCommand(0).GetHoleNumber(), 4);
  EXPECT_FLOAT_EQ(ann->GetBallPosition()->x, 12240.0f);
}

TEST_F(ShotLessonFlowTest, AChosenSwingIsKeptOnOKAndChosenAgainOnCancel) {
  Start(10);
  // Cancel: the chooser comes up, and its choice is asked about again.
  Answer(IDCANCEL);
  level->PostCommand(ShotLessonChooseControlShell::kTempoSwing);
  Tick();
  // The method changes although the answer was Cancel: the box decides whether the lessons go on,
  // not whether the swing is set.
  EXPECT_EQ(ann->GetControlMethod(false), 256u);
  ShotLessonChooseControlShell* chooser = level->GetChooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(Lesson(), 10);
  chooser->PostCommand(ShotLessonChooseControlShell::kClickSwing);
  Answer(IDOK);
  Boxes();
  // This tick closes the chooser and hands its choice to the level as a command; the level acts on
  // it in the tick after, which is why two are needed.
  Tick();
  EXPECT_EQ(level->GetChooser(), nullptr);
  Tick();  // the chooser's answer, as the level's command
  EXPECT_EQ(ann->GetControlMethod(false), 1024u);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Play your lessons with the " + Text(24365) + "?", Text(24368)}));
  EXPECT_EQ(Lesson(), 2);
  EXPECT_EQ(CGameCommand(0).GetHoleNumber(), 2);
  // Keeping the swing one has closes the chooser with no choice.
  Answer(IDCANCEL);
  level->PostCommand(ShotLessonChooseControlShell::kStrokeSwing);
  Tick();
  ASSERT_NE(level->GetChooser(), nullptr);
  level->GetChooser()->PostCommand(ShotLessonChooseControlShell::kKeepMethod);
  Tick();
  Tick();
  EXPECT_EQ(level->GetChooser(), nullptr);
  // Still the 512 set by kStrokeSwing, since closing with kKeepMethod sends the level no new
  // choice.
  EXPECT_EQ(ann->GetControlMethod(false), 512u);
}

TEST_F(ShotLessonFlowTest, TheLessonsMenusAtTheBallAndAfterATry) {
  // Reads the button ids in the order they stand, so the comparisons fix the order of the menu as
  // well as its content.
  const auto row = [this] {
    std::vector<int> ids;
    for (int i = 0; i < bar->GetButtonCount(0); ++i) ids.push_back(bar->GetButton(0, i)->GetId());
    return ids;
  };
  Start(5);
  level->BuildMainMenu();
  EXPECT_EQ(row(), (std::vector<int>{28202, 28203, 28254, 28286}));
  // Page 1 is not built again.
  bar->RemoveButtons(0, 28254);
  level->ClearMenu();
  // The button removed by hand stays away, which shows that the page was left as it was; a rebuilt
  // page would have 28254 again.
  EXPECT_EQ(row(), (std::vector<int>{28202, 28203, 28286}));
  level->OnControlPostShot();
  EXPECT_TRUE(row().empty());
  Settings().SetIsLoadedReplay(true);
  bar->SetPage(1);
  level->OnControlPostShot();
  EXPECT_EQ(row(), (std::vector<int>{28247}));
  Settings().SetIsLoadedReplay(false);
  // The driving lessons offer no aim; the ball on its tee offers 28226.
  for (int lesson : {1, 9, 10, 11}) {
    SCOPED_TRACE(lesson);
    Settings().CareerLessonType(static_cast<LESSONTYPE>(lesson));
    // Moves the bar off page 1, so that BuildMainMenu builds the row afresh for this lesson.
    bar->SetPage(2);
    level->BuildMainMenu();
    std::vector<int> expected{28254, 28286};
    // Whether the ball is on its tee is asked and not set up here, so the extra button is expected
    // only when the golfer's ball is there.
    if (PlayerCommand player; player.Select(0, 0) && player.IsBallOnTee()) expected.push_back(28226);
    EXPECT_EQ(row(), expected);
  }
}

TEST_F(ShotLessonFlowTest, AClickOnTheBallPlaysTheTryAgainAndTheDrivingLessonsTeeUp) {
  Start(1);
  // The helper plays from off the tee. Lessons 1, 9 and 11 must put the ball back at the same
  // place but on the tee, while lesson 5 takes the shot back and leaves the lie without one.
  for (int lesson : {1, 9, 11, 5}) {
    SCOPED_TRACE(lesson);
    Settings().CareerLessonType(static_cast<LESSONTYPE>(lesson));
    const Position start = ClickOnBallAfterShot(*level, *control, *round, *ann);
    EXPECT_EQ(ann->GetStrokesThisHole(), 0);
    EXPECT_EQ(ann->GetBallPosition()->DistanceFrom(start), 0.0f);
    EXPECT_EQ(ann->GetBallPosition()->IsThis(LIE_ON_THE_TEE), lesson != 5);
  }
}

// The booted program in a lesson round of a career golfer on the heath, on
// program time, with a player at its message boxes.
class ShotLessonBootTest : public Support::BootedRoundTest {
 protected:
  // How far the program's clock moves at each pass that finds nothing to do.
  static constexpr std::uint32_t kStepMs = 50;

  // Boots a saved lesson round of Maren Holt made a career golfer, and runs it
  // until the lesson's card is up.
  void Boot(int lesson) {
    const std::string path = folder + "/lesson.tsg";
    ASSERT_TRUE(Support::WriteHumanRound(path, 0));
    CGameSettings settings;
    ASSERT_TRUE(settings.LoadFromFile(path.c_str(), true));
    // A reference to the list's own entry, so that changing it to a career golfer alters the
    // settings saved below. Later calls go through it again to reach the new player.
    PlayerReference& maren = *(*settings.GetSelectedPlayers())[0];
    ASSERT_TRUE(maren.ChangeToCareer());
    maren->Pairing(0);
    // The same value that kStrokeSwing sets in the tests above; Swing relies on a stroke made with
    // the mouse.
    maren->SetControlMethod(512);
    settings.GameType(PLAYGOLF_SHOT_LESSONS);
    settings.TypeOfPlay(static_cast<TYPEOFPLAY>(16));
    settings.CareerLessonType(static_cast<LESSONTYPE>(lesson));
    ASSERT_TRUE(settings.SaveToFile(path.c_str(), true));
    program = std::make_unique<Support::BootedProgram>(path.c_str());
    ASSERT_TRUE(program->started);
    answers = std::make_unique<Support::BoxAnswers>(kStepMs);
    level = RunUntilLessonRound(program->Root());
    ASSERT_NE(level, nullptr);
    control = Support::ViewLocalHuman(*level);
    ASSERT_NE(control, nullptr);
    gameId = level->GetViewedGameId();
    golfer = dynamic_cast<CareerPlayer*>(CGameCommand(gameId).GetPlayer(control->GetPlayerIndex()));
    ASSERT_NE(golfer, nullptr);
    ASSERT_TRUE(RunUntil([this] { return level->GetLessonCard() != nullptr; }));
  }
  // As Support::RunUntilRound, but the lesson's card (a modal pop-up) may
  // already be up over the round.
  static ShotLessonLevelShell* RunUntilLessonRound(CAppShell& root) {
    // The level is looked up afresh on each pass, as session and level appear only while the
    // program runs. A modal shell other than the lesson's card keeps it waiting, and after 200
    // passes it gives up with null.
    for (int i = 0; i < 200; ++i) {
      auto* lesson = dynamic_cast<ShotLessonLevelShell*>(root.sessionShell ? root.sessionShell->level : nullptr);
      CShell* modal = GetTopModalShell();
      if (lesson && lesson->GetInterfaceControl() && (!modal || modal == lesson->GetLessonCard())) return lesson;
      Support::RunProgramPass(root);
    }
    return nullptr;
  }
  // Main-loop passes until `done`; false after too many.
  template <class Done>
  bool RunUntil(Done done, int passes = 300) {
    // Idle passes move the clock by kStepMs, so 300 of them cover 15,000 ms, well beyond the five
    // seconds before a retry.
    return Support::RunMainLoopUntil(program->Root(), done, passes);
  }
  // The player reads the card for a second and closes it with a key; the
  // tutor introduces the lesson.
  void ReadCard() {
    // Emptied first, because the wait below ends at the first sound found in the list. The
    // introduction is left there for the caller to read.
    TutorLines(State());
    ASSERT_FALSE(Platform::QueueInputScript("after 1000 key press Space\n"));
    ASSERT_TRUE(RunUntil([this] { return !State().soundFilesPlayed.empty(); }));
    ASSERT_EQ(level->GetLessonCard(), nullptr);
  }
  // The player swings with the mouse: a click on the golfer starts the swing,
  // then the stroke, pulled back `pull` pixels (200 is full power) and pushed
  // straight through. Runs until the try is judged and answers the tutor's line.
  std::vector<std::string> Swing(int pull) {
    TutorLines(State());
    CPoint on;
    EXPECT_TRUE(Support::PointAtGolfer(program->Root(), *control, *golfer, on));
    // Offsets are added to y, which grows down the screen: a positive one is the pull back, a
    // negative one the push through. The lambda refers to the point, so it is used only after
    // PointAtGolfer has filled it in.
    const auto at = [&on](int dy) { return std::to_string(on.x) + " " + std::to_string(on.y + dy); };
    // For a pull of 150 the button goes down on the golfer, the mouse moves to 150 below, then to
    // 10 above, and the button is let go there.
    EXPECT_FALSE(Platform::QueueInputScript("mouse click left " + at(0) + "\nafter 300 mouse down left " + at(0) +
                                            "\nafter 300 mouse move " + at(pull) + "\nafter 300 mouse move " + at(-10) +
                                            "\nafter 50 mouse up left " + at(-10) + "\n"));
    EXPECT_TRUE(RunUntil([this] { return !State().soundFilesPlayed.empty(); }, 600));
    return TutorLines(State());
  }
  bool ReTeeQueued() const {
    // One pass can pop the mulligan from the queue and make it the state before the test looks, so
    // both places are checked.
    return control->GetState() == PLAYERCONTROL_TAKE_MULLIGAN ||
           control->FindCommand(PLAYERCONTROL_TAKE_MULLIGAN, false) >= 0;
  }
  static std::uint64_t Now() { return Platform::GetClock().NowMs(); }
  Engine::KernelState& State() { return *Engine::StateOf(CGolfKernel::GetKernel()); }
  int Lesson() { return static_cast<int>(CSystemCommand().GetGameSettings()->CareerLessonType()); }
  // Exact comparison works because the spots are whole numbers that a float holds without
  // rounding.
  bool AtSpot(float x, float z) const { return golfer->GetBallPosition()->x == x && golfer->GetBallPosition()->z == z; }

  // Members are destroyed in reverse order of declaration, so this one has to stay above the
  // answers that depend on it.
  std::unique_ptr<Support::BootedProgram> program;
  // Gone before the program.
  std::unique_ptr<Support::BoxAnswers> answers;
  // This and the pointers below are not owned here; Boot finds them in the running program.
  ShotLessonLevelShell* level = nullptr;
  PlayerControlShell* control = nullptr;
  int gameId = 0;
  CareerPlayer* golfer = nullptr;
};

TEST_F(ShotLessonBootTest, ALessonFiveRoundStartsAtTheShippedSpotAndItsCardIntroducesTheLesson) {
  // An ASSERT inside Boot or ReadCard returns only from that method. The wrapper stops the test as
  // well, before it uses pointers that were not set.
  ASSERT_NO_FATAL_FAILURE(Boot(5));
  // The shipped file starts lesson 5 on hole 4, short of its fairway.
  EXPECT_EQ(CGameCommand(gameId).GetHoleNumber(), 4);
  EXPECT_FLOAT_EQ(golfer->GetBallPosition()->x, 3600.0f);
  EXPECT_FLOAT_EQ(golfer->GetBallPosition()->z, 8100.0f);
  ASSERT_NO_FATAL_FAILURE(ReadCard());
  EXPECT_EQ(TutorLines(State()), (std::vector<std::string>{"RK181Edit.mp3"}));
  EXPECT_EQ(Lesson(), 5);
}

TEST_F(ShotLessonBootTest, ATryIsJudgedWhereItRestsHeardAndTeedUpAgainFiveSecondsLater) {
  ASSERT_NO_FATAL_FAILURE(Boot(5));
  ASSERT_NO_FATAL_FAILURE(ReadCard());
  const std::string failures = "RK01_08.mp3 RK02_05.mp3 RK03_06.mp3 RK05_04.mp3 RK08_04.mp3 RK10_03.mp3 RK13_05.mp3";
  const std::string successes = "RK13_02.mp3 RK13_03.mp3 RK13_04.mp3 RK13_06.mp3";

  // A weak stroke stays in the rough: the try fails.
  std::vector<std::string> lines = Swing(30);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(failures.find(lines[0]), std::string::npos) << lines[0];
  EXPECT_FALSE(golfer->GetBallPosition()->IsThis(LIE_FAIRWAY));
  EXPECT_EQ(golfer->GetStrokesThisHole(), 1);
  EXPECT_TRUE(answers->Seen().empty());
  // The ball came to rest in this pass: the golfer tees up again once 5,000 ms have passed.
  const std::uint64_t rested = Now();
  ASSERT_TRUE(RunUntil([this] { return ReTeeQueued(); }));
  // The clock moves 50 ms at a time when idle, so the first moment past the limit may come up to
  // one step late, such as 5050 ms.
  EXPECT_GT(Now() - rested, 5000u);
  EXPECT_LE(Now() - rested, 5000u + kStepMs);
  ASSERT_TRUE(RunUntil([this] { return golfer->GetStrokesThisHole() == 0; }));
  EXPECT_TRUE(AtSpot(3600.0f, 8100.0f));

  // A full stroke reaches the fairway: the lesson is learned, and the player
  // stays on to practise.
  answers->Queue(IDCANCEL);
  lines = Swing(150);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(successes.find(lines[0]), std::string::npos) << lines[0];
  EXPECT_TRUE(golfer->GetBallPosition()->IsThis(LIE_FAIRWAY));
  EXPECT_EQ(answers->Seen(), (std::vector<std::string>{Language::TextOrMark(24381)}));
  EXPECT_TRUE(golfer->HasShotType(static_cast<LESSONTYPE>(5)));
  EXPECT_FALSE(level->IsQuitting());
  EXPECT_EQ(Lesson(), 5);
  // A learned lesson is taken back like a failed one: the stroke is undone and the ball returns to
  // the spot for more practice.
  ASSERT_TRUE(RunUntil([this] { return golfer->GetStrokesThisHole() == 0; }));
  EXPECT_TRUE(AtSpot(3600.0f, 8100.0f));
}

TEST_F(ShotLessonBootTest, ATryThatPassesLessonTwoMovesOnToLessonThree) {
  ASSERT_NO_FATAL_FAILURE(Boot(2));
  EXPECT_EQ(CGameCommand(gameId).GetHoleNumber(), 2);
  ASSERT_NO_FATAL_FAILURE(ReadCard());
  // From the tee over the pond onto the green.
  answers->Queue(IDOK);
  const std::vector<std::string> lines = Swing(190);
  ASSERT_EQ(lines.size(), 1u);
  // Lesson 2 draws from the three lines, not from the four used for lesson 5.
  EXPECT_NE(std::string("RK01_07.mp3 RK05_03.mp3 RK08_03.mp3").find(lines[0]), std::string::npos) << lines[0];
  EXPECT_TRUE(golfer->GetBallPosition()->IsThis(LIE_GREEN));
  EXPECT_EQ(answers->Seen(), (std::vector<std::string>{Language::TextOrMark(24369)}));
  EXPECT_EQ(Lesson(), 3);
  // Lesson 3 starts on the green of hole 4, its card first.
  ASSERT_TRUE(RunUntil([this] { return CGameCommand(gameId).GetHoleNumber() == 4 && AtSpot(12240.0f, 6840.0f); }));
  EXPECT_TRUE(RunUntil([this] { return level->GetLessonCard() != nullptr; }));
  EXPECT_EQ(golfer->GetStrokesThisHole(), 0);
}

}  // namespace
