#pragma once
// The kernel's network layer: games between machines over TCP.
//
// One transport serves the three services. A host listens; clients connect to
// it and everything they send goes through it: the host stamps each frame with
// the client id of the connection it came in on, delivers it to itself and
// relays it to the others. A client trusts only its one connection, the host's.
// Direct IP connects to the typed "HostIPAddress" (empty: this machine hosts);
// LAN finds hosts by a discovery datagram they answer; internet treats the
// server address as such a host, with the one room "Main Lobby". There is no
// online service behind it: no accounts, no leaderboard, no moderator.
//
// Every frame is a packet header and its payload (NetworkPacket), checked by
// NetworkPacket::Decode on arrival; a frame that fails is dropped and counted,
// a stream that cannot be framed closes its connection. Everything is polled
// on the user-interface thread (HasMsg polls); times come from the one clock.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/NetFrames.h"
#include "Engine/NetPeerLoad.h"
#include "Engine/NetRecords.h"
#include "Net/Socket.h"
#include "Win32/WinTypes.h"

class CPlayer;
class NetworkPacket;

namespace Engine {
class KernelState;
}

// NETSERVICE: the kinds of network session.
enum NetService : int {
  NETSERVICE_NONE = 0,
  NETSERVICE_LAN = 1,
  NETSERVICE_DIRECT_IP = 3,
  NETSERVICE_INTERNET = 4,
};

// The lobby error codes (NETEVENT_LOBBY_ERROR).
enum NetError : int {
  NETERROR_NO_GAME = 200,  // no game of that name
  NETERROR_STARTED = 201,  // the game has started
  NETERROR_FULL = 202,     // the game or the room is full
};

// Why a login failed (NETEVENT_LOGIN_FAILED). A host refuses a greeting with
// an error frame carrying one of these, or NETERROR_FULL, and closes it.
enum NetLoginError : int {
  NETLOGIN_BAD_NAME = 101,     // no name, or one other machines may not be shown
  NETLOGIN_GAME_CLOSED = 102,  // the host has closed the game
  NETLOGIN_NAME_IN_USE = 103,  // the room already has a player of that name (whatever its case)
};

// Why the last Connect failed.
enum NetConnectError : int {
  NETCONNECT_OK = 0,
  NETCONNECT_PORT_IN_USE = 1,  // a host could not take its port
  NETCONNECT_NO_ANSWER = 2,    // the host did not answer in time
  NETCONNECT_BAD_ADDRESS = 3,  // no address to reach, or no service
};

// One line of the online leaderboard: a golfer's name, holes played, strokes and total score.
struct NetLeaderboardEntry {
  std::u16string name;
  int holes = 0;
  int strokes = 0;
  int score = 0;
};

// The internet reports, kept in the order they were made.
struct NetReport {
  enum Kind { Stroke, ShotClockStart, ShotClockVote } kind;
  int player;
  bool vote;
};

class NetworkKernel {
 public:
  static constexpr int kHostId = 1;

