#pragma once
// The who's-playing screen of a network game. Each machine chooses its own
// golfers with the rules of the who's-playing screen; on top of them a client
// without the game's course leaves, the host may go on before anyone has
// joined, a client's golfers go to the host on accept, and golfers who leave
// or a failing session end or continue the setup.
#include "model/Commands/NetworkCommand.h"
#include "setup/WhosPlayingShell.h"

class NetworkGolferSetupScreen : public CWhosPlayingShell {
 public:
  // The player list of a machine, as the session passes it on.
  static constexpr int kPlayerListMessage = 3;
  // Leaving the setup, whichever way.
  static constexpr int kRoundOver = 103;
  // Where the client checks that the course is installed.
  static constexpr const char* kCoursesKey = "Software\\Halvane\\Brackenfall\\Courses";

  NetworkGolferSetupScreen();
  ~NetworkGolferSetupScreen() override;

  void Start() override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnNext() override;
  CHighlightBtnShell* CreateNextButton(int id) override;
  // Asks unless the setup was abandoned; then leaves the game.
  bool ConfirmLeave() override;

  virtual bool OnPlayerListMessage(const ShellMessage& message);
  // A golfer left: the host's leaving ends the setup; the host decides on anyone else.
  virtual bool OnPlayerPresenceMessage(const ShellMessage& message);
  virtual bool OnSessionError(const ShellMessage& message);

  bool IsAbandoned() const { return mAbandoned; }
  int GetRememberedHostId() const { return mHostId; }
  // The text of the box that tells the host a golfer left.
  static CString PresenceText(const char* alias);

 private:
  bool IsHost() { return mNetwork.IsGameHost(); }
  // Ends the setup for this machine: back without a question or the panel written.
  void Abandon();

  NetworkCommand mNetwork;
  bool mAbandoned;
  int mHostId;
};
