// What each frame means at the host and at a client, and the room and its one game
// that they keep.
#include <strings.h>

#include <algorithm>

#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Engine/NetworkKernelParts.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

namespace {

// An empty or null name matches nothing, not even another empty one, so a room without a game is
// never found by name. Case does not count: "OPEN" finds "Open".
bool SameName(const std::string& a, const char* b) { return b && !a.empty() && strcasecmp(a.c_str(), b) == 0; }

void CopyOut(char* buffer, std::size_t size, const std::string& text) {
  if (!buffer || size == 0) return;
  Engine::PutText(reinterpret_cast<unsigned char*>(buffer), size, text);
}

// Types only a host sends; a client that sends them is not believed.
bool IsHostOnly(DWORD type) {
  // Asked only for types HandleAtHost has no case for; a type listed here is dropped and counted
  // there, not passed on to the game's machines.
  switch (type) {
    case PACKET_GAME_SETTINGS:
    case PACKET_HOST_LEFT:
    case PACKET_MULTIPLAYER_SETTINGS:
    case NETEVENT_GAME_READY:
    case NETEVENT_PLAYER_LEAVING:
    case NETEVENT_JOINED:
    case NETEVENT_DECLINED:
    case NETEVENT_GAME_CLOSED:
    case NETFRAME_WELCOME:
    case NETFRAME_ROOM:
    case NETFRAME_LAN_GAME:
    case NETFRAME_ERROR: return true;
    default: return false;
  }
}

// Types only a client sends to its host.
bool IsClientOnly(DWORD type) {
  // NETFRAME_LAN_GAME stands in both lists, so neither end takes it over a connection: the host
  // drops it by either list and a client by this one.
  switch (type) {
    case NETFRAME_HELLO:
    case NETFRAME_JOIN:
    case NETFRAME_LEAVE:
    case NETFRAME_GAME_STEP:
    case NETFRAME_MODERATOR:
    case NETFRAME_DISCOVER:
    case NETFRAME_LAN_GAME: return true;
    default: return false;
  }
}

}  // namespace

// ---- frames ----

void NetworkKernel::HandleFrame(Peer& peer, std::unique_ptr<NetworkPacket> packet) {
  // An open listener is what makes this machine the host. A client has a single connection, so its
  // handler needs no peer.
  if (mListener.IsOpen()) {
    HandleAtHost(peer, std::move(packet));
  } else {
    HandleAtClient(std::move(packet));
  }
}