  struct Settings {
    std::uint16_t port = 27830;           // where hosts listen (0: any free port)
    std::uint16_t discoveryPort = 27831;  // where LAN hosts answer discovery
    std::string listenAddress;            // empty: every address of the machine
    std::string discoveryAddress = "255.255.255.255";
    std::uint32_t connectTimeoutMs = 5000;  // real time a connection may take to stand
    // A peer silent this long is dropped. Each machine tells its peers it is there when it has
    // sent them nothing for heartbeatMs, so only a peer that has gone (or never meant to play:
    // a greeted stranger that says nothing more) is silent this long.
    std::uint64_t peerTimeoutMs = 60000;
    std::uint64_t heartbeatMs = 15000;
    std::uint64_t discoveryIntervalMs = 1000;  // LAN discovery is asked again this often
    // A connection that has not greeted (HELLO) this long after it came is closed; until
    // then it waits in a pool of its own, outside the room. One source address holds at most
    // greetingPerAddress of the pool, its own oldest closed for its next; a full pool closes the
    // oldest of the address holding most, so a flood from one address never pushes out another's.
    std::uint64_t greetingTimeoutMs = 10000;
    std::size_t greetingPoolSize = 32;
    std::size_t greetingPerAddress = 4;
    // Places of the room one source address may take (the host's own machine aside). The
    // connections of one address also share one allowance, that many times a peer's, so a
    // peer that comes back under a new name finds its address's allowance as it left it; and
    // for addressPenaltyMs after one of them is cut off, the address's new connections are
    // closed as they come.
    int placesPerAddress = 4;
    std::uint64_t addressPenaltyMs = 5000;
    // A host answers one discovery per asking source per discovery interval, and
    // no more than this many in any second.
    int discoveryAnswersPerSecond = 32;
    // What one peer may send, and leave waiting for this machine's screens, before it is cut off
    // as outrunning this machine (docs/NETWORK.md gives the reasons for each): frames and bytes at
    // once and then a second, and its messages in the queue. The byte burst takes the largest
    // frame, and stays below sendQueueLimit, so that what one peer may send relayed to another
    // that reads never fills that one's backlog. A client gives its host, which relays every
    // machine's frames, kNetMaxClients times a peer's allowance.
    Engine::NetPeerLimits peerLimits{.frameBurst = 4000,
                                     .framesPerSecond = 1000,
                                     .byteBurst = std::size_t{2} * 1024 * 1024,
                                     .bytesPerSecond = std::size_t{512} * 1024,
                                     .queuedMessages = 1024,
                                     .queuedBytes = std::size_t{2} * 1024 * 1024};
    // Bytes this machine's frames may wait for a peer that does not read them; past it the peer
    // is cut off.
    std::size_t sendQueueLimit = std::size_t{4} * 1024 * 1024;
    // What every peer's messages together may hold in the queue (four peers' full share); a
    // message past it cuts off the peer holding most of it.
    std::size_t queuedMessagesCeiling = 4096;
    std::size_t queuedBytesCeiling = std::size_t{8} * 1024 * 1024;
  };

  explicit NetworkKernel(Engine::KernelState& state);
  ~NetworkKernel();
  NetworkKernel(const NetworkKernel&) = delete;
  NetworkKernel& operator=(const NetworkKernel&) = delete;

  // The settings in use: Quillon.ini's [Network] section until Configure is called.
  const Settings& GetSettings();
  void Configure(const Settings& settings);

  // Connection.
  bool CreateConnection(int service);
  bool Connect(const char* address, int flags);
  NetConnectError LastConnectError() const { return mConnectError; }
  void Disconnect();
  void DestroyConnection();
  bool IsValidConnection() const;
  bool Login(const char* name, const char* password, int flags);
  bool IsAuthenticated() const;
  bool KeepAlive();
  void SetServerAddress(const char* address) { mServerAddress = address ? address : ""; }
  void SetServerPort(unsigned port) { mServerPort = port; }
  unsigned GetServerPort() const { return mServerPort; }

  // Messages: HasMsg polls the network first.
  bool HasMsg();
  // The oldest message; a packet parameter becomes the caller's.
  bool GetMsg(int& id, LPARAM& param, bool& isPacket);

  // Ids: the own client id (-1 before one is given), the host's (0 when none).
  int GetClientId() const { return mOwnId; }
  int GetClientId(const char* alias) const;
  int GetHostId() const { return mRoom.hostId; }
  bool IsHost() const { return mOwnId > 0 && mOwnId == mRoom.hostId; }

