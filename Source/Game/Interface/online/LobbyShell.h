#pragma once
// The lobby of a LAN or direct-IP session: the players of the room, the tree
// of games and their players, the chat, and the buttons to join, create,
// leave and start a game. It answers join requests and invitations, and
// leaves through its exit code, which the session shell takes as its next
// state. The LAN and direct-IP lobbies fill its hooks (the tab page, the
// buttons and the game tree).
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Mfc/CArray.h"
#include "Mfc/CString.h"
#include "controls/ExpandListOwner.h"
#include "model/Commands/NetworkCommand.h"
#include "model/kernel/StampClock.h"
#include "shell/FwdBkScreen.h"

class Animate;
class AnimatedText;
class CButtonShell;
class CChatListShell;
class CEditTextShell;
class CExpandListBoxShell;
class CGraphicListBoxShell;
class ComboBoxShell;
class TabShell;
class CAnimatedControlShell;
struct ExpandListNode;

// The lobby's own state commands and its controls' commands.
enum LobbyCommand : int {
  LOBBY_REFRESH = 101,
  LOBBY_IN_ROOM = 102,
  LOBBY_IN_GAME = 104,
  LOBBY_LEFT_GAME = 105,
  LOBBY_PLAYER_LIST = 32047,
  LOBBY_GAME_TREE = 32051,
  LOBBY_CHAT_TARGET = 32053,
  LOBBY_JOIN = 32060,
  LOBBY_CREATE_OR_LEAVE = 32061,
  LOBBY_EXIT = 32066,
  LOBBY_START = 32067,
};

// The ids of the network events the lobby answers.
enum LobbyEvent : int {
  LOBBYEVENT_CHAT_LINE = 4,
  LOBBYEVENT_GAME_READY = 1029,
  LOBBYEVENT_PLAYER_INFO = 1039,
  LOBBYEVENT_ROOM_CHANGED = 1066,
  LOBBYEVENT_GAMES_CHANGED = 1067,
  LOBBYEVENT_GAME_CHANGED = 1068,
  LOBBYEVENT_JOIN_REQUEST = 1069,
  LOBBYEVENT_JOINED = 1070,
  LOBBYEVENT_DECLINED = 1071,
  LOBBYEVENT_JOIN_WITHDRAWN = 1072,
  LOBBYEVENT_INVITATION = 1074,
  LOBBYEVENT_INVITE_DECLINED = 1076,
  LOBBYEVENT_LOBBY_ERROR = 1080,
  LOBBYEVENT_CHAT = 1065,
  LOBBYEVENT_GAME_CLOSED = 1124,
};

class CLobbyShell : public CFwdBkScreen, public CExpandListOwner {
 public:
  // The exit codes the session shell takes as its next state.
  static constexpr int kExitDisconnect = 402;
  static constexpr int kExitCreateGame = 406;
  static constexpr DWORD kRefreshMs = 1000;
  static constexpr std::uint16_t kRefreshChannel = 0;
  // The longest texts a peer's event may show.
  static constexpr std::size_t kMaxQuestion = 200;
  static constexpr std::size_t kMaxGameName = 35;
  static constexpr int kTabPages = 5;
  // A player's name in the chat target selector.
  static constexpr int kMaxTargetName = 12;

  explicit CLobbyShell(int titleTextId);
  ~CLobbyShell() override;

  void Start() override;
  int End() override;
  bool Process() override;
  bool OnShellMessage(const ShellMessage& message) override;
  // Enter released sends the typed line (with Ctrl: a moderator command);
  // every other key types into the chat entry unless the dialog takes it.
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  bool OnCancel() override;
  // The lobby has neither Next nor Back.
  CHighlightBtnShell* CreateNextButton(int) override { return nullptr; }
  CHighlightBtnShell* CreateBackButton(int) override { return nullptr; }

  int GetNumberOfGames() override { return mNetwork.GetNumberOfGames(); }
  bool IsInGame();
  // Whether the game of the selected tree line may be joined.
  bool CanJoinSelected();

