/*
 * Runs a shot lesson as a loop of tries: once the ball rests the try is judged, and the outcome
 * picks the tutor's line, the reward and whether another lesson follows. The current lesson is
 * kept in the live game settings, not in this shell, so each step reads it afresh; new start spots
 * reach the kernel only through SetUpLessonStarts. The sequence leads from lesson 1 to the swing
 * choice 10, then to 2 and 3, and lesson 11 also leads to 2. The lesson card and the chooser are
 * child shells that Process ticks and forgets when they close.
 */
#include "round/ShotLessonLevelShell.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameShell.h"
#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "Win32/CRuntime.h"
#include "Win32/Messages.h"
#include "hud/GolfToolBar.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Hole.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/ProfileC.h"
#include "records/LessonCourses.h"
#include "records/ShotLessonChooseControlShell.h"
#include "records/ShotLessonDisplayShell.h"
#include "round/PlayerControlShell.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr float kInchesPerYard = 36.0f;
constexpr float kInchesPerFoot = 12.0f;
// No distance limit in the fairway and green tests.
constexpr int kAnyDistance = -1;

// The lessons the sequence names: the drive that starts it, the choice of a
// swing, the approach and the putt.
constexpr int kFirstDrive = 1;
constexpr int kApproach = 2;
constexpr int kPutt = 3;
constexpr int kDriveOnTee = 9;
constexpr int kSwingChoice = 10;
constexpr int kDriveAgain = 11;
constexpr int kLessonReward = 50;

// The boxes' texts; each box is captioned "Shot Lessons".
constexpr UINT kTextLessons = 30030;
constexpr UINT kTextOnToApproach = 24368;
constexpr UINT kTextOnToPutt = 24369;
constexpr UINT kTextKeepSwing = 24378;
constexpr UINT kTextLessonLearned = 24381;

bool IsDrivingLesson(int lesson) { return lesson == kFirstDrive || lesson == kDriveOnTee || lesson == kDriveAgain; }
// The lessons that teach a shot type the career golfer then keeps.
bool TeachesShotType(int lesson) { return (lesson >= 4 && lesson <= 9) || (lesson >= 12 && lesson <= 23); }
bool CarriesReward(int lesson) {
  static constexpr int kRewarded[] = {12, 13, 15, 16, 21, 22, 23};
  return std::find(std::begin(kRewarded), std::end(kRewarded), lesson) != std::end(kRewarded);
}

// Doubles as the test for a chooser's answer: 0 means the command is none of the three, and
// Process then leaves it alone.
DWORD ControlMethodOf(int command) {
  switch (command) {
    case ShotLessonChooseControlShell::kStrokeSwing: return 512;
    case ShotLessonChooseControlShell::kTempoSwing: return 256;
    case ShotLessonChooseControlShell::kClickSwing: return 1024;
    default: return 0;
  }
}

// The built-in starts, used when the ini file is missing: lesson, hole, x, z.
struct BuiltInStart {
  int lesson;
  int hole;
  float x;
  float z;
};
// A lesson with several rows opens several holes: lesson 1 leaves 16, 17 and 18 to be played,
// lesson 5 only hole 1.
constexpr BuiltInStart kBuiltInStarts[] = {
    {1, 16, 0, 0},          {1, 17, 7077, 6831},  {1, 18, 6576, 6413},   {11, 16, 0, 0},        {11, 17, 7077, 6831},
    {11, 18, 6576, 6413},   {2, 17, 7077, 6831},  {3, 18, 6576, 6413},   {4, 14, 7021, 7234},   {5, 1, 6988, 7125},
    {6, 18, 7255, 6745},    {7, 14, 6808, 7510},  {8, 17, 7261, 7962},   {9, 3, 0, 0},          {12, 3, 0, 0},
    {13, 2, 7201, 6484},    {14, 18, 7073, 7209}, {15, 1, 10828, 10463}, {16, 14, 6945, 7323},  {17, 4, 15555, 16218},
    {18, 17, 10643, 10477}, {19, 18, 7023, 7347}, {20, 2, 0, 0},         {21, 7, 16715, 13723}, {22, 5, 6854, 6642},
    {23, 10, 0, 0},
};

