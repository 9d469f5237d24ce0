/*
 * Checks the rules that run the game's sessions: which session carries which game, how the display
 * mode is set or fails, which screen and movie follow a round, where shot files go and what the
 * demonstration game changes. Most tests fill the live settings of a booted kernel, call one
 * AppSession function and compare its plan, text or path with literal values. The profile name and
 * the text table are shared by the whole process, so fixtures and tests set them first and clear
 * them at the end. Golfers reach the code through the live selection, which is emptied between
 * table rows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppShell.h"
#include "AppShellSession.h"
#include "Engine/KernelState.h"
#include "Engine/PlayerFile.h"
#include "Host/RunTimeFolders.h"
#include "Language/Language.h"
#include "Support/ChildProcess.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/RecordingMessageSink.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "Utils/Utils.h"
#include "career/SaveShotShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/device/Display.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "shell/Shell.h"

namespace {

using AppSession::SessionKind;

// The texts these steps show or put into file names, as the text table has them.
class ScopedTexts {
 public:
  // Each line holds an id, a tab and the text. The doubled backslash puts a backslash and the
  // letter n into the table, yet the failure text is later expected with a real line break there.
  // A constructor cannot use the ASSERT macros, because they return a value, so a failed load is
  // reported by EXPECT.
  ScopedTexts() {
    EXPECT_TRUE(Language::LoadTextTableFromText(
                    "25295\tNot enough video memory.\n"
                    "25291\tThe display mode could not be set (error 0x%08X).\\nThe game will now close.\n"
                    "25293\tThe display mode could not be set.\n24000\tQuillon Golf\n"
                    "26539\tQuick Save\n26544\tBest Shot\n26545\tBest Putt\n",
                    "test")
                    .ok());
  }
  // The table outlives this object, so it is reset here to keep later tests from reading these
  // texts.
  ~ScopedTexts() { Language::Reset(); }
  ScopedTexts(const ScopedTexts&) = delete;
  ScopedTexts& operator=(const ScopedTexts&) = delete;
};

// The names come back in list order, so comparing the result checks the order of the golfers as
// well as who is there.
std::vector<std::string> Names(const PlayerRefArray& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.GetSize(); ++i) names.push_back(list[i]->GetPlayer()->GetName());
  return names;
}

// A booted kernel whose live settings a test fills, with a profile name.
class SessionSettingsTest : public testing::Test {
 protected:
  // The kernel member is built before this body runs and destroyed after the destructor body, so
  // the profile is set and cleared while a kernel is booted.
  SessionSettingsTest() { SetCurrentProfile("Pat"); }
  ~SessionSettingsTest() override { SetCurrentProfile(nullptr); }

  // Returns a reference to the live settings, not a copy: what a test writes here is what code
  // reading the kernel's settings sees.
  CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
  Engine::KernelState& State() { return *Engine::StateOf(&booted.kernel); }
  // Puts a player into the live selection; the selection owns it.
  template <class Player>
  Player* Select(const char* name) {
    // The caller gets a borrowed pointer for further setup and must not delete it, nor use it
    // after the selection has been flushed.
    auto* player = new Player(name);
    Settings().GetSelectedPlayers()->Add(new PlayerReference(player));
    return player;
  }

  // Derived fixtures build their own members after this one, so the kernel is already booted when
  // those are set up.
  Support::BootedKernel booted;
};

}  // namespace

// ---------------------------------------------------------------------------
// Session kinds

TEST(SessionKindTest, EachGameTypeHasItsSessionShell) {
  const struct {
    int type;
    SessionKind kind;
  } rows[] = {{1, SessionKind::Local},    {2, SessionKind::Local},  {7, SessionKind::Local},
              {9, SessionKind::Internet}, {10, SessionKind::LAN},   {11, SessionKind::LAN},
              {12, SessionKind::Local},   {13, SessionKind::Local}, {14, SessionKind::DirectIP}};
  // The type is added to the message because all rows share this one check, and it tells which of
  // them failed.
  for (const auto& row : rows)
    EXPECT_EQ(AppSession::SessionKindFor(static_cast<PLAYGOLFTYPE>(row.type)), row.kind) << row.type;
}

TEST(SessionKindTest, ASessionFitsOnlyTheGamesItCanCarry) {
  // A settings object of its own is enough here, since SessionFits takes the settings as an
  // argument; no kernel is booted. The same object is switched through three game types.
  CGameSettings settings;
  settings.GameType(PLAYGOLF_DIRECT_IP);
  EXPECT_FALSE(AppSession::SessionFits(SessionKind::LAN, settings));
  EXPECT_FALSE(AppSession::SessionFits(SessionKind::Local, settings));
  EXPECT_TRUE(AppSession::SessionFits(SessionKind::DirectIP, settings));
  settings.GameType(PLAYGOLF_LAN_OTHER);
  EXPECT_TRUE(AppSession::SessionFits(SessionKind::LAN, settings));
  EXPECT_FALSE(AppSession::SessionFits(SessionKind::Internet, settings));
  settings.GameType(PLAYGOLF_SHOT_LESSONS);
  EXPECT_TRUE(AppSession::SessionFits(SessionKind::Local, settings));
  EXPECT_FALSE(AppSession::SessionFits(SessionKind::LAN, settings));
}

// ---------------------------------------------------------------------------
// Display mode

namespace {

class DisplayModeTest : public Support::HeadlessDisplayTest {
 protected:
  // The same live settings as in SessionSettingsTest; this fixture needs its own accessor because
  // it derives from the headless display fixture instead.
  CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
  // Declared before the kernel, so the texts are loaded when it boots and stay loaded until it has
  // been destroyed.
  ScopedTexts texts;
  Support::BootedKernel booted;
};

}  // namespace

// The first row meets every condition and gives FLIP; the DISCARD rows after it each break one:
// front end, shader 1.4, another vendor, or control method 0x100. Shader 3.0 and method 0x400 pass
// as well, so the shader test is a minimum and more than one method counts.
TEST_F(DisplayModeTest, TheFlipSwapEffectNeedsTheAdapterTheShaderAndAClickMeterInARound) {
  const struct {
    DWORD vendor;
    DWORD pixelShader;
    DWORD playerMethod;
    DWORD gameMethod;
    bool frontEnd;
    D3DSWAPEFFECT expected;
  } rows[] = {
      {0x1002, D3DPS_VERSION(2, 0), 0x800, 0, false, D3DSWAPEFFECT_FLIP},
      {0x1002, D3DPS_VERSION(3, 0), 0x400, 0, false, D3DSWAPEFFECT_FLIP},
      {0x1002, D3DPS_VERSION(2, 0), 0x800, 0, true, D3DSWAPEFFECT_DISCARD},
      {0x1002, D3DPS_VERSION(1, 4), 0x800, 0, false, D3DSWAPEFFECT_DISCARD},
      {0x10DE, D3DPS_VERSION(2, 0), 0x800, 0, false, D3DSWAPEFFECT_DISCARD},
      {0x1002, D3DPS_VERSION(2, 0), 0x100, 0, false, D3DSWAPEFFECT_DISCARD},
      // A player without a method of its own swings with the game's.
      {0x1002, D3DPS_VERSION(2, 0), 0, 0x800, false, D3DSWAPEFFECT_FLIP},
      {0x1002, D3DPS_VERSION(2, 0), 0, 0x200, false, D3DSWAPEFFECT_DISCARD},
  };
  for (const auto& row : rows) {
    // This is a copy, so a row's changes reach only the display they are applied to and the next
    // row starts from the shared values again.
    DXWrap::DisplayConfig config = DXWrap::HeadlessDisplay();
    config.vendorId = row.vendor;
    config.pixelShaderVersion = row.pixelShader;
    CDisplay display;
    display.ApplyConfig(config);
    // Without this the golfers of earlier rows would stay selected, and a swinger with method
    // 0x800 would still count in a row that expects DISCARD.
    Settings().FlushSelectedPlayers();
    Settings().ControlMethod(row.gameMethod);
    // The plain golfer has a method of his own that does not qualify and stands first in the
    // selection. The FLIP rows therefore show that one qualifying golfer is enough, even behind
    // another who is not.
    auto* plain = new HumanPlayer("Plain");
    plain->SetControlMethod(0x100);
    auto* swinger = new HumanPlayer("Swinger");
    swinger->SetControlMethod(row.playerMethod);
    Settings().GetSelectedPlayers()->Add(new PlayerReference(plain));
    Settings().GetSelectedPlayers()->Add(new PlayerReference(swinger));
    EXPECT_EQ(AppSession::ChooseSwapEffect(display, Settings(), row.frontEnd), row.expected)
        << std::hex << row.vendor << " " << row.pixelShader << " " << row.playerMethod << " " << row.frontEnd;
  }
}

TEST_F(DisplayModeTest, TheFailureTextFillsInTheResultCodeAsANumber) {
  CDisplay display;
  ASSERT_TRUE(display.BackBufferFormat() == D3DFMT_X8R8G8B8 || display.BackBufferFormat() == D3DFMT_R5G6B5);
  // D3DERR_NOTAVAILABLE is 0x8876086A, and %08X prints it as eight upper-case hexadecimal digits.
  EXPECT_STREQ(AppSession::DisplayFailureText(display, D3DERR_NOTAVAILABLE).GetString(),
               "The display mode could not be set (error 0x8876086A).\nThe game will now close.");

  DXWrap::DisplayConfig config = DXWrap::HeadlessDisplay();
  // The result code stays the same and only the display changes: with no video memory at all the
  // text is 25295, so the choice of text depends on the display and not on the code alone.
  config.totalVideoMemory = 0;
  display.ApplyConfig(config);
  CString noMemory;
  GetString(25295, noMemory);
  EXPECT_STREQ(AppSession::DisplayFailureText(display, D3DERR_NOTAVAILABLE).GetString(), noMemory.GetString());
}

TEST_F(DisplayModeTest, AModeThatCannotBeSetEndsTheProcessWithExitCodeZeroAfterItsMessage) {
  // Reports to the parent whether the box showed the failure with its code filled in.
  class ReportingSink : public Support::RecordingMessageSink {
   public:
    explicit ReportingSink(Support::ChildProcess& child) : mChild(child) {}
    using Support::RecordingMessageSink::Show;
    // Overriding one Show would hide the base class's other overloads, which is why the using
    // declaration stands above. The answer goes to the parent as a single character, since a
    // failed expectation in the child would not be counted in the parent's test.
    int Show(const char* text, const char* caption, DWORD flags) override {
      const bool expected =
          std::string(text) == "The display mode could not be set (error 0x8876017C).\nThe game will now close.";
      mChild.Send(expected && std::string(caption) == "Quillon Golf" && flags == 0 ? 'Y' : 'N');
      return IDOK;
    }

   private:
    // Borrowed: the child object is passed into the child's body and must outlive this sink.
    Support::ChildProcess& mChild;
  };
  // SetDisplayMode is expected to end the process here, which would take the whole test run with
  // it, so the call is made in a child process.
  Support::ChildProcess child([](Support::ChildProcess& self) {
    // Too little video memory for any full-screen mode, even at 16 bits.
    DXWrap::HeadlessDisplay().totalVideoMemory = 1024;
    // Built before the kernel that is booted with it, so it would also be destroyed after that
    // kernel.
    ReportingSink sink(self);
    CGolfKernel kernel;
    kernel.BootStrap(&sink);
    CDisplay display;
    CShell root;
    AppSession::SetDisplayMode(root, static_cast<ScreenModeE>(1), static_cast<BitDepthE>(0), false, false);
    // The parent expects exit code 0, so the value here must be anything else to tell a plain
    // return from the exit under test.
    return 7;  // not reached
  });
  ASSERT_TRUE(child.Started());
  // Starts as neither answer, so a child that ends without showing a message cannot pass as 'Y'.
  char shown = 0;
  EXPECT_TRUE(child.Receive(shown));
  EXPECT_EQ(shown, 'Y');
  EXPECT_EQ(child.Wait(), 0);
}

TEST_F(DisplayModeTest, ASetModeGivesTheRootTheFullScreenRectangle) {
  // Not passed to SetDisplayMode, but created before the call; the rectangle and the swap effect
  // are read back from it afterwards.
  CDisplay display;
  CShell root;
  const HRESULT result =
      AppSession::SetDisplayMode(root, static_cast<ScreenModeE>(1), static_cast<BitDepthE>(0), false, true);
  // An HRESULT is negative on failure, so zero and above means the mode was set. The checks below
  // would mean nothing otherwise, hence the ASSERT.
  ASSERT_GE(result, 0);
  const CRect screen = display.FullScreenRect();
  EXPECT_EQ(root.GetRect()->right, screen.Width());
  EXPECT_EQ(root.GetRect()->bottom, screen.Height());
  EXPECT_EQ(display.GetSwapEffect(), D3DSWAPEFFECT_DISCARD);
}

// ---------------------------------------------------------------------------
// Routing after a round

namespace {

class RouteTest : public SessionSettingsTest {
 protected:
  // Must equal the name of the tour and scenario set that the routing test writes, because the
  // settings only carry the name.
  RouteTest() { Settings().TourName("Spring Open"); }
};

// One case of the routing table. The fields up to readyForRank are set up before the call; the
// last four are what the plan and the golfer must show after it.
struct RouteRow {
  const char* name;
  int userMode;
  bool careerPlayer;  // the profile's golfer is a career player (else a plain human of that name)
  bool savedMidRound;
  bool justAdvanced;
  bool shipped;
  bool createdPro;
  int tourStatus;
  bool defeatedLegend;
  bool defeatedTourneys;
  bool readyForRank;
  int nextScreen;
  // 0 means that no movie is played.
  int movie;
  bool menuMusic;
  // Compared only when the row has a career player; in the other rows the value is a filler. Each
  // career player starts the row at rank 1.
  int rankAfter;
};

}  // namespace

TEST_F(RouteTest, TheNextScreenFollowsTheKindOfGameAndTheCareerPlayer) {
  // Mode 4 shows how the conditions stack: screen 190 without a new level, 204 with one, but 190
  // again for a shipped golfer or created pro, and 102 when saved mid-round or when the profile
  // has no career player. In mode 8 a defeated legend tour lifts the rank from 1 to 4, and
  // defeated tourneys as well to 5. Being ready for a rank gives movie 1292 and rank 2 in modes 4
  // and 5, but nothing in mode 1.
  const RouteRow rows[] = {
      {"plain game", 1, true, false, false, false, false, 1, false, false, false, 102, 0, true, 1},
      {"plain game ready for a rank", 1, true, false, false, false, false, 1, false, false, true, 102, 0, true, 1},
      {"career saved mid-round", 4, true, true, true, false, false, 2, false, false, false, 102, 0, true, 1},
      {"career, no new level", 4, true, false, false, false, false, 2, false, false, false, 190, 0, true, 1},
      {"career, shipped golfer", 4, true, false, true, true, false, 2, false, false, false, 190, 0, true, 1},
      {"career, created pro", 4, true, false, true, false, true, 2, false, false, false, 190, 0, true, 1},
      {"career, new level", 4, true, false, true, false, false, 2, false, false, false, 204, 0, false, 1},
      {"career, top level past the legends", 4, true, false, true, false, false, 4, true, false, false, 204, 0, false,
       5},
      {"career, rank and level", 4, true, false, true, false, false, 2, false, false, true, 204, 1292, false, 2},
      {"career without a career player", 4, false, false, true, false, false, 2, false, false, true, 102, 0, true, 1},
      {"AI challenge ready for a rank", 5, true, false, false, false, false, 1, false, false, true, 102, 1292, false,
       2},
      {"scenario", 7, true, false, false, false, false, 1, false, false, false, 212, 0, true, 1},
      {"scenario saved mid-round", 7, true, true, false, false, false, 1, false, false, false, 102, 0, true, 1},
      {"Ruvuz 18 saved mid-round", 9, true, true, false, false, false, 1, false, false, false, 228, 0, true, 1},
      {"legend tour", 8, true, false, false, false, false, 1, false, false, false, 188, 0, false, 1},
      {"legend tour defeated", 8, true, false, false, false, false, 1, true, false, false, 205, 0, false, 4},
      {"legend tour and tourneys defeated", 8, true, false, false, false, false, 1, true, true, false, 205, 0, false,
       5},
      {"legend tour without a career player", 8, false, false, false, false, false, 1, true, true, false, 188, 0, false,
       1},
  };
  for (const RouteRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row builds its golfers anew, so flags, experience and rank from the row before cannot
    // leak into this one.
    Settings().FlushSelectedPlayers();
    Settings().UserMode(static_cast<USERMODE>(row.userMode));
    // The tour and the scenario set are both written for every row, whatever its mode, with the
    // same saved flag. Files from the row before are thereby replaced and cannot decide the route.
    Engine::TourRecord tour = Support::OneEventTour("Spring Open");
    tour.savedMidRound = row.savedMidRound;
    ASSERT_TRUE(Support::WriteTour(tour));
    // The tours read their scenario set of the same name.
    Engine::ScenarioSet set = Support::ScenarioSetOf("Spring Open");
    set.savedMidRound = row.savedMidRound;
    ASSERT_TRUE(Support::WriteScenarioSet(set));
    // Stands ahead of the profile's golfer in the selection, so a route that simply took the first
    // golfer would miss the career player.
    Select<HumanPlayer>("Rival");
    CareerPlayer* career = nullptr;
    if (row.careerPlayer) {
      career = Select<CareerPlayer>("Pat");
      // A golfer at rank 1 (a new career starts at 0).
      career->SetRank(static_cast<Rank>(1));
      career->JustAdvancedTourneyLevel(row.justAdvanced);
      career->SetShippedPlayer(row.shipped);
      career->IsCreatedPro(row.createdPro);
      career->SetTourStatus(static_cast<TourStatus>(row.tourStatus));
      career->JustAdvancedTourneyLevel(row.justAdvanced);
      career->DefeatedLegendTour(row.defeatedLegend);
      career->DefeatedTourneys(row.defeatedTourneys);
      // The largest 32-bit integer, so the threshold for the next rank need not be known here. The
      // rows still expect a single step, from rank 1 to 2.
      if (row.readyForRank) career->AddExpPoints(0x7FFFFFFF);
    } else {
      Select<HumanPlayer>("Pat");
    }

    // Planning is not a mere query: it may also raise the golfer's rank, so it is called once per
    // row and the rank is read afterwards.
    const AppSession::RoutePlan plan = AppSession::PlanRouteAfterRound(Settings());
    EXPECT_EQ(plan.nextScreen, row.nextScreen);
    EXPECT_EQ(plan.movie, row.movie);
    EXPECT_EQ(plan.menuMusic, row.menuMusic);
    if (career) {
      EXPECT_EQ(career->GetRank(), row.rankAfter);
    }
    // Only modes 7, 8 and 9 hand the tour name on. The others leave it empty although the settings
    // hold one.
    EXPECT_EQ(plan.tourName, row.userMode >= 7 ? "Spring Open" : "");
  }
}

TEST_F(RouteTest, ARankChangeIsSavedToThePlayersFile) {
  Settings().UserMode(USERMODE_LEGEND_TOUR);
  CareerPlayer* career = Select<CareerPlayer>("Pat");
  career->DefeatedLegendTour(true);
  CString file;
  // Asks for the name before the route is planned, so the file read below is the one belonging to
  // this golfer.
  ASSERT_TRUE(career->MakeFileName(file));
  ASSERT_EQ(AppSession::PlanRouteAfterRound(Settings()).nextScreen, APPSHELL_LEGEND_LEVEL_MOVIE);
  std::unique_ptr<CPlayer> saved;
  // Reads into a new object, so the rank found there comes from the file and not from the golfer
  // in memory.
  ASSERT_EQ(Engine::ReadPlayerFile(file.GetString(), saved), static_cast<DWORD>(ERROR_SUCCESS));
  ASSERT_TRUE(saved->IsCareerPlayer());
  // Rank 4 matches the routing row with only the legend tour defeated. The cast to a reference
  // throws on another type, so the golfer's kind is asserted first.
  EXPECT_EQ(dynamic_cast<CareerPlayer&>(*saved).GetRank(), 4);
}

TEST_F(RouteTest, TheLevelMoviesFollowTheTourStatusAndTheRank) {
  const struct {
    int status;
    int rank;
    int tourMovie;
    int tourNext;
    int legendNext;
  } rows[] = {{1, 1, 1281, 190, 188}, {2, 2, 1282, 190, 188}, {3, 3, 1283, 190, 188}, {4, 5, 1284, 207, 208}};
  CareerPlayer* career = Select<CareerPlayer>("Pat");
  for (const auto& row : rows) {
    career->SetTourStatus(static_cast<TourStatus>(row.status));
    career->SetRank(static_cast<Rank>(row.rank));
    const AppSession::MoviePlan tour = AppSession::TourLevelMovie(Settings());
    EXPECT_EQ(tour.movie, row.tourMovie) << row.status;
    EXPECT_EQ(tour.nextScreen, row.tourNext) << row.status;
    const AppSession::MoviePlan legend = AppSession::LegendLevelMovie(Settings());
    EXPECT_EQ(legend.movie, 1294);
    EXPECT_EQ(legend.nextScreen, row.legendNext) << row.rank;
  }
}

TEST_F(RouteTest, WithoutTheProfilesCareerPlayerTheLevelScreensComeWithoutAMovie) {
  // A career player of another name, and a plain golfer of the profile's name.
  Select<CareerPlayer>("Someone Else")->SetRank(static_cast<Rank>(5));
  // Neither golfer fits on both counts, name and career. The other career player has rank 5, which
  // leads to the different legend screen in the test above, so picking him by mistake would show.
  Select<HumanPlayer>("Pat");
  const AppSession::MoviePlan tour = AppSession::TourLevelMovie(Settings());
  EXPECT_EQ(tour.movie, 0);
  EXPECT_EQ(tour.nextScreen, APPSHELL_TOUR_CALENDAR);
  const AppSession::MoviePlan legend = AppSession::LegendLevelMovie(Settings());
  EXPECT_EQ(legend.movie, 0);
  EXPECT_EQ(legend.nextScreen, APPSHELL_LEGEND_TOUR);
}

// ---------------------------------------------------------------------------
// Shot files

TEST(ShotFileTest, TheQuickSaveStampFollowsTheLanguage) {
  // An afternoon hour tells the two clocks apart: 15:05:09 becomes 03_05_09PM for language 0 and
  // stays 15_05_09 for 1 and 2. Underscores stand in for colons, which Windows does not allow in
  // file names.
  const CTime time(2004, 7, 4, 15, 5, 9);
  EXPECT_STREQ(AppSession::ShotStamp(time, 0).GetString(), "2004-07-04 03_05_09PM");
  EXPECT_STREQ(AppSession::ShotStamp(time, 1).GetString(), "2004-07-04 15_05_09");
  EXPECT_STREQ(AppSession::ShotStamp(time, 2).GetString(), "2004-07-04 15_05_09");
}

TEST(ShotFileTest, ShotsGoIntoTheProfilesSaveFolder) {
  // The file names are built from the text table: 26545 gives Best Putt, and quick saves begin
  // with text 26539.
  ScopedTexts texts;
  SetCurrentProfile("Pat");
  char user[MAX_PATH];
  GetUserDataPath(user, sizeof user);
  const std::string folder = std::string(user) + "\\Career\\Players\\Pat\\Save";

  char buffer[MAX_PATH];
  ASSERT_NE(GetProfileSaveDir(buffer, sizeof buffer), nullptr);
  EXPECT_EQ(std::string(buffer), folder);
  CString path;
  ASSERT_TRUE(AppSession::ReservedShotPath(26545, path));
  EXPECT_EQ(std::string(path.GetString()), folder + "\\Best Putt.rpl");
  ASSERT_TRUE(AppSession::QuickShotPath(CTime(2004, 7, 4, 15, 5, 9), path));
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix. The time is left open because its form depends on the language.
  EXPECT_EQ(std::string(path.GetString()).rfind(folder + "\\Quick Save 2004-07-04 ", 0), 0u) << path.GetString();

  // A folder that does not fit the buffer is no folder.
  char small[16];
  // The part below the user folder alone has 24 characters, so 16 can never hold the path. The
  // buffer is not initialised, so the next check shows that the call itself leaves an empty
  // string.
  EXPECT_EQ(GetProfileSaveDir(small, sizeof small), nullptr);
  EXPECT_STREQ(small, "");
  SetCurrentProfile(nullptr);
}

TEST(ShotFileTest, AProfileNameThatIsNoFileNameSavesNothing) {
  // These names would climb out of the players folder, add a folder level or, with the trailing
  // dot that Windows drops, end up in the folder of another name.
  for (const char* name : {"..", "..\\..\\Escape", "a/b", "", "Trailing."}) {
    SetCurrentProfile(name);
    char buffer[MAX_PATH];
    EXPECT_EQ(GetProfileSaveDir(buffer, sizeof buffer), nullptr) << name;
    EXPECT_STREQ(buffer, "") << name;
    // A marker value: both calls must return false and leave the caller's path as it was.
    CString path("unchanged");
    EXPECT_FALSE(AppSession::ReservedShotPath(26544, path)) << name;
    EXPECT_FALSE(AppSession::QuickShotPath(CTime(2004, 7, 4, 15, 5, 9), path)) << name;
    EXPECT_STREQ(path.GetString(), "unchanged");
  }
  SetCurrentProfile(nullptr);
}

// ---------------------------------------------------------------------------
// The demonstration game

namespace {

class DemoTest : public SessionSettingsTest {
 protected:
  CRenderSettings& Render() { return *CSystemCommand().GetRenderSettings(); }
  CMachineSettings& Machine() { return *CSystemCommand().GetMachineSettings(); }
  // Built after the kernel has booted, so the install folder is redirected to a temporary one only
  // from then on, for the length of the test.
  Support::ScopedEnv mInstall{Platform::kInstallDirVariable, Support::MakeTempFolder("install")};
};

}  // namespace

TEST_F(DemoTest, TheDemonstrationSettingsAreSetInTheLiveSettingsOnly) {
  // The player's own settings in the registry.
  Render().ShowReflections(false);
  Render().AnimatedGallery(true);
  Render().GrassDetail(0.5f);
  // Saved before the demonstration settings are applied, with values that differ from them, such
  // as grass detail 0.5 against 1.0. A write to the registry by ApplyDemoSettings would then show
  // in the reload below.
  ASSERT_TRUE(Render().SaveToRegistry());
  Machine().BallSize(0);
  Machine().ShowOverhead(false);
  ASSERT_TRUE(Machine().SaveToRegistry());

  AppSession::ApplyDemoSettings(Settings(), Render(), Machine());

  const CGameSettings& game = Settings();
  EXPECT_EQ(game.FirstHoleNumber(), 1);
  EXPECT_EQ(game.LastHoleNumber(), 3);
  EXPECT_TRUE(game.TournamentAmbience());
  EXPECT_FALSE(game.Tournament());
  EXPECT_EQ(game.Tee(), 3);
  EXPECT_EQ(game.GimmieDistance(), 0);
  EXPECT_EQ(game.GreenCond(), 3);
  EXPECT_EQ(game.RoughLength(), 2);
  EXPECT_EQ(game.WindSpeed(), 4);
  EXPECT_EQ(game.TimeOfDay(), 3);
  EXPECT_EQ(game.WeatherSelection(), 0);
  for (int hole = 1; hole <= 18; ++hole) {
    // Pins are checked only for their range, as no fixed position is expected for a hole.
    EXPECT_GE(game.PinPlacement(hole), 1);
    EXPECT_LE(game.PinPlacement(hole), CGameSettings::kPinPositions);
  }
  EXPECT_TRUE(game.BackUpExists());
  EXPECT_TRUE(Render().ShowReflections());
  EXPECT_FALSE(Render().AnimatedGallery());
  EXPECT_FLOAT_EQ(Render().GrassDetail(), 1.0f);
  EXPECT_EQ(Machine().ShadowDistance(), 21600);
  EXPECT_EQ(Machine().ShowGrid(), 1);
  EXPECT_EQ(Machine().BallSize(), 2u);
  EXPECT_TRUE(Machine().ShowSwingFeedback());
  EXPECT_TRUE(Machine().ShowOverhead());
  EXPECT_TRUE(Machine().ShowMiniScore());

  // New objects are loaded from the registry, because the live ones now hold the demonstration
  // values.
  CRenderSettings storedRender;
  ASSERT_TRUE(storedRender.LoadFromRegistry());
  EXPECT_FALSE(storedRender.ShowReflections());
  EXPECT_TRUE(storedRender.AnimatedGallery());
  EXPECT_FLOAT_EQ(storedRender.GrassDetail(), 0.5f);
  CMachineSettings storedMachine;
  ASSERT_TRUE(storedMachine.LoadFromRegistry());
  EXPECT_EQ(storedMachine.BallSize(), 0u);
  EXPECT_FALSE(storedMachine.ShowOverhead());
  // The backup was left in place by ApplyDemoSettings, as checked above, and is dropped once the
  // test has finished with it.
  game.RemoveBackup();
}

TEST_F(DemoTest, TheDemonstrationGolfersAreSelectedFirstOneFirst) {
  // Replaces the fixture's temporary install folder within this test, because the two golfers have
  // to be found among the files of the build.
  Support::ScopedEnv shipped(Platform::kInstallDirVariable, QUILLON_BUILD_DIR);
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(2));
  Select<HumanPlayer>("Left Over");
  AppSession::SelectDemoGolfers(Settings());
  EXPECT_EQ(Names(*Settings().GetSelectedPlayers()), (std::vector<std::string>{"Maren Holt", "Tobias Fenwick"}));
  // The golfers are moved, not copied: once selected, they must no longer be offered as available.
  // The earlier selection, Left Over, is gone as well.
  for (const std::string& name : Names(*Settings().GetAvailablePlayers()))
    EXPECT_TRUE(name != "Maren Holt" && name != "Tobias Fenwick") << name;
}

// The counterpart to the test above: with type 1 instead of 2, SelectDemoGolfers must leave the
// selection alone.
TEST_F(DemoTest, OtherTypesOfPlayKeepTheirSelection) {
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(1));
  Select<HumanPlayer>("Kept");
  AppSession::SelectDemoGolfers(Settings());
  EXPECT_EQ(Names(*Settings().GetSelectedPlayers()), (std::vector<std::string>{"Kept"}));
}

TEST(DemoGolfersTest, TheWalkPutsTheFirstGolferFirstWhicheverItMeetsFirst) {
  PlayerList available;
  PlayerList selected;
  for (const char* name : {"Ann", "TOBIAS FENWICK", "Bea", "maren holt", "Cy"})
    available.Adopt(std::make_unique<HumanPlayer>(name));
  selected.Adopt(std::make_unique<HumanPlayer>("Already"));
  // The walk meets Tobias first and appends him behind Already, then puts Maren at the front.
  // Names match regardless of case and keep their own spelling, and the golfers left behind stay
  // in order.
  AppSession::MoveDemoGolfers(available, selected);
  EXPECT_EQ(Names(selected), (std::vector<std::string>{"maren holt", "Already", "TOBIAS FENWICK"}));
  EXPECT_EQ(Names(available), (std::vector<std::string>{"Ann", "Bea", "Cy"}));
}

// Taking a golfer out moves the next one into his place, so a walk that stepped on regardless
// would skip Maren at index 0.
TEST(DemoGolfersTest, TwoGolfersInARowAreBothTaken) {
  PlayerList available;
  PlayerList selected;
  for (const char* name : {"Tobias Fenwick", "Maren Holt"}) available.Adopt(std::make_unique<HumanPlayer>(name));
  AppSession::MoveDemoGolfers(available, selected);
  EXPECT_EQ(Names(selected), (std::vector<std::string>{"Maren Holt", "Tobias Fenwick"}));
  EXPECT_EQ(available.GetSize(), 0);
}

TEST_F(DemoTest, TheDemonstrationFileLoadsRenderSettingsWhenItExists) {
  char install[MAX_PATH];
  GetInstallDir(install, sizeof install);
  Render().ShowReflections(true);
  // No file has been written to the temporary install folder yet. The call must report that and
  // leave the settings untouched.
  EXPECT_FALSE(AppSession::LoadDemoRenderSettings(Render()));
  EXPECT_TRUE(Render().ShowReflections());

  CRenderSettings written;
  written.ShowReflections(false);
  written.GrassDetail(0.25f);
  // The file is written from a separate object, so the live settings can only get these values
  // through the load that follows.
  ASSERT_TRUE(written.SerializeIniFile((std::string(install) + "\\" + AppSession::kDemoIniFile).c_str(), true));
  EXPECT_TRUE(AppSession::LoadDemoRenderSettings(Render()));
  EXPECT_FALSE(Render().ShowReflections());
  EXPECT_FLOAT_EQ(Render().GrassDetail(), 0.25f);
}