  virtual void RefreshIfDue();
  virtual void ShowInRoomState();
  virtual void ShowInGameState();
  virtual void OnLeftGame();
  virtual void OnLeaveGame();
  virtual bool LeaveCurrentGame();
  virtual void OnStart();
  virtual void ExitLobby();
  virtual void OnJoin() {}
  // The selector's one entry is everyone, so every line goes to all.
  virtual void OnChatTargetChanged();
  virtual void RejoinRoom();
  virtual void OnGameListSelect();
  virtual void OnPlayerListSelect();
  // A received line joins the chat list, highlighted for style 1.
  virtual bool OnChatMessage(const ShellMessage& message);
  virtual bool RefreshOnEvent1066();
  virtual bool RefreshOnEvent1067();
  virtual bool RefreshOnEvent1068();
  virtual bool OnJoinedGame();
  virtual bool OnGameReady();
  virtual bool OnInvitation(const ShellMessage& message);
  virtual bool OnRequestDeclined(const ShellMessage& message);
  virtual bool OnLobbyError(const ShellMessage& message);
  virtual bool OnJoinRequest(const ShellMessage& message);
  // The asker left before his request was answered: its box closes, or it is asked no more.
  bool OnJoinWithdrawn(const ShellMessage& message);
  virtual bool OnPlayerInfoChanged();
  virtual bool OnGameClosed(const ShellMessage& message);
  virtual bool JoinGame();
  virtual bool ConfirmLeaveGame();
  virtual void RefreshGameList() {}
  virtual void RefreshPlayerList();
  // Whether the player list shows these names, in this order, with these in a game.
  bool ShowsPlayers(const std::vector<std::string>& names, const std::vector<bool>& inGame) const;
  virtual void CreateTabs() {}
  virtual void SelectTab(int /*index*/) {}
  virtual void CreateButtons() {}
  virtual void ShowLobbyControls();
  virtual void HideLobbyControls();
  // Both hand the selector a new entry text, which it ignores while it has
  // lines, and select its entry again: every line still goes to everyone.
  virtual void ResetChatTargets();
  virtual void SetChatTargetPlayer(const CString& name);

  // The node of the tree's selected line (a game at the top level, a player
  // under it); null without one.
  ExpandListNode* GetSelectedTreeNode() const;
  // The name of the game on the selected line; empty when it is no game line.
  std::string GetSelectedGameName() const;

  NetworkCommand& GetNetwork() { return mNetwork; }
  CExpandListBoxShell* GetGameTree() const { return mGameTree; }
  CGraphicListBoxShell* GetPlayerList() const { return mPlayerList; }
  CChatListShell* GetChatList() const { return mChatList; }
  CEditTextShell* GetChatEntry() const { return mChatEntry; }
  ComboBoxShell* GetChatTargetSelector() const { return mChatTargetSelector; }
  CButtonShell* GetButton(int command) const;
  const std::string& GetStoredGameName() const { return mStoredGameName; }
  const std::vector<int>& GetChatTargets() const { return mChatTargets; }
  const CStringArray& GetRowKeys() const { return mRowKeys; }
  StampClock& GetRefreshClock() { return mRefreshClock; }
  // Events refused for what they held or who sent them.
  int GetRefusedEvents() const { return mRefusedEvents; }
  // The asker whose request's box is up (0: none), and the requests waiting for it to close.
  int GetJoinBoxAsker() const { return mJoinBox.asker; }
  std::size_t GetWaitingJoinRequests() const { return mWaitingJoins.size(); }

  // The row-key markers of lines that are not games.
  static constexpr const char* kRoomMarker = "<[R_O_O_M]>";
  static constexpr const char* kGameMarker = "<[G_A_M_E]>";
  static constexpr const char* kPlayerMarker = "<[P_L_A_Y_E_R]>";
  static constexpr const char* kEmptyMarker = "<[E_M_P_T_Y]>";

 protected:
  // Lines of the game tree, added by name segments so that no name is ever
  // split or taken for a marker; each appends its row key.
  bool AddGameLine(const char* gameName);
  bool AddPlayerLine(const char* gameName, const char* playerName);
  void EnableButton(int command, bool enabled);
  bool IsButtonEnabled(int command) const;
  // Counts and logs an event that is not acted on; what a peer sent is never logged.
  void RefuseEvent(const ShellMessage& message, const char* reason);
  void Close(int exitCode);
  // The network layer has dropped the game this machine was joining (a refused
  // or failed join): the lobby lets it go too, or it would stay busy for good.
  void ForgetGameIfLeft();
  // Sends the entry's line; false when it is empty.
  bool SendTypedLine();
  void SetChatTargetEntries(const CString& entries);
  // One request's box, then each that waited for it, in turn.
  struct JoinRequest {
    int asker = 0;
    std::string question;
  };
  void AskJoinRequests(JoinRequest request);

  CExpandListBoxShell* mGameTree;
  CGraphicListBoxShell* mPlayerList;
  AnimatedText* mPlayerCaption;
  AnimatedText* mGameCaption;
  CEditTextShell* mChatEntry;
  CChatListShell* mChatList;
  CButtonShell* mJoinButton;
  CButtonShell* mCreateOrLeaveButton;
  CButtonShell* mExitButton;
  CButtonShell* mStartButton;
  std::array<Animate*, 4> mFrames;
  int mCurrentTabIndex;
  TabShell* mCurrentTab;
  std::array<TabShell*, kTabPages> mTabPages;
  std::array<CAnimatedControlShell*, kTabPages> mTabButtons;
  ComboBoxShell* mChatTargetSelector;
  NetworkCommand mNetwork;
  std::string mStoredGameName;
  CStringArray mRowKeys;
  std::vector<int> mRememberedSelection;
  std::vector<int> mChatTargets;
  StampClock mRefreshClock;
  int mRefusedEvents;
  // One join request's box is up at a time: its asker, its box's number, whether he left meanwhile.
  struct {
    int asker = 0;
    unsigned number = 0;
    bool withdrawn = false;
  } mJoinBox;
  std::deque<JoinRequest> mWaitingJoins;
};
