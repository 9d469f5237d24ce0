#include "round/GameLevelShell.h"

#include <algorithm>
#include <cstring>

#include "AppShell.h"
#include "DXWrap/GlobalDirectMouseC.h"
#include "GameShell.h"
#include "Mfc/CString.h"
#include "SessionShell.h"
#include "app/MainFrame.h"
#include "career/SaveShotShell.h"
#include "hud/FrameRateDisplayShell.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/GameSettings.h"
#include "model/LoadStatus.h"
#include "model/NetworkPacket.h"
#include "model/Player.h"
#include "model/RemoteMessage.h"
#include "model/Team.h"
#include "presentation/AmbientSoundShell.h"
#include "presentation/CameraShell.h"
#include "scene/Camera.h"
#include "scene/ColoredGrid.h"
#include "shell/LoadStatusShell.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kTextLoadingStatus = 24230;
constexpr int kTextTournamentStatus = 25289;
constexpr int kTextBestShotReplay = 26544;
constexpr int kTextBestPuttReplay = 26545;
constexpr int kReplayCameraTurnFinished = 28221;
constexpr int kTypeOfPlayShootout = 13;
constexpr int kTypeOfPlaySkills = 14;

void Advance(LoadStatus* box, float by) {
  if (box) box->Update(-by, __FILE__, __LINE__);
}

// The player of each selected entry, last to first.
template <class Visit>
void ForSelectedFromLast(Visit visit) {
  const PlayerRefArray& selected = *LiveGame().GetSelectedPlayers();
  for (int i = selected.GetSize() - 1; i >= 0; --i) {
    const PlayerReference* reference = selected.GetAt(i);
    if (CPlayer* player = reference ? reference->GetPlayer() : nullptr) visit(player);
  }
}

// A reserved replay's name comes from the text table: one that could leave the
// save folder is not read.
bool IsPlainFileName(const CString& name) {
  const char* text = name;
  return *text != '\0' && name != "." && name != ".." && !std::strpbrk(text, "\\/");
}

// The value that the reader takes from the profile's reserved replay of that
// name; 0.0 when it is missing, unreadable or its name is not plain.
float ReservedReplayValue(int nameTextId, float (CGameSettings::*read)() const) {
  CString name;
  name.LoadString(nameTextId);
  char folder[MAX_PATH];
  if (!IsPlainFileName(name) || !GetProfileSaveDir(folder, sizeof folder)) return 0.0f;
  CString path;
  path.Format("%s\\%s.rpl", folder, static_cast<const char*>(name));
  CGameSettings replay;
  return replay.LoadFromFile(path, true) ? (replay.*read)() : 0.0f;
}

}  // namespace

GameLevelShell::GameLevelShell(SessionShell* owner)
    : CGolfShell(*owner->GetRect()), session(owner), mouse(std::make_unique<GlobalDirectMouseC>()) {}

GameLevelShell::~GameLevelShell() {
  // A camera that never became a child is only in the list.
  for (CameraShell* camera : cameras)
    if (!mChildren.Find(camera)) delete camera;
  cameras.clear();
  RemoveAllChildren();
}

bool GameLevelShell::ProcessChild(CShell* child) { return CGolfShell::ProcessChild(child); }

GameShell* GameLevelShell::GetGameShell(int gameId) {
  const auto found = std::find_if(games.begin(), games.end(), [gameId](GameShell* game) { return game->GetGameId() == gameId; });
  return found == games.end() ? nullptr : *found;
}

int GameLevelShell::GetViewedGameId() {
  if (!cameras.empty() && hud) return hud->GetGameIndex();
  int human = -1;
  int last = -1;
  bool any = false;
  ForSelectedFromLast([&](CPlayer* player) {
    if (!any) last = player->Pairing(-1);
    any = true;
    if (human < 0 && player->IsLocalHuman()) human = player->Pairing(-1);
  });
  if (human >= 0) return human;
  const int watched = LiveGame().WatchGroup();
  return watched < 0 ? last : watched;
}

GameShell* GameLevelShell::CreateGameShell(int pairing) {
  switch (static_cast<int>(LiveGame().TypeOfPlay())) {
    case kTypeOfPlayShootout:
      return new ShootoutShell(pairing);
    case kTypeOfPlaySkills:
      return new SkillsCompetitionShell(pairing);
    default:
      return new GameShell(pairing);
  }
}

void GameLevelShell::AddSwingCamera() { cameras.push_front(new DynamicSwingCameraShell(*GetRect())); }