// The lie is that ground and, with a limit, the ball is nearer the pin than it.
bool LieWithin(const ShotLessonLevelShell::LessonTry& shot, unsigned long lie, int feet) {
  // The limit is given in feet and the distance in inches: 5 feet become 60 inches, and a ball at
  // exactly 60 does not count.
  return (shot.lie & lie) != 0 &&
         (feet == kAnyDistance || shot.pinDistance < static_cast<float>(feet) * kInchesPerFoot);
}
bool CarriesOver(const ShotLessonLevelShell::LessonTry& shot, float yards) {
  // The carry comes in inches and must be longer than the limit: 7200 inches are 200 yards and do
  // not carry over 200.
  return shot.carry / kInchesPerYard > yards;
}

constexpr const char* kSuccessLinesOfThree[] = {"RK01_07.mp3", "RK05_03.mp3", "RK08_03.mp3"};
constexpr const char* kSuccessLinesOfFour[] = {"RK13_02.mp3", "RK13_03.mp3", "RK13_04.mp3", "RK13_06.mp3"};
constexpr const char* kFailureLines[] = {"RK01_08.mp3", "RK02_05.mp3", "RK03_06.mp3", "RK05_04.mp3",
                                         "RK08_04.mp3", "RK10_03.mp3", "RK13_05.mp3"};
// Lesson 1's line once it is passed, heard only with the announcer's volume up.
constexpr const char* kFirstLessonPassedLine = "RK01_10.mp3";

// The number of lines is taken from the array's type, so a table can grow without a change here.
template <std::size_t N>
const char* Draw(const char* const (&lines)[N]) {
  return lines[static_cast<std::size_t>(random(static_cast<int>(N)))];
}

int AnnouncerVolume() {
  const CMachineSettings* machine = CSystemCommand().GetMachineSettings();
  return machine ? machine->TVAnnounceVolume() : 0;
}

}  // namespace

int ShotLessonLevelShell::LoadLevel(LoadStatus* box, bool resume) {
  const int result = GameLevelShell::LoadLevel(box, resume);
  // Done whatever the base class answered; the caller still gets that answer.
  SetUpLessonStarts();
  return result;
}

int ShotLessonLevelShell::End() {
  // A level ended while the program shuts down finds the kernel's settings gone.
  if (CSystemCommand().GetGameSettings()) SetLesson(0);
  return GameLevelShell::End();
}

int ShotLessonLevelShell::Lesson() { return static_cast<int>(LiveGame().CareerLessonType()); }

void ShotLessonLevelShell::SetLesson(int lesson) { LiveGame().CareerLessonType(static_cast<LESSONTYPE>(lesson)); }

CPlayer* ShotLessonLevelShell::LessonPlayer() const {
  PlayerCommand command;
  if (!hud || !command.Select(hud->GetGameIndex(), hud->GetPlayerIndex())) return nullptr;
  return command.GetPlayer();
}

CareerPlayer* ShotLessonLevelShell::LearningPlayer() const {
  PlayerCommand command;
  if (!hud || !command.Select(hud->GetGameIndex(), hud->GetPlayerIndex()) || !command.IsHuman()) return nullptr;
  return dynamic_cast<CareerPlayer*>(command.GetPlayer());
}

// ---------------------------------------------------------------------------
// The flow of the tries.

bool ShotLessonLevelShell::Process() {
  // The chooser's answer arrives as this shell's state and is handled before the children are
  // ticked.
  if (ControlMethodOf(GetState()) != 0) OnControlChoice(GetState());
  // The copy keeps the pointer for this tick even if OnChildLeaving clears the member meanwhile. A
  // false from ProcessChild means the card has closed; the lesson then decides between moving on
  // to the approach and the introduction.
  if (ShotLessonDisplayShell* card = lessonCard; card && !ProcessChild(card)) {
    lessonCard = nullptr;
    if (Lesson() == kSwingChoice) {
      CErrorCommand().Show(kTextOnToApproach, kTextLessons, 0);
      SetLesson(kApproach);
      RestartLesson();
    } else {
      PlayLessonIntroduction();
    }
  }
  if (ShotLessonChooseControlShell* shown = chooser; shown && !ProcessChild(shown)) chooser = nullptr;
  return GameLevelShell::Process();
}

void ShotLessonLevelShell::OnChildLeaving(CShell* child) {
  // A child can also leave by another way than the tick in Process. A pointer kept after that
  // would dangle, and a stale lessonCard would keep ShowLessonCard from putting up a new one.
  if (child == lessonCard) lessonCard = nullptr;
  if (child == chooser) chooser = nullptr;
  GameLevelShell::OnChildLeaving(child);
}

void ShotLessonLevelShell::ShowLessonCard() {
  // A second card would never be ticked, and so never close.
  if (lessonCard) return;
  lessonCard = new ShotLessonDisplayShell();
  AddChild(lessonCard);
}

