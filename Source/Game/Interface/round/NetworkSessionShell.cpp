/*
 * Runs a network round from connecting to leaving. Queued NETSESSION states drive the connection:
 * connect, log in, wait for the login, lobby, then the game, with errors ending in a disconnect.
 * After the state, each tick pumps received messages through GateNetworkMessage, which checks
 * size, payload, sender and ownership before a message is dispatched from the root shell. Records
 * that arrive before the round is up wait in mHeld and are delivered first once it is. Packets
 * made on this machine take the other way, through GM_SENDPACKET and SendRuleOf.
 */
#include "round/NetworkSessionShell.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "AppShell.h"
#include "Engine/NetRecords.h"
#include "Engine/NetworkKernel.h"
#include "GameShell.h"
#include "Host/ByteOrder.h"
#include "Language/Language.h"
#include "Mfc/CString.h"
#include "Win32/Time.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/NetworkPacket.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/Player.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "online/LobbyShells.h"
#include "round/GameLevelShell.h"
#include "round/InRoundPackets.h"
#include "shell/RootServices.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr const char* kNetworkKey = "Software\\Halvane\\Brackenfall\\Network";
constexpr const char* kUsersKey = "Software\\Halvane\\Brackenfall\\Users";
constexpr const char* kLoginValue = "login";
constexpr const char* kDefaultGameValue = "DEFAULTGAME";
// Both byte limits must stay within the 64-byte buffer of ReadBoundedText, which hands them on as
// the room for the value.
constexpr DWORD kLoginBytes = 32;
constexpr DWORD kDefaultGameBytes = 33;
constexpr int kLobbyTitle = 30299;

constexpr DWORD kTextNetworkGame = 27402;
constexpr DWORD kTextBadLogin = 27401;
constexpr DWORD kTextGameClosed = 27519;
constexpr DWORD kTextLoginFailed = 27517;
constexpr DWORD kTextNoGameCreated = 32007;
constexpr DWORD kTextLateList = 27441;
constexpr DWORD kTextListRefused = 27510;
constexpr DWORD kTextHasLeft = 27430;
constexpr DWORD kTextAPlayer = 27436;
constexpr DWORD kTextHostNeeded = 27536;
constexpr DWORD kTextHostLeft = 32111;
constexpr DWORD kCaptionGameClosed = 32110;
constexpr DWORD kTextSilentTooLong = 32004;
constexpr DWORD kCaptionConnectionLost = 27478;
constexpr DWORD kTextConnectionLost = 25545;
constexpr DWORD kCaptionNetworkGame = 25535;
constexpr DWORD kTextNoConnection = 32000;
constexpr DWORD kCaptionLoginTimedOut = 27458;
constexpr DWORD kTextNameInUse = 39760;
constexpr DWORD kTextPortInUse = 39761;
constexpr DWORD kTextHostSilent = 39762;

// A registry text of at most `bytes` bytes, terminated here whatever it holds.
std::string ReadBoundedText(HKEY root, const char* key, const char* value, DWORD bytes) {
  char buffer[64] = {};
  RegEntry entry(root, key);
  const DWORD got = entry.GetValue(value, buffer, bytes);
  if (got == 0) return {};
  // A stored value need not end in a zero, so the scan is bounded by the count that was read.
  return std::string(buffer, strnlen(buffer, got));
}

// The int32 a payload holds, only when it is exactly that.
bool ReadWord(const NetworkPacket* packet, std::int32_t& value) { return packet && ReadInt(*packet, value); }

// A listed type from any other sender is refused by the gate. Player information is split by
// sub-type: moving to a hole is the host's right, while a golfer's record is judged later by who
// owns the golfer.
bool IsHostOnly(const NetworkPacket& packet) {
  switch (packet.GetType()) {
    case PACKET_GAME_SETTINGS:
    case PACKET_WIND:
    case PACKET_HOST_LEFT:
    case PACKET_MULTIPLAYER_SETTINGS:
    case NETEVENT_GAME_READY:
    case NETEVENT_JOINED:
    case NETEVENT_DECLINED:
    case NETEVENT_GAME_CLOSED: return true;
    case PACKET_PLAYER_INFORMATION: return packet.GetSubType() == SUBTYPE_GO_TO_HOLE;
    default: return false;
  }
}

// Notices this machine's own network layer makes about itself. No frame of these types comes off
// the wire (NetworkPacket::Decode knows no payload of theirs), so each is this machine's own, under
// whatever id it had when it was made: a connection lost takes the id back before the notice is read.
bool IsOwnNotice(DWORD type) {
  return type == NETEVENT_CONNECTION_LOST || type == NETEVENT_LOGIN_FAILED || type == NETEVENT_JOIN_REQUEST ||
         type == NETEVENT_JOIN_WITHDRAWN;
}

