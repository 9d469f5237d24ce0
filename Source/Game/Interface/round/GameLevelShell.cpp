/*
 * Runs one round of golf: builds a game shell for each pairing, adds the cameras, interface, sound
 * and frame rate display around the watched game, and steps them all. LoadLevel must come first;
 * after that Process decides on each step which games may move, then refreshes the viewed player,
 * the interface and the cameras. Messages enter through OnShellMessage, where a peer's packet is
 * checked before a handler or the base class sees it, while packets sent from here take effect
 * through DispatchLocalPacket. The lists and pointers to child shells are plain pointers into the
 * shell tree, and OnChildLeaving clears them as a child goes. The quitting flag is shared by the
 * loops that finish holes and by QuitRound, so that a round ends only once.
 */
#include "round/GameLevelShell.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "AppShell.h"
#include "AppShellSession.h"
#include "DXWrap/GlobalDirectMouseC.h"
#include "GameShell.h"
#include "Mfc/CString.h"
#include "SessionShell.h"
#include "app/MainFrame.h"
#include "career/SaveShotShell.h"
#include "hud/FrameRateDisplayShell.h"
#include "hud/InterfaceControlShell.h"
#include "hud/RotateBtnShell.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Position.h"
#include "model/kernel/LoadStatus.h"
#include "model/kernel/NetworkPacket.h"
#include "model/kernel/RemoteMessage.h"
#include "model/math/SaturateCast.h"
#include "model/players/Player.h"
#include "model/players/PlayerInformation.h"
#include "model/players/Team.h"
#include "model/players/UserSituationData.h"
#include "model/settings/GameSettings.h"
#include "presentation/AmbientSoundShell.h"
#include "presentation/CameraShell.h"
#include "presentation/DynamicSwingCameraShell.h"
#include "round/InRoundPackets.h"
#include "round/PlayerControlShell.h"
#include "round/ShotShell.h"
#include "scene/course/BodyC.h"
#include "scene/course/Camera.h"
#include "scene/course/ColoredGrid.h"
#include "shell/LoadStatusShell.h"
#include "shell/PointerShown.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kTextLoadingStatus = 24230;
constexpr int kTextTournamentStatus = 25289;
constexpr int kTextBestShotReplay = 26544;
constexpr int kTextBestPuttReplay = 26545;
constexpr int kReplayCameraTurnFinished = 28221;

// The shot types a shot-setup packet may carry.
constexpr std::int32_t kHighestShotType = SHOT_PUNCH;
// The holes of the practice facility.
constexpr int kFirstPracticeHole = 19;
constexpr int kLastPracticeHole = 21;
// The first user situation's number is read past the second's thirteen.
constexpr int kFirstSituationOffset = 12;

// Only reinterprets the message's parameter: a null one stays null, and the result may be read
// only once the message's id shows that it carries a packet.
const NetworkPacket* PacketOf(const ShellMessage& message) {
  return reinterpret_cast<const NetworkPacket*>(message.param);
}

int HoleOf(GameShell* game) { return CGameCommand(game->GetGameId()).GetHoleNumber(); }

// Tolerates a null box, so loading works without a progress display. The step is negated:
// advancing by 0.05 calls Update with -0.05.
void Advance(LoadStatus* box, float by) {
  if (box) box->Update(-by, __FILE__, __LINE__);
}

