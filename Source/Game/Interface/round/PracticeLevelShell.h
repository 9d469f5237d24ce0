#pragma once
// The level of a practice game: the player repeats shots on one hole, picks
// any hole from the menu, follows the last shot or goes on to the next hole,
// and clicks the golfer or the ball to play again from where it was struck.
// Holes 19 to 21 are the practice places (range, chipping area, putting green).
#include "model/course/Position.h"
#include "round/GameLevelShell.h"

// The practice menu's commands.
constexpr int kMenuCommandFollowShot = 28206;
constexpr int kMenuCommandHoleList = 28263;
constexpr int kMenuCommandFirstHole = 28264;  // to 28281: holes 1 to 18
constexpr int kMenuCommandHole20 = 28282;
constexpr int kMenuCommandHole21 = 28283;
constexpr int kMenuCommandHole19 = 28284;

class PracticeLevelShell : public GameLevelShell {
 public:
  using GameLevelShell::GameLevelShell;

  void BuildMainMenu() override;
  void OnControlPostShot() override;
  // The practice menu is never cleared: it is built again.
  void ClearMenu() override;
  void RefreshMenuFor(PlayerControlShell* control) override;
  void ExecuteMenuCommand(const NetworkPacket& packet, bool received) override;
  int GoToHole(int hole, GameShell* game) override;
  bool OnMouse(const ShellMouseEvent& event) override;

  bool CanFollowShot() const { return canFollowShot; }
  bool IsHoledOut() const { return holedOut; }
  const Position& GetLastBallPosition() const { return lastBallPosition; }

  // The hole after this one when the player goes on: the course's holes in
  // turn (after its last comes hole 1); a practice place starts again.
  static int NextPracticeHole(int hole, int courseHoles);

 protected:
  // The practice table: the ball at rest arms the shot's repeat, which is
  // offered autoContinueMs after the ball stopped while the camera is still.
  SharedInterface InterfaceOf() const override { return {.refreshMiniScore = false, .hideAimArrow = false}; }
  void ShowLevelState(PlayerControlShell& control, int state) override;
  void AfterInterfaceState(PlayerControlShell& control) override;
  void OnSwingPacket(const NetworkPacket& packet) override;
  void ToggleHoleList();
  void FollowOrNextHole();
  // The practice place (19 to 21) or course hole game 0 stands on.
  static int PracticeGameHole();

  // The last ball came to rest in play: 28206 follows it.
  bool canFollowShot = false;
  // The viewed player has holed out: 28206 goes on to the next hole.
  bool holedOut = false;
  Position lastBallPosition;
  // The practice hint is shown once per level.
  bool introShown = false;

 private:
  void BallAtRest(PlayerControlShell& control);
};