// In-round packets that act for one player of one game.
bool ActsForPlayer(DWORD type) {
  switch (type) {
    case PACKET_MENU_COMMAND:
    case PACKET_PLAYER_INFORMATION:
    case PACKET_PLAYER_ACTION:
    case PACKET_TURN_NOTICE:
    case PACKET_SWING:
    case PACKET_STROKE:
    case PACKET_PICKUP:
    case PACKET_PLAYER_SYNC:
    case PACKET_BODY_POSITION:
    case PACKET_TURN_START: return true;
    default: return false;
  }
}

// The owning machine is worked out from the golfer's remote id and compared with the sender. A
// null player or one of this machine is owned by no peer.
bool Owns(int sender, const CPlayer* player) {
  return player && player->IsRemote() && Engine::NetPlayerOwner(player->GetRemoteID()) == sender;
}

// A team's choice may name any member of the honoured side, when the sender
// plays one of its members.
NetRefusal GateTeamChoice(CGameCommand& game, int member, int sender) {
  // The chosen member need not belong to the sender. It is enough that he is in the team with
  // honours and that the sender plays somebody in that team.
  const CTeam* team = game.GetTeamWithHonors();
  const CPlayer* chosen = game.GetPlayer(member);
  if (!team || !chosen || chosen->GetTeam() != team) return NetRefusal::NotOwner;
  // The member list ends with a null pointer. The cast is there because GetPlayers is called on a
  // non-const team; the list is only read.
  for (CPlayer* const* each = const_cast<CTeam*>(team)->GetPlayers(); *each; ++each)
    if (Owns(sender, *each)) return NetRefusal::None;
  return NetRefusal::NotOwner;
}

// The game is checked before anything else because DeliverOrHold relies on NoGame: that answer,
// and no other, makes an early record wait for the round. Moving this test behind the player
// checks would turn such records into refusals.
NetRefusal GateInRound(const NetworkPacket& packet, const NetGateView& view) {
  const int gameId = static_cast<int>(packet.GetGameID());
  CGameCommand game;
  if (!view.level || !view.level->GetGameShell(gameId) || !game.Select(gameId)) return NetRefusal::NoGame;
  if (!ActsForPlayer(packet.GetType())) return NetRefusal::None;
  // The host moves everybody to a hole.
  if (packet.GetType() == PACKET_PLAYER_INFORMATION && packet.GetSubType() == SUBTYPE_GO_TO_HOLE)
    return NetRefusal::None;
  const int member = static_cast<int>(packet.GetPlayerID());
  if (packet.GetType() == PACKET_PLAYER_ACTION && packet.GetSubType() == SUBTYPE_TEAM_SHOT_SELECTION)
    return GateTeamChoice(game, member, packet.GetSender());
  const CPlayer* player = game.GetPlayer(member);
  if (!player) return NetRefusal::NotOwner;
  // Tested apart from ownership so that the log can tell a packet for one of this machine's
  // golfers from one for another peer's golfer.
  if (!player->IsRemote()) return NetRefusal::LocalPlayer;
  return Owns(packet.GetSender(), player) ? NetRefusal::None : NetRefusal::NotOwner;
}

}  // namespace

const char* NetRefusalText(NetRefusal refusal) {
  switch (refusal) {
    case NetRefusal::None: return "passed";
    case NetRefusal::NoPacket: return "no packet";
    case NetRefusal::Size: return "bad size";
    case NetRefusal::SubType: return "a sub-type the type does not carry so";
    case NetRefusal::Value: return "a value out of range";
    case NetRefusal::NotHost: return "not from the host";
    case NetRefusal::NoGame: return "no such game in the round";
    case NetRefusal::NotOwner: return "a player the sender does not own";
    case NetRefusal::LocalPlayer: return "a player of this machine";
  }
  return "refused";
}