// The player of each selected entry, last to first.
template <class Visit>
void ForSelectedFromLast(Visit visit) {
  const PlayerRefArray& selected = *LiveGame().GetSelectedPlayers();
  for (int i = selected.GetSize() - 1; i >= 0; --i) {
    const PlayerReference* reference = selected.GetAt(i);
    // Entries without a reference or without a player are passed over, so the visitor gets a
    // non-null player and may be called fewer times than the list has entries.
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
  // The order matters: the save folder is asked for only once the name is known to be plain, and
  // the path is built only when both have succeeded.
  if (!IsPlainFileName(name) || !GetProfileSaveDir(folder, sizeof folder)) return 0.0f;
  CString path;
  path.Format("%s\\%s.rpl", folder, static_cast<const char*>(name));
  // The file is loaded into a settings object of its own, and only the requested value is taken
  // from it.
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
  // Cameras deleted just above are still in the list, so it is emptied before the children are
  // removed and nothing can meet a dangling entry.
  cameras.clear();
  RemoveAllChildren();
}

bool GameLevelShell::ProcessChild(CShell* child) { return CGolfShell::ProcessChild(child); }

// Answers null for an id that no game in the list has; ids also come from packets, so callers test
// the result.
GameShell* GameLevelShell::GetGameShell(int gameId) {
  const auto found =
      std::find_if(games.begin(), games.end(), [gameId](GameShell* game) { return game->GetGameId() == gameId; });
  return found == games.end() ? nullptr : *found;
}

// Once there is a camera and an interface, the interface decides. Before that the pairing of the
// last local human in the selection is taken, then the watched group, then the pairing of the last
// selected player. With pairings 0, 0, 1, 1 and no local human, a watch group of 0 gives 0 and one
// of -1 gives 1. With nobody selected and no watch group the answer is -1, which matches no game.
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

// Hands back a new shell that has no owner yet; LoadLevel gives it to the tree at once. Types of
// play without a shell of their own get the plain GameShell.
GameShell* GameLevelShell::CreateGameShell(int pairing) {
  switch (static_cast<int>(LiveGame().TypeOfPlay())) {
    case TYPEOFPLAY_SHOOTOUT: return new ShootoutShell(pairing);
    case TYPEOFPLAY_SKILLS: return new SkillsCompetitionShell(pairing);
    default: return new GameShell(pairing);
  }
}

// The new camera goes to the front because the rest of the level talks to cameras.front(). It is
// not a child yet: until AddChild the list alone holds it, and the destructor deletes it in that
// case.
void GameLevelShell::AddSwingCamera() { cameras.push_front(new DynamicSwingCameraShell(*GetRect())); }

int GameLevelShell::ReloadScripts() {
  ScriptCommand scripts;
  scripts.Select(0);
  scripts.LoadFromFile("basic", nullptr);
  scripts.LoadFromFile("animation", nullptr);
  RemoteMessage("Reloaded new scripts", false, 0);
  return 1;
}

// Undoes a load that failed part way. Removing all children also takes the game whose start
// failed, which is in the tree but not yet in the list. The returned code is what LoadLevel passes
// to its caller.
int GameLevelShell::AbandonLoad() {
  RemoveAllChildren();
  games.clear();
  return APPSHELL_ROUND_OVER;
}

// A null root is accepted and only clears the interface pointer. The golfer area looks up the
// camera and the interface at each press instead of keeping them, so it answers false once either
// has gone or when the front camera is not a swing camera.
void GameLevelShell::SetInterfaceControl(InterfaceControlShell* root) {
  hud = root;
  if (!hud || !hud->GetRotateButton()) return;
  // A press on the golfer's body, or the shown meter, swings even where the aiming arrow shows
  // behind it; the rest of the arrow is there to be grabbed, even where the golfer's wider box
  // (his reach towards the screen's middle, which covers the arrow in the tee view) lies over it.
  hud->GetRotateButton()->SetGolferArea([this](POINT point) {
    auto* swing = cameras.empty() ? nullptr : dynamic_cast<DynamicSwingCameraShell*>(cameras.front());
    return swing && hud && swing->IsPointOnGolferBodyOrMeter(hud->LocalToParentPoint(point));
  });
}

// Answers 0 when the level is ready to watch, kLevelNothingToWatch when the games stand but no
// group is watched, and APPSHELL_ROUND_OVER when the load is given up. The games come first,
// because the camera and the interface are pointed at one of them.
int GameLevelShell::LoadLevel(LoadStatus* box, bool resume) {
  CGameSettings& settings = LiveGame();
  // With nobody selected this stays -1, which passes the check below and builds no game. With four
  // golfers a highest pairing of 3 passes, as 3 is below 4, and a pairing of 4 is refused.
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
    // The game joins the tree before it starts, so that AbandonLoad can remove it if the start
    // fails. It joins the list only after it has started.
    AddChild(game);
    if (game->StartGame(box, resume) != 0) return AbandonLoad();
    games.push_back(game);
  }
  Advance(box, 0.1f);
  const bool tournament = settings.Tournament() && !settings.IsRemoteGame();
  // Only a LoadStatusShell has a status text to change; another kind of box, or none, skips this
  // step. A false answer from SetStatusText gives the load up.
  auto* shown = dynamic_cast<LoadStatusShell*>(box);
  if (shown && !shown->SetStatusText(tournament ? kTextTournamentStatus : kTextLoadingStatus)) return AbandonLoad();
  // With no watched group the level goes on without cameras, interface or ambient sound. That is
  // why other methods test for an empty camera list and a null interface.
  if (settings.WatchGroup() < 0) return kLevelNothingToWatch;

  AddSwingCamera();
  settings.SetEndHoleDelay(false);
  int viewedGame = settings.WatchGroup();
  int viewedPlayer = 0;
  // Each local human met overwrites the choice, so the one nearest the front of the selection
  // wins. GetViewedGameId keeps the first one it meets on the same walk, but it follows the
  // interface once the choice below is stored there.
  ForSelectedFromLast([&](CPlayer* player) {
    if (!player->IsLocalHuman()) return;
    viewedGame = player->Pairing(-1);
    GameShell* game = GetGameShell(viewedGame);
    const int id = game ? CGameCommand(game->GetGameId()).GetPlayerId(player) : -1;
    // A missing game gives -1, which is raised to 0 so that the camera and the interface get an
    // index that is not negative.
    viewedPlayer = std::max(id, 0);
  });
  CameraShell* camera = cameras.front();
  camera->SetNextFocus(viewedGame, viewedPlayer);
  AddChild(camera);
  SetInterfaceControl(new InterfaceControlShell(camera));
  // The game is selected before the player, since a player's index counts within a game. Both are
  // set before the interface joins the tree.
  hud->SelectGame(viewedGame);
  hud->SelectPlayer(viewedPlayer);
  // The shot-setup box hears the player stored before each call: told again, it names his shot
  // type from the first frame, not its own first type.
  hud->SelectPlayer(viewedPlayer);
  AddChild(hud);
  UpdateCameras();
  // The interface and the front camera exist by now, so the viewed game is the one just selected.
  ambientSound = new AmbientSoundShell(GetViewedGameId());
  AddChild(ambientSound);
  frameRateDisplay = new FrameRateDisplayShell;
  AddChild(frameRateDisplay);
  // After loading a replay or a saved game the best values already in the settings are kept;
  // LoadBestReplayValues would reset them to zero first.
  if (!settings.IsLoadedReplay() && !settings.IsGameJustLoaded()) LoadBestReplayValues();
  Advance(box, 0.1f);
  return 0;
}

// Both values start from zero and are only ever raised, so a missing or unreadable replay, which
// reads as 0.0, leaves zero in place. A stored 212.5 is above 0 and becomes the value to beat.
void GameLevelShell::LoadBestReplayValues() {
  CGameSettings& settings = LiveGame();
  settings.SetBestShotVal(0.0f);
  settings.SetBestPuttVal(0.0f);
  const float shot = ReservedReplayValue(kTextBestShotReplay, &CGameSettings::GetBestShotVal);
  if (shot > settings.GetBestShotVal()) settings.SetBestShotVal(shot);
  const float putt = ReservedReplayValue(kTextBestPuttReplay, &CGameSettings::GetBestPuttVal);
  if (putt > settings.GetBestPuttVal()) settings.SetBestPuttVal(putt);
}

// Quitting is only requested from the main frame here. The answer is false for another command, or
// when there is no main frame to ask.
bool GameLevelShell::ExecuteMenuCommand(int command) {
  if (command != kMenuCommandQuit || !gpMainFrame) return false;
  gpMainFrame->RequestQuit();
  return true;
}

