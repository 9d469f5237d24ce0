#pragma once
// The session of a game played with other machines: besides the round, it
// owns the connection to the kernel's network layer and walks it from
// connect to disconnect, pumps the network's messages into the shell tree
// every frame (each through one gate first), keeps the connection alive,
// sends the host's wind and filters what goes to the peers.
#include <cstddef>
#include <deque>
#include <set>

#include "Engine/NetRecords.h"
#include "SessionShell.h"
#include "model/Commands/NetworkCommand.h"

class NetworkPacket;
struct ShellMessage;

// The network session's own queue.
enum NetworkSessionState : int {
  NETSESSION_CONNECT = 401,
  NETSESSION_DISCONNECT = 402,
  NETSESSION_LOGIN = 403,
  NETSESSION_WAIT_LOGIN = 404,
  NETSESSION_LOBBY = 405,
  NETSESSION_CREATE_GAME = 406,
  NETSESSION_GAME_JOIN = 407,
  NETSESSION_GAME_START = 408,
  NETSESSION_GAME_UPDATE = 409,
  NETSESSION_GAME_FINAL = 410,
  NETSESSION_ERROR = 411,
};

// Why the pump refuses a network message before the tree sees it.
enum class NetRefusal {
  None,
  NoPacket,     // a message that must carry a packet came without one
  Size,         // the header or the payload is not what the type allows
  SubType,      // a sub-type the type never carries, or not with this payload
  Value,        // a payload of its size holding what no such packet holds
  NotHost,      // a type only the host sends, from another machine
  NoGame,       // an in-round packet for no game of the level
  NotOwner,     // for a player the sender does not own
  LocalPlayer,  // for a player who plays on this machine
};
const char* NetRefusalText(NetRefusal refusal);

// Who is asking: this machine's client id, the host's, and the level of the
// round (null before it exists).
struct NetGateView {
  int ownId = -1;
  int hostId = 0;
  GameLevelShell* level = nullptr;
};
// Packets from peers are outside input: a message passes only when its size,
// its sender and the player it acts for hold together.
NetRefusal GateNetworkMessage(const MessageInput& message, const NetGateView& view);

class NetworkSessionShell : public SessionShell {
 public:
  // Clock channels.
  static constexpr std::uint16_t kLoginChannel = 0;
  static constexpr std::uint16_t kWindChannel = 1;
  static constexpr std::uint16_t kKeepAliveChannel = 2;
  static constexpr std::uint16_t kShotClockChannel = 3;
  static constexpr DWORD kKeepAliveMs = 60000;
  static constexpr DWORD kWindMs = 2000;
  static constexpr DWORD kLoginTimeoutMs = 30000;
  // Since this machine's own shot clock ran out: a lost connection is then blamed on silence.
  static constexpr DWORD kQuietMs = 60000;
  static constexpr DWORD kConnectPauseMs = 1000;
  // Network messages taken into the tree in one pass: the rest wait for the next tick, so a
  // burst keeps the main loop turning. Peers at their full allowance send far fewer a tick.
  static constexpr int kMessagesPerPass = 512;

  NetworkSessionShell() = default;
  ~NetworkSessionShell() override;

  void Start() override;
  int End() override;
  bool Process() override;
  void OnUnhandledState() override;
  bool OnShellMessage(const ShellMessage& message) override;

  // The states, each run once when popped.
  virtual void SessionConnect();
  virtual void SessionDisconnect();
  virtual void SessionLogin();
  virtual void SessionWaitLogin();
  virtual void SessionLobby();
  virtual void SessionCreateGame();
  virtual void SessionGameJoin();
  virtual void SessionGameStart();
  virtual void SessionGameUpdate();
  virtual void SessionGameFinal();
  virtual void SessionError();
  virtual void SessionCheckPlayersReceived() {}
  // The network's messages into the tree (at most kMessagesPerPass), the keep-alive and the host's wind.
  virtual void SessionPump();