// The checks build on one another: first that there is a packet, then its size and payload, then
// the sender, then the game and player. The later steps load bytes without checking the size
// themselves, so they must stay behind CheckPayload.
NetRefusal GateNetworkMessage(const MessageInput& message, const NetGateView& view) {
  // Plain codes come from this machine's network layer only.
  if (!message.paramIsPacket) return NetRefusal::None;
  const auto* packet = reinterpret_cast<const NetworkPacket*>(message.param);
  if (!packet) return NetRefusal::NoPacket;
  const DWORD type = packet->GetType();
  const int sender = packet->GetSender();
  // The message id must repeat the packet's type, since dispatch goes by the id and the rules
  // below by the type. The transmitted size must be the header plus exactly the data, so a packet
  // with 4 bytes of data has to measure PACKET_HEADER_SIZE + 4.
  if (static_cast<DWORD>(message.id) != type || packet->GetTransmitSize() != PACKET_HEADER_SIZE + packet->GetDataSize())
    return NetRefusal::Size;
  // This machine's own notices never travel, so no wire rule covers them;
  // their handlers read only what they are sure of.
  if (IsOwnNotice(type)) return NetRefusal::None;
  switch (NetworkPacket::CheckPayload(type, packet->GetSubType(), packet->GetData(), packet->GetDataSize())) {
    case PacketError::None: break;
    case PacketError::PayloadInvalid: return NetRefusal::Value;
    case PacketError::SubTypeNotAllowed: return NetRefusal::SubType;
    default: return NetRefusal::Size;
  }
  // The host is known by the id in the view, so the caller has to fill in the current host for
  // each message.
  if (IsHostOnly(*packet) && sender != view.hostId) return NetRefusal::NotHost;
  std::int32_t player = 0;
  switch (type) {
    case NETEVENT_PLAYER_LEAVING:
      // The host tells of a machine that went; this machine of the host that went.
      return sender == view.hostId || sender == view.ownId ? NetRefusal::None : NetRefusal::NotHost;
    case NETEVENT_DECLINED:
    case NETEVENT_INVITATION:
    case NETEVENT_INVITE_DECLINED:
      // The player an answer or an invitation names is the one who sent it.
      return static_cast<int>(Platform::LoadLE<std::uint32_t>(packet->GetData() + 4)) == sender ? NetRefusal::None
                                                                                                : NetRefusal::NotOwner;
    case PACKET_LEAVE_GAME:
      // The result is not tested because CheckPayload has already passed this payload.
      ReadWord(packet, player);
      return Engine::NetPlayerOwner(player) == sender ? NetRefusal::None : NetRefusal::NotOwner;
    case PACKET_WIND: return GateInRound(*packet, view);
    case PACKET_TURN_END:
      // Every machine builds and applies each golfer's turn end itself; one received acts for nobody.
      return NetRefusal::None;
    // Types that act for nobody in the round pass here and are left to the checks in their own
    // handlers.
    default: return ActsForPlayer(type) ? GateInRound(*packet, view) : NetRefusal::None;
  }
}

// Records still waiting hold a message and a claim on their sender's id, and both are given back
// here.
NetworkSessionShell::~NetworkSessionShell() {
  for (MessageInput& held : mHeld) LetHeldGo(held);
}

// The sender is read out of the packet, so his id must be released before the message that
// contains it.
void NetworkSessionShell::LetHeldGo(MessageInput& held) {
  network.ReleaseSender(reinterpret_cast<const NetworkPacket*>(held.param)->GetSender());
  NetworkCommand::ReleaseMsg(held);
}

void NetworkSessionShell::Start() {
  CGolfShell::Start();
  // A connection that cannot be created goes straight to the error state, which leads on to the
  // disconnect and back to the root.
  PostCommand(network.CreateConnection(service) ? NETSESSION_CONNECT : NETSESSION_ERROR);
  // The first tick is idle.
  PostCommandFront(0);
}

// The game is left while the connection still stands; the base ends last.
int NetworkSessionShell::End() {
  network.LeaveGame();
  network.DestroyConnection();
  return SessionShell::End();
}

bool NetworkSessionShell::Process() {
  const int state = GetState();
  // The range test needs NETSESSION_CONNECT to be the lowest network state and NETSESSION_ERROR
  // the highest. A new state numbered outside them would not reach RunState. States of the round
  // itself fall through to the base.
  if (state >= NETSESSION_CONNECT && state <= NETSESSION_ERROR) RunState(state);
  SessionPump();
  return SessionShell::Process();
}

void NetworkSessionShell::RunState(int state) {
  switch (state) {
    case NETSESSION_CONNECT: SessionConnect(); break;
    case NETSESSION_DISCONNECT: SessionDisconnect(); break;
    case NETSESSION_LOGIN: SessionLogin(); break;
    case NETSESSION_WAIT_LOGIN: SessionWaitLogin(); break;
    case NETSESSION_LOBBY: SessionLobby(); break;
    case NETSESSION_CREATE_GAME: SessionCreateGame(); break;
    case NETSESSION_GAME_JOIN: SessionGameJoin(); break;
    case NETSESSION_GAME_START: SessionGameStart(); break;
    case NETSESSION_GAME_UPDATE: SessionGameUpdate(); break;
    case NETSESSION_GAME_FINAL: SessionGameFinal(); break;
    case NETSESSION_ERROR: SessionError(); break;
    default: break;
  }
}