// True only when this very game and player are on view and the controller is a human one on this
// machine. A missing interface, game or controller gives false.
bool GameLevelShell::IsViewedLocalHuman(int game, int player) {
  if (!hud || hud->GetGameIndex() != game || hud->GetPlayerIndex() != player) return false;
  GameShell* shell = GetGameShell(game);
  PlayerControlShell* control = shell ? shell->FindPlayerControl(player) : nullptr;
  return control && control->GetControlType() == kControlHuman;
}

// Null when the packet names an unknown game, or a player without a controller in it.
PlayerControlShell* GameLevelShell::FindPacketControl(const NetworkPacket& packet) {
  GameShell* game = GetGameShell(static_cast<int>(packet.GetGameID()));
  return game ? game->FindPlayerControl(static_cast<int>(packet.GetPlayerID())) : nullptr;
}

// Applies here what this machine is itself sending out, so the actions are marked as not received
// and skip the ownership checks. The result is not used by OnShellMessage, and the message goes on
// to the base class.
bool GameLevelShell::DispatchLocalPacket(const ShellMessage& message) {
  const NetworkPacket* packet = PacketOf(message);
  if (!packet) return false;
  switch (packet->GetType()) {
    case PACKET_USER_MESSAGE: ApplyUserSituation(*packet); break;
    case PACKET_MENU_COMMAND: ExecuteMenuCommand(*packet, false); break;
    case PACKET_PLAYER_INFORMATION: OnHoleChangePacket(*packet); break;
    case PACKET_PLAYER_ACTION:
    case PACKET_PLAYER_SYNC: ApplyPlayerAction(*packet, false); break;
    case PACKET_TURN_NOTICE: OnTurnNoticePacket(*packet); break;
    case PACKET_SWING: OnSwingPacket(*packet); break;
    case PACKET_TURN_END: StartTeamShotSelection(*packet); break;
    default: break;
  }
  return false;
}

// Decides whether a message may go further: false makes OnShellMessage stop it there. The
// message's id tells the kind of packet, and a packet message without a packet is refused.
bool GameLevelShell::OnReceivedPacket(const ShellMessage& message) {
  // Other messages carry something else here, such as a game's id on hole setup. The pointer is
  // therefore read only in the packet cases below.
  const NetworkPacket* packet = PacketOf(message);
  switch (message.id) {
    case PACKET_MENU_COMMAND:
      if (packet) ExecuteMenuCommand(*packet, true);
      return packet != nullptr;
    case PACKET_PLAYER_INFORMATION: return packet && OnHoleChangePacket(*packet);
    case PACKET_PLAYER_ACTION:
    case PACKET_PLAYER_SYNC: return packet && ApplyPlayerAction(*packet, true);
    case PACKET_WIND: return packet && ApplyWindPacket(*packet);
    default: return true;  // not a peer's packet the level acts on
  }
}

// Serves both directions. For a local action it does the work itself; for a received one it mostly
// checks, because the remote controller gets the same message through the tree and would otherwise
// act twice. The answer tells whether a received packet may be passed on.
bool GameLevelShell::ApplyPlayerAction(const NetworkPacket& packet, bool received) {
  const int gameId = static_cast<int>(packet.GetGameID());
  const int playerId = static_cast<int>(packet.GetPlayerID());
  PlayerControlShell* control = FindPacketControl(packet);
  const DWORD subType = packet.GetSubType();
  if (received) {
    // A peer acts only for its own golfers, which play here under remote
    // controllers; a team's choice only for a side that plays on a peer.
    const bool allowed = subType == SUBTYPE_TEAM_SHOT_SELECTION
                             ? IsPeersTeamChoice(gameId, playerId)
                             : control && control->GetControlType() == kControlRemote;
    // The peer may choose before this machine has replayed the side's last stroke.
    if (!allowed && subType == SUBTYPE_TEAM_SHOT_SELECTION && PeerPlaysSide(gameId, playerId)) {
      // The choice is rebuilt as a packet of its own so that it outlives this message, and its
      // sender is carried over. A later choice replaces one still held. The original is still
      // refused below; ReleaseHeldTeamChoice delivers the copy.
      heldTeamChoice = BuildTeamShotPacket(playerId, gameId);
      heldTeamChoice->SetSender(static_cast<int>(packet.GetSender()));
      // Clearing the stamps makes the waiting time count from the moment the side is ready for the
      // choice, not from an earlier held one.
      clock.ClearStamps(kHeldChoiceChannel);
    }
    if (!allowed) return false;
  }
  // The controller's own sub-types reach it from a peer through the tree;
  // the level still refuses a payload that is not what the sub-type says.
  const bool local = !received;
  PlayerCommand player;
  const bool selected = player.Select(gameId, playerId);
  PlayerAction action;
  // Reading gives two separate answers. An unknown sub-type passes when local and is refused from
  // a peer, while a known one with a payload that does not fit is refused in both directions.
  const bool read = ReadPlayerAction(packet, action);
  // What this machine does not know a peer does not make it pass on.
  if (!action.known) return local;
  if (!read) return false;
  switch (subType) {
    case SUBTYPE_GOLFER_MOTION:
      // A peer's motion is only approved here; its controller queues it when the message reaches
      // it. The same holds for aiming and for changing clubs.
      if (local && control) control->QueueMotion(static_cast<std::uint32_t>(action.value), 0);
      return true;
    case SUBTYPE_AIM_RIGHT:
    case SUBTYPE_AIM_LEFT:
      if (local && control) control->QueueAim(action.angle);
      return true;
    case SUBTYPE_REFRESH_HUD:
      if (!cameras.empty() && hud) hud->PostCommand(HUD_REMOTE_REFRESH);
      return true;
    case SUBTYPE_SHOT_TYPE:
      // The range test must come before the cast to the enum below: 0 up to SHOT_PUNCH is
      // accepted, and a value such as -1 is refused.
      if (!selected || action.value < 0 || action.value > kHighestShotType) return false;
      // A local human's shot type is left as it stands, but the message may still go on.
      if (player.IsLocalHuman()) return true;
      player.GetPlayer()->SetShotType(static_cast<ShotTypeE>(action.value));
      if (hud) hud->PostCommand(HUD_TURN_START);
      return true;
    case SUBTYPE_ROTATE_TO_FLAG:
      if (local) player.RotateToFlag();
      return true;
    case SUBTYPE_MOVE_BODY:
    case SUBTYPE_MOVE_BALL:
    case SUBTYPE_DROP_AT:
      if (local) MovePlayer(player, subType, action.position);
      return true;
    case SUBTYPE_SYNCHRONIZE: return true;
    // This one is applied in both directions. From a peer it gets here only after
    // IsPeersTeamChoice has agreed, and the player's id in the packet is the member whose shot is
    // chosen.
    case SUBTYPE_TEAM_SHOT_SELECTION: player.SelectShot(playerId); return true;
    case SUBTYPE_CHANGE_CLUB:
      if (local && control) control->ChangeClub(action.value);
      // The club display is refreshed for a peer's change too, although the change itself is made
      // by the controller further down the tree.
      if (hud) hud->PostCommand(HUD_REFRESH_CLUB);
      return true;
    // Sub-types that can be read but have no case above are passed on when local and refused from
    // a peer.
    default: return local;
  }
}