void ShotLessonLevelShell::ShowLevelState(PlayerControlShell& control, int state) {
  switch (state) {
    case PLAYERCONTROL_BALL_AT_REST: BallAtRest(control); break;
    case PLAYERCONTROL_WAIT_TURN: ShowLessonCard(); break;
    default: ShowRepeatedShotState(control, state); break;
  }
}

void ShotLessonLevelShell::AfterInterfaceState(PlayerControlShell& control) {
  // The try is over: the player tees up again.
  RepeatShotOnceRested(control);
}

void ShotLessonLevelShell::BallAtRest(PlayerControlShell& control) {
  hud->ExecuteCommand(HUD_BALL_AT_REST);
  // The retry is armed before the try is judged, because passing can lead to RestartLesson, which
  // disarms it. Armed afterwards, it would take a mulligan on the next lesson's hole.
  autoContinueMs = kRetryMs;
  clock.Stamp(kRestChannel);
  AfterShot(control);
  SendToRootShell(GM_SHOWHUD, kShowHudMs);
  if (IsLessonPassed()) {
    OnLessonPassed();
    // Reads the lesson anew after OnLessonPassed. That method sets another lesson only after 1, 2
    // and 11, and neither these nor the lessons that follow them carry a reward.
    GiveLessonReward();
  } else {
    OnLessonFailed();
  }
}

void ShotLessonLevelShell::DropQueuedRetries() {
  // A retry can wait in two places: on the timer, or already as a mulligan in the controller's
  // queue. Both are cleared, or it would be played on the hole that starts next.
  autoContinueMs = 0;
  // FindCommand is called to take out what it finds; the loop goes on until it answers with a
  // negative index, so several queued mulligans all go.
  if (PlayerControlShell* control = FindViewedControl())
    while (control->FindCommand(PLAYERCONTROL_TAKE_MULLIGAN, true) >= 0) {
    }
}

void ShotLessonLevelShell::RestartLesson() {
  DropQueuedRetries();
  const int gameId = GetViewedGameId();
  GameShell* game = GetGameShell(gameId);
  if (!game) return;
  // The lesson may have changed: the kernel takes its starts and plays its
  // first hole of the round again, so a lesson entered on its own still
  // finds its spot when the next one lies on an earlier hole.
  SetUpLessonStarts();
  // A first hole below 1 is raised to 1.
  CGameCommand(gameId).SetHoleNumber(std::max(1, LiveGame().FirstHoleNumber()), false);
  // Cleared before the post, so nothing left from the finished try runs ahead of the new start,
  // and the start itself is not wiped out.
  game->ClearCommands();
  game->PostCommand(GAMESHELL_START_HOLE);
}

int ShotLessonLevelShell::GoToHole(int hole, GameShell* game) {
  // A mulligan still waiting belongs to the hole being left.
  DropQueuedRetries();
  return GameLevelShell::GoToHole(hole, game);
}

void ShotLessonLevelShell::OnControlChoice(int command) {
  CPlayer* player = LessonPlayer();
  if (!player) return;
  // Takes effect before the question is asked. Cancel does not put the former method back; it only
  // opens the chooser again, and this method saves the player only after OK.
  player->SetControlMethod(ControlMethodOf(command));
  CString method;
  CString question;
  // The command's number is also the text id of the method's name, which is then filled into the
  // question.
  GetString(static_cast<UINT>(command), method);
  GetString(kTextKeepSwing, question);
  const std::string text = Platform::FillPlaceholders(question.GetString(), {method.GetString()});
  CErrorCommand box;
  if (box.Show(text.c_str(), kTextLessons, MB_OKCANCEL) != IDOK) {
    chooser = new ShotLessonChooseControlShell();
    AddChild(chooser);
    return;
  }
  box.Show(kTextOnToApproach, kTextLessons, 0);
  if (hud) hud->RemoveSwingToggle();
  PlayerReference::SavePlayer(player);
  // The lesson has to be set before the restart, which takes the start spots from it.
  SetLesson(kApproach);
  RestartLesson();
}

bool ShotLessonLevelShell::OnMouse(const ShellMouseEvent& event) {
  PlayAgainOnClick(event, IsDrivingLesson(Lesson()));
  return GameLevelShell::OnMouse(event);
}

