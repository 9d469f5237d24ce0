#pragma once
// The level of a tournament round: the base level with the commentary,
// driven every tick from the session's, the viewed game's and the viewed
// controller's states and from the viewed human's aiming, shot type and club;
// the gallery script, and a fly-over of the first hole.
#include "round/GameLevelShell.h"

class CommentaryShell;

class TournamentLevelShell : public GameLevelShell {
 public:
  using GameLevelShell::GameLevelShell;

  bool Process() override;
  // The base load; then the round starts at the tournament's first round and
  // the commentary joins the children.
  int LoadLevel(LoadStatus* box, bool resume) override;
  // The gallery script (with tournament ambience or audio), then the base scripts.
  int ReloadScripts() override;

  CommentaryShell* GetCommentary() const { return commentary; }

 protected:
  // The base handling; then the viewed local human's shot type, aim and club
  // changes are commented on.
  bool ApplyPlayerAction(const NetworkPacket& packet, bool received) override;
  // Nothing without a watched group; a first hole after its speed test is
  // flown over first.
  void UpdateCameras() override;
  // The states of the session, the viewed game and its controller become
  // commentary commands; then one tick of the commentary.
  virtual void UpdateCommentary();

  CommentaryShell* commentary = nullptr;

 private:
  void CommentOnGame(GameShell& game, int player);
  void CommentOnControl(PlayerControlShell& control);
};