// Moving the ball leaves the golfer where he is. The other two sub-types move the body, and a drop
// then releases the ball, which has to follow the move because DropBall is given no position.
void GameLevelShell::MovePlayer(PlayerCommand& player, DWORD subType, const Position& position) {
  if (subType == SUBTYPE_MOVE_BALL) {
    player.MoveBall(&position);
    return;
  }
  player.MoveBody(&position, true);
  if (subType == SUBTYPE_DROP_AT) player.DropBall();
}

// All conditions must hold together: the game is at its choice, the member belongs to the side
// with the honour, and a peer plays that side. Without the first, a choice that arrives early
// could be applied to a stroke not yet replayed.
bool GameLevelShell::IsPeersTeamChoice(int gameId, int member) {
  CGameCommand game;
  if (!game.Select(gameId)) return false;
  // The side with the honour must await its choice here: before that, its
  // last stroke is still to be replayed.
  const bool awaits = game.IsShotSelection(member) || game.IsWaitShotSelection(member);
  const CTeam* team = game.GetTeamWithHonors();
  const CPlayer* chosen = game.GetPlayer(member);
  return awaits && team && chosen && chosen->GetTeam() == team && PeerPlaysSide(gameId, member);
}

// One member under a remote controller is enough, so a side shared between this machine and a peer
// counts too. Unlike IsPeersTeamChoice, it does not ask whether the choice is due, which lets
// ApplyPlayerAction tell an early choice from a wrong one.
bool GameLevelShell::PeerPlaysSide(int gameId, int member) {
  CGameCommand game;
  GameShell* shell = GetGameShell(gameId);
  if (!shell || !game.Select(gameId)) return false;
  const CPlayer* chosen = game.GetPlayer(member);
  const CTeam* team = chosen ? chosen->GetTeam() : nullptr;
  if (!team) return false;
  // The team's player array ends with a null pointer, not with a count. Members without a
  // controller are passed over.
  for (CPlayer* const* each = team->GetPlayers(); *each; ++each) {
    PlayerControlShell* control = shell->FindPlayerControl(game.GetPlayerId(*each));
    if (control && control->GetControlType() == kControlRemote) return true;
  }
  return false;
}

void GameLevelShell::OnSwingPacket(const NetworkPacket& packet) {
  if (!hud || cameras.empty()) return;
  // Only a swing by the player on view moves the camera; the ball view is put ahead of commands
  // already waiting.
  if (static_cast<int>(packet.GetGameID()) == hud->GetGameIndex() &&
      static_cast<int>(packet.GetPlayerID()) == hud->GetPlayerIndex())
    cameras.front()->PostCommandFront(CAMERA_VIEW_BALL);
}

bool GameLevelShell::ApplyWindPacket(const NetworkPacket& packet) {
  // The payload must be exactly three floats, 12 bytes, stored little-endian at offsets 0, 4 and
  // 8. This test is what keeps the reads below inside the data.
  if (packet.GetDataSize() != 3 * sizeof(float)) return false;
  const unsigned char* data = packet.GetData();
  CGameCommand game;
  return game.Select(static_cast<int>(packet.GetGameID())) &&
         game.SetWind(Platform::LoadLE<float>(data), Platform::LoadLE<float>(data + 4),
                      Platform::LoadLE<float>(data + 8));
}

bool GameLevelShell::OnHoleChangePacket(const NetworkPacket& packet) {
  // A player's information is its remote controller's.
  if (packet.GetSubType() != SUBTYPE_GO_TO_HOLE) return true;
  std::int32_t hole = 0;
  GameShell* game = GetGameShell(static_cast<int>(packet.GetGameID()));
  // Every test runs before anything changes, so a bad game, payload or hole number is refused
  // without touching the round.
  if (!game || !ReadInt(packet, hole) || !IsPlayableHole(hole)) return false;
  GoToHole(hole, game);
  return true;
}

// On an 18-hole course hole 20 is playable in practice but not in another round, and 0 is never
// playable.
bool GameLevelShell::IsPlayableHole(int hole) {
  // Practice plays the course's holes too, besides its practice places.
  if (LiveGame().IsPracticeGame() && hole >= kFirstPracticeHole && hole <= kLastPracticeHole) return true;
  return hole >= 1 && hole <= CourseCommand().GetNumHoles();
}

// Without a game it takes the viewed one. A 1 means that the change was carried out, including the
// case where the hole's data is missing and the round is quit instead; 0 means that the hole, the
// cameras or the game was not there.
int GameLevelShell::GoToHole(int hole, GameShell* game) {
  if (!IsPlayableHole(hole)) return 0;
  if (!game) game = GetGameShell(GetViewedGameId());
  CGameSettings& settings = LiveGame();
  if (settings.IsPracticeGame()) {
    settings.PracticeHole(static_cast<PRACTICEHOLE>(hole));
    SendToRootShell(GM_OVERHEADVIEWCHANGED, 0);
  }
  if (cameras.empty()) return 0;
  cameras.front()->PostCommand(CAMERA_OFF);
  if (!game) return 0;
  // The kernel is set one hole short, to 6 when hole 7 is wanted, because starting a hole steps on
  // to the next one.
  CGameCommand(game->GetGameId()).SetHoleNumber(hole - 1, true);
  // Commands still queued belong to the hole being left. They are cleared before the start is
  // posted, as clearing afterwards would drop the start as well.
  game->ClearCommands();
  if (CourseCommand().CheckDataLoad() != 0) {
    game->PostCommand(GAMESHELL_START_HOLE);
  } else {
    QuitRound(false);
  }
  return 1;
}