  virtual bool InputHandleHostMessage(const ShellMessage& message);
  virtual bool InputHandleGameJoin(const ShellMessage& message);
  virtual bool InputHandleSendPlayerList(const ShellMessage& message);
  virtual bool InputHandleGameStart(const ShellMessage& message);
  virtual bool InputHandleGameUpdate(const ShellMessage& message);
  virtual bool InputHandleGameFinal(const ShellMessage& message);
  virtual bool InputHandleGameSettings(const ShellMessage& message);
  virtual bool InputHandleMultiplayerSettings(const ShellMessage& message);
  virtual bool InputHandleHostLeft(const ShellMessage& message);
  virtual bool InputHandleLoginFailed(const ShellMessage& message);
  virtual bool InputHandleCreateGame(const ShellMessage& message);
  virtual bool InputHandlePlayerList(const ShellMessage& message);
  virtual bool InputHandleSendPacket(const ShellMessage& message);
  virtual bool InputHandlePlayerLeaving(const ShellMessage& message);
  virtual bool InputHandleReconnect(const ShellMessage& message);
  virtual bool InputHandleQuit(const ShellMessage& message);
  virtual bool InputHandleLoginCancel(const ShellMessage& message);
  virtual bool InputHandleRemoteMessage(const ShellMessage& message);
  virtual bool InputHandleConnectionLost(const ShellMessage& message);
  virtual bool InputHandleLeaveGame(const ShellMessage& message);
  virtual bool SendStrokePacket(const ShellMessage& message);
  virtual bool SendTurnStartPacket(const ShellMessage& message);
  virtual bool SendTurnEndPacket(const ShellMessage& message);

  // One network message through the gate to the root; false when refused.
  // The message's packet stays the caller's.
  bool DeliverNetworkMessage(const MessageInput& message);
  // A peer that starts its round first sends in-round records before this
  // machine's round is up: they are held (taking the packet, the message left
  // empty) and given to the round once it is. Anything else is delivered now.
  // At most kHeldPerPeer are held for one sender, its oldest dropped beyond,
  // and kHeldInAll in all (the machines of a room), the oldest dropped beyond.
  void DeliverOrHold(MessageInput& message);
  // The held records, in the order they came, once the round is up.
  void DeliverHeldRecords();
  // A held record goes, delivered or dropped: its sender's id is no longer held for it.
  void LetHeldGo(MessageInput& held);
  std::size_t HeldRecords() const { return mHeld.size(); }
  static constexpr std::size_t kHeldPerPeer = 256;
  static constexpr std::size_t kHeldInAll = kHeldPerPeer * Engine::kNetMaxClients;
  // Messages the gate has refused since the session began.
  int RefusedMessages() const { return mRefused; }
  bool IsHost() { return network.IsGameHost(); }
  // The screen the root goes to once this session is over: the login screen
  // after the host refused this machine's name, else the root's own choice (0).
  int ScreenAfterSession() const override { return mScreenAfter; }

  NetworkCommand network;
  // The kernel's network service (NETSERVICE); each kind sets its own.
  int service = 0;
  // The distinct machines whose player lists the host has taken.
  int playerListsReceived = 0;

 protected:
  // The packet a network message carries; null for a plain code.
  static NetworkPacket* PacketOf(const ShellMessage& message);
  // Posts the code to the root unless it is already queued there.
  void PostToRootOnce(int code);
  // Gives the message to the root, which offers it down the tree.
  void SendToRoot(int id, LPARAM param = 0);

 private:
  void RunState(int state);
  // Shows the peer's text in pieces while a game is in progress.
  void ShowRemoteText(const NetworkPacket& packet);
  void SendWind();
  // The box of a connection lost outside a game, with why it failed as a line of its own.
  void ShowConnectFailure();
  // The round is loaded: the level shows its game.
  bool IsRoundUp();
  std::set<int> mListSenders;
  // The login stood: a connection lost from here on was made, and is told as lost.
  bool mLoggedIn = false;
  int mRefused = 0;
  int mScreenAfter = 0;
  std::deque<MessageInput> mHeld;  // each owns its packet
};
