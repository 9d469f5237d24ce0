// The career road through the program, played by the hands of career.txt:
// from the main menu a new golfer is set up and made in the creator, enters
// the first event of the amateur calendar, plays its round of three holes
// while the level's computer golfers play it in a pairing of their own,
// sees the career results and the calendar marking the round played, and the
// main menu's quit button ends the program.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/PlayerFile.h"
#include "Engine/TourRecord.h"
#include "Host/FrameClock.h"
#include "Host/InputScript.h"
#include "Host/TextFormat.h"
#include "Support/BootedRoad.h"
#include "Support/BootedRoundTest.h"
#include "Support/ScreenText.h"
#include "Support/TourFixtures.h"
#include "Utils/GuidText.h"
#include "career/TourneyCalendarShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/MessageBox.h"
#include "shell/MessagePump.h"
#include "shell/ShellRegistry.h"

namespace {

using Support::ClassName;

constexpr const char* kGolfer = "Ada Quill";
constexpr const char* kCalendar = "Career\\Players\\Ada Quill\\Tourney5.trn";
// The opener's cell in January of the career's first year.
constexpr int kOpenerCell = 6;

// The texts of the message boxes that came up, each once, as the player saw them. A box runs
// its own loop inside a pass of the main loop, which reads the queue without this pump.
class BoxLog : public CMessagePump {
 public:
  BoxLog() : mInner(GetMessagePump()) { SetMessagePump(this); }
  ~BoxLog() override {
    if (&GetMessagePump() == this) SetMessagePump(&mInner);
  }
  BoxLog(const BoxLog&) = delete;
  BoxLog& operator=(const BoxLog&) = delete;

  bool HasPendingMessage() override {
    CMessageBox* box = CMessageBox::GetCurrent();
    if (box && box->GetParent() && !mUp) {
      mTexts.push_back(box->GetBody() ? box->GetBody()->GetTextInfo()->Text().GetString() : "");
      mUp = true;
    }
    return mInner.HasPendingMessage();
  }
  bool PumpMessage(int& quitCode) override { return mInner.PumpMessage(quitCode); }
  bool FlushInputMessages() override { return mInner.FlushInputMessages(); }

  // Between two passes of the main loop no box is up.
  void BetweenPasses() { mUp = false; }
  const std::vector<std::string>& Texts() const { return mTexts; }