void GameLevelShell::OnTurnNoticePacket(const NetworkPacket& packet) {
  if (packet.GetSubType() != SUBTYPE_TURN_NOTICE || cameras.empty() || !hud) return;
  const int player = static_cast<int>(packet.GetPlayerID());
  // The game comes first because the player's index is looked up within it.
  hud->SelectGame(static_cast<int>(packet.GetGameID()));
  hud->SelectPlayer(player);
  hud->SetActivePlayer(player);
  RefreshMenuFor(FindPacketControl(packet));
}

void GameLevelShell::ApplyUserSituation(const NetworkPacket& packet) {
  // The player steps back from the ball before the payload is examined, so this happens even when
  // the packet turns out not to hold a usable record.
  if (PlayerControlShell* control = FindPacketControl(packet)) control->ExecuteCommand(PLAYERCONTROL_UNADDRESS_BALL);
  UserSituationData record;
  if (packet.GetSubType() != SUBTYPE_USER_SITUATION ||
      !UserSituationData::FromBytes(packet.GetData(), packet.GetDataSize(), record))
    return;
  const int gameId = static_cast<int>(packet.GetGameID());
  const int playerId = static_cast<int>(packet.GetPlayerID());
  CGameCommand game;
  const CPlayer* player = game.Select(gameId) ? game.GetPlayer(playerId) : nullptr;
  if (!player) return;
  ScriptCommand scripts;
  scripts.SelectScript(player->IsMale() ? "muser" : "fuser");
  // A number the script has no situation for is not run; its response stays.
  const auto occur = [&](int situation, std::int16_t& response) {
    if (situation < 0 || situation >= scripts.GetNumSituations()) return false;
    scripts.SelectSituation(situation);
    scripts.SelectGame(gameId);
    scripts.SelectPlayer(playerId);
    scripts.UserSituationOccurs();
    response = SaturateCast<std::int16_t>(scripts.GetLastResponse());
    return true;
  };
  // The record's numbers start at 1, and 0 means none. A second situation of 1 runs the script's
  // situation 0, and one of 13 runs 12.
  if (record.secondSituation > 0) occur(record.secondSituation - 1, record.secondResponse);
  // A first situation of 1 becomes 13, just after the thirteen that belong to the second. The
  // shifted number is written back only if the situation ran, so the result sent out names what
  // was really played.
  if (record.firstSituation > 0 && occur(record.firstSituation + kFirstSituationOffset, record.firstResponse))
    record.firstSituation = static_cast<std::int16_t>(record.firstSituation + kFirstSituationOffset);
  if (auto* root = dynamic_cast<CAppShell*>(GetRootShell()))
    root->SendToSession(GM_SENDPACKET,
                        BuildUserSituationPacket(SUBTYPE_USER_SITUATION_RESULT, record, gameId, playerId));
}

// Takes the game and player from the interface, not from the packet. The boxes become children of
// the root shell, so they are looked for there too.
void GameLevelShell::StartTeamShotSelection(const NetworkPacket&) {
  CShell* root = GetRootShell();
  if (!hud) return;
  const int gameId = hud->GetGameIndex();
  const int player = hud->GetPlayerIndex();
  CGameCommand game;
  game.Select(gameId);
  if (IsViewedLocalHuman(gameId, player)) hud->ExecuteCommand(HUD_TROPHY_BALLS_WON);
  auto* shellRoot = dynamic_cast<CGolfShell*>(root);
  if (!shellRoot) return;
  // Every member's finished turn reports here: the choice is asked once.
  for (int i = 0; i < shellRoot->GetChildCount(); ++i)
    if (auto* open = dynamic_cast<ShotShell*>(shellRoot->GetChildAt(i)); open && open->GetGameId() == gameId) return;
  // The side that chooses here gets the choice box and a side waiting for another machine gets the
  // waiting box; in any other state nothing opens.
  if (game.IsShotSelection(player)) {
    shellRoot->AddChild(new ShotShell(gameId));
  } else if (game.IsWaitShotSelection(player)) {
    shellRoot->AddChild(new ShotWaitShell(gameId));
  }
}

// Called on every step from Process, and does nothing until a held choice has become acceptable.
// It then waits for the waiting box to open, but no longer than kHeldChoiceMs.
void GameLevelShell::ReleaseHeldTeamChoice() {
  if (!heldTeamChoice) return;
  const int gameId = static_cast<int>(heldTeamChoice->GetGameID());
  if (!IsPeersTeamChoice(gameId, static_cast<int>(heldTeamChoice->GetPlayerID()))) return;
  // Stamped once, on the first step at which the choice could be taken; stamping again on later
  // steps would keep pushing the limit back.
  if (clock.NumStamps(kHeldChoiceChannel) == 0) clock.Stamp(kHeldChoiceChannel);
  auto* root = dynamic_cast<CGolfShell*>(GetRootShell());
  if (!root) return;
  bool shown = false;
  for (int i = 0; i < root->GetChildCount(); ++i)
    if (auto* wait = dynamic_cast<ShotWaitShell*>(root->GetChildAt(i)); wait && wait->GetGameId() == gameId)
      shown = true;
  if (!shown && clock.LastStamp(kHeldChoiceChannel) < kHeldChoiceMs) return;
  // Ownership moves to this local before delivery. The held slot is then empty while
  // ApplyPlayerAction runs and can take a new choice, and the packet lives until the call below
  // returns.
  const std::unique_ptr<NetworkPacket> packet = std::move(heldTeamChoice);
  // Delivered through the root like a packet from the network, so it passes the same checks and
  // reaches the waiting box as well as the level.
  root->OnShellMessage(ShellMessage{0, PACKET_PLAYER_ACTION, 0, reinterpret_cast<LPARAM>(packet.get())});
}

