#include "Support/ScreenGallery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "Animator/LoadStatusSlot.h"
#include "AppShell.h"
#include "DXWrap/HeadlessDisplay.h"
#include "Engine/CalendarDate.h"
#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Engine/RoundGame.h"
#include "Host/Clock.h"
#include "Host/FrameClock.h"
#include "Host/Headless.h"
#include "Host/InputScript.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "SessionShell.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "Support/ChildProcess.h"
#include "Support/ClubProsRound.h"
#include "Support/ComScriptRun.h"
#include "Support/CourseFixtures.h"
#include "Support/FrontEndScreens.h"
#include "Support/GolferSelection.h"
#include "Support/LobbyPeers.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "career/LegendTourShell.h"
#include "career/TourneyCalendarShell.h"
#include "controls/AnimatedControlShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/CreatePlayerEquipment.h"
#include "creator/CreatePlayerShell.h"
#include "creator/EquipmentShop.h"
#include "designer/BuyLarchProofShell.h"
#include "designer/CFControlInfo.h"
#include "designer/CFViewerShell.h"
#include "hud/HoleClockShell.h"
#include "hud/InterfaceControlShell.h"
#include "hud/SwingToggleIndicator.h"
#include "layoutcheck/LayoutCheck.h"
#include "menus/MainMenuShell.h"
#include "menus/NewbieShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/CourseManager.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/players/VantiqInfo.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RegEntry.h"
#include "model/settings/RenderSettings.h"
#include "online/FrontEndHost.h"
#include "records/RecordBookShell.h"
#include "records/SavedTabs.h"
#include "records/ShotLessonChooseControlShell.h"
#include "records/ShotLessonDisplayShell.h"
#include "records/ShotLessonInformShell.h"
#include "records/TrophyCaseTab.h"
#include "round/HoleLoadWaitShell.h"
#include "round/InRoundPackets.h"
#include "round/ShotShell.h"
#include "round/SideBetDisplayShell.h"
#include "scene/frames/Animate.h"
#include "scene/frames/Animator.h"
#include "scores/MiniScoreShell.h"
#include "shell/DialogScreen.h"
#include "shell/LoadStatusShell.h"
#include "shell/MessagePump.h"
#include "shell/PleaseWaitShell.h"
#include "shell/ShellRegistry.h"

