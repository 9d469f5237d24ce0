#pragma once
// The network: connections, rooms, games, chat and messages, over the kernel's
// network layer (NetworkKernel). Built on the stack or kept by a screen; every
// call reaches the one kernel's layer and answers its failure value (0, false,
// -1 or empty) when there is no kernel.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Win32/WinTypes.h"
#include "model/Commands/DCommand.h"

class NetworkKernel;
class NetworkPacket;

// A network message as GetMsg fills it: the layout of a shell message, whose
// third word says whether the parameter is a packet (which the receiver
// deletes, ReleaseMsg) or a plain number (which it must not).
struct MessageInput {
  int reserved0;
  int id;
  int paramIsPacket;
  LPARAM param;
};

class NetworkCommand : public DCommand {
 public:
  // The buffers the caller hands for names, with their terminators.
  static constexpr int kGameNameBuffer = 36;
  static constexpr int kPlayerNameBuffer = 28;
  static constexpr int kAliasBuffer = 32;
  // The longest texts sent: a chat line as typed, a moderator command's
  // argument; a received chat line is the sender's alias, ":  " and the line.
  static constexpr std::size_t kMaxChatText = 200;
  static constexpr std::size_t kMaxModeratorArgument = 26;
  static constexpr std::size_t kMaxChatLine = kAliasBuffer - 1 + 3 + kMaxChatText;

  int GetConnectionId() const { return mConnectionId; }
  // Aims at a connection; there is one, 0.
  bool Select(int connectionId);

  // Connection. A service is NetService (1 LAN, 3 direct IP, 4 internet).
  unsigned long CreateConnection(int service);
  // Direct IP without an address connects to "HostIPAddress" (empty: hosts);
  // internet to the server address; LAN starts asking who hosts. A connection
  // is given the layer's time-out to stand.
  unsigned long Connect(const char* address, int flags);
  // Why the last Connect failed (NetConnectError; 0 when it did not).
  int GetConnectError();
  unsigned long Disconnect();
  unsigned long DestroyConnection();
  bool IsValidConnection();
  // The name is this machine's alias; the password is neither sent nor kept.
  unsigned long Login(const char* name, const char* password, int flags);
  bool IsAuthenticated();
  unsigned long KeepAlive();
  unsigned long SetServerAddress(const char* address);
  unsigned long SetServerPort(unsigned port);

  // Messages, polled: HasMsg takes in what arrived.
  bool HasMsg();
  // The oldest message, zeroed first; false when none waits.
  bool GetMsg(MessageInput& message);
  // Deletes the message's packet, if it has one, and clears the parameter.
  static void ReleaseMsg(MessageInput& message);
  // A record of that sender's is held for later (or no more): its id goes to no new machine meanwhile.
  void HoldSender(int clientId);
  void ReleaseSender(int clientId);

  // Ids: this machine's (-1 before it has one), a room player's by alias,
  // the host's (0 when none).
  int GetClientId(int which);
  int GetClientId(const char* alias);
  int GetHostId();
  bool IsGameHost() { return GetClientId(-1) == GetHostId(); }

  unsigned long GetCurrentGameName(std::string& name);
  unsigned long GetCurrentRoomName(std::string& name);
  bool IsGameInProgress();
  bool IsGameInProgress(const char* gameName);
  int GetGameHoleNumber(const char* gameName);
  int GetNumberOfGames();
  unsigned long GetGameName(char* buffer, int index);
  int GetNumberOfPlayersInGame(const char* gameName);
  unsigned long GetPlayerNameInGame(char* buffer, const char* gameName, int index);
  // The machines of this machine's game, itself included.
  int GetNumberOfPlayers();
  int GetNumberOfPlayersInRoom(const char* room);
  unsigned long GetRoomPlayerName(char* buffer, int index);
  int GetRoomClientId(const char* alias) { return GetClientId(alias); }
  bool IsPlayerInGame(const char* alias, const char* gameName);
  // A client id gives the machine's alias, a golfer's network id its name.
  unsigned long GetPlayerAlias(char* buffer, int id);
  // The id of the kernel game that plays this machine's golfers; -1 when none.
  int GetLocalGameId();
  // True only for the golfers of the host's machine.
  bool IsPresenceRequired(int playerId);

  // Games. Only a host creates one; a joiner's request reaches the host as a
  // join request, and the answer comes back as joined or declined.
  unsigned long CreateGame(const char* name, const char* password, int flags);
  unsigned long JoinGame(const char* name, const char* password, bool acceptedInvitation);
  unsigned long JoinRoom(const char* room, const char* password, bool flag);
  unsigned long JoinAccept(int clientId);
  unsigned long JoinRefuse(int clientId);
  // No invitations are ever sent, so there is none to decline.
  unsigned long InviteDecline(const char* gameName);
  unsigned long LeaveGame();
  unsigned long LeaveRoom();
  unsigned long SetMultiplayerObservers(int observers);
  unsigned long SetGameSettings();

  unsigned long SendGameSettings(int target);
  unsigned long SendGameJoin();
  unsigned long SendGameValidate();
  unsigned long SendGameUpdate();
  unsigned long SendGameFinal();
  unsigned long SendGameResume();
  unsigned long SendPlayerList(int target);
  // Takes a player list that GetMsg handed out: the sender's golfers become
  // remote players of the live settings. False when it is not such a list,
  // fails its checks or names golfers that are not the sender's.
  unsigned long SetPlayerList(const void* data, DWORD size);
  unsigned long SendChat(int target, const char* text);
  // The command and the argument are cut to their limits; there is no
  // moderator, so a host refuses what a client sends and the host sends none.
  unsigned long ModeratorCommand(const char* command, const char* argument);

  // The packet leaves for the target (-1: every machine of the game); the caller keeps it.
  unsigned long Send(int target, NetworkPacket* packet);
  unsigned long Send(int target, DWORD id, DWORD size, const void* data);

  // Internet reports: recorded, as there is no online service to take them.
  unsigned long SendPlayerStroke(int playerId);
  unsigned long SendPlayerShotClockStart(int playerId);
  unsigned long SendPlayerShotClockDisqualify(int clientId, bool disqualify);
  // The online leaderboard, as the network layer holds it (empty: no service fills it).
  int GetNumLeaderboardEntries();
  void GetLeaderBoardInfo(std::vector<std::u16string>& names, std::vector<int>& holes, std::vector<int>& strokes,
                          std::vector<int>& scores);

  // Rooms: a connection stands in its one room (see NetworkKernel), so there is one while
  // connected, and no other can be made (CreateRoom answers 0). GetRoomName copies room 0's
  // name into a buffer of kGameNameBuffer; 0, the buffer untouched, for another index.
  int GetNumberOfRooms();
  unsigned long GetRoomName(char* buffer, int index);
  unsigned long CreateRoom(const char* name, const char* password, int flags);
  // The game is listed, has not started and is not full.
  bool IsJoinAllowed(const char* gameName);
  // Passwords are neither sent nor kept: no game asks for one.
  bool IsPasswordRequired(const char* gameName);
  // 1 when a machine of that alias stands in this machine's room.
  unsigned long SearchUser(const char* alias);
  // No invitations are sent (see InviteDecline): 0.
  unsigned long InvitePlayer(const char* alias, const char* gameName);
  // The list of games is asked for again; 0 without a connection.
  unsigned long UpdateGameList();

 private:
  int mConnectionId = 0;
};

// The one kernel's network layer; null without a kernel.
NetworkKernel* NetworkOf();