void GameLevelShell::SwitchToReplayPlayer(int player) {
  // Nothing to do when the replay already follows this player; otherwise his shot setup would be
  // dropped again.
  if (player == LiveGame().GetReplayPlayerID()) return;
  GameShell* game = GetGameShell(GetViewedGameId());
  if (PlayerControlShell* control = game ? game->FindPlayerControl(player) : nullptr) {
    // The waiting shot setup is taken out first, and the turn status then goes ahead of whatever
    // else is queued.
    control->Drop(PLAYERCONTROL_SET_UP_SHOT);
    control->PostCommandFront(PLAYERCONTROL_TURN_STATUS);
  }
  SelectViewedPlayer();
  UpdateInterface();
  UpdateCameras();
}

bool GameLevelShell::SetUpHole(const ShellMessage& message) {
  ShowPointerIfHidden();
  const int gameId = static_cast<int>(message.param);
  CGameCommand game;
  if (!game.Select(gameId)) return true;
  game.PlayerMovement();
  for (int i = 0; i < game.GetNumPlayers(); ++i) {
    // Only players with the honour are set up. When several have it, the colored grid's player is
    // set for each in turn and stays with the last one.
    if (!game.PlayerHasHonors(i)) continue;
    BodyC::SetShadowOwner(gameId, i);
    ColoredGrid::SetGameID(gameId);
    ColoredGrid::SetPlayerID(i);
    ColoredGrid::SetVisible(true);
    game.ClearOutGallery(i);
  }
  if (hud) {
    hud->ExecuteCommand(HUD_SHOT_STARTED);
    const int viewed = hud->GetPlayerIndex();
    PlayerCommand pin;
    // The pin is placed for the viewed player if he has the honour in this game, otherwise for the
    // game's current player.
    pin.Select(gameId, game.PlayerHasHonors(viewed) ? viewed : game.GetPlayerId());
    pin.PlacePin();
  }
  return true;
}

bool GameLevelShell::OnModalClosed(const ShellMessage&) {
  // A box closed while the program shuts down arrives after the kernel's
  // settings are gone: there is no round left to click into.
  if (!CSystemCommand().GetGameSettings()) return true;
  // A press made before the box opened may have had its release go to the box. Sending a release
  // for both buttons keeps the level from treating one as still held.
  OnMouse(ShellMouseEvent{WM_LBUTTONUP, 0, 0, POINT{0, 0}});
  OnMouse(ShellMouseEvent{WM_RBUTTONUP, 0, 0, POINT{0, 0}});
  return true;
}

int GameLevelShell::End() {
  // Copies are walked because OnChildLeaving takes each removed child off the real list, which
  // would break a loop running over it.
  for (CameraShell* camera : std::list<CameraShell*>(cameras)) RemoveChild(camera);
  cameras.clear();
  for (GameShell* game : std::list<GameShell*>(games)) RemoveChild(game);
  games.clear();
  return CGolfShell::End();
}

// The children are stepped by hand and in a fixed order: the games move first, then the viewed
// player, the interface and the cameras follow what they did. The base class's own step runs only
// on the closing path.
bool GameLevelShell::Process() {
  CGameSettings& settings = LiveGame();
  if (hud) RemoteMessage::UpdateMessages(false);
  CCameraCommand cameraCommand;
  Camera* camera0 = cameraCommand.Select(0) ? cameraCommand.GetCamera() : nullptr;
  // The HUD is hidden again on each step for as long as the first camera shows a letterbox.
  if (camera0 && camera0->GetLetterBoxAmount() > 0.0f) SendToRootShell(GM_HIDEHUD, 0);
  // The display is missing after it has left the tree, and also when LoadLevel returned early
  // because nothing is watched, so it is made here on demand.
  if (!frameRateDisplay) {
    frameRateDisplay = new FrameRateDisplayShell;
    AddChild(frameRateDisplay);
  }
  if (settings.WatchGroup() != -1) ProcessChild(frameRateDisplay);
  ReleaseHeldTeamChoice();
  if (!ProcessGames()) {
    PostCommand(SHELL_CLOSE);
    return CShell::Process();
  }
  SelectViewedPlayer();
  UpdateInterface();
  // The cameras stand still during a speed test, which has switched the front one off.
  if (!speedTestRunning) UpdateCameras();
  if (ambientSound) ProcessChild(ambientSound);
  return true;
}

// False tells Process to close the level: either the viewed game is no longer in the list, or the
// first game has a close command waiting.
bool GameLevelShell::ProcessGames() {
  const int viewedId = GetViewedGameId();
  const auto viewed =
      std::find_if(games.begin(), games.end(), [viewedId](GameShell* game) { return game->GetGameId() == viewedId; });
  if (viewed == games.end() || games.front()->FindCommand(SHELL_CLOSE, false) >= 0) return false;
  const CGameSettings& settings = LiveGame();
  CGameCommand viewedGame((*viewed)->GetGameId());
  const int hole = viewedGame.GetHoleNumber();
  // The viewed game has not entered its first hole yet, so the games in front of it are moved
  // ahead to leave it room on the course.
  if (hole < settings.FirstHoleNumber()) {
    StaggerEarlierGames(viewed);
  } else if (hole != settings.FirstHoleNumber() && (*viewed)->GetState() == GAMESHELL_START_HOLE) {
    CatchUpUnviewedGames();
  }
  // Over a network only the host moves the wind; the peers get it from it.
  NetworkCommand network;
  if (!network.IsValidConnection() || network.IsGameHost()) viewedGame.UpdateWind();

  // The viewed game goes first and never waits. The games ahead of it follow from nearest to
  // farthest, then those behind it. A game with live players gets no waiting rule; only games
  // without them hold their place.
  ProcessGameNode(viewed, false, false);
  for (auto node = viewed; node != games.begin();) {
    --node;
    ProcessGameNode(node, false, !(*node)->HasLivePlayers());
  }
  for (auto node = std::next(viewed); node != games.end(); ++node)
    ProcessGameNode(node, !(*node)->HasLivePlayers(), false);
  return true;
}

