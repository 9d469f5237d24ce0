/*
 * Passes the front end's network calls to the network layer held in the kernel state. Nearly all
 * of them go through WithNet, which finds the layer, runs the given lambda on it, or answers a
 * failure value when no kernel exists. Yes-or-no results of the layer mostly become 1 or 0 of type
 * unsigned long. Incoming messages are taken with GetMsg and must be given back with ReleaseMsg,
 * because a message may own a packet. Text and packets going out are checked for null, and chat
 * and moderator text is cut to length, before the layer sees them.
 */
#include "model/Commands/NetworkCommand.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/NetworkPacket.h"

// The kernel is looked up on every call, so the answer follows whichever kernel is alive now. The
// pointer leads into that kernel's state and must not be kept after it.
NetworkKernel* NetworkOf() {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  return state ? &state->network : nullptr;
}

namespace {

// Calls the layer, or answers the failure value without one.
template <typename Call>
auto WithNet(Call call, decltype(call(std::declval<NetworkKernel&>())) failure = {}) {
  // The failure value has the lambda's own return type, and by default it is 0, false or an empty
  // string. A lambda that returns nothing cannot be used here, because no parameter can have type
  // void; callers without a result return a dummy value.
  NetworkKernel* net = NetworkOf();
  return net ? call(*net) : failure;
}

}  // namespace

bool NetworkCommand::Select(int connectionId) {
  // There is one connection, numbered 0. Any other number is refused and leaves the selection as
  // it was.
  if (connectionId != 0) return false;
  mConnectionId = connectionId;
  return true;
}