void NetworkKernel::HandleAtHost(Peer& peer, std::unique_ptr<NetworkPacket> packet) {
  // Type and data are read up front because several cases give the packet away. The data pointer
  // belongs to the packet and must not be used after such a move.
  const DWORD type = packet->GetType();
  const unsigned char* data = packet->GetData();
  // Until its greeting is admitted, a connection gets nothing but a greeting through. Such frames
  // are counted but not logged.
  if (!peer.hello && type != NETFRAME_HELLO) {
    ++mDroppedFrames;
    return;
  }
  switch (type) {
    case NETFRAME_HELLO: {
      if (peer.hello) break;
      // Blanks around a name are no part of it: "Hosty " is Hosty.
      if (!AdmitGreeting(peer, Engine::TrimNetName(Engine::TextOf(data, Engine::kNetAliasSize)))) return;
      // The newcomer's id comes first and the host's second, the order in which HandleAtClient
      // reads them.
      unsigned char ids[8];
      Engine::PutNetInts(ids, {peer.clientId, mOwnId});
      // The welcome goes ahead of the room: the client needs its own id to find itself among the
      // members in ApplyRoom.
      SendFrame(peer, NETFRAME_WELCOME, sizeof ids, ids);
      PublishRoom();
      return;
    }
    case NETFRAME_KEEPALIVE: return;
    case NETFRAME_JOIN: {
      // One request of an asker is open or waiting at a time.
      if (peer.inGame || peer.joinAsked || peer.joinHeld) return;
      const std::string name = Engine::TextOf(data, Engine::kNetNameSize);
      // And one in five seconds: a sooner one waits for its turn, unless he leaves first.
      if (peer.everAsked && Engine::NetNowMs() < peer.lastAskMs + Engine::kNetJoinAskMs) {
        // The request is kept with the name it gave. With a wait of 5000 ms and the last request
        // raised at 10000, one at 12000 is held and one at 15000 is asked at once.
        peer.joinHeld = true;
        peer.heldGame = name;
        return;
      }
      AskToJoin(peer, name);
      return;
    }
    case NETFRAME_LEAVE:
      peer.joinHeld = false;
      // A request already raised has reached the host's queue or screens and must be taken back
      // there; a held one has not been raised, so clearing its flag is enough.
      if (peer.joinAsked) WithdrawJoin(peer);
      if (peer.inGame) {
        peer.inGame = false;
        PublishRoom();
      }
      return;
    case NETFRAME_GAME_STEP:
      // The step is credited to the connection's own id, not to one in the payload. ApplyGameStep
      // relies on that to tell the host's steps from a guest's.
      if (peer.inGame) ApplyGameStep(peer.clientId, Engine::NetIntAt(data), Engine::NetIntAt(data + 4));
      return;
    case NETFRAME_MODERATOR:
      // No machine holds a moderator's rights, so no client's command is carried out.
      ++mRefusedModeratorCommands;
      // Only the latest refused command is kept, while the counter above takes in every one.
      mLastRefusedModeratorCommand = {
          peer.clientId, Engine::TextOf(data, Engine::kNetModeratorCommandSize),
          Engine::TextOf(data + Engine::kNetModeratorCommandSize, Engine::kNetModeratorArgumentSize)};
      return;
    case PACKET_USER_MESSAGE:
    case NETEVENT_CHAT:
      // The line names its sender as the host knows it, whatever the bytes say.
      RelayChat(type, peer.clientId, peer.alias, reinterpret_cast<const char*>(data + Engine::kNetChatHeader),
                static_cast<int>(packet->GetMasterID()));
      return;
    case PACKET_LEAVE_GAME:
      // A machine speaks only for its own golfers.
      if (!peer.inGame || Engine::NetPlayerOwner(Engine::NetIntAt(data)) != peer.clientId) break;
      // Goes to the other machines of the game and into the host's own queue, but not back to the
      // sender.
      Deliver(-1, std::move(packet), &peer);
      return;
    case PACKET_PLAYER_LIST:
      if (!peer.inGame) break;
      // The count is read before Deliver takes the packet, since data points into it.
      mRemoteCounts[peer.clientId] = static_cast<int>(Engine::NetUIntAt(data));
      // Every machine of the game meets every other's golfers.
      Deliver(-1, std::move(packet), &peer);
      return;
    default:
      // What is left is traffic between the game's machines. It passes only when the sender is in
      // the game and the type belongs to neither side alone.
      if (IsHostOnly(type) || IsClientOnly(type) || !peer.inGame) break;
      {
        // The master id names the receiver: -1 for the whole game, otherwise one machine's client
        // id. It is read before the packet is moved.
        const int target = static_cast<int>(packet->GetMasterID());
        Deliver(target, std::move(packet), &peer);
        return;
      }
  }
  Engine::TellNetDrop(++mDroppedFrames, peer.clientId, type, "not a frame this machine takes from it now");
}

void NetworkKernel::HandleAtClient(std::unique_ptr<NetworkPacket> packet) {
  const DWORD type = packet->GetType();
  const unsigned char* data = packet->GetData();
  switch (type) {
    case NETFRAME_WELCOME:
      mOwnId = Engine::NetIntAt(data);
      mRoom.hostId = Engine::NetIntAt(data + 4);
      return;
    case NETFRAME_KEEPALIVE: return;
    case NETFRAME_ROOM: {
      // Decoded into a room of its own, so a record that fails to decode leaves the known room as
      // it was.
      Engine::NetRoom room;
      if (Engine::DecodeRoom(data, packet->GetDataSize(), room)) ApplyRoom(room);
      return;
    }
    case NETFRAME_ERROR:
      // The id is below 1 until the welcome brings one, so it tells a refused login from an error
      // met later, such as a join that cannot be had.
      if (mOwnId < 1) {
        // Refused before being welcomed: the login failed, and the host closes the connection.
        mRefused = true;
        QueueEvent(NETEVENT_LOGIN_FAILED, 4, data);
        if (!mPeers.empty()) mPeers.front()->dead = true;
        return;
      }
      // JoinGame set this name when it sent the request. While it stands no other game can be
      // asked for, so a failed request has to clear it.
      mGameName.clear();
      QueuePlain(NETEVENT_LOBBY_ERROR, Engine::NetIntAt(data));
      return;
    case NETEVENT_JOINED:
      Queue(type, std::move(packet));
      // Queued after the join itself, so the program learns that it is in the game before it is
      // told to send its player list.
      QueuePlain(NETEVENT_SEND_PLAYER_LIST, 0);
      return;
    case NETEVENT_DECLINED:
      mGameName.clear();
      Queue(type, std::move(packet));
      return;
    case NETEVENT_GAME_CLOSED:
    case PACKET_HOST_LEFT:
      mGameName.clear();
      Queue(type, std::move(packet));
      return;
    case PACKET_PLAYER_LIST:
      // Counts are kept by the machine that sent the list, and read before the packet goes to the
      // queue.
      mRemoteCounts[packet->GetSender()] = static_cast<int>(Engine::NetUIntAt(data));
      Queue(type, std::move(packet));
      return;
    case PACKET_MULTIPLAYER_SETTINGS:
      mRoom.observers = Engine::NetIntAt(data) != 0 ? 1 : 0;
      Queue(type, std::move(packet));
      return;
    default:
      // Unlike the host, a client queues types it has no case for and drops only those a client
      // alone may send.
      if (IsClientOnly(type)) break;
      Queue(type, std::move(packet));
      return;
  }
  // The packet is still held here, since the one way to this line is the break above, which comes
  // before any move.
  Engine::TellNetDrop(++mDroppedFrames, packet->GetSender(), type, "not a frame a host sends");
}