void GameLevelShell::ProcessGameNode(std::list<GameShell*>::iterator node, bool trailLeader, bool waitForFollower) {
  GameShell* game = *node;
  if (game->GetState() == GAMESHELL_END_ROUND) return;
  const int hole = HoleOf(game);
  if (trailLeader) {
    // A leader that has ended its round counts as one hole ahead: the game
    // waits for the end of the round.
    int ahead = hole + 1;
    if (node != games.begin() && (*std::prev(node))->GetState() != GAMESHELL_END_ROUND)
      ahead = HoleOf(*std::prev(node));
    // With the leader on hole 5 a game on hole 4 waits, as the gap is 1; once the leader is on 6
    // it moves. The first game in the list has no leader and keeps a gap of 1, so it waits as
    // well.
    if (ahead - hole < 2) return;
  }
  if (waitForFollower) {
    const auto next = std::next(node);
    const int behind = next == games.end() ? hole - 1 : HoleOf(*next);
    // A game on hole 5 waits while its follower is on 4 and moves once the follower reaches 5.
    // Without a follower the gap is taken as 1, so it waits.
    if (hole - behind >= 1) return;
  }
  ProcessChild(game);
}

// Gets a hole over without playing it: each player picks up his ball, then the hole is finished.
// Pass false for start when the hole is already in play, as starting would step on to the next
// one.
void GameLevelShell::PlayHolePickedUp(GameShell* game, bool start) {
  if (start) game->ExecuteCommand(GAMESHELL_START_HOLE);
  const std::vector<PlayerControlShell*>& controls = game->GetControllers();
  for (auto control = controls.rbegin(); control != controls.rend(); ++control)
    (*control)->ExecuteCommand(PLAYERCONTROL_PICK_UP_BALL);
  game->ExecuteCommand(GAMESHELL_FINISH_HOLE);
}

void GameLevelShell::StaggerEarlierGames(std::list<GameShell*>::iterator viewed) {
  const CGameSettings& settings = LiveGame();
  // The first and last hole both count: holes 10 to 18 make 9.
  const int holes = settings.LastHoleNumber() - settings.FirstHoleNumber() + 1;
  int k = 1;
  for (auto node = viewed; node != games.begin(); ++k) {
    GameShell* game = *--node;
    // The game just ahead of the viewed one plays one hole, the next one two, and so on, never
    // more than the round has. With the viewed game third in the list, the second plays 1 hole and
    // the first 2. Games with a human in them are not played forward.
    if (game->IsAllComputer())
      for (int played = 0; played < std::min(k, holes) && !quitting; ++played) PlayHolePickedUp(game, true);
    game->DropQueued(GAMESHELL_PLAY_HOLE);
    // A game that has run out of holes has its end of round waiting and is left alone. The others
    // enter their next hole at once, with older commands cleared so that they cannot act on it.
    if (game->FindCommand(GAMESHELL_END_ROUND, false) < 0 && !quitting) {
      game->ClearCommands();
      game->ExecuteCommand(GAMESHELL_START_HOLE);
    }
  }
}

void GameLevelShell::CatchUpUnviewedGames() {
  for (GameShell* game : std::list<GameShell*>(games)) {
    CGameCommand kernel(game->GetGameId());
    if (quitting || kernel.IsViewed() || kernel.IsEndOfRound()) continue;
    // A trailing game may not have entered its first hole yet (a resumed one
    // needs two steps to): it starts it first, or finishing would pass that
    // hole over unplayed.
    if (kernel.GetHoleNumber() < LiveGame().FirstHoleNumber()) game->ExecuteCommand(GAMESHELL_START_HOLE);
    // A finish already waiting means that the players are done with the hole, so no ball is picked
    // up.
    if (game->FindCommand(GAMESHELL_FINISH_HOLE, false) < 0)
      for (PlayerControlShell* control : game->GetControllers()) control->ExecuteCommand(PLAYERCONTROL_PICK_UP_BALL);
    game->ExecuteCommand(GAMESHELL_FINISH_HOLE);
    // A waiting finish would run a second time after the one just executed, so the queue is
    // emptied before the next step is chosen.
    game->ClearCommands();
    if (kernel.IsLastHole()) {
      game->PostCommandFront(GAMESHELL_END_ROUND);
    } else {
      game->ExecuteCommand(GAMESHELL_START_HOLE);
    }
  }
}

// Plays the remaining holes of the games without humans in one go, behind a wait cursor, so that
// their scores are complete. It stops as soon as the round is being quit, and answers 0 in every
// case.
int GameLevelShell::FinishComputerGames() {
  AppSession::WaitCursor wait;
  const CGameSettings& settings = LiveGame();
  for (GameShell* game : std::list<GameShell*>(games)) {
    if (quitting) break;
    if (!game->IsAllComputer()) continue;
    CGameCommand kernel(game->GetGameId());
    // A game between holes starts its next one first: finishing with no hole
    // in play would pass that hole over unplayed.
    const bool betweenHoles =
        game->FindCommand(GAMESHELL_NEXT_HOLE, false) >= 0 || game->FindCommand(GAMESHELL_START_HOLE, false) >= 0;
    if (!kernel.IsEndOfRound() && (kernel.GetHoleNumber() < settings.FirstHoleNumber() || betweenHoles))
      game->ExecuteCommand(GAMESHELL_START_HOLE);
    // Every pass finishes one hole, so the holes left bound the walk even when
    // a hole's data fails to load and the kernel stays where it is.
    int lastFinished = -1;
    // In a round ending on hole 18 a game on hole 15 has 18 - 15 + 1 = 4 passes left.
    for (int left = settings.LastHoleNumber() - kernel.GetHoleNumber() + 1;
         left > 0 && !quitting && game->GetState() != GAMESHELL_END_ROUND && !kernel.IsEndOfRound(); --left) {
      PlayHolePickedUp(game, false);
      const int hole = kernel.GetHoleNumber();
      // An extended game (sudden death, carried skins) plays on past the last
      // hole while the kernel keeps it going and its holes still move on.
      const bool playsOn = kernel.IsGameExtended() && !kernel.IsEndOfRound() && hole != lastFinished;
      lastFinished = hole;
      if (hole >= settings.LastHoleNumber()) {
        if (!playsOn) {
          game->ClearCommands();
          game->PostCommandFront(GAMESHELL_END_ROUND);
          break;
        }
        // Cancels the loop's own decrement, so holes beyond the last are not counted against the
        // bound.
        ++left;
      }
      game->ExecuteCommand(GAMESHELL_START_HOLE);
    }
  }
  return 0;
}