// Nothing is posted while a run or an end is already queued, so the command does not pile up from
// tick to tick. A viewed game at the end of its round is left alone.
void NetworkSessionShell::OnUnhandledState() {
  if (!level) return;
  GameShell* viewed = level->GetGameShell(level->GetViewedGameId());
  if (!viewed || viewed->GetState() == GAMESHELL_END_ROUND) return;
  // The round keeps running between the network states.
  if (FindCommand(SESSION_RUN, false) == -1 && FindCommand(SESSION_END, false) == -1) PostCommand(SESSION_RUN);
}

// ---- states ----

void NetworkSessionShell::SessionConnect() {
  const bool connected = network.Connect(nullptr, 0) != 0;
  // A reconnect comes through here too, so lists counted on the earlier connection must not count
  // towards the new one.
  playerListsReceived = 0;
  mListSenders.clear();
  if (connected) {
    Sleep(kConnectPauseMs);
    PostCommand(NETSESSION_LOGIN);
  } else {
    ShowConnectFailure();
    PostCommand(NETSESSION_ERROR);
  }
}

void NetworkSessionShell::ShowConnectFailure() {
  // Without it the player sees the connecting screens pass and the menu come back.
  std::string text = LoadText(kTextNoConnection).GetString();
  const int error = network.GetConnectError();
  // An error with no text of its own leaves reason at 0, and the player sees the general line
  // alone. A port in use adds a second line with text 39761.
  const DWORD reason = error == NETCONNECT_PORT_IN_USE ? kTextPortInUse
                       : error == NETCONNECT_NO_ANSWER ? kTextHostSilent
                                                       : 0;
  if (reason) text += std::string("\n") + LoadText(reason).GetString();
  CErrorCommand().ShowBlocked(text.c_str(), kCaptionConnectionLost, 0);
}

// Errors, a cancelled login and a required player's leaving all end here. The root is told once,
// even if it already has the end of the round in its queue.
void NetworkSessionShell::SessionDisconnect() {
  network.Disconnect();
  PostToRootOnce(APPSHELL_ROUND_OVER);
}

void NetworkSessionShell::SessionLogin() {
  CGameSettings& settings = LiveGame();
  // The machine's login name is outside input: bounded and terminated.
  const std::string login = ReadBoundedText(HKEY_LOCAL_MACHINE, kNetworkKey, kLoginValue, kLoginBytes);
  // Without a stored name, the login already in the settings is used.
  if (!login.empty()) settings.Login(login);
  mLoggedIn = false;
  network.Login(settings.Login(), settings.Password(), 0);
  // The password is never kept past the login.
  settings.ForgetPassword();
  // One stamp only: a login after a reconnect starts its own wait.
  clock.ClearStamps(kLoginChannel);
  clock.Stamp(kLoginChannel);
  PostCommand(NETSESSION_WAIT_LOGIN);
}

// Polls by posting itself again, once for each look at the connection, until the login is
// confirmed or kLoginTimeoutMs has passed. Both ways out clear the stamp, so the next login starts
// with a fresh wait.
void NetworkSessionShell::SessionWaitLogin() {
  if (network.IsAuthenticated()) {
    clock.ClearStamps(kLoginChannel);
    mLoggedIn = true;
    SendToRoot(GM_LOGGEDIN);
    PostCommand(NETSESSION_LOBBY);
    return;
  }
  // SessionLogin leaves exactly one stamp. Any other count means no login is being timed, and the
  // state is not posted again.
  if (clock.NumStamps(kLoginChannel) != 1) return;
  if (clock.LastStamp(kLoginChannel) <= kLoginTimeoutMs) {
    PostCommand(NETSESSION_WAIT_LOGIN);
    return;
  }
  clock.ClearStamps(kLoginChannel);
  SendToRoot(GM_LOGINTIMEOUT);
  CErrorCommand().ShowBlocked(kTextNoConnection, kCaptionLoginTimedOut, 0);
  PostCommandFront(NETSESSION_ERROR);
}

void NetworkSessionShell::SessionLobby() { AddChild(new CLobbyShell(kLobbyTitle)); }

void NetworkSessionShell::SessionCreateGame() {
  if (CShell* root = GetParent()) root->PostCommand(APPSHELL_CREATE_GAME);
}

void NetworkSessionShell::SessionGameJoin() { network.SendGameJoin(); }

void NetworkSessionShell::SessionGameStart() {
  network.SendGameValidate();
  network.SendGameUpdate();
}

void NetworkSessionShell::SessionGameUpdate() { network.SendGameUpdate(); }

void NetworkSessionShell::SessionGameFinal() { network.SendGameFinal(); }

// Goes on to the disconnect, so a failure takes the same way out as an ordinary end.
void NetworkSessionShell::SessionError() { PostCommand(NETSESSION_DISCONNECT); }

// ---- the pump ----