void NetworkKernel::AskToJoin(Peer& peer, const std::string& game) {
  int error = 0;
  // With no game open the room's name is empty and matches nothing, so that request also ends as
  // NETERROR_NO_GAME.
  if (!SameName(mRoom.gameName, game.c_str()))
    error = NETERROR_NO_GAME;
  else if (mRoom.started)
    error = NETERROR_STARTED;
  else if (MachinesInGame() >= Engine::kNetMaxClients)
    error = NETERROR_FULL;
  // A request that fails here never reaches the host's screens. It leaves everAsked and lastAskMs
  // alone, so it does not make the next request wait.
  if (error) {
    unsigned char code[4];
    Engine::PutNetInts(code, {error});
    SendFrame(peer, NETFRAME_ERROR, sizeof code, code);
    return;
  }
  peer.joinAsked = true;
  peer.everAsked = true;
  peer.lastAskMs = Engine::NetNowMs();
  const std::string question =
      Engine::TextOfNetName(peer.alias) + " would like to join " + Engine::TextOfNetName(mRoom.gameName) + ".";
  // The event holds two ints, 0 and the asker's id, then the question and its closing zero. A
  // question of 28 characters makes 8 + 28 + 1 = 37 bytes. WithdrawJoin finds the request again by
  // the id at offset 4.
  std::string request(8, '\0');
  Engine::PutNetInts(reinterpret_cast<unsigned char*>(request.data()), {0, peer.clientId});
  request += question;
  request.push_back('\0');
  QueueEvent(NETEVENT_JOIN_REQUEST, static_cast<DWORD>(request.size()), request.data());
}

// Takes back a raised request in one of two ways: if its event is still in the queue, the event is
// removed; if it was already read, a second event tells the screens that the question no longer
// stands.
void NetworkKernel::WithdrawJoin(Peer& peer) {
  peer.joinAsked = false;
  const auto asks = [&peer](const Message& message) {
    // The size is checked before the id is read, because the id takes bytes 4 to 7.
    return message.id == NETEVENT_JOIN_REQUEST && message.packet && message.packet->GetDataSize() >= 8 &&
           Engine::NetIntAt(message.packet->GetData() + 4) == peer.clientId;
  };
  // Not read yet: it is no longer asked at all.
  if (const auto unread = std::find_if(mQueue.begin(), mQueue.end(), asks); unread != mQueue.end()) {
    // Forget works on the message itself, so it has to run before erase destroys it.
    Forget(*unread);
    mQueue.erase(unread);
    return;
  }
  unsigned char ids[8];
  Engine::PutNetInts(ids, {0, peer.clientId});
  QueueEvent(NETEVENT_JOIN_WITHDRAWN, sizeof ids, ids);
}

bool NetworkKernel::NameInRoom(const std::string& alias) const {
  // A host without a name is listed as "Host" by PublishRoom, so that name counts as taken too.
  if (Engine::SameNetName(mAlias.empty() ? std::string("Host") : mAlias, alias)) return true;
  return std::any_of(mPeers.begin(), mPeers.end(), [&](const auto& other) {
    // The machine now greeting has no hello yet and cannot clash with itself. A dead connection no
    // longer holds its name.
    return other->hello && !other->dead && Engine::SameNetName(other->alias, alias);
  });
}