void ShotLessonLevelShell::OnSwingPacket(const NetworkPacket& packet) {
  // The bar stays out of the way during the swing; OnControlPostShot shows it again.
  if (GolfToolBar* bar = gpMenuToolBar) bar->Hide();
  GameLevelShell::OnSwingPacket(packet);
}

// ---------------------------------------------------------------------------
// The menus.

void ShotLessonLevelShell::BuildMainMenu() {
  GolfToolBar* bar = gpMenuToolBar;
  // With kReadPage the call only asks which page is up. A bar already on the main page is left as
  // it is, so repeated calls do not rebuild its buttons.
  if (!hud || cameras.empty() || !bar || bar->SetPage(GolfToolBar::kReadPage) == kPageMain) return;
  bar->RemoveButtons(kMenuRow, -1);
  bar->RemoveButtons(kSubMenuRow, -1);
  bar->SetPage(kPageMain);
  const CGameSettings& settings = LiveGame();
  const int lesson = Lesson();
  const auto add = [bar](int command) { bar->AddButton(command, kMenuRow); };
  // Needs a player to replay and no replay running. Passing lesson 1 or 2 sets the id to -1, so
  // the button is gone when the next lesson's page is built.
  if (settings.GetReplayPlayerID() != -1 && !settings.IsReplayRunning()) add(28209);
  // Lessons 1, 9, 10 and 11 go without these two buttons.
  if (!IsDrivingLesson(lesson) && lesson != kSwingChoice) {
    add(28202);
    add(28203);
  }
  add(28254);
  add(kMenuCommandQuit);
  PlayerCommand player;
  if (player.Select(hud->GetGameIndex(), hud->GetPlayerIndex()) && player.IsBallOnTee()) add(28226);
}

void ShotLessonLevelShell::OnControlPostShot() {
  GolfToolBar* bar = gpMenuToolBar;
  if (!hud || cameras.empty() || !bar) return;
  // The buttons are changed only when the page changes, but the bar is shown on each call for a
  // local human, since the swing hid it.
  if (bar->SetPage(GolfToolBar::kReadPage) != kPagePostShot) {
    bar->RemoveButtons(kMenuRow, -1);
    bar->SetPage(kPagePostShot);
    if (LiveGame().IsLoadedReplay()) bar->AddButton(28247, kMenuRow);
  }
  PlayerCommand player;
  if (player.Select(hud->GetGameIndex(), hud->GetPlayerIndex()) && player.IsLocalHuman()) bar->Show();
}

void ShotLessonLevelShell::RefreshMenuFor(PlayerControlShell* control) { RefreshOwnMenuFor(control); }

// The bar is not left empty: clearing puts the main page back.
void ShotLessonLevelShell::ClearMenu() { BuildMainMenu(); }

void ShotLessonLevelShell::SetUpLessonStarts() {
  CGameSettings& settings = LiveGame();
  // Outside a lessons round the games keep their own holes and starts, so callers need not check
  // the type of play.
  if (settings.TypeOfPlay() != TYPEOFPLAY_LESSONS) return;
  char install[MAX_PATH];
  const std::string file = std::string(GetInstallDir(install, sizeof install)) + kLessonPositionsFile;
  const LessonStarts starts = LessonStartsOf(static_cast<int>(settings.CareerLessonType()), file);
  CGameCommand game;
  for (int id = 0, count = game.GetNumTotalGames(); id < count; ++id) {
    // An id that cannot be selected is passed over; the other games still get the starts.
    if (!game.Select(id)) continue;
    game.SetSkippedHoles(starts.skipped);
    game.SetLCStartLocations(starts.x, starts.z);
  }
}

ShotLessonLevelShell::LessonStarts ShotLessonLevelShell::LessonStartsOf(int lesson, const std::string& iniFile) {
  // Every hole begins as skipped, and each start found opens its own.
  LessonStarts starts;
  const auto play = [&starts](int hole, float x, float z) {
    // The file is outside input: a hole outside 1 to 18 changes nothing.
    if (hole < 1 || hole > kHoles) return;
    // Hole 17 is entry 16. When two starts name the same hole, the later one's spot stays.
    const auto at = static_cast<std::size_t>(hole - 1);
    starts.skipped[at] = false;
    starts.x[at] = x;
    starts.z[at] = z;
  };
  // The file replaces the table as a whole. Once it exists, a lesson without a section does not
  // fall back to the built-in row but reads as hole 1 at 0, 0.
  if (_access(iniFile.c_str(), 0) == 0) {
    std::vector<int> sections{lesson};
    // The drive is followed by the approach and the putt, so their holes are opened along with it:
    // lesson 1 reads sections 1, 2 and 3.
    if (lesson == 1 || lesson == 11) sections.insert(sections.end(), {2, 3});
    for (int section : sections) {
      // Should the file vanish after the test above, the hole stays 0 and play refuses it.
      int hole = 0;
      float x = 0.0f, z = 0.0f;
      ReadLessonPosition(section, hole, x, z, iniFile);
      play(hole, x, z);
    }
    return starts;
  }
  for (const BuiltInStart& start : kBuiltInStarts)
    if (start.lesson == lesson) play(start.hole, start.x, start.z);
  return starts;
}