  // Rooms and games.
  std::string GetCurrentRoomName() const;
  // A connection stands in its one room: 1 while connected, else 0; room 0 is it.
  int GetNumberOfRooms() const { return mConnected ? 1 : 0; }
  bool GetRoomName(char* buffer, std::size_t size, int index) const;
  // The game is listed, has not started and has room for one more machine.
  bool IsJoinAllowed(const char* name) const;
  // The games are asked for again: a LAN machine sends its next discovery at once.
  bool UpdateGameList();
  std::string GetCurrentGameName() const { return Engine::TextOfNetName(mGameName); }
  int GetNumberOfGames() const;
  bool GetGameName(char* buffer, std::size_t size, int index) const;
  int GetNumberOfPlayersInGame(const char* name) const;
  bool GetPlayerNameInGame(char* buffer, std::size_t size, const char* name, int index) const;
  bool IsGameInProgress() const;
  bool IsGameInProgress(const char* name) const;
  int GetGameHoleNumber(const char* name) const;
  int GetNumberOfPlayers() const;
  int GetNumberOfPlayersInRoom() const { return static_cast<int>(RoomMembers().size()); }
  bool GetRoomPlayerName(char* buffer, std::size_t size, int index) const;
  bool IsPlayerInGame(const char* alias) const;
  bool GetPlayerAlias(char* buffer, std::size_t size, int id) const;
  bool IsPresenceRequired(int playerId) const {
    return playerId >= 256 && Engine::NetPlayerOwner(playerId) == mRoom.hostId;
  }
  int GetLocalGameId() const;

  bool CreateGame(const char* name, const char* password, int flags);
  bool JoinGame(const char* name, const char* password, bool invitation);
  bool JoinAccept(int clientId);
  bool JoinRefuse(int clientId);
  bool LeaveGame();
  bool SetMultiplayerObservers(int observers);
  int GetMultiplayerObservers() const { return mRoom.observers; }
  // The live settings, as agreed with the host, become the kernel games' own.
  bool SetGameSettings();

  // Sending.
  bool Send(int target, NetworkPacket& packet);
  bool Send(int target, DWORD id, DWORD size, const void* data);
  bool SendChat(int target, const char* text);
  // Sends a moderator command to the host. Nothing grants moderator rights, so
  // the host refuses and counts every one; the host itself sends none.
  bool ModeratorCommand(const char* command, const char* argument);
  bool SendGameSettings(int target);
  bool SendPlayerList(int target);
  bool SetPlayerList(const void* data, DWORD size);
  bool SendGameStep(int step);
  // Tells the other machines that this machine's golfer of that network id left the game.
  bool SendLeaving(int playerId);
  void Report(const NetReport& report) { mReports.push_back(report); }
  const std::vector<NetReport>& Reports() const { return mReports; }
  // The online leaderboard: there is no service to fill it, so it holds what it is given.
  void SetLeaderboard(std::vector<NetLeaderboardEntry> entries) { mLeaderboard = std::move(entries); }
  const std::vector<NetLeaderboardEntry>& Leaderboard() const { return mLeaderboard; }

  // Frames dropped for failing their checks, since the connection was created.
  int DroppedFrames() const { return mDroppedFrames; }
  // Peers cut off for outrunning this machine (each told once on stderr), since the connection was created.
  int CutOffPeers() const { return mCutOffPeers; }
  // Messages waiting for GetMsg; those of them that peers' frames made, and their bytes.
  std::size_t QueuedMessages() const { return mQueue.size(); }
  std::size_t QueuedPeerMessages() const { return mQueuedPeerMessages; }
  std::size_t QueuedPeerBytes() const { return mQueuedPeerBytes; }
  // The most of those there ever were at once, since the connection was created.
  std::size_t MostQueuedPeerMessages() const { return mMostQueuedPeerMessages; }
  std::size_t MostQueuedPeerBytes() const { return mMostQueuedPeerBytes; }
  // Connections closed as they came, their address cut off a moment before.
  int RefusedConnections() const { return mRefusedConnections; }
  // Frames of one peer not relayed to another, which could not have taken them.
  int DroppedRelays() const { return mDroppedRelays; }
  // The screens hold a record of that sender's: its id is given to no new connection meanwhile.
  void HoldSender(int clientId);
  void ReleaseSender(int clientId);
  // Moderator commands that clients sent to this host, all refused, and the last of them.
  struct ModeratorRequest {
    int clientId = 0;
    std::string command;
    std::string argument;
  };
  int RefusedModeratorCommands() const { return mRefusedModeratorCommands; }
  const ModeratorRequest& LastRefusedModeratorCommand() const { return mLastRefusedModeratorCommand; }
  // Where this machine takes connections and LAN discovery (0 when it does not).
  std::uint16_t ListeningPort() const;
  std::uint16_t DiscoveryPort() const;

