#pragma once
// The lobby screens a network session opens in its lobby state: one for a
// game on the local network, one for a game with a host named by its
// address. Both fill the lobby's hooks the same way (one tab page, four
// buttons the lobby owns, the tree of games and their players) and differ
// only in what the table below each class says.
#include <string>
#include <vector>

#include "Mfc/CRect.h"
#include "online/CasualTab.h"
#include "online/LobbyShell.h"

class CasualLobbyShell : public CLobbyShell {
 public:
  // Deletes the four buttons, each once.
  ~CasualLobbyShell() override;

  // The base's Start, then the one tab page.
  void Start() override;
  // Takes the buttons off the screen; they stay the lobby's until it goes.
  int End() override;

  void OnLeftGame() override;
  void OnJoin() override;
  void RefreshGameList() override;
  void CreateTabs() override;
  // The one page stays current.
  void SelectTab(int) override {}
  void CreateButtons() override;
  void ShowLobbyControls() override;
  void HideLobbyControls() override;

 protected:
  explicit CasualLobbyShell(int titleTextId) : CLobbyShell(titleTextId) {}

  // The rectangle of each button's command in this lobby's layout.
  virtual CRect ButtonRect(int command) const = 0;
  // Whether a game's node stands open after a refresh.
  virtual bool OpensGame(const char* gameName) = 0;
  // A refresh disables joining the selected game once it has started.
  virtual bool ClosesStartedGames() const = 0;

 private:
  CButtonShell* NewButton(int command);
  CButtonShell** Buttons(int index);
  // The selected line's names, from its game down; empty without one.
  std::vector<std::string> SelectedPath() const;
  // The line whose names are these; -1 when it is gone.
  int FindLine(const std::vector<std::string>& path) const;
  // A game the kernel lists, with the players in it.
  struct ListedGame {
    std::string name;
    std::vector<std::string> players;
  };
  // The games and their players as the kernel has them; those whose names it does not give are left out.
  std::vector<ListedGame> ReadGames();
  // Whether the tree already shows these games as a rebuild would.
  bool ShowsGames(const std::vector<ListedGame>& listed);
  // Joining a selected game that has started is refused where this lobby says so.
  void DisableJoinOfStartedGame();
};

// Every game's node is closed; a selected game that starts cannot be joined.
class LANLobbyShell : public CasualLobbyShell {
 public:
  static constexpr int kTitleText = 27359;
  LANLobbyShell() : CasualLobbyShell(kTitleText) {}

 protected:
  CRect ButtonRect(int command) const override;
  bool OpensGame(const char*) override { return false; }
  bool ClosesStartedGames() const override { return true; }
};

// Games not started stand open. A player with no host address hosts (create
// shown, join hidden); one with an address joins (create hidden).
class DirectIPLobbyShell : public CasualLobbyShell {
 public:
  static constexpr int kTitleText = 27375;
  static constexpr const char* kNetworkKey = "Software\\Halvane\\Brackenfall\\Network";
  static constexpr const char* kHostAddressValue = "HostIPAddress";
  static constexpr DWORD kHostAddressBytes = 50;

  DirectIPLobbyShell() : CasualLobbyShell(kTitleText) {}

  void ShowLobbyControls() override;
  // Whether this machine hosts: no host address stored, or an empty one.
  static bool IsHostMachine();

 protected:
  CRect ButtonRect(int command) const override;
  bool OpensGame(const char* gameName) override { return !mNetwork.IsGameInProgress(gameName); }
  bool ClosesStartedGames() const override { return false; }
};