unsigned long NetworkCommand::CreateConnection(int service) {
  return WithNet([&](NetworkKernel& net) { return net.CreateConnection(service) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::Connect(const char* address, int flags) {
  return WithNet([&](NetworkKernel& net) { return net.Connect(address, flags) ? 1ul : 0ul; });
}

int NetworkCommand::GetConnectError() {
  return WithNet([](NetworkKernel& net) { return static_cast<int>(net.LastConnectError()); });
}
unsigned long NetworkCommand::Disconnect() {
  // The layer's Disconnect gives no result, so 1 means only that a layer was there to take the
  // call. DestroyConnection and the two server address setters answer the same way.
  return WithNet([](NetworkKernel& net) {
    net.Disconnect();
    return 1ul;
  });
}
unsigned long NetworkCommand::DestroyConnection() {
  return WithNet([](NetworkKernel& net) {
    net.DestroyConnection();
    return 1ul;
  });
}
bool NetworkCommand::IsValidConnection() {
  return WithNet([](NetworkKernel& net) { return net.IsValidConnection(); });
}
unsigned long NetworkCommand::Login(const char* name, const char* password, int flags) {
  return WithNet([&](NetworkKernel& net) { return net.Login(name, password, flags) ? 1ul : 0ul; });
}
bool NetworkCommand::IsAuthenticated() {
  return WithNet([](NetworkKernel& net) { return net.IsAuthenticated(); });
}
unsigned long NetworkCommand::KeepAlive() {
  return WithNet([](NetworkKernel& net) { return net.KeepAlive() ? 1ul : 0ul; });
}
unsigned long NetworkCommand::SetServerAddress(const char* address) {
  return WithNet([&](NetworkKernel& net) {
    net.SetServerAddress(address);
    return 1ul;
  });
}
unsigned long NetworkCommand::SetServerPort(unsigned port) {
  return WithNet([&](NetworkKernel& net) {
    net.SetServerPort(port);
    return 1ul;
  });
}

bool NetworkCommand::HasMsg() {
  return WithNet([](NetworkKernel& net) { return net.HasMsg(); });
}

bool NetworkCommand::GetMsg(MessageInput& message) {
  // The message is emptied first, so after a failed call it holds no packet from an earlier one.
  // An old packet is not deleted here: call ReleaseMsg before using the same object again.
  message = MessageInput{};
  return WithNet([&](NetworkKernel& net) {
    bool isPacket = false;
    if (!net.GetMsg(message.id, message.param, isPacket)) return false;
    // From here on param may hold a packet's address, and this mark is what makes ReleaseMsg
    // delete it.
    message.paramIsPacket = isPacket ? 1 : 0;
    return true;
  });
}

// Deletes the packet only when the mark says param is an address; otherwise param is a plain
// number. Clearing both fields makes a second call on the same object do nothing. A copy of the
// message would still hold the old address, so release only one of them.
void NetworkCommand::ReleaseMsg(MessageInput& message) {
  if (message.paramIsPacket) delete reinterpret_cast<NetworkPacket*>(message.param);
  message.param = 0;
  message.paramIsPacket = 0;
}

void NetworkCommand::HoldSender(int clientId) {
  // The returned true is a dummy that gives WithNet a type to work with; nobody reads it.
  WithNet([clientId](NetworkKernel& net) {
    net.HoldSender(clientId);
    return true;
  });
}
void NetworkCommand::ReleaseSender(int clientId) {
  WithNet([clientId](NetworkKernel& net) {
    net.ReleaseSender(clientId);
    return true;
  });
}

int NetworkCommand::GetClientId(int which) {
  return WithNet(
      [&](NetworkKernel& net) {
        // Both -1 and this machine's own id answer the own id, without an alias lookup.
        if (which == -1 || which == net.GetClientId()) return net.GetClientId();
        char alias[kAliasBuffer];
        // The alias lookup serves only as a test that the client exists, and its text is thrown
        // away. An id of 256 or more is refused even if an alias is found, so 300 answers -1.
        return net.GetPlayerAlias(alias, sizeof alias, which) && which < 256 ? which : -1;
      },
      -1);
}
int NetworkCommand::GetClientId(const char* alias) {
  // Without a kernel the answer is -1, while GetHostId below keeps the default and answers 0.
  return WithNet([&](NetworkKernel& net) { return net.GetClientId(alias); }, -1);
}
int NetworkCommand::GetHostId() {
  return WithNet([](NetworkKernel& net) { return net.GetHostId(); });
}

unsigned long NetworkCommand::GetCurrentGameName(std::string& name) {
  // The caller's string is replaced in every case, so it is empty after a failure. An empty name
  // is also how the lack of a game is recognised.
  name = WithNet([](NetworkKernel& net) { return net.GetCurrentGameName(); });
  return name.empty() ? 0ul : 1ul;
}
unsigned long NetworkCommand::GetCurrentRoomName(std::string& name) {
  name = WithNet([](NetworkKernel& net) { return net.GetCurrentRoomName(); });
  return name.empty() ? 0ul : 1ul;
}
bool NetworkCommand::IsGameInProgress() {
  return WithNet([](NetworkKernel& net) { return net.IsGameInProgress(); });
}
bool NetworkCommand::IsGameInProgress(const char* gameName) {
  return WithNet([&](NetworkKernel& net) { return net.IsGameInProgress(gameName); });
}
int NetworkCommand::GetGameHoleNumber(const char* gameName) {
  return WithNet([&](NetworkKernel& net) { return net.GetGameHoleNumber(gameName); });
}
int NetworkCommand::GetNumberOfGames() {
  return WithNet([](NetworkKernel& net) { return net.GetNumberOfGames(); });
}
unsigned long NetworkCommand::GetGameName(char* buffer, int index) {
  // The caller passes no size, so its buffer must have room for kGameNameBuffer characters. The
  // other name calls work alike, each with its own constant: kPlayerNameBuffer for names within a
  // game, kAliasBuffer for aliases and room players.
  return WithNet([&](NetworkKernel& net) { return net.GetGameName(buffer, kGameNameBuffer, index) ? 1ul : 0ul; });
}
int NetworkCommand::GetNumberOfPlayersInGame(const char* gameName) {
  return WithNet([&](NetworkKernel& net) { return net.GetNumberOfPlayersInGame(gameName); });
}
unsigned long NetworkCommand::GetPlayerNameInGame(char* buffer, const char* gameName, int index) {
  return WithNet([&](NetworkKernel& net) {
    return net.GetPlayerNameInGame(buffer, kPlayerNameBuffer, gameName, index) ? 1ul : 0ul;
  });
}
int NetworkCommand::GetNumberOfPlayers() {
  return WithNet([](NetworkKernel& net) { return net.GetNumberOfPlayers(); });
}
int NetworkCommand::GetNumberOfPlayersInRoom(const char* /*room*/) {
  return WithNet([](NetworkKernel& net) { return net.GetNumberOfPlayersInRoom(); });
}
unsigned long NetworkCommand::GetRoomPlayerName(char* buffer, int index) {
  return WithNet([&](NetworkKernel& net) { return net.GetRoomPlayerName(buffer, kAliasBuffer, index) ? 1ul : 0ul; });
}
bool NetworkCommand::IsPlayerInGame(const char* alias, const char* /*gameName*/) {
  // The alias alone decides; the game name given by the caller plays no part.
  return WithNet([&](NetworkKernel& net) { return net.IsPlayerInGame(alias); });
}
unsigned long NetworkCommand::GetPlayerAlias(char* buffer, int id) {
  return WithNet([&](NetworkKernel& net) { return net.GetPlayerAlias(buffer, kAliasBuffer, id) ? 1ul : 0ul; });
}
int NetworkCommand::GetLocalGameId() {
  // Here -1 stands for a missing layer, in place of the default 0.
  return WithNet([](NetworkKernel& net) { return net.GetLocalGameId(); }, -1);
}
bool NetworkCommand::IsPresenceRequired(int playerId) {
  return WithNet([&](NetworkKernel& net) { return net.IsPresenceRequired(playerId); });
}

unsigned long NetworkCommand::CreateGame(const char* name, const char* password, int flags) {
  return WithNet([&](NetworkKernel& net) { return net.CreateGame(name, password, flags) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::JoinGame(const char* name, const char* password, bool acceptedInvitation) {
  return WithNet([&](NetworkKernel& net) { return net.JoinGame(name, password, acceptedInvitation) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::JoinRoom(const char* room, const char* /*password*/, bool /*flag*/) {
  // Every connection has its one room.
  return WithNet([&](NetworkKernel& net) {
    const std::string current = net.GetCurrentRoomName();
    // Joining is only a comparison with the current room, ignoring case, and nothing is sent. In
    // the room "Lobby", asking for "LOBBY" gives 1. Another name, a null one, or having no current
    // room gives 0.
    return room && !current.empty() && strcasecmp(current.c_str(), room) == 0 ? 1ul : 0ul;
  });
}
unsigned long NetworkCommand::JoinAccept(int clientId) {
  return WithNet([&](NetworkKernel& net) { return net.JoinAccept(clientId) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::JoinRefuse(int clientId) {
  return WithNet([&](NetworkKernel& net) { return net.JoinRefuse(clientId) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::InviteDecline(const char* /*gameName*/) { return 0; }
unsigned long NetworkCommand::LeaveGame() {
  return WithNet([](NetworkKernel& net) { return net.LeaveGame() ? 1ul : 0ul; });
}
unsigned long NetworkCommand::LeaveRoom() {
  // Nothing is left or changed here: the answer only tells whether the connection is valid.
  return WithNet([](NetworkKernel& net) { return net.IsValidConnection() ? 1ul : 0ul; });
}
unsigned long NetworkCommand::SetMultiplayerObservers(int observers) {
  return WithNet([&](NetworkKernel& net) { return net.SetMultiplayerObservers(observers) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::SetGameSettings() {
  return WithNet([](NetworkKernel& net) { return net.SetGameSettings() ? 1ul : 0ul; });
}

unsigned long NetworkCommand::SendGameSettings(int target) {
  return WithNet([&](NetworkKernel& net) { return net.SendGameSettings(target) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::SendGameJoin() {
  // The five step calls, from this one to SendGameResume, differ only in the step constant they
  // pass on.
  return WithNet([](NetworkKernel& net) { return net.SendGameStep(Engine::NETSTEP_JOIN) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::SendGameValidate() {
  return WithNet([](NetworkKernel& net) { return net.SendGameStep(Engine::NETSTEP_VALIDATE) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::SendGameUpdate() {
  return WithNet([](NetworkKernel& net) { return net.SendGameStep(Engine::NETSTEP_UPDATE) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::SendGameFinal() {
  return WithNet([](NetworkKernel& net) { return net.SendGameStep(Engine::NETSTEP_FINAL) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::SendGameResume() {
  return WithNet([](NetworkKernel& net) { return net.SendGameStep(Engine::NETSTEP_RESUME) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::SendPlayerList(int target) {
  return WithNet([&](NetworkKernel& net) { return net.SendPlayerList(target) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::SetPlayerList(const void* data, DWORD size) {
  return WithNet([&](NetworkKernel& net) { return net.SetPlayerList(data, size) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::SendChat(int target, const char* text) {
  if (!text) return 0;
  // At most kMaxChatText characters are read, so longer text is cut rather than refused. The copy
  // adds the ending zero that c_str needs after a cut.
  const std::string line(text, strnlen(text, kMaxChatText));
  return WithNet([&](NetworkKernel& net) { return net.SendChat(target, line.c_str()) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::ModeratorCommand(const char* command, const char* argument) {
  if (!command) return 0;
  const std::string typed(command, strnlen(command, kMaxChatText));
  // Command and argument have separate length limits. A null argument is allowed and goes on as an
  // empty text, whereas a null command has already been refused above.
  const std::string cut = argument ? std::string(argument, strnlen(argument, kMaxModeratorArgument)) : std::string();
  return WithNet([&](NetworkKernel& net) { return net.ModeratorCommand(typed.c_str(), cut.c_str()) ? 1ul : 0ul; });
}

unsigned long NetworkCommand::Send(int target, NetworkPacket* packet) {
  if (!packet) return 0;
  // The packet is passed by reference and not deleted in this function.
  return WithNet([&](NetworkKernel& net) { return net.Send(target, *packet) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::Send(int target, DWORD id, DWORD size, const void* data) {
  return WithNet([&](NetworkKernel& net) { return net.Send(target, id, size, data) ? 1ul : 0ul; });
}

unsigned long NetworkCommand::SendPlayerStroke(int playerId) {
  return WithNet([&](NetworkKernel& net) {
    // The false fills the report's last field, which carries a choice only in the disqualify vote
    // below. The 1 returned means the report was handed to the layer, not that it arrived.
    net.Report({NetReport::Stroke, playerId, false});
    return 1ul;
  });
}
unsigned long NetworkCommand::SendPlayerShotClockStart(int playerId) {
  return WithNet([&](NetworkKernel& net) {
    net.Report({NetReport::ShotClockStart, playerId, false});
    return 1ul;
  });
}
unsigned long NetworkCommand::SendPlayerShotClockDisqualify(int clientId, bool disqualify) {
  return WithNet([&](NetworkKernel& net) {
    // This report carries the client's id, where the two above carry a player's.
    net.Report({NetReport::ShotClockVote, clientId, disqualify});
    return 1ul;
  });
}
int NetworkCommand::GetNumLeaderboardEntries() {
  NetworkKernel* net = NetworkOf();
  return net ? static_cast<int>(net->Leaderboard().size()) : 0;
}

void NetworkCommand::GetLeaderBoardInfo(std::vector<std::u16string>& names, std::vector<int>& holes,
                                        std::vector<int>& strokes, std::vector<int>& scores) {
  NetworkKernel* net = NetworkOf();
  // Without a layer the four lists keep whatever the caller had in them.
  if (!net) return;
  // Only as many lines as every list has room for.
  const std::size_t count =
      std::min({names.size(), holes.size(), strokes.size(), scores.size(), net->Leaderboard().size()});
  // The lists are filled but never resized, so the caller must size them beforehand, for instance
  // by GetNumLeaderboardEntries. With room for 4, 4, 3 and 4 lines and a board of 6, the first 3
  // lines are written and the other elements stay unchanged.
  for (std::size_t i = 0; i < count; ++i) {
    const NetLeaderboardEntry& entry = net->Leaderboard()[i];
    names[i] = entry.name;
    holes[i] = entry.holes;
    strokes[i] = entry.strokes;
    scores[i] = entry.score;
  }
}

int NetworkCommand::GetNumberOfRooms() {
  return WithNet([](NetworkKernel& net) { return net.GetNumberOfRooms(); });
}
unsigned long NetworkCommand::GetRoomName(char* buffer, int index) {
  return WithNet([&](NetworkKernel& net) { return net.GetRoomName(buffer, kGameNameBuffer, index) ? 1ul : 0ul; });
}
unsigned long NetworkCommand::CreateRoom(const char* /*name*/, const char* /*password*/, int /*flags*/) { return 0; }
bool NetworkCommand::IsJoinAllowed(const char* gameName) {
  return WithNet([&](NetworkKernel& net) { return net.IsJoinAllowed(gameName); });
}
bool NetworkCommand::IsPasswordRequired(const char* /*gameName*/) { return false; }
unsigned long NetworkCommand::SearchUser(const char* alias) {
  // A null or empty alias ends the test before any lookup. Only an id above 0 counts as found, so
  // both -1 and the id 0 give 0.
  return alias && *alias && GetClientId(alias) > 0 ? 1ul : 0ul;
}
unsigned long NetworkCommand::InvitePlayer(const char* /*alias*/, const char* /*gameName*/) { return 0; }
unsigned long NetworkCommand::UpdateGameList() {
  return WithNet([](NetworkKernel& net) { return net.UpdateGameList() ? 1ul : 0ul; });
}
