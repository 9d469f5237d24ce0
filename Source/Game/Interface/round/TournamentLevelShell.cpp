/*
 * Adds tournament commentary, gallery scripts and a hole fly-over to the ordinary game level.
 * LoadLevel creates the commentary child, and the other methods test it for null before use.
 * Process calls UpdateCommentary, which translates the states of the session, the viewed game and
 * the player's control into commentary commands, while ApplyPlayerAction does so for accepted
 * packets. The overrides that extend a base step also call the GameLevelShell version, so the
 * normal level still runs.
 */
#include "round/TournamentLevelShell.h"

#include "GameShell.h"
#include "SessionShell.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/NetworkPacket.h"
#include "model/settings/GameSettings.h"
#include "presentation/CameraShell.h"
#include "presentation/CommentaryShell.h"
#include "round/PlayerControlShell.h"

namespace {

// Kinds of play whose first hole is not flown over: skills and lessons.

bool WantsGallery(const CGameSettings& settings) { return settings.TournamentAmbience() || settings.TournamentAudio(); }

}  // namespace

bool TournamentLevelShell::Process() {
  // With no group watched the commentary rests, but the level itself is still processed.
  if (LiveGame().WatchGroup() != -1) UpdateCommentary();
  return GameLevelShell::Process();
}

int TournamentLevelShell::LoadLevel(LoadStatus* box, bool resume) {
  // A nonzero result from the base is passed on before the commentary is made, so the pointer
  // stays unset after a failed load.
  if (const int loaded = GameLevelShell::LoadLevel(box, resume); loaded != 0) return loaded;
  LiveGame().TournamentRound(0);
  commentary = new CommentaryShell;
  AddChild(commentary);
  return 0;
}

int TournamentLevelShell::ReloadScripts() {
  // Either ambience or audio is enough to load the gallery script, which goes in before the base
  // reloads its own.
  if (WantsGallery(LiveGame())) {
    ScriptCommand scripts;
    scripts.Select(0);
    scripts.LoadFromFile("gallery", nullptr);
  }
  return GameLevelShell::ReloadScripts();
}

bool TournamentLevelShell::ApplyPlayerAction(const NetworkPacket& packet, bool received) {
  // A packet the level refused (a peer's for a golfer it does not play) says nothing.
  if (!GameLevelShell::ApplyPlayerAction(packet, received)) return false;
  const int gameId = static_cast<int>(packet.GetGameID());
  const int player = static_cast<int>(packet.GetPlayerID());
  // Still true: the result tells whether the packet was applied, not whether anything was said
  // about it. Remarks are kept to the local golfer in view.
  if (!commentary || !IsViewedLocalHuman(gameId, player)) return true;
  switch (packet.GetSubType()) {
    case SUBTYPE_SHOT_TYPE: commentary->PostCommand(COMMENTARY_SHOT_SETUP); break;
    // Both directions share one reaction. The gallery is cleared for the golfer as the aim moves,
    // and the remark follows.
    case SUBTYPE_AIM_RIGHT:
    case SUBTYPE_AIM_LEFT:
      CGameCommand(gameId).ClearOutGallery(player);
      commentary->PostCommand(COMMENTARY_CHANGE_AIM);
      break;
    case SUBTYPE_CHANGE_CLUB: commentary->PostCommand(COMMENTARY_CHANGE_CLUB); break;
    default: break;
  }
  return true;
}

void TournamentLevelShell::UpdateCameras() {
  const CGameSettings& settings = LiveGame();
  if (settings.WatchGroup() == -1) return;
  GameShell* game = GetGameShell(GetViewedGameId());
  if (game && game->GetState() == GAMESHELL_AFTER_SPEED_TEST && !cameras.empty()) {
    CGameCommand kernel(game->GetGameId());
    const CGameSettings* own = kernel.GetSettings();
    const int play = static_cast<int>(settings.TypeOfPlay());
    // The fly-over belongs to the hole the round starts on, taken from the game's own settings: a
    // round that starts on 10 flies over 10, not 1. It is posted before the base updates the
    // cameras.
    if (own && kernel.GetHoleNumber() == own->FirstHoleNumber() && play != TYPEOFPLAY_LESSONS &&
        play != TYPEOFPLAY_SKILLS)
      cameras.front()->PostCommand(CAMERA_FLY_OVER);
  }
  GameLevelShell::UpdateCameras();
}

// Session remarks need no golfer, so they come before the HUD is consulted. Remarks on the game
// and the control need a HUD, a camera and a valid player index. The selection at the end is made
// in any case, with -1 as the player when there is no HUD.
void TournamentLevelShell::UpdateCommentary() {
  if (!commentary) return;
  switch (session ? session->GetState() : 0) {
    case SESSION_START: commentary->PostCommand(COMMENTARY_BEGIN_TOURNAMENT); break;
    case SESSION_END: commentary->PostCommand(COMMENTARY_END_SESSION); break;
    default: break;
  }
  const int gameId = GetViewedGameId();
  const int player = hud ? hud->GetPlayerIndex() : -1;
  if (hud && !cameras.empty() && player >= 0) {
    if (GameShell* game = GetGameShell(gameId)) CommentOnGame(*game, player);
    if (PlayerControlShell* control = FindViewedControl()) CommentOnControl(*control);
  }
  commentary->SelectGameAndPlayer(gameId, player);
  ProcessChild(commentary);
}

// The start of a hole posts no remark but runs the hole's script for this game and golfer; the
// remark on the new hole comes with the later speed-test state.
void TournamentLevelShell::CommentOnGame(GameShell& game, int player) {
  switch (game.GetState()) {
    case GAMESHELL_START_HOLE: {
      ScriptCommand scripts;
      scripts.Select(0);
      scripts.SelectGame(game.GetGameId());
      scripts.SelectPlayer(player);
      scripts.BeginHole();
      break;
    }
    // Posted to the front, so that the end of the hole goes ahead of remarks still waiting.
    case GAMESHELL_FINISH_HOLE: commentary->PostCommandFront(COMMENTARY_END_HOLE); break;
    case GAMESHELL_AFTER_SPEED_TEST: commentary->PostCommand(COMMENTARY_BEGIN_HOLE); break;
    default: break;
  }
}

void TournamentLevelShell::CommentOnControl(PlayerControlShell& control) {
  // A turn's start is never commented on, so one that only concedes a ball
  // that must be dropped needs no exception.
  const int state = control.GetState();
  switch (state) {
    case PLAYERCONTROL_SWING: commentary->PostCommand(COMMENTARY_SWING); break;
    // A cancelled shot, like a ball at rest below, goes to the front: remarks still waiting about
    // the swing or the flight would come too late.
    case PLAYERCONTROL_TAKE_MULLIGAN: commentary->PostCommandFront(COMMENTARY_CANCEL_SHOT); break;
    case PLAYERCONTROL_BALL_IN_FLIGHT: commentary->PostCommand(COMMENTARY_BALL_IN_FLIGHT); break;
    case PLAYERCONTROL_BALL_AT_REST: commentary->PostCommandFront(COMMENTARY_END_SHOT); break;
    default: break;
  }
}