// The subsystems a picture's name begins with: 1 the application frame, toolkit and message
// boxes; 4 the round's flow (pairing, waits); 5 in-round presentation (caddie book, camera editor);
// 6 the heads-up display; 7 scores and results; 8 game setup and player selection; 9 front-end
// menus and options; 10 the golfer creator and shop; 11 career and tours; 12 records, lessons and
// challenges; 13 the course designer and custom courses; 14 online play and lobbies.
namespace Support {

namespace {

// The profile's career golfer joined to the watched pairing of a round's settings, taken from the
// golfers the profile has (a round started from its saved file has read only its own); null when
// the profile has none or it already plays.
CareerPlayer* JoinProfileGolfer(CGameSettings& game) {
  char profile[MAX_PATH];
  GetCurrentProfile(profile, sizeof profile);
  if (game.FindPlayerNamed(profile) == nullptr) game.LoadAvailablePlayers();
  PlayerRefArray* list = nullptr;
  int index = -1;
  PlayerReference* golfer = game.FindPlayerNamed(profile, &list, &index);
  auto* career = golfer ? dynamic_cast<CareerPlayer*>(golfer->GetPlayer()) : nullptr;
  if (career == nullptr || list != game.GetAvailablePlayers()) return nullptr;
  career->Pairing(game.WatchGroup() < 0 ? 0 : game.WatchGroup());
  game.GetSelectedPlayers()->Add(golfer);
  list->RemoveAt(index, 1);
  return career;
}

}  // namespace

// Maren Holt and the profile's career golfer (Casey Marsh), a second golfer of this machine
// swinging as she does, two holes into the round: the score screens show what a round in play
// has, and the results of a career or world-tour round read the golfer who played it. Maren a par
// and a birdie, Casey a bogey and a par: Maren has the honour on the third tee, so the heads-up
// display is hers as when she plays alone.
void TwoHolesPlayed(CGameSettings& game) {
  if (CareerPlayer* casey = JoinProfileGolfer(game)) {
    casey->SetControlMethod(512);
    casey->SetMulligansLeft(1);
  }
  // Gorsebeck Heath's first two holes.
  constexpr int kPars[] = {4, 3};
  constexpr int kStrokes[][std::size(kPars)] = {{4, 2}, {5, 3}};
  const PlayerRefArray& golfers = *game.GetSelectedPlayers();
  for (int i = 0; i < golfers.GetSize() && i < static_cast<int>(std::size(kStrokes)); ++i) {
    CPlayer* golfer = golfers[i]->GetPlayer();
    int score = 0;
    for (std::size_t hole = 0; hole < std::size(kPars); ++hole) {
      golfer->SetStrokesEntry(static_cast<int>(hole) + 1, kStrokes[i][hole]);
      score += kStrokes[i][hole] - kPars[hole];
    }
    golfer->SetTotalScore(score);
  }
}

namespace {
// The forked peers of this process, and their ports.
std::unique_ptr<ChildProcess> gPeers;
LobbyPeerPorts gPeerPorts;
}  // namespace

void StopLobbyPeers() {
  if (!gPeers) return;
  gPeers->Send('x');
  gPeers->Wait();
  gPeers.reset();
}

bool LobbyPeers(LobbyPeerPorts& ports) {
  if (ParsePeerPorts(std::getenv("QUILLON_GALLERY_PEER"), ports)) return true;
  std::unique_ptr<ChildProcess>& child = gPeers;
  LobbyPeerPorts& started = gPeerPorts;
  if (!child) {
    child = std::make_unique<ChildProcess>([](ChildProcess& self) {
      return RunLobbyPeers(
          [&](LobbyPeerPorts ready) {
            for (const char c : PeerPortsText(ready) + "\n") self.Send(c);
          },
          [&] {
            char order = 0;
            return self.OtherSideGone() || (self.Receive(order, 0) && order == 'x');
          });
    });
    std::string text;
    for (char c = 0; child->Receive(c) && c != '\n';) text += c;
    if (!ParsePeerPorts(text.c_str(), started)) {
      child.reset();
      return false;
    }
  }
  ports = started;
  return true;
}

bool SayInTheLobby(const char* line) { return Engine::StateOf(CGolfKernel::GetKernel())->network.SendChat(-1, line); }

bool JoinLobbyPeers(PLAYGOLFTYPE type) {
  LobbyPeerPorts ports;
  if (!LobbyPeers(ports)) return false;
  FindLobbyPeers(Engine::StateOf(CGolfKernel::GetKernel())->network, ports);
  const std::string address = type == PLAYGOLF_DIRECT_IP ? PeerHostAddress(ports) : "";
  CreateRegEntry(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\Network")
      .SetValue("HostIPAddress", address.c_str(), static_cast<DWORD>(address.size()), REG_SZ);
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  settings.GameType(type);
  settings.Login(kGalleryAlias);
  return true;
}

const std::vector<ScreenWithoutState>& FactoryIdsWithoutState() {
  static const std::vector<ScreenWithoutState> ids = [] {
    std::vector<ScreenWithoutState> list = {
        {APPSHELL_ROUND_OVER, "routes the ended round to its next screen"},
        {APPSHELL_SAVE_GAME_ALT, "the save game screen, as 114"},
        {APPSHELL_BACK_TO_MENU, "posts the main menu"},
        {APPSHELL_BACK_TO_GAME_SETUP, "posts game setup"},
        {APPSHELL_BACK_TO_GAME_SETUP_ALT, "posts game setup"},
        {APPSHELL_SEND_1049, "a message to the session"},
        {APPSHELL_SEND_1050, "a message to the session"},
        {APPSHELL_NOTIFY_SESSION, "a message to the session"},
        {APPSHELL_RESUME_ROUND, "starts the loaded round (shown by 11-loadgame)"},
        {APPSHELL_START_ROUND, "starts the paired round (shown by 4-pairing)"},
        {APPSHELL_GAME_OVER, "posts the end-of-round screen, 219"},
        {APPSHELL_QUICK_START, "starts a round through the pairing, 107"},
        {APPSHELL_CREATE_SESSION, "makes the round's session"},
        {APPSHELL_RESTART_ROUND, "starts the round again"},
        {APPSHELL_NEXT_ROUND, "starts the event's next round"},
        {APPSHELL_SEND_1079, "a message to the session"},
        {APPSHELL_SAVE_RECORD_SHOT1, "saves a record shot, no screen"},
        {APPSHELL_SAVE_RECORD_SHOT2, "saves a record shot, no screen"},
        {APPSHELL_STOP_ANIMATION, "stops the front end's animation"},
        {APPSHELL_START_ANIMATION, "starts the front end's animation"},
        {APPSHELL_RENDER_SETTINGS_CHECK, "checks the render settings"},
        {APPSHELL_RETURN_TO_LOBBY, "a message to the session"},
        {APPSHELL_NEW_SESSION_PAIRING, "ends the session and posts the pairing, 107"},
        {APPSHELL_QUICK_SAVE_SHOT, "saves the shot, no screen"},
        {APPSHELL_FIND_LAN_GAME, "draws nothing: passes on to the LAN lobby (shown by 14-lobby-lan) or the login"},
    };
    // Every other movie id plays the movie screen the intro's state shows.
    for (const int movie :
         {APPSHELL_MOVIE_1273, APPSHELL_MOVIE_1272, APPSHELL_MOVIE_1276, APPSHELL_MOVIE_1280, APPSHELL_MOVIE_1278,
          APPSHELL_MOVIE_1277, APPSHELL_MOVIE_1279, APPSHELL_TOUR_LEVEL_MOVIE, APPSHELL_LEGEND_LEVEL_MOVIE,
          APPSHELL_MOVIE_1295_CALENDAR, APPSHELL_MOVIE_1295_LEGEND, APPSHELL_MOVIE_1297})
      list.push_back({movie, "the movie screen, as 101"});
    for (int movie = APPSHELL_MOVIE_1285; movie <= APPSHELL_MOVIE_1290; ++movie)
      list.push_back({movie, "the movie screen, as 101"});
    for (int movie = APPSHELL_MOVIE_1265; movie <= APPSHELL_MOVIE_1270; ++movie)
      list.push_back({movie, "the movie screen, as 101"});
    return list;
  }();
  return ids;
}

std::string GalleryPictureName(const ScreenState& state, ScreenSize size, int popUp) {
  return std::to_string(state.subsystem) + "-" + state.screen + "-" + state.state +
         (popUp > 0 ? "popup" + std::to_string(popUp) : "") + "-" + std::to_string(size.width) + "x" +
         std::to_string(size.height);
}

const ScreenState* FindGalleryState(const std::string& name) {
  for (const ScreenState& state : GalleryStates())
    if (std::to_string(state.subsystem) + "-" + state.screen + "-" + state.state == name) return &state;
  return nullptr;
}

}  // namespace Support