 private:
  struct Peer;
  struct LanHost;

  // Who is in this machine's room. A LAN machine outside any host's room stands in the LAN
  // itself: it and the players of every game the hosts announce.
  std::vector<Engine::NetMember> RoomMembers() const;
  void Poll();
  void Reset(bool keepService);
  bool Listen();
  bool ConnectTo(const Platform::NetEndpoint& to);
  void AcceptPeers();
  void ReadPeer(Peer& peer);
  void FlushPeer(Peer& peer);
  void HandleFrame(Peer& peer, std::unique_ptr<NetworkPacket> packet);
  void HandleAtHost(Peer& peer, std::unique_ptr<NetworkPacket> packet);
  void HandleAtClient(std::unique_ptr<NetworkPacket> packet);
  void DropPeer(Peer& peer);
  // Takes a frame of the peer from its allowance and its address's; false, the peer cut off,
  // when either cannot hold it.
  bool TakeArrival(Peer& peer, std::size_t bytes, std::uint64_t now);
  // The peer outran this machine: told once, then closed and lost as one that went silent;
  // what it left in the queue goes with it, and (at a host) its address waits a while.
  void CutOff(Peer& peer, Engine::NetOverrun overrun);
  void CutOff(Peer& peer, const std::string& why);
  // The live peer holding most of the queue, or null when none holds any.
  Peer* HeaviestQueuer();
  // Unless the peer is shut out, a request to join for the screens; else told why.
  void AskToJoin(Peer& peer, const std::string& game);
  // The peer's request goes: unread, from the queue; read, the screens are told.
  void WithdrawJoin(Peer& peer);
  // Whether a relayed frame of that size from the peer may go to the member now.
  bool RelayFits(Peer& to, const Peer& from, std::size_t size, std::uint64_t now);
  void LoseHost();
  void PollDiscovery();
  // A LAN host's answer to a discovery from that address, when it may answer now.
  void AnswerDiscovery(const Platform::NetEndpoint& from, std::size_t askSize, std::uint64_t now);
  // A greeting this host takes; else the peer is told why and closed.
  bool AdmitGreeting(Peer& peer, const std::string& alias);
  void Refuse(Peer& peer, int code);
  bool NameInRoom(const std::string& alias) const;
  // A message for the screens. While a peer's frame is handled what it makes counts against
  // that peer's queue allowance, and a peer past it is cut off instead.
  void Queue(DWORD id, std::unique_ptr<NetworkPacket> packet);
  // A notice; one that is already waiting is not queued twice.
  void QueuePlain(DWORD id, LPARAM value);
  void Enqueue(DWORD id, std::unique_ptr<NetworkPacket> packet, LPARAM value);
  // Queues a packet of this machine's own; answers it.
  const NetworkPacket* QueueEvent(DWORD id, DWORD size, const void* data);
  const NetworkPacket* QueueLeaving(int playerId);
  bool RelayChat(DWORD type, int from, const std::string& alias, const std::string& text, int target);
  // The games this machine can see, and one of them by name.
  std::vector<const Engine::NetRoom*> Games() const;
  const Engine::NetRoom* FindGame(const char* name) const;
  int MachinesInGame() const;
  // Sends to the peer; a frame relayed from another peer (from) is dropped instead when the
  // peer could not take it.
  void SendTo(Peer& peer, const NetworkPacket& packet, const Peer* from = nullptr);
  void SendFrame(Peer& peer, DWORD type, DWORD size, const void* data);
  void Broadcast(const NetworkPacket& packet, const Peer* except, bool gameOnly, const Peer* from = nullptr);
  void Deliver(int target, std::unique_ptr<NetworkPacket> packet, const Peer* from);
  void PublishRoom();
  void ApplyRoom(const Engine::NetRoom& room);
  void ApplyGameStep(int clientId, int step, int hole);
  void ForgetGame(DWORD notice);
  Peer* FindPeer(int clientId);
  const Peer* FindPeer(int clientId) const;
  std::vector<const CPlayer*> OwnPlayers() const;
  const CPlayer* FindNetPlayer(int playerId) const;
  // The id a newly welcomed machine takes: of the ids nothing of an earlier machine holds (a
  // connection, a golfer, a message or record of its), the least recently freed; 0 when none is.
  int NextClientId() const;
  bool IsIdHeld(int clientId) const;