void NetworkKernel::Refuse(Peer& peer, int code) {
  unsigned char payload[4];
  Engine::PutNetInts(payload, {code});
  // Sent before any welcome, so the client takes the code as a failed login and not as a lobby
  // error.
  SendFrame(peer, NETFRAME_ERROR, sizeof payload, payload);
  peer.dead = true;
}

// Checks the name, then whether it is taken, then the places, then the id, and answers the first
// failure with its code. The peer is changed only once all have passed; on false it has been
// refused and is dead.
bool NetworkKernel::AdmitGreeting(Peer& peer, const std::string& alias) {
  // Another "Hosty" would read as the host in the room and in chat.
  if (!Engine::IsNetName(alias)) {
    Refuse(peer, NETLOGIN_BAD_NAME);
  } else if (NameInRoom(alias)) {
    // The leading 1 is the host's own place. If the limit were 8, seven welcomed machines would
    // fill the room, as 1 + 7 reaches it.
    Refuse(peer, NETLOGIN_NAME_IN_USE);
  } else if (1 + std::count_if(mPeers.begin(), mPeers.end(), [](const auto& p) { return p->hello && !p->dead; }) >=
                 Engine::kNetMaxClients ||
             std::count_if(mPeers.begin(), mPeers.end(), [&](const auto& p) {
               // Only welcomed, living connections from the same address count. With
               // placesPerAddress at 2, a third machine from there is refused even when the room
               // has space.
               return p->hello && !p->dead && p->source == peer.source;
             }) >= GetSettings().placesPerAddress) {
    // One address fills no room: its own places count against it.
    Refuse(peer, NETERROR_FULL);
  } else if (const int id = NextClientId(); id == 0) {
    // Every id is still held by a machine that was here: none is given twice.
    Refuse(peer, NETERROR_FULL);
  } else {
    // From here on the peer counts in the name and place checks, and its other frames are taken.
    peer.hello = true;
    peer.alias = alias;
    peer.clientId = id;
    return true;
  }
  ++mDroppedFrames;
  return false;
}

// A target of -1 reaches the whole game and this machine's queue, this machine's own id only the
// queue, and another id only that machine. A target that is unknown, outside the game or the
// sender itself gets nothing, and the packet is let go.
void NetworkKernel::Deliver(int target, std::unique_ptr<NetworkPacket> packet, const Peer* from) {
  if (target == -1) {
    Broadcast(*packet, from, true, from);
  } else if (target != mOwnId) {
    if (Peer* to = FindPeer(target); to && to->inGame && to != from) SendTo(*to, *packet, from);
    return;
  }
  // Read in a statement of its own: within one call the move could empty the packet before its
  // type is asked for.
  const DWORD type = packet->GetType();
  Queue(type, std::move(packet));
}

// ---- rooms and games ----

void NetworkKernel::PublishRoom() {
  // Rebuilds the member list from the living peers and sends the whole record, so whoever changes
  // a peer or the game must do so before calling this. At a client it does nothing.
  if (!IsHost()) return;
  mRoom.members.clear();
  // The host comes first, and counts as in the game whenever a game is open.
  mRoom.members.push_back({mOwnId, !mRoom.gameName.empty(), mAlias.empty() ? std::string("Host") : mAlias});
  for (const auto& peer : mPeers) {
    if (peer->hello && !peer->dead) mRoom.members.push_back({peer->clientId, peer->inGame, peer->alias});
  }
  mRoom.tcpPort = ListeningPort();
  const std::string record = Engine::EncodeRoom(mRoom);
  NetworkPacket packet(NETFRAME_ROOM, 0, static_cast<DWORD>(record.size()), record.data());
  packet.SetSender(mOwnId);
  // Sent to machines outside the game too, since they need the room's members and its game to
  // choose from.
  Broadcast(packet, nullptr, false);
  QueuePlain(NETEVENT_GAME_CHANGED, 0);
}