void NetworkSessionShell::SessionPump() {
  // Held records are older than anything still in the network queue, so they go first to keep the
  // order of arrival.
  DeliverHeldRecords();
  // The limit keeps a busy connection from holding up the tick; what is left waits for the next
  // pass.
  for (int taken = 0; taken < kMessagesPerPass && network.HasMsg(); ++taken) {
    MessageInput message{};
    if (!network.GetMsg(message)) break;
    DeliverOrHold(message);
    NetworkCommand::ReleaseMsg(message);
  }
  if (network.IsAuthenticated() && clock.LastStamp(kKeepAliveChannel) > kKeepAliveMs) {
    clock.Stamp(kKeepAliveChannel);
    network.KeepAlive();
  }
  // Only the host of a running game sends wind. The stamp is renewed even when no level exists
  // yet, so the next try comes a full interval later.
  if (IsHost() && network.IsGameInProgress() && clock.LastStamp(kWindChannel) > kWindMs) {
    clock.Stamp(kWindChannel);
    if (level) SendWind();
  }
}

// Returns false when the gate refuses the message, which is then counted and logged but not
// dispatched. An accepted one enters at the root shell, so shells other than this one can act on
// it too.
bool NetworkSessionShell::DeliverNetworkMessage(const MessageInput& message) {
  const NetRefusal refusal =
      GateNetworkMessage(message, NetGateView{network.GetClientId(-1), network.GetHostId(), level});
  if (refusal != NetRefusal::None) {
    ++mRefused;
    const auto* packet = message.paramIsPacket ? reinterpret_cast<const NetworkPacket*>(message.param) : nullptr;
    std::fprintf(stderr, "Network message refused: sender %d, type %d: %s\n", packet ? packet->GetSender() : 0,
                 message.id, NetRefusalText(refusal));
    return false;
  }
  CShell* root = GetRootShell();
  // Held across the dispatch because a handler may end the session while this method is still
  // running.
  CShellUseGuard inUse(this);
  (root ? root : this)->OnShellMessage(ShellMessage{0, message.id, 0, message.param});
  return true;
}

bool NetworkSessionShell::IsRoundUp() { return level && level->GetGameShell(level->GetViewedGameId()); }

void NetworkSessionShell::DeliverOrHold(MessageInput& message) {
  // Only a missing game, and only before the round is up, makes a message wait. Every other
  // message goes to DeliverNetworkMessage, which asks the gate again, so a refusal for another
  // reason is counted and logged there.
  const bool early =
      !IsRoundUp() && GateNetworkMessage(message, NetGateView{network.GetClientId(-1), network.GetHostId(), level}) ==
                          NetRefusal::NoGame;
  if (!early) {
    DeliverNetworkMessage(message);
    return;
  }
  // Only packets are ever held: the gate refuses no plain code for want of a game.
  const int sender = reinterpret_cast<const NetworkPacket*>(message.param)->GetSender();
  std::size_t fromSender = 0;
  auto oldest = mHeld.end();
  // The queue is in order of arrival, so the first match is the sender's oldest record. The count
  // is raised after the comparison, which makes it 0 at that first match.
  for (auto it = mHeld.begin(); it != mHeld.end(); ++it) {
    if (reinterpret_cast<const NetworkPacket*>(it->param)->GetSender() != sender) continue;
    if (fromSender++ == 0) oldest = it;
  }
  // A sender who has used up his share loses his own oldest record, so one busy machine cannot
  // push out what others sent. The total limit is looked at only when the sender is still within
  // his share.
  if (fromSender >= kHeldPerPeer) {
    LetHeldGo(*oldest);
    mHeld.erase(oldest);
  } else if (mHeld.size() >= kHeldInAll) {
    // A host stamps the machines of its room; one that stamps more senders holds no more.
    LetHeldGo(mHeld.front());
    mHeld.pop_front();
  }
  // Its sender's id stays its own while the record waits.
  network.HoldSender(sender);
  mHeld.push_back(message);
  // The queue keeps the packet from here on. Clearing the message stops the ReleaseMsg that
  // SessionPump calls next from letting go of a packet that is still waiting.
  message.param = 0;
  message.paramIsPacket = 0;
}

void NetworkSessionShell::DeliverHeldRecords() {
  if (mHeld.empty() || !IsRoundUp()) return;
  // Taken out first: a delivered record may end the session.
  std::deque<MessageInput> held;
  held.swap(mHeld);
  CShellUseGuard inUse(this);
  // Each record passes the gate again, now with the game present, so one that names a golfer its
  // sender does not own is refused at this point. It is let go whether it was accepted or not.
  for (MessageInput& message : held) {
    DeliverNetworkMessage(message);
    LetHeldGo(message);
  }
}