  // The sockets whose data ends a paced frame's wait.
  void WakeDescriptors(std::vector<int>& fds) const;

  Engine::KernelState& mState;
  int mWakeSource = 0;
  Settings mSettings;
  bool mConfigured = false;
  int mService = NETSERVICE_NONE;
  bool mCreated = false;
  bool mConnected = false;
  std::string mServerAddress;
  unsigned mServerPort = 0;

  std::string mAlias;
  bool mLoggedIn = false;
  std::uint64_t mPolls = 0;
  std::uint64_t mLoginPoll = 0;
  int mOwnId = -1;

  // What this machine knows of its room and game (the host keeps the truth).
  Engine::NetRoom mRoom;
  std::string mGameName;  // the game this machine is in or is joining

  Platform::Socket mListener;
  Platform::Socket mDiscovery;
  std::vector<std::unique_ptr<Peer>> mPeers;  // at a host: its clients; at a client: the host
  std::vector<LanHost> mLanHosts;
  std::uint64_t mLastDiscoveryMs = 0;
  // Discovery answers: when each asking source was last answered, and this second's count.
  std::map<std::string, std::uint64_t> mDiscoveryAnswered;
  std::uint64_t mAnswerSecond = 0;
  int mAnswersThisSecond = 0;
  NetConnectError mConnectError = NETCONNECT_OK;
  // A client whose greeting the host refused: its closed connection is no loss to report.
  bool mRefused = false;
  BYTE mSequence = 0;
  DWORD mNextPacketId = 1;

  struct Message {
    DWORD id;
    std::unique_ptr<NetworkPacket> packet;
    LPARAM value;
    // The peer whose frame made it and its address, and the bytes counted against them.
    std::shared_ptr<Engine::NetPeerLoad> from;
    std::shared_ptr<Engine::NetPeerLoad> address;
    std::size_t bytes = 0;
  };
  // A message leaves the queue: its counts are given back.
  void Forget(const Message& message);
  std::deque<Message> mQueue;
  std::size_t mQueuedPeerMessages = 0;
  std::size_t mQueuedPeerBytes = 0;
  std::size_t mMostQueuedPeerMessages = 0;
  std::size_t mMostQueuedPeerBytes = 0;
  // At a host: each source address's shared allowance, and when one of its connections was last
  // cut off.
  std::map<std::string, std::shared_ptr<Engine::NetPeerLoad>> mAddressLoads;
  std::map<std::string, std::uint64_t> mAddressCutOffMs;
  // When each client id was last freed, in the order of freeing (0: never given); the ids whose
  // records the screens hold, with how many.
  std::vector<std::uint64_t> mIdFreed = std::vector<std::uint64_t>(Engine::kNetHighestClientId + 1, 0);
  std::uint64_t mFreeings = 0;
  std::map<int, int> mHeldSenders;
  std::set<std::pair<DWORD, LPARAM>> mWaitingNotices;
  // The peer whose frame is being handled, if any.
  Peer* mHandling = nullptr;
  // The player list packet handed out last, so SetPlayerList knows its sender.
  const void* mListData = nullptr;
  int mListSender = 0;
  // How many golfers each other machine brought (from the lists that arrived).
  std::map<int, int> mRemoteCounts;

  std::vector<NetReport> mReports;
  std::vector<NetLeaderboardEntry> mLeaderboard;
  int mDroppedFrames = 0;
  int mCutOffPeers = 0;
  int mRefusedConnections = 0;
  int mDroppedRelays = 0;
  int mRefusedModeratorCommands = 0;
  ModeratorRequest mLastRefusedModeratorCommand;
};