 private:
  CMessagePump& mInner;
  std::vector<std::string> mTexts;
  bool mUp = false;
};

// What the game settings and the career golfer hold as the round is handed to the pairing.
struct RoundStart {
  bool seen = false;
  std::string tourName;
  int userMode = 0, gameType = 0, mulligans = -1, gimme = -1, tee = 0, typeOfPlay = 0;
  bool tournamentAmbience = false, tournamentAudio = false, suddenDeath = true, fourRounds = true, sideBets = true;
  int difficulty = 0;
  DWORD controlMethod = 1;
  GUID course{};
  int firstHole = 0, lastHole = 0;
  int green = 0, rough = 0, wind = 0, weather = -1, timeOfDay = -1, pins = -1;
  std::vector<std::string> players;
  int purse = -1;
};

RoundStart ReadRoundStart() {
  RoundStart start;
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  start.seen = true;
  start.tourName = settings.TourName();
  start.userMode = settings.UserMode();
  start.gameType = settings.GameType();
  start.mulligans = settings.MulligansAllowed();
  start.gimme = settings.GimmieDistance();
  start.tee = settings.Tee();
  start.typeOfPlay = settings.TypeOfPlay();
  start.tournamentAmbience = settings.TournamentAmbience();
  start.tournamentAudio = settings.TournamentAudio();
  start.suddenDeath = settings.SuddenDeath();
  start.fourRounds = settings.FourRounds();
  start.sideBets = settings.AllowSideBets();
  start.difficulty = settings.DifficultySetting();
  start.controlMethod = settings.ControlMethod();
  start.course = settings.CourseGuid();
  start.firstHole = settings.FirstHoleNumber();
  start.lastHole = settings.LastHoleNumber();
  start.green = settings.GreenCond();
  start.rough = settings.RoughLength();
  start.wind = settings.WindSpeed();
  start.weather = settings.WeatherSelection();
  start.timeOfDay = settings.TimeOfDay();
  start.pins = settings.GetPinPlacementDifficulty();
  const PlayerRefArray& selected = *settings.GetSelectedPlayers();
  for (int i = 0; i < selected.GetSize(); ++i) {
    CPlayer* golfer = selected[i]->GetPlayer();
    start.players.push_back(golfer->GetName());
    if (auto* career = dynamic_cast<CareerPlayer*>(golfer)) start.purse = career->GetCurrentPurse();
  }
  return start;
}

// The career golfer's purse; -1 without one.
int CareerPurse() {
  PlayerRefArray& selected = *CSystemCommand().GetGameSettings()->GetSelectedPlayers();
  for (int i = 0; i < selected.GetSize(); ++i)
    if (auto* career = dynamic_cast<CareerPlayer*>(selected[i]->GetPlayer())) return career->GetCurrentPurse();
  return -1;
}

class CareerRoadBootTest : public Support::BootedRoundTest {};

// The screens the road passes through as the root holds them.
const std::set<std::string> kScreens = {"CMainMenuShell", "CreatePlayerShell", "TourneyCalendarShell",
                                        "LocalSessionShell", "CareerEndGameShell"};
// The pop-ups over them, as they come to the top.
const std::set<std::string> kPopUps = {"CProfilePopup", "SetupGolferShell", "NewbieShell"};

// What the road showed as the main loop ran it: the screens and pop-ups as they came up, and what
// the calendars, the settings and the golfer file held at its turns.
struct RoadSeen {
  // One pass of the main loop.
  void Pass(CAppShell& root, BoxLog& boxes) {
    boxes.BetweenPasses();
    CShell* top = GetTopModalShell();
    if (top != lastTop) {
      lastTop = top;
      if (top && kPopUps.count(ClassName(top))) popUps.push_back(ClassName(top));
    }
    bool calendarUp = false;
    for (int i = 0; i < root.GetChildCount(); ++i) {
      CShell* child = root.GetChildAt(i);
      auto* calendar = dynamic_cast<TourneyCalendarShell*>(child);
      calendarUp = calendarUp || calendar;
      if (child == last[i]) continue;
      last[i] = child;
      const std::string name = ClassName(child);
      if (kScreens.count(name)) screens.push_back(name);
      if (calendar && ++calendars == 2) {
        // Back from the round: its round is marked played and cannot be entered again.
        finishedMarks = calendar->GetFinishedMarks().size();
        openerOpenAfterRound = !calendar->GetCellButton(kOpenerCell)->IsDisabled();
        // The golfer file as the round left it (read while the kernel that knows its kind is up).
        const std::string file = Support::UserDataFolder() + "/Career/Players/" + kGolfer + ".plr";
        readError = Engine::ReadPlayerFile(file.c_str(), saved);
      } else if (calendar) {
        purseAtCalendar = CareerPurse();
      }
    }
    // The first calendar closed forward: the round goes to the pairing with these settings.
    if (calendars == 1 && !calendarUp && !start.seen) start = ReadRoundStart();
  }