// FinishComputerGames does nothing while quitting is set, so the flag is cleared for this run and
// its earlier value put back afterwards.
int GameLevelShell::PlayOutComputerGames() {
  const bool wasQuitting = std::exchange(quitting, false);
  const int result = FinishComputerGames();
  quitting = wasQuitting;
  return result;
}

// Answers 0 when there is no root shell or the player declines, and 1 when the round is quitting,
// whether from this call or an earlier one. The question is put only if asked for and the game is
// not over yet.
int GameLevelShell::QuitRound(bool ask) {
  CShell* root = GetRootShell();
  if (!root) return 0;
  // Several games may find the same hole missing: the round quits once.
  if (quitting) return 1;
  CGameSettings& settings = LiveGame();
  if (ask && !settings.GameOver() && !CErrorCommand().ReallyQuit(settings.WarnCalculatingHandicap(), false, false))
    return 0;
  // Set before any message goes out, so that a call coming back in meanwhile finds the round
  // already quitting and leaves.
  quitting = true;
  settings.RemoveBackup();
  SendToRootShell(GM_QUITREQUESTED, 0);
  // The end of the round is posted only if it is not already waiting in the root's queue.
  if (root->FindCommand(APPSHELL_ROUND_OVER, false) < 0) root->PostCommand(APPSHELL_ROUND_OVER);
  return 1;
}

bool GameLevelShell::OnShellMessage(const ShellMessage& message) {
  using Handler = bool (GameLevelShell::*)(const ShellMessage&);
  struct Route {
    int id;
    Handler handler;
  };
  // A refused packet from a peer goes no further.
  if (!OnReceivedPacket(message)) return true;
  static constexpr Route kRoutes[] = {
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
  // A handler's answer does not stop the message: whatever it returns, the base class gets the
  // message afterwards.
  for (const Route& route : kRoutes)
    if (route.id == message.id) (this->*route.handler)(message);
  return CGolfShell::OnShellMessage(message);
}

bool GameLevelShell::OnSpeedTestStart(const ShellMessage& message) {
  speedTestRunning = true;
  // The parameter points to the sender's flag, or is null for a test not tied to a new hole. The
  // value is copied now because it is needed again when the test is done.
  const auto* forNewHole = reinterpret_cast<const bool*>(message.param);
  speedTestForNewHole = forNewHole && *forNewHole;
  if (cameras.empty()) return false;
  cameras.front()->PostCommand(CAMERA_OFF);
  return true;
}

bool GameLevelShell::OnSpeedTestDone(const ShellMessage&) {
  // A test run for a new hole hands over to the viewed game's next command and leaves the camera
  // off; otherwise the camera is switched back on.
  if (speedTestForNewHole) {
    if (GameShell* game = GetGameShell(GetViewedGameId())) game->PostCommand(GAMESHELL_AFTER_SPEED_TEST);
  } else if (cameras.empty()) {
    return false;
  } else {
    cameras.front()->PostCommand(CAMERA_ON);
  }
  speedTestRunning = false;
  speedTestForNewHole = false;
  return true;
}

bool GameLevelShell::OnTurnFinished(const ShellMessage& message) {
  const auto* packet = reinterpret_cast<const PacketCore*>(message.param);
  if (!packet) return false;
  CGameSettings& settings = LiveGame();
  ColoredGrid::SetVisible(false);
  settings.SetReplayCamera(kReplayCameraTurnFinished);
  // A replay player of -1 means that no replay is under way. Otherwise the view moves to the
  // player named in the packet before the replay is marked as running.
  if (settings.GetReplayPlayerID() != -1) {
    SwitchToReplayPlayer(static_cast<int>(packet->GetPlayerID()));
    settings.SetReplayRunning(true);
  }
  return true;
}

// The viewed game sees the event first, but its answer does not matter: the base class gets the
// event as well. Without a viewed game neither does.
bool GameLevelShell::OnMouse(const ShellMouseEvent& event) {
  GameShell* viewed = GetGameShell(GetViewedGameId());
  if (!viewed) return false;
  viewed->OnMouse(event);
  return CGolfShell::OnMouse(event);
}

bool GameLevelShell::OnSetCursor(const ShellMouseEvent& event) {
  GameShell* viewed = GetGameShell(GetViewedGameId());
  if (!viewed) return false;
  // Here, unlike in OnMouse, a true answer ends the matter, so the viewed game's cursor is not
  // replaced by the base class.
  if (viewed->OnSetCursor(event)) return true;
  return CGolfShell::OnSetCursor(event);
}

void GameLevelShell::OnParentRectChanged(const RECT& parentRect, const SIZE& size) {
  CShell::SetRect(RECT{0, 0, 0, 0}, size);
  CShell::OnParentRectChanged(parentRect, size);
}

// The level keeps plain pointers to shells that belong to the tree, so each one is dropped here
// before the base class goes on. Otherwise the null and empty tests elsewhere would let a removed
// shell through. The child is only compared, so its type need not be known.
void GameLevelShell::OnChildLeaving(CShell* child) {
  if (child == hud) hud = nullptr;
  if (child == ambientSound) ambientSound = nullptr;
  if (child == frameRateDisplay) frameRateDisplay = nullptr;
  const auto isChild = [child](CShell* shell) { return shell == child; };
  cameras.remove_if(isChild);
  games.remove_if(isChild);
  CGolfShell::OnChildLeaving(child);
}