void ShotLessonLevelShell::ReadLessonPosition(int section, int& hole, float& x, float& z, const std::string& iniFile) {
  // Without the file the arguments keep what the caller put in them.
  if (_access(iniFile.c_str(), 0) != 0) return;
  ProfileC ini(iniFile.c_str());
  const std::string name = std::to_string(section);
  // The file holds whole numbers; the conversion to float comes after reading.
  x = static_cast<float>(ini.GetInt(name.c_str(), "X", 0));
  z = static_cast<float>(ini.GetInt(name.c_str(), "Z", 0));
  hole = ini.GetInt(name.c_str(), "HOLE", 1);
}

bool ShotLessonLevelShell::IsLessonPassed(int lesson, const LessonTry& shot) {
  switch (lesson) {
    case 1:
    case 10:
    case 11: return CarriesOver(shot, 200) && (shot.lie & LIE_FAIRWAY);
    case 2:
    case 6:
    case 7: return LieWithin(shot, LIE_GREEN, kAnyDistance);
    case 3:
    case 15: return (shot.lie & LIE_IN_THE_HOLE) != 0;
    case 4:
    case 17:
    case 18:
    case 22: return LieWithin(shot, LIE_GREEN, 5);
    case 5: return LieWithin(shot, LIE_FAIRWAY, kAnyDistance);
    case 8: return LieWithin(shot, LIE_GREEN, 15);
    case 9: return CarriesOver(shot, 270) && (shot.lie & (LIE_FAIRWAY | LIE_GREEN));
    case 12: return CarriesOver(shot, 255) && (shot.lie & (LIE_FAIRWAY | LIE_GREEN | LIE_FRINGE));
    case 13: return LieWithin(shot, LIE_GREEN, 2);
    // The limit counts for the fairway only: 630 feet are 7560 inches, or 210 yards, while a ball
    // on the green passes from any distance.
    case 14: return LieWithin(shot, LIE_FAIRWAY, 630) || (shot.lie & LIE_GREEN);
    case 16: return LieWithin(shot, LIE_GREEN, 25);
    case 19: return LieWithin(shot, LIE_GREEN, 10);
    case 20: return CarriesOver(shot, 320) && (shot.lie & (LIE_FAIRWAY | LIE_GREEN));
    case 21: return LieWithin(shot, LIE_GREEN, 4);
    case 23: return (shot.lie & LIE_GREEN) && CarriesOver(shot, 300);
    default: return random(2) != 0;
  }
}

bool ShotLessonLevelShell::IsLessonPassed() {
  const CPlayer* player = LessonPlayer();
  if (!player) return false;
  LessonTry shot;
  PlayerCommand command;
  // The result needs no test: LessonPlayer has just selected the same indices and found the HUD
  // present.
  command.Select(hud->GetGameIndex(), hud->GetPlayerIndex());
  shot.carry = command.GetDistanceHit();
  const Position& ball = *player->GetBallPosition();
  // Gathers only the four lies the tests ask for. A ball on other ground leaves the mask at 0,
  // which fails each lesson in the table, however long the carry.
  for (unsigned long bit : {LIE_FAIRWAY, LIE_GREEN, LIE_FRINGE, LIE_IN_THE_HOLE})
    if (ball.IsThis(bit)) shot.lie |= bit;
  // Without a current hole the distance stays 0 and meets every limit, so the lie and the carry
  // decide.
  if (const CHole* hole = player->GetCurrentHole()) shot.pinDistance = ball.DistanceFrom(hole->PinPosition());
  return IsLessonPassed(Lesson(), shot);
}