// The caller has made sure of the level. The packet takes the ordinary way out through the root,
// where SendRuleOf lets wind pass for the host.
void NetworkSessionShell::SendWind() {
  const int gameId = level->GetViewedGameId();
  CGameCommand game;
  auto* root = dynamic_cast<CAppShell*>(GetRootShell());
  if (!root || !game.Select(gameId)) return;
  float x = 0.0f;
  float z = 0.0f;
  game.GetWind(x, z);
  root->SendToSession(GM_SENDPACKET, BuildWindPacket(x, z, game.GetWindSpeed(), gameId));
}

// ---- messages ----

bool NetworkSessionShell::OnShellMessage(const ShellMessage& message) {
  // The handlers' results are not used: the base shell sees every message, including those handled
  // here.
  switch (message.id) {
    case PACKET_GAME_SETTINGS: InputHandleGameSettings(message); break;
    case PACKET_PLAYER_LIST: InputHandlePlayerList(message); break;
    case PACKET_USER_MESSAGE: InputHandleRemoteMessage(message); break;
    case PACKET_HOST_LEFT: InputHandleHostLeft(message); break;
    case PACKET_LEAVE_GAME: InputHandleLeaveGame(message); break;
    case PACKET_MULTIPLAYER_SETTINGS: InputHandleMultiplayerSettings(message); break;
    case GM_NETGAMECREATED: InputHandleHostMessage(message); break;
    case GM_COURSESETTINGSDONE: InputHandleCreateGame(message); break;
    case GM_SENDPACKET: InputHandleSendPacket(message); break;
    case GM_PLAYERLEAVING: InputHandlePlayerLeaving(message); break;
    case GM_CONNECTIONLOST: InputHandleConnectionLost(message); break;
    case GM_JOINGAME: InputHandleGameJoin(message); break;
    case GM_ROUNDSTARTED: InputHandleGameStart(message); break;
    case GM_HOLEFINISHED: InputHandleGameUpdate(message); break;
    case GM_ROUNDFINISHED: InputHandleGameFinal(message); break;
    case GM_LOGINFAILED: InputHandleLoginFailed(message); break;
    case GM_QUITREQUESTED: InputHandleQuit(message); break;
    case GM_RECONNECT: InputHandleReconnect(message); break;
    case GM_LOGINCANCEL: InputHandleLoginCancel(message); break;
    case GM_SENDPLAYERLIST: InputHandleSendPlayerList(message); break;
    default: break;
  }
  return SessionShell::OnShellMessage(message);
}

// The cast checks nothing, so use it only for ids whose param holds a packet. A param of 0 gives
// null, which the callers must handle.
NetworkPacket* NetworkSessionShell::PacketOf(const ShellMessage& message) {
  return reinterpret_cast<NetworkPacket*>(message.param);
}

// Queued for a later tick of the parent, unlike SendToRoot, which runs the handlers before it
// returns. A code that is already waiting is not added twice.
void NetworkSessionShell::PostToRootOnce(int code) {
  CShell* root = GetParent();
  if (root && root->FindCommand(code, false) == -1) root->PostCommand(code);
}

void NetworkSessionShell::SendToRoot(int id, LPARAM param) {
  CShell* root = GetRootShell();
  (root ? root : this)->OnShellMessage(ShellMessage{0, id, 0, param});
}

bool NetworkSessionShell::InputHandleHostMessage(const ShellMessage&) {
  if (IsHost()) network.Send(-1, GM_NETGAMECREATED, 0, nullptr);
  return true;
}

bool NetworkSessionShell::InputHandleGameJoin(const ShellMessage&) {
  PostCommand(NETSESSION_GAME_JOIN);
  return true;
}

bool NetworkSessionShell::InputHandleGameStart(const ShellMessage&) {
  PostCommand(NETSESSION_GAME_START);
  return true;
}

bool NetworkSessionShell::InputHandleGameFinal(const ShellMessage&) {
  PostCommand(NETSESSION_GAME_FINAL);
  return true;
}

bool NetworkSessionShell::InputHandleGameUpdate(const ShellMessage& message) {
  // The param names the game whose hole ended. Other games of the round are not this machine's to
  // report.
  if (message.param != network.GetLocalGameId()) return false;
  // At once, without ticking the round again from inside its own tick.
  SessionGameUpdate();
  return true;
}

bool NetworkSessionShell::InputHandleSendPlayerList(const ShellMessage&) {
  // A client sends its golfers to the host alone; the host has nobody to send them to.
  if (!IsHost()) network.SendPlayerList(network.GetHostId());
  return true;
}

bool NetworkSessionShell::InputHandleGameSettings(const ShellMessage& message) {
  const NetworkPacket* packet = PacketOf(message);
  // Only the host's settings count, and the host keeps its own.
  if (IsHost() || !packet || packet->GetSender() != network.GetHostId()) return true;
  CBaseGameSettings base;
  // Read into a separate object first, so a payload that does not parse leaves the live settings
  // as they were.
  if (!CBaseGameSettings::FromBytes(packet->GetData(), packet->GetDataSize(), base)) return true;
  LiveGame().CopyBase(base);
  network.SetGameSettings();
  return true;
}