// Compares the new record with the old one and raises an event only for what differs. A member who
// moves from the room into the game leaves the roster equal but changes the players, so only
// NETEVENT_GAME_CHANGED follows.
void NetworkKernel::ApplyRoom(const Engine::NetRoom& room) {
  const auto roster = [](const Engine::NetRoom& r) {
    std::vector<std::pair<int, std::string>> list;
    for (const auto& member : r.members) list.emplace_back(member.clientId, member.alias);
    return list;
  };
  const auto players = [](const Engine::NetRoom& r) {
    std::vector<int> list;
    for (const auto& member : r.members) {
      if (member.inGame) list.push_back(member.clientId);
    }
    return list;
  };
  // All three comparisons have to be made before mRoom is overwritten below.
  const bool roomChanged = roster(room) != roster(mRoom);
  const bool gamesChanged = room.gameName != mRoom.gameName || room.started != mRoom.started;
  const bool gameChanged = players(room) != players(mRoom);
  const int ownId = mOwnId;
  mRoom = room;
  for (const auto& member : room.members) {
    // The host's list confirms that this machine is in the game and gives the name as the host
    // spells it. Being absent from the list does not clear the name here.
    if (member.clientId == ownId && member.inGame) mGameName = room.gameName;
  }
  if (roomChanged) QueuePlain(NETEVENT_ROOM_CHANGED, 0);
  if (gamesChanged) QueuePlain(NETEVENT_GAMES_CHANGED, 0);
  if (gameChanged) QueuePlain(NETEVENT_GAME_CHANGED, 0);
}

void NetworkKernel::ApplyGameStep(int clientId, int step, int hole) {
  // The host's own confirmation starts the game and its final ends it.
  const bool byHost = clientId == mOwnId;
  switch (step) {
    case Engine::NETSTEP_VALIDATE:
      if (byHost && !mRoom.started) {
        mRoom.started = true;
        PublishRoom();
      }
      break;
    case Engine::NETSTEP_UPDATE:
      // The hole only rises, and to 18 at most. At hole 4 a late report of 3 is ignored, 5 is
      // taken and published, and 19 is ignored.
      if (hole > mRoom.hole && hole <= 18) {
        mRoom.hole = hole;
        PublishRoom();
      }
      break;
    case Engine::NETSTEP_FINAL:
      // A game must have started to be finished. The started mark stays set, so a finished game
      // still takes no one in.
      if (byHost && !mRoom.final && mRoom.started) {
        mRoom.final = true;
        PublishRoom();
      }
      break;
    default: break;
  }
}

std::string NetworkKernel::GetCurrentRoomName() const {
  if (!mConnected) return {};
  switch (mService) {
    case NETSERVICE_INTERNET: return "Main Lobby";
    case NETSERVICE_LAN: return "LAN";
    default: return "Direct IP";
  }
}

bool NetworkKernel::GetRoomName(char* buffer, std::size_t size, int index) const {
  if (index < 0 || index >= GetNumberOfRooms() || !buffer || size == 0) return false;
  CopyOut(buffer, size, GetCurrentRoomName());
  return true;
}

bool NetworkKernel::IsJoinAllowed(const char* name) const {
  const Engine::NetRoom* room = FindGame(name);
  if (!room || room->started) return false;
  // Counted from the room record and not from the peers, so it also works at a client and for a
  // game only heard of on the LAN.
  const auto playing = std::count_if(room->members.begin(), room->members.end(),
                                     [](const Engine::NetMember& member) { return member.inGame; });
  return playing < Engine::kNetMaxClients;
}

bool NetworkKernel::UpdateGameList() {
  if (!mConnected) return false;
  mLastDiscoveryMs = 0;
  return true;
}

int NetworkKernel::GetNumberOfGames() const { return static_cast<int>(Games().size()); }

// The pointers lead into mLanHosts or mRoom and hold only until those change. Callers use them at
// once or copy what they need.
std::vector<const Engine::NetRoom*> NetworkKernel::Games() const {
  std::vector<const Engine::NetRoom*> games;
  // A LAN machine outside any host's room sees the games the hosts announce.
  if (!mListener.IsOpen() && mPeers.empty()) {
    for (const LanHost& host : mLanHosts) {
      if (!host.room.gameName.empty()) games.push_back(&host.room);
    }
  } else if (!mRoom.gameName.empty()) {
    games.push_back(&mRoom);
  }
  return games;
}

const Engine::NetRoom* NetworkKernel::FindGame(const char* name) const {
  // By its name as it travels, or as the screens show it.
  for (const Engine::NetRoom* room : Games()) {
    // A null name matches no game, so callers may pass one and get a null result.
    if (SameName(room->gameName, name) || SameName(Engine::TextOfNetName(room->gameName), name)) return room;
  }
  return nullptr;
}