const char* ShotLessonLevelShell::IntroductionLine(int lesson) {
  switch (lesson) {
    case 1:
    case 11: return "RK01_01.mp3";
    case 2: return "RK113Edit.mp3";
    case 3: return "ZRU_RK187.mp3";
    case 4: return "ZRU_RK112.mp3";
    case 5: return "RK181Edit.mp3";
    case 6: return "RK07_01.mp3";
    case 7: return "F_ZRU_RK151.mp3";
    case 8: return "ZRU_RK199.mp3";
    case 9: return "ZRU_RK128.mp3";
    case 12: return "F_ZRU_RK137.mp3";
    case 13: return "ZRU_RK109.mp3";
    case 14: return "RK06_01.mp3";
    case 15: return "ZRU_RK192.mp3";
    case 16: return "ZRU_RK180.mp3";
    case 17:
    case 18: return "RK154Edit2.mp3";
    case 19: return "ZRU_RK213.mp3";
    case 20: return "ZRU_RK165.mp3";
    case 21: return "ZRU_RK196.mp3";
    case 22: return "ZRU_RK212.mp3";
    case 23: return "F_ZRU_RK175.mp3";
    // Lesson 10 ends up here as well: the swing choice has no introduction.
    default: return "";
  }
}

const char* ShotLessonLevelShell::SuccessLine(int lesson) {
  // Lesson 1 has its own line, which OnLessonPassed plays after showing the card.
  if (lesson == 1) return "";
  return lesson == 2 || lesson == 11 ? Draw(kSuccessLinesOfThree) : Draw(kSuccessLinesOfFour);
}

const char* ShotLessonLevelShell::FailureLine() { return Draw(kFailureLines); }

void ShotLessonLevelShell::PlayLessonIntroduction() {
  PlayTutorLine(IntroductionLine(static_cast<int>(LiveGame().CareerLessonType())));
}

void ShotLessonLevelShell::OnLessonPassed() {
  // Kept from before the switch, whose cases change the lesson in the settings.
  const int lesson = Lesson();
  if (lesson != kFirstDrive) PlayTutorLine(SuccessLine(lesson));
  CareerPlayer* golfer = LearningPlayer();
  if (!golfer) return;
  bool learned = false;
  CErrorCommand box;
  switch (lesson) {
    case kFirstDrive:
      // Process looks for this lesson when the card closes and then moves on to the approach
      // instead of playing an introduction.
      SetLesson(kSwingChoice);
      LiveGame().SetReplayPlayerID(-1);
      ShowLessonCard();
      if (AnnouncerVolume() >= 1) PlayTutorLine(kFirstLessonPassedLine);
      break;
    case kApproach:
      box.Show(kTextOnToPutt, kTextLessons, 0);
      // Comes before RestartLesson, which hands the kernel the starts of whatever lesson is set.
      SetLesson(kPutt);
      LiveGame().SetReplayPlayerID(-1);
      RestartLesson();
      break;
    case kDriveAgain:
      box.Show(kTextOnToApproach, kTextLessons, 0);
      SetLesson(kApproach);
      RestartLesson();
      break;
    // The putt ends the sequence; no shot type is stored for it, but the golfer is offered to
    // leave.
    case kPutt: learned = true; break;
    default:
      // For a lesson number outside the taught ones learned stays false, so no box appears.
      if (TeachesShotType(lesson)) {
        golfer->HasShotType(static_cast<LESSONTYPE>(lesson), true);
        learned = true;
      }
      break;
  }
  // Saved before the question, so the learned shot is written even when the answer ends the round.
  PlayerReference::SavePlayer(golfer);
  // On Cancel the round goes on, and the retry armed in BallAtRest brings the next try.
  if (learned && box.Show(kTextLessonLearned, kTextLessons, MB_OKCANCEL) == IDOK) QuitRound(false);
}

void ShotLessonLevelShell::GiveLessonReward() {
  CareerPlayer* golfer = LearningPlayer();
  if (!golfer) return;
  if (CarriesReward(Lesson())) golfer->AddLegendCoins(kLessonReward);
  // The save in OnLessonPassed came before the coins were added, so the golfer is written once
  // more.
  PlayerReference::SavePlayer(golfer);
}

void ShotLessonLevelShell::OnLessonFailed() { PlayTutorLine(FailureLine()); }

void ShotLessonLevelShell::PlayTutorLine(const char* file) {
  // An empty name stands for no line; without this test the path of the folder itself would be
  // played.
  if (!file || !*file) return;
  char install[MAX_PATH];
  const std::string path = std::string(GetInstallDir(install, sizeof install)) + "\\Sounds\\Career\\" + file;
  CSoundCommand().Play(path.c_str(), true, static_cast<float>(AnnouncerVolume()));
}