int GameLevelShell::ReloadScripts() {
  ScriptCommand scripts;
  scripts.Select(0);
  scripts.LoadFromFile("basic", nullptr);
  scripts.LoadFromFile("animation", nullptr);
  RemoteMessage("Reloaded new scripts", false, 0);
  return 1;
}

int GameLevelShell::AbandonLoad() {
  RemoveAllChildren();
  games.clear();
  return APPSHELL_ROUND_OVER;
}

int GameLevelShell::LoadLevel(LoadStatus* box, bool resume) {
  CGameSettings& settings = LiveGame();
  int highest = -1;
  int selected = 0;
  ForSelectedFromLast([&](CPlayer* player) {
    highest = std::max(highest, player->Pairing(-1));
    ++selected;
  });
  // Each pairing holds at least one golfer: a higher one comes from a damaged
  // saved game or a peer's list, and would build games for nobody.
  if (highest >= selected) return APPSHELL_ROUND_OVER;
  CTeam::ResetTeamNumbers();
  ReloadScripts();
  Advance(box, 0.05f);
  for (int pairing = 0; pairing <= highest; ++pairing) {
    GameShell* game = CreateGameShell(pairing);
    AddChild(game);
    if (game->StartGame(box, resume) != 0) return AbandonLoad();
    games.push_back(game);
  }
  Advance(box, 0.1f);
  const bool tournament = settings.Tournament() && !settings.IsRemoteGame();
  auto* shown = dynamic_cast<LoadStatusShell*>(box);
  if (shown && !shown->SetStatusText(tournament ? kTextTournamentStatus : kTextLoadingStatus)) return AbandonLoad();
  if (settings.WatchGroup() < 0) return kLevelNothingToWatch;

  AddSwingCamera();
  settings.SetEndHoleDelay(false);
  int viewedGame = settings.WatchGroup();
  int viewedPlayer = 0;
  ForSelectedFromLast([&](CPlayer* player) {
    if (!player->IsLocalHuman()) return;
    viewedGame = player->Pairing(-1);
    GameShell* game = GetGameShell(viewedGame);
    const int id = game ? CGameCommand(game->GetGameId()).GetPlayerId(player) : -1;
    viewedPlayer = std::max(id, 0);
  });
  CameraShell* camera = cameras.front();
  camera->SetNextFocus(viewedGame, viewedPlayer);
  AddChild(camera);
  hud = new InterfaceControlShell(camera);
  hud->SelectGame(viewedGame);
  hud->SelectPlayer(viewedPlayer);
  AddChild(hud);
  UpdateCameras();
  ambientSound = new AmbientSoundShell(GetViewedGameId());
  AddChild(ambientSound);
  frameRateDisplay = new FrameRateDisplayShell;
  AddChild(frameRateDisplay);
  if (!settings.IsLoadedReplay() && !settings.IsGameJustLoaded()) LoadBestReplayValues();
  Advance(box, 0.1f);
  return 0;
}

void GameLevelShell::LoadBestReplayValues() {
  CGameSettings& settings = LiveGame();
  settings.SetBestShotVal(0.0f);
  settings.SetBestPuttVal(0.0f);
  const float shot = ReservedReplayValue(kTextBestShotReplay, &CGameSettings::GetBestShotVal);
  if (shot > settings.GetBestShotVal()) settings.SetBestShotVal(shot);
  const float putt = ReservedReplayValue(kTextBestPuttReplay, &CGameSettings::GetBestPuttVal);
  if (putt > settings.GetBestPuttVal()) settings.SetBestPuttVal(putt);
}

bool GameLevelShell::ExecuteMenuCommand(int command) {
  if (command != kMenuCommandQuit || !gpMainFrame) return false;
  gpMainFrame->RequestQuit();
  return true;
}

int GameLevelShell::End() {
  for (CameraShell* camera : std::list<CameraShell*>(cameras)) RemoveChild(camera);
  cameras.clear();
  for (GameShell* game : std::list<GameShell*>(games)) RemoveChild(game);
  games.clear();
  return CGolfShell::End();
}

bool GameLevelShell::Process() {
  CGameSettings& settings = LiveGame();
  if (hud) RemoteMessage::UpdateMessages(false);
  CCameraCommand cameraCommand;
  Camera* camera0 = cameraCommand.Select(0) ? cameraCommand.GetCamera() : nullptr;
  if (camera0 && camera0->GetLetterBoxAmount() > 0.0f) SendToRootShell(GM_HIDEHUD, 0);
  if (!frameRateDisplay) {
    frameRateDisplay = new FrameRateDisplayShell;
    AddChild(frameRateDisplay);
  }
  if (settings.WatchGroup() != -1) ProcessChild(frameRateDisplay);
  if (!ProcessGames()) {
    PostCommand(SHELL_CLOSE);
    return CShell::Process();
  }
  SelectViewedPlayer();
  UpdateInterface();
  if (!speedTestRunning) UpdateCameras();
  if (ambientSound) ProcessChild(ambientSound);
  return true;
}