bool NetworkKernel::GetGameName(char* buffer, std::size_t size, int index) const {
  const std::vector<const Engine::NetRoom*> games = Games();
  if (index < 0 || index >= static_cast<int>(games.size()) || !buffer || size == 0) return false;
  // Shown as the room's names are: a name sent as UTF-8 in the program's code page.
  CopyOut(buffer, size, Engine::TextOfNetName(games[static_cast<std::size_t>(index)]->gameName));
  return true;
}

int NetworkKernel::GetNumberOfPlayersInGame(const char* name) const {
  const Engine::NetRoom* room = FindGame(name);
  if (!room) return 0;
  return static_cast<int>(
      std::count_if(room->members.begin(), room->members.end(), [](const Engine::NetMember& m) { return m.inGame; }));
}

bool NetworkKernel::GetPlayerNameInGame(char* buffer, std::size_t size, const char* name, int index) const {
  const Engine::NetRoom* room = FindGame(name);
  if (!room || !buffer || size == 0) return false;
  int found = 0;
  for (const auto& member : room->members) {
    if (!member.inGame) continue;
    // The index counts only members in the game. With the host in, Ann out and Bob in, index 1 is
    // Bob. An index out of range, negative ones included, ends in false.
    if (found++ == index) {
      CopyOut(buffer, size, Engine::TextOfNetName(member.alias));
      return true;
    }
  }
  return false;
}

bool NetworkKernel::IsGameInProgress() const {
  // Asks about this machine's own game, and is false again after the final. The overload taking a
  // name looks only at whether that game has started.
  return !mGameName.empty() && SameName(mRoom.gameName, mGameName.c_str()) && mRoom.started && !mRoom.final;
}

bool NetworkKernel::IsGameInProgress(const char* name) const {
  const Engine::NetRoom* room = FindGame(name);
  return room && room->started;
}

int NetworkKernel::GetGameHoleNumber(const char* name) const {
  const Engine::NetRoom* room = FindGame(name);
  // 0 stands both for an unknown game and for one with no hole reported yet.
  return room ? room->hole : 0;
}

int NetworkKernel::GetNumberOfPlayers() const {
  if (mGameName.empty()) return 0;
  return GetNumberOfPlayersInGame(mGameName.c_str());
}

std::vector<Engine::NetMember> NetworkKernel::RoomMembers() const {
  // Only a logged-in LAN machine with no connection and no listener has to piece a list together;
  // all others have the room's record.
  if (mService != NETSERVICE_LAN || mListener.IsOpen() || !mPeers.empty() || !mLoggedIn) return mRoom.members;
  std::vector<Engine::NetMember> members{{mOwnId, false, mAlias}};
  // Names are listed once. If two hosts announce the same name, the entry of the first one stays,
  // and this machine's own entry comes before both.
  const auto listed = [&members](const std::string& alias) {
    return std::any_of(members.begin(), members.end(),
                       [&alias](const Engine::NetMember& m) { return Engine::SameNetName(m.alias, alias); });
  };
  for (const LanHost& host : mLanHosts) {
    for (const auto& member : host.room.members) {
      if (!member.alias.empty() && !listed(member.alias)) members.push_back(member);
    }
  }
  return members;
}

bool NetworkKernel::GetRoomPlayerName(char* buffer, std::size_t size, int index) const {
  const std::vector<Engine::NetMember> members = RoomMembers();
  if (index < 0 || index >= static_cast<int>(members.size()) || !buffer || size == 0) return false;
  CopyOut(buffer, size, Engine::TextOfNetName(members[static_cast<std::size_t>(index)].alias));
  return true;
}

int NetworkKernel::GetClientId(const char* alias) const {
  // The text is brought into the form names travel in before it is compared; a null alias becomes
  // an empty one.
  const std::string name = Engine::NetNameOfText(alias ? alias : "");
  for (const auto& member : RoomMembers()) {
    if (Engine::SameNetName(member.alias, name)) return member.clientId;
  }
  return -1;
}

bool NetworkKernel::IsPlayerInGame(const char* alias) const {
  const std::string name = Engine::NetNameOfText(alias ? alias : "");
  for (const auto& member : RoomMembers()) {
    if (Engine::SameNetName(member.alias, name)) return member.inGame;
  }
  return false;
}

const CPlayer* NetworkKernel::FindNetPlayer(int playerId) const {
  const PlayerRefArray* selected = mState.gameSettings.GetSelectedPlayers();
  for (int i = 0; i < selected->GetSize(); ++i) {
    const CPlayer* player = selected->GetAt(i)->GetPlayer();
    if (player && player->GetRemoteID() == playerId) return player;
  }
  return nullptr;
}