bool NetworkSessionShell::InputHandleMultiplayerSettings(const ShellMessage& message) {
  std::int32_t observers = 0;
  const NetworkPacket* packet = PacketOf(message);
  if (ReadWord(packet, observers) && packet->GetSender() == network.GetHostId())
    network.SetMultiplayerObservers(observers);
  return true;
}

bool NetworkSessionShell::InputHandleHostLeft(const ShellMessage&) {
  CRootServices* root = GetRootServices();
  // Acts only in the front end. During a round it returns without a message or any change to the
  // settings.
  if (!root || !root->IsInFrontEnd()) return false;
  CErrorCommand().Show(kTextHostLeft, kCaptionGameClosed, 0);
  network.LeaveGame();
  CGameSettings& settings = LiveGame();
  settings.SetLoadedGame(false);
  settings.RemoveBackup();
  PostToRootOnce(APPSHELL_ROUND_OVER);
  return true;
}

bool NetworkSessionShell::InputHandleLoginFailed(const ShellMessage& message) {
  std::int32_t code = 0;
  ReadWord(PacketOf(message), code);
  const DWORD text = code == NETLOGIN_BAD_NAME      ? kTextBadLogin
                     : code == NETLOGIN_GAME_CLOSED ? kTextGameClosed
                     : code == NETLOGIN_NAME_IN_USE ? kTextNameInUse
                                                    : kTextLoginFailed;
  CErrorCommand().Show(text, kTextNetworkGame, 0);
  // Another name may get in: the player goes back to type one.
  if (code == NETLOGIN_NAME_IN_USE) mScreenAfter = APPSHELL_LOGIN;
  // A wait for the login may still be queued; left there, it would go on polling after the failure
  // was shown.
  ClearCommands();
  PostCommand(NETSESSION_ERROR);
  return true;
}

bool NetworkSessionShell::InputHandleCreateGame(const ShellMessage&) {
  // With the lobby already queued the game is not created again. After a failed creation the
  // player also returns to the lobby, once he has seen the message.
  if (FindCommand(NETSESSION_LOBBY, false) != -1) return true;
  const std::string name = ReadBoundedText(HKEY_CURRENT_USER, kUsersKey, kDefaultGameValue, kDefaultGameBytes);
  if (!network.CreateGame(name.c_str(), "", 0)) CErrorCommand().Show(kTextNoGameCreated, kTextNetworkGame, 0);
  PostCommand(NETSESSION_LOBBY);
  return true;
}

bool NetworkSessionShell::InputHandlePlayerList(const ShellMessage& message) {
  const NetworkPacket* packet = PacketOf(message);
  if (!packet) return false;
  // A client's golfers are settled once its own round has begun. Not the
  // network's word that the game is in progress: the host's start can be read
  // off the wire while the list it sent before it still waits in the queue.
  if (!IsHost() && (GetState() == NETSESSION_GAME_START || level)) {
    CErrorCommand().Show(kTextLateList, kTextNetworkGame, 0);
    return true;
  }
  // A list that cannot be applied ends the session: the final state is sent while the connection
  // is still up, the player is told, and the disconnect is posted ahead of everything else queued.
  if (!network.SetPlayerList(packet->GetData(), packet->GetDataSize())) {
    network.SendGameFinal();
    CErrorCommand().ShowBlocked(kTextListRefused, kTextNetworkGame, 0);
    SendToRoot(GM_SESSIONERROR);
    PostCommandFront(NETSESSION_DISCONNECT);
    return false;
  }
  if (IsHost()) {
    // A machine that sends its list twice still counts once.
    mListSenders.insert(packet->GetSender());
    playerListsReceived = static_cast<int>(mListSenders.size());
  }
  SessionCheckPlayersReceived();
  return false;
}

// Strokes, turn starts and turn ends have methods of their own and do not pass through the rule.
// For the rest only toPeers is used, so the internet argument is given as false.
bool NetworkSessionShell::InputHandleSendPacket(const ShellMessage& message) {
  NetworkPacket* packet = PacketOf(message);
  if (!packet) return false;
  switch (packet->GetType()) {
    case PACKET_STROKE: return SendStrokePacket(message);
    case PACKET_TURN_START: return SendTurnStartPacket(message);
    case PACKET_TURN_END: return SendTurnEndPacket(message);
    default: break;
  }
  if (SendRuleOf(*packet, IsHost(), false).toPeers) network.Send(-1, packet);
  return true;
}

// Claims the packet as handled and sends nothing. The same goes for the start of a turn.
bool NetworkSessionShell::SendStrokePacket(const ShellMessage&) { return true; }