bool GameLevelShell::ProcessGames() {
  GameShell* viewed = GetGameShell(GetViewedGameId());
  if (!viewed) return false;
  ProcessChild(viewed);
  return true;
}

void GameLevelShell::UpdateInterface() {
  if (hud) ProcessChild(hud);
}

void GameLevelShell::UpdateCameras() {
  // The camera joins the children at load; before that it is not stepped.
  if (!cameras.empty() && mChildren.Find(cameras.front())) ProcessChild(cameras.front());
}

bool GameLevelShell::OnShellMessage(const ShellMessage& message) {
  using Handler = bool (GameLevelShell::*)(const ShellMessage&);
  struct Route {
    int id;
    Handler handler;
  };
  static constexpr Route kRoutes[] = {
      {PACKET_MENU_COMMAND, &GameLevelShell::OnMenuCommandPacket},
      {PACKET_PLAYER_INFORMATION, &GameLevelShell::OnHoleChangePacket},
      {PACKET_PLAYER_ACTION, &GameLevelShell::ApplyPlayerAction},
      {PACKET_PLAYER_SYNC, &GameLevelShell::ApplyPlayerAction},
      {PACKET_WIND, &GameLevelShell::ApplyWindPacket},
      {GM_SENDPACKET, &GameLevelShell::DispatchLocalPacket},
      {GM_HOLEFINISHED, &GameLevelShell::OnHoleFinished},
      {GM_MODALOPENED, &GameLevelShell::OnModalOpened},
      {GM_MODALCLOSED, &GameLevelShell::OnModalClosed},
      {GM_CAMERAREADY, &GameLevelShell::OnCameraReady},
      {GM_TURNFINISHED, &GameLevelShell::OnTurnFinished},
      {GM_HOLESETUP, &GameLevelShell::SetUpHole},
      {GM_STARTSPEEDTEST, &GameLevelShell::OnSpeedTestStart},
      {GM_SPEEDTESTDONE, &GameLevelShell::OnSpeedTestDone},
  };
  for (const Route& route : kRoutes)
    if (route.id == message.id) (this->*route.handler)(message);
  return CGolfShell::OnShellMessage(message);
}

bool GameLevelShell::OnSpeedTestStart(const ShellMessage& message) {
  speedTestRunning = true;
  speedTestForNewHole = message.param != 0;
  return true;
}

bool GameLevelShell::OnSpeedTestDone(const ShellMessage&) {
  speedTestRunning = false;
  return true;
}

bool GameLevelShell::OnTurnFinished(const ShellMessage& message) {
  const auto* packet = reinterpret_cast<const PacketCore*>(message.param);
  if (!packet) return false;
  CGameSettings& settings = LiveGame();
  ColoredGrid::SetVisible(false);
  settings.SetReplayCamera(kReplayCameraTurnFinished);
  if (settings.GetReplayPlayerID() != -1) {
    SwitchToReplayPlayer(static_cast<int>(packet->GetPlayerID()));
    settings.SetReplayRunning(true);
  }
  return true;
}

bool GameLevelShell::OnMouse(const ShellMouseEvent& event) {
  GameShell* viewed = GetGameShell(GetViewedGameId());
  if (!viewed) return false;
  viewed->OnMouse(event);
  return CGolfShell::OnMouse(event);
}

bool GameLevelShell::OnSetCursor(const ShellMouseEvent& event) {
  GameShell* viewed = GetGameShell(GetViewedGameId());
  if (!viewed) return false;
  if (viewed->OnSetCursor(event)) return true;
  return CGolfShell::OnSetCursor(event);
}

void GameLevelShell::OnParentRectChanged(const RECT& parentRect, const SIZE& size) {
  CShell::SetRect(RECT{0, 0, 0, 0}, size);
  CShell::OnParentRectChanged(parentRect, size);
}

void GameLevelShell::OnChildLeaving(CShell* child) {
  if (child == hud) hud = nullptr;
  if (child == ambientSound) ambientSound = nullptr;
  if (child == frameRateDisplay) frameRateDisplay = nullptr;
  const auto isChild = [child](CShell* shell) { return shell == child; };
  cameras.remove_if(isChild);
  games.remove_if(isChild);
  CGolfShell::OnChildLeaving(child);
}