bool NetworkKernel::GetPlayerAlias(char* buffer, std::size_t size, int id) const {
  if (!buffer || size == 0) return false;
  // Ids from 256 up are golfers, found by their remote id among the selected players; lower ones
  // are machines, found by client id in the room.
  if (id >= 256) {
    const CPlayer* player = FindNetPlayer(id);
    if (!player) return false;
    CopyOut(buffer, size, player->GetName());
    return true;
  }
  for (const auto& member : mRoom.members) {
    if (member.clientId == id) {
      CopyOut(buffer, size, Engine::TextOfNetName(member.alias));
      return true;
    }
  }
  return false;
}

int NetworkKernel::GetLocalGameId() const {
  for (const auto& [gameId, game] : mState.games) {
    for (int index = 0; index < static_cast<int>(game.players.size()); ++index) {
      const CPlayer* player = mState.FindPlayer(gameId, index);
      // The first game with a golfer who is not remote is taken as this machine's own.
      if (player && !player->IsRemote()) return gameId;
    }
  }
  return -1;
}

bool NetworkKernel::CreateGame(const char* name, const char* /*password*/, int /*flags*/) {
  if (!mConnected || !name) return false;
  std::string game(name);
  game = game.substr(0, Engine::kNetNameSize - 4);
  // Refuses an empty name as well as one of blanks only, since neither has a character other than
  // a blank.
  if (game.find_first_not_of(' ') == std::string::npos) return false;
  if (!mListener.IsOpen()) {
    // A LAN machine becomes a host when it creates a game; a client never does.
    if (mService != NETSERVICE_LAN || !mPeers.empty()) return false;
    // Looking for hosts ends before this machine starts to listen as one; the games heard of so
    // far go with it.
    mDiscovery.Close();
    mLanHosts.clear();
    if (!Listen()) {
      Connect(nullptr, 0);
      return false;
    }
  }
  if (!mRoom.gameName.empty()) return false;
  // The room is filled in before PublishRoom, which reads the name to decide whether the host is
  // in the game.
  mRoom.gameName = game;
  mRoom.started = false;
  mRoom.final = false;
  mRoom.hole = 0;
  mGameName = game;
  PublishRoom();
  // The host is in its game as a guest it let in is: its lobby hears it the same way and shows
  // the game with its start.
  unsigned char ids[8];
  Engine::PutNetInts(ids, {0, mOwnId});
  QueueEvent(NETEVENT_JOINED, sizeof ids, ids);
  return true;
}

bool NetworkKernel::JoinGame(const char* name, const char* /*password*/, bool /*invitation*/) {
  if (!mConnected || !name || !*name) return false;
  // The host is already in its one game, so it sends nothing and only answers whether the name is
  // that game's.
  if (IsHost()) return FindGame(name) != nullptr;
  // The name is also set while a request is unanswered, so a second one cannot be sent before the
  // first is settled or left.
  if (!mGameName.empty()) return false;
  // The game as its host names it, whichever way it was asked for.
  const Engine::NetRoom* room = FindGame(name);
  // A copy, because room may point into mLanHosts, which is cleared below before the name is sent.
  const std::string game = room ? room->gameName : std::string(name);
  if (mPeers.empty()) {
    // A LAN machine reaches the host that announced the game.
    const auto host =
        std::find_if(mLanHosts.begin(), mLanHosts.end(), [&](const LanHost& h) { return &h.room == room; });
    // For a name no host announced, room is null and equals no entry's address, so the search ends
    // here.
    if (host == mLanHosts.end() || !mLoggedIn) return false;
    const Platform::NetEndpoint endpoint = host->endpoint;
    if (!ConnectTo(endpoint)) return false;
    mDiscovery.Close();
    mLanHosts.clear();
    unsigned char alias[Engine::kNetAliasSize];
    Engine::PutText(alias, sizeof alias, mAlias);
    // The greeting has to go first: the host drops a join from a machine that has not greeted it.
    // The welcome need not be awaited, as the frames are handled in order.
    SendFrame(*mPeers.front(), NETFRAME_HELLO, sizeof alias, alias);
  }
  unsigned char field[Engine::kNetNameSize];
  Engine::PutText(field, sizeof field, game);
  SendFrame(*mPeers.front(), NETFRAME_JOIN, sizeof field, field);
  // Read back from the field as sent, so a name cut to fit is remembered just as the host receives
  // it.
  mGameName = Engine::TextOf(field, sizeof field);
  return !mPeers.front()->dead;
}