  std::vector<std::string> screens;
  std::vector<std::string> popUps;
  std::map<int, CShell*> last;
  CShell* lastTop = nullptr;
  int calendars = 0;
  int purseAtCalendar = -1;
  RoundStart start;
  std::size_t finishedMarks = 0;
  bool openerOpenAfterRound = true;
  std::unique_ptr<CPlayer> saved;
  DWORD readError = ERROR_SUCCESS;
};

// The screens and pop-ups in the road's order, and the boxes the player saw.
void ExpectTheRoadsScreensAndBoxes(const RoadSeen& seen, const BoxLog& boxes) {
  EXPECT_EQ(seen.screens, (std::vector<std::string>{"CMainMenuShell", "CreatePlayerShell", "CMainMenuShell",
                                                    "TourneyCalendarShell", "LocalSessionShell", "CareerEndGameShell",
                                                    "TourneyCalendarShell", "CMainMenuShell"}));
  EXPECT_EQ(seen.popUps, (std::vector<std::string>{"CProfilePopup", "SetupGolferShell", "NewbieShell", "NewbieShell"}));
  // Leaving the guide, the question one stroke before each hole's limit, and her place. A new
  // golfer's empty purse is not "no money left": the calendar opens without that box.
  const std::string concede = Platform::FillPlaceholders(Support::TextOf(23276), {std::string(kGolfer)});
  const std::string placeFormat = Support::TextOf(24395);
  ASSERT_EQ(boxes.Texts().size(), 5u) << ::testing::PrintToString(boxes.Texts());
  EXPECT_EQ(boxes.Texts()[0], Support::TextOf(31601));
  for (int hole = 0; hole < 3; ++hole) EXPECT_EQ(boxes.Texts()[static_cast<std::size_t>(1 + hole)], concede);
  // Three holes played to their stroke limits leave her last of the field of five.
  EXPECT_EQ(boxes.Texts()[4].rfind(placeFormat.substr(0, placeFormat.find('%')) + "5 ", 0), 0u) << boxes.Texts()[4];
}

// The round as the settings handed it to the pairing.
void ExpectTheRoundAsTheCareerTablesSetIt(const RoundStart& start) {
  // The round as the career tables set it: the opener of the Amateur season, one round of
  // stroke play (no golfer drawn, the field is the level's group) with three holes in a
  // row on Gorsebeck Heath, its conditions drawn.
  ASSERT_TRUE(start.seen);
  EXPECT_EQ(start.tourName, kCalendar);
  EXPECT_EQ(start.userMode, USERMODE_CAREER);
  EXPECT_EQ(start.gameType, 1);
  EXPECT_EQ(start.mulligans, 0);
  EXPECT_EQ(start.gimme, 0);
  EXPECT_EQ(start.tee, 1) << "the amateur tee";
  EXPECT_EQ(start.typeOfPlay, CareerCommand::ConvertCareerPlayType(1));
  EXPECT_TRUE(start.tournamentAmbience);
  EXPECT_TRUE(start.tournamentAudio);
  EXPECT_FALSE(start.suddenDeath);
  EXPECT_FALSE(start.fourRounds);
  EXPECT_FALSE(start.sideBets);
  EXPECT_EQ(start.difficulty, -1);
  EXPECT_EQ(start.controlMethod, 0u) << "each golfer swings in its own way";
  GUID heath{};
  ASSERT_TRUE(Utils::ParseGuid(Support::kGorsebeck, heath));
  EXPECT_EQ(start.course, heath);
  // Three holes in a row drawn from the heath's eighteen.
  EXPECT_GE(start.firstHole, 1);
  EXPECT_LE(start.firstHole, 16);
  EXPECT_EQ(start.lastHole, start.firstHole + 2);
  EXPECT_GE(start.green, 1);
  EXPECT_LE(start.green, 5);
  EXPECT_GE(start.rough, 1);
  EXPECT_LE(start.rough, 3);
  EXPECT_GE(start.wind, 1);
  EXPECT_LE(start.wind, 4);
  EXPECT_GE(start.weather, 0);
  EXPECT_LE(start.weather, 7);
  EXPECT_GE(start.timeOfDay, 0);
  EXPECT_LE(start.timeOfDay, 4);
  EXPECT_TRUE(start.pins == 0 || start.pins == 1) << start.pins;
  EXPECT_EQ(start.players, (std::vector<std::string>{kGolfer, "Amateur 2"}));
}

// The calendar, the purse and the golfer file after the round.
void ExpectTheCalendarAndTheGolferFileAfterTheRound(const RoadSeen& seen) {
  // The calendar after the round: the opener's opponents are the level's group, its round is
  // played, and the golfer's entry holds her place and prize.
  const Engine::TourRecord calendar = Support::ReadTour(kCalendar);
  ASSERT_FALSE(calendar.events.empty());
  const Engine::TourEvent& opener = calendar.events[0];
  EXPECT_EQ(opener.name, "Heathland Opener");
  EXPECT_EQ(opener.opponents, "Amateur 2");
  EXPECT_TRUE(opener.entered);
  EXPECT_TRUE(opener.completed);
  EXPECT_EQ(seen.finishedMarks, 1u) << "the round played (picture 1668)";
  EXPECT_FALSE(seen.openerOpenAfterRound);
  // The whole field is ranked and paid by its places, golfers tied on a place sharing the prizes
  // of the places they fill (each once took the whole prize of the place).
  ASSERT_EQ(opener.entries.size(), 5u);
  int prize = -1;
  for (const Engine::TourEntry& entry : opener.entries) {
    ASSERT_GE(entry.position, 1) << entry.name;
    EXPECT_EQ(entry.money, Support::SharedPrize(opener, entry)) << entry.name;
    if (entry.name == kGolfer) prize = entry.money;
  }
  EXPECT_GE(prize, 0);

  // The fee is taken once, as the round is handed over, and the prize paid once; the golfer
  // file says the same, with the day after the event and her own way of swinging.
  EXPECT_EQ(seen.start.purse, seen.purseAtCalendar - opener.entranceFee);
  ASSERT_EQ(seen.readError, static_cast<DWORD>(ERROR_SUCCESS));
  auto* golfer = dynamic_cast<CareerPlayer*>(seen.saved.get());
  ASSERT_NE(golfer, nullptr);
  EXPECT_EQ(golfer->GetCurrentPurse(), seen.start.purse + prize);
  int day = 0, month = 0, year = 0;
  golfer->GetCurrentDate(day, month, year);
  EXPECT_EQ(day, opener.day + 1);
  EXPECT_EQ(month, opener.month);
  EXPECT_EQ(golfer->GetControlMethod(false), 512u);
  EXPECT_EQ(golfer->GetTourStatus(), 0);
}

TEST_F(CareerRoadBootTest, ANewGolferPlaysTheFirstAmateurEventAndTheCalendarMarksItsRound) {
  const std::string script =
      Support::ReadTextFile(std::string(QUILLON_SOURCE_DIR) + "/Tests/Game/Interface/career/career.txt");
  ASSERT_FALSE(script.empty());
  Support::ScopedEnv ownInstall{Platform::kInstallDirVariable, Support::InstallOfTheBuildsOwnCourses(folder)};
  Support::FreshFolders fresh(folder);
  Support::ScopedEnv screen{"QUILLON_SCREEN", "800x600"};
  Support::BootedProgram program("");
  ASSERT_TRUE(program.started);
  Support::ScriptedHands hands;
  BoxLog boxes;
  ASSERT_FALSE(Platform::QueueInputScript(script));

  RoadSeen seen;
  const int result = Support::RunMainLoop([&](CAppShell& root) { seen.Pass(root, boxes); });

  EXPECT_EQ(result, 1);
  EXPECT_EQ(Platform::PendingInputLines(), 1u) << "the script's late quit is left: the quit button ended the run";
  ASSERT_NO_FATAL_FAILURE(ExpectTheRoadsScreensAndBoxes(seen, boxes));
  ASSERT_NO_FATAL_FAILURE(ExpectTheRoundAsTheCareerTablesSetIt(seen.start));
  ExpectTheCalendarAndTheGolferFileAfterTheRound(seen);
}

}  // namespace