bool NetworkSessionShell::SendTurnStartPacket(const ShellMessage&) { return true; }

bool NetworkSessionShell::SendTurnEndPacket(const ShellMessage& message) {
  // Sent to all without asking SendRuleOf. The receiving gate lets it pass, but it acts for nobody
  // there.
  network.Send(-1, PacketOf(message));
  return true;
}

bool NetworkSessionShell::InputHandlePlayerLeaving(const ShellMessage& message) {
  std::int32_t id = 0;
  if (!ReadWord(PacketOf(message), id)) return false;
  // Zeroed first, so if no alias is written the text stays empty and the general wording is used
  // below.
  char alias[NetworkCommand::kAliasBuffer] = {};
  network.GetPlayerAlias(alias, id);
  PlayerCommand player;
  // Nobody known here, already gone, no game, or the session already going: nothing to say.
  if (!player.SelectRemotePlayer(id) || player.IsGone() || !network.IsGameInProgress() ||
      FindCommand(NETSESSION_DISCONNECT, false) != -1)
    return false;
  const CString name = alias[0] ? CString(alias) : LoadText(kTextAPlayer);
  CString line;
  line.Format("%s %s", name.GetString(), LoadText(kTextHasLeft).GetString());
  // When the round cannot go on without this machine, the message gains a second sentence and the
  // disconnect is queued. From then on the check above keeps further leavings silent.
  if (network.IsPresenceRequired(id)) {
    CString needed;
    needed.Format("%s  %s", line.GetString(), LoadText(kTextHostNeeded).GetString());
    line = needed;
    PostCommand(NETSESSION_DISCONNECT);
  }
  CErrorCommand().Show(line.GetString(), kTextNetworkGame, 0);
  // Suspended after the message, when the name has already been fetched and shown.
  CSystemCommand().SuspendRemotePlayer(id);
  return true;
}

bool NetworkSessionShell::InputHandleReconnect(const ShellMessage&) {
  // The old connection is dropped before a new one is created; after that the states run as they
  // do from Start, with a fresh login.
  network.Disconnect();
  PostCommand(network.CreateConnection(service) ? NETSESSION_CONNECT : NETSESSION_ERROR);
  return true;
}

bool NetworkSessionShell::InputHandleQuit(const ShellMessage&) {
  network.LeaveGame();
  return true;
}

bool NetworkSessionShell::InputHandleLoginCancel(const ShellMessage&) {
  // Drops a queued login wait, which would otherwise keep running beside the disconnect.
  ClearCommands();
  PostCommand(NETSESSION_DISCONNECT);
  return true;
}

bool NetworkSessionShell::InputHandleRemoteMessage(const ShellMessage& message) {
  // Text received outside a running game is not shown.
  if (!network.IsGameInProgress()) return false;
  if (const NetworkPacket* packet = PacketOf(message)) ShowRemoteText(*packet);
  return true;
}

void NetworkSessionShell::ShowRemoteText(const NetworkPacket& packet) {
  for (const std::string& piece : SplitRemoteText(packet.GetData(), packet.GetDataSize()))
    RemoteMessage(piece.c_str(), true, 0);
}

bool NetworkSessionShell::InputHandleConnectionLost(const ShellMessage&) {
  CErrorCommand box;
  if (network.IsGameInProgress()) {
    // The time since the last shot-clock stamp chooses the wording: at kQuietMs or more the player
    // is told of a long silence, below it of a plain loss. Either way the root ends the round.
    if (clock.LastStamp(kShotClockChannel) >= kQuietMs)
      box.ShowBlocked(kTextSilentTooLong, kCaptionConnectionLost, 0);
    else
      box.ShowBlocked(kTextConnectionLost, kCaptionNetworkGame, 0);
    PostToRootOnce(APPSHELL_ROUND_OVER);
    return true;
  }
  // A host that vanished from the lobby was reached: the player is told it was lost, not that
  // it could not be made.
  box.ShowBlocked(mLoggedIn ? kTextConnectionLost : kTextNoConnection, kCaptionConnectionLost, 0);
  // Outside a game there is no round to end, so the session takes its own error path to the
  // disconnect.
  PostCommand(NETSESSION_ERROR);
  return true;
}

bool NetworkSessionShell::InputHandleLeaveGame(const ShellMessage& message) {
  std::int32_t id = 0;
  const NetworkPacket* packet = PacketOf(message);
  // A machine leaves only for its own golfers.
  if (!ReadWord(packet, id) || Engine::NetPlayerOwner(id) != packet->GetSender()) return true;
  PlayerCommand player;
  // A player who cannot be found here is passed over, and the message still counts as handled.
  if (player.SelectRemotePlayer(id)) player.LeaveGame();
  return true;
}