int NetworkKernel::MachinesInGame() const {
  // The 1 is the host itself, which is no peer of its own.
  return 1 + static_cast<int>(std::count_if(mPeers.begin(), mPeers.end(), [](const auto& p) { return p->inGame; }));
}

bool NetworkKernel::JoinAccept(int clientId) {
  Peer* peer = IsHost() ? FindPeer(clientId) : nullptr;
  if (!peer || !peer->joinAsked) return false;
  // Checked again, because things may have changed since the request was raised: with one place
  // left and two requests open, accepting the first fills the game and the second is declined
  // here.
  if (mRoom.gameName.empty() || mRoom.started || MachinesInGame() >= Engine::kNetMaxClients) {
    // Called while joinAsked is still set, since JoinRefuse does nothing without it.
    JoinRefuse(clientId);
    return false;
  }
  peer->joinAsked = false;
  peer->inGame = true;
  unsigned char ids[8];
  Engine::PutNetInts(ids, {0, mOwnId});
  // The answer goes out before the room record that lists the guest as playing.
  SendFrame(*peer, NETEVENT_JOINED, sizeof ids, ids);
  PublishRoom();
  return true;
}

bool NetworkKernel::JoinRefuse(int clientId) {
  Peer* peer = IsHost() ? FindPeer(clientId) : nullptr;
  if (!peer || !peer->joinAsked) return false;
  // The time of the request stays, so a declined machine that asks again too soon is held until
  // its turn.
  peer->joinAsked = false;
  unsigned char ids[8];
  Engine::PutNetInts(ids, {0, mOwnId});
  SendFrame(*peer, NETEVENT_DECLINED, sizeof ids, ids);
  return true;
}

bool NetworkKernel::LeaveGame() {
  if (mGameName.empty()) return false;
  if (IsHost()) {
    // Guests of a started game hear that the host left; before the start they hear that the game
    // was closed.
    NetworkPacket notice(mRoom.started ? DWORD{PACKET_HOST_LEFT} : DWORD{NETEVENT_GAME_CLOSED}, 0, 0, nullptr);
    notice.SetSender(mOwnId);
    // Has to come before the inGame marks are cleared, as they decide who receives it.
    Broadcast(notice, nullptr, true);
    // A machine whose join is not answered yet waits on this game too: it is told, not left waiting.
    for (auto& peer : mPeers)
      if (peer->joinAsked && !peer->inGame && peer->hello) SendTo(*peer, notice);
    for (auto& peer : mPeers) peer->inGame = peer->joinAsked = peer->joinHeld = false;
    mRoom.gameName.clear();
    mRoom.started = mRoom.final = false;
    mRoom.hole = 0;
    mGameName.clear();
    mRemoteCounts.clear();
    // Publishes the room with an empty game name, so machines outside the game also see that it is
    // gone.
    PublishRoom();
    return true;
  }
  if (mPeers.empty()) return false;
  if (IsGameInProgress()) {
    // The other machines mark this machine's golfers gone.
    const int count = static_cast<int>(OwnPlayers().size());
    for (int i = 0; i < count; ++i) SendLeaving(Engine::NetPlayerId(mOwnId, i));
  }
  // Sent last: once the host has taken it, this machine is out of the game and its notices about
  // its golfers would be dropped.
  SendFrame(*mPeers.front(), NETFRAME_LEAVE, 0, nullptr);
  mGameName.clear();
  return true;
}

bool NetworkKernel::SetMultiplayerObservers(int observers) {
  if (!mConnected) return false;
  // Any value but 0 is kept as 1. A client changes only its own copy; the host also tells the
  // game's machines and publishes the room.
  mRoom.observers = observers != 0 ? 1 : 0;
  if (IsHost()) {
    unsigned char payload[4];
    Engine::PutNetInts(payload, {mRoom.observers});
    NetworkPacket packet(PACKET_MULTIPLAYER_SETTINGS, 0, sizeof payload, payload);
    packet.SetSender(mOwnId);
    Broadcast(packet, nullptr, true);
    PublishRoom();
  }
  return true;
}

bool NetworkKernel::SetGameSettings() {
  if (mGameName.empty()) return false;
  // Copies the shared base settings into every game kept here, and only while this machine has a
  // game.
  for (auto& [id, game] : mState.games) game.settings.CopyBase(mState.gameSettings);
  return true;
}
