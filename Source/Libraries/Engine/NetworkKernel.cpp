#include "Engine/NetworkKernel.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Engine/KernelState.h"
#include "Host/ByteOrder.h"
#include "Host/Clock.h"
#include "Host/FramePacer.h"
#include "Utils/Utils.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/AIGolfer.h"
#include "model/players/Player.h"
#include "model/players/RemotePlayer.h"
#include "model/settings/GameSettings.h"
#include "model/settings/ProfileC.h"
#include "model/settings/RegEntry.h"

namespace {

constexpr const char* kNetworkKey = "Software\\Halvane\\Brackenfall\\Network";
constexpr std::size_t kReadChunk = 16 * 1024;
// Reads per connection and poll, so one busy peer cannot hold the thread.
constexpr int kReadsPerPoll = 64;
constexpr std::size_t kMaxDatagram = 64 * 1024;
// A LAN host not heard from for this many discovery rounds leaves the list.
constexpr std::uint64_t kLanHostRounds = 3;

std::uint64_t Now() { return Platform::GetClock().NowMs(); }

std::uint32_t UIntAt(const unsigned char* data) { return Platform::LoadLE<std::uint32_t>(data); }
int IntAt(const unsigned char* data) { return static_cast<int>(UIntAt(data)); }

void PutInts(unsigned char* out, std::initializer_list<int> values) {
  for (int value : values) {
    Platform::StoreLE<std::uint32_t>(out, static_cast<std::uint32_t>(value));
    out += 4;
  }
}

bool SameName(const std::string& a, const char* b) { return b && !a.empty() && strcasecmp(a.c_str(), b) == 0; }

void CopyOut(char* buffer, std::size_t size, const std::string& text) {
  if (!buffer || size == 0) return;
  Engine::PutText(reinterpret_cast<unsigned char*>(buffer), size, text);
}

// Types only a host sends; a client that sends them is not believed.
bool IsHostOnly(DWORD type) {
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

// The address a connection came from, without its port; an IPv4 address mapped into IPv6 is the
// IPv4 address, so one machine has one source whichever way it comes.
std::string SourceOf(const Platform::NetEndpoint& from) {
  char text[INET6_ADDRSTRLEN] = {};
  if (from.Family() == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(from.storage);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
  } else if (from.Family() == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(from.storage);
    if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr)) {
      inet_ntop(AF_INET, v6.sin6_addr.s6_addr + 12, text, sizeof text);
    } else {
      inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    }
  }
  return text;
}

std::string FrameBytes(const NetworkPacket& packet) {
  return std::string(reinterpret_cast<const char*>(packet.GetTransmitData()), packet.GetTransmitSize());
}

// Why a peer's frame was dropped, for the log.
const char* DropReason(PacketError error) {
  switch (error) {
    case PacketError::Truncated: return "truncated";
    case PacketError::Oversized: return "bytes past its end";
    case PacketError::DataSizeMismatch: return "its sizes disagree";
    case PacketError::UnknownType: return "an unknown type";
    case PacketError::SizeNotAllowed: return "a payload size the type never has";
    case PacketError::PayloadNotReadable: return "a payload this machine does not read";
    case PacketError::PayloadInvalid: return "a value out of range";
    case PacketError::SubTypeNotAllowed: return "a sub-type the type does not carry so";
    case PacketError::None: break;
  }
  return "refused";
}

// A peer sending nothing but bad frames is logged this often, then only counted.
constexpr int kLoggedDrops = 64;

// Tells a dropped frame (the count taken already) while few have been.
void TellDrop(int dropped, int sender, unsigned type, const char* why) {
  if (dropped <= kLoggedDrops)
    std::fprintf(stderr, "Network frame dropped: sender %d, type %u: %s\n", sender, type, why);
}

}  // namespace

struct NetworkKernel::Peer {
  Platform::Socket socket;
  int clientId = 0;  // at a client: 0 until the host gave ids
  std::string alias;
  std::string source;  // at a host: the address the connection came from
  bool hello = false;
  bool joinAsked = false;
  bool inGame = false;
  Engine::NetFrameReader reader;
  std::string outgoing;
  std::uint64_t lastHeardMs = 0;
  std::uint64_t lastSentMs = 0;
  std::uint64_t acceptedMs = 0;  // at a host: when the connection came
  bool dead = false;
};

struct NetworkKernel::LanHost {
  Platform::NetEndpoint endpoint;
  Engine::NetRoom room;
  std::uint64_t seenMs = 0;
};

NetworkKernel::NetworkKernel(Engine::KernelState& state)
    : mState(state),
      mWakeSource(Platform::AddFrameWakeSource([this](std::vector<int>& fds) { WakeDescriptors(fds); })) {}

NetworkKernel::~NetworkKernel() { Platform::RemoveFrameWakeSource(mWakeSource); }

void NetworkKernel::WakeDescriptors(std::vector<int>& fds) const {
  // A frame's wait ends for a connection, a datagram or a peer's bytes.
  for (const Platform::Socket* socket : {&mListener, &mDiscovery})
    if (socket->IsOpen()) fds.push_back(socket->Fd());
  for (const auto& peer : mPeers)
    if (peer->socket.IsOpen()) fds.push_back(peer->socket.Fd());
}

const NetworkKernel::Settings& NetworkKernel::GetSettings() {
  if (!mConfigured) {
    char install[MAX_PATH] = {};
    GetInstallDir(install, sizeof install);
    ProfileC ini((std::string(install) + "\\Bin\\Quillon.ini").c_str());
    const auto port = [&](const char* key, std::uint16_t fallback) {
      const int value = ini.GetInt("Network", key, fallback);
      return value >= 0 && value <= 0xFFFF ? static_cast<std::uint16_t>(value) : fallback;
    };
    mSettings.port = port("Port", mSettings.port);
    mSettings.discoveryPort = port("DiscoveryPort", mSettings.discoveryPort);
    char text[64] = {};
    if (ini.GetString("Network", "DiscoveryAddress", text, sizeof text)) mSettings.discoveryAddress = text;
    const int greeting = ini.GetInt("Network", "GreetingSeconds", static_cast<int>(mSettings.greetingTimeoutMs / 1000));
    if (greeting >= 1 && greeting <= 600) mSettings.greetingTimeoutMs = static_cast<std::uint64_t>(greeting) * 1000;
    mConfigured = true;
  }
  return mSettings;
}

void NetworkKernel::Configure(const Settings& settings) {
  mSettings = settings;
  mConfigured = true;
}

// ---- connection ----

void NetworkKernel::Reset(bool keepService) {
  mPeers.clear();
  mListener.Close();
  mDiscovery.Close();
  mLanHosts.clear();
  mDiscoveryAnswered.clear();
  mAnswersThisSecond = 0;
  mRefused = false;
  mConnected = false;
  mLoggedIn = false;
  mOwnId = -1;
  mRoom = Engine::NetRoom();
  mGameName.clear();
  mRemoteCounts.clear();
  mListData = nullptr;
  if (!keepService) {
    mCreated = false;
    mService = NETSERVICE_NONE;
    mQueue.clear();
    mDroppedFrames = 0;
    mRefusedModeratorCommands = 0;
    mLastRefusedModeratorCommand = {};
    mReports.clear();
  }
}

bool NetworkKernel::CreateConnection(int service) {
  Reset(false);
  if (service != NETSERVICE_LAN && service != NETSERVICE_DIRECT_IP && service != NETSERVICE_INTERNET) return false;
  GetSettings();
  mService = service;
  mCreated = true;
  return true;
}

bool NetworkKernel::Listen() {
  const Settings& settings = GetSettings();
  Platform::NetEndpoint at = Platform::NetEndpoint::Any(settings.port);
  if (!settings.listenAddress.empty() &&
      Platform::ParseEndpoint(settings.listenAddress, settings.port, at) != Platform::AddressError::None) {
    return false;
  }
  at.SetPort(settings.port);
  mListener = Platform::Socket::ListenTcp(at);
  // The port another program (or another copy) holds.
  mConnectError = NETCONNECT_PORT_IN_USE;
  if (!mListener.IsOpen()) return false;
  if (mService == NETSERVICE_LAN) {
    at.SetPort(settings.discoveryPort);
    mDiscovery = Platform::Socket::OpenUdp(at, false);
    if (!mDiscovery.IsOpen()) {
      mListener.Close();
      return false;
    }
  }
  mConnectError = NETCONNECT_OK;
  mOwnId = kHostId;
  mRoom = Engine::NetRoom();
  mRoom.hostId = kHostId;
  mConnected = true;
  return true;
}

bool NetworkKernel::ConnectTo(const Platform::NetEndpoint& to) {
  Platform::Socket socket = Platform::Socket::ConnectTcp(to);
  if (!socket.IsOpen() || socket.FinishConnect(static_cast<int>(GetSettings().connectTimeoutMs)) != 1) {
    mConnectError = NETCONNECT_NO_ANSWER;
    return false;
  }
  mConnectError = NETCONNECT_OK;
  auto peer = std::make_unique<Peer>();
  peer->socket = std::move(socket);
  peer->lastHeardMs = Now();
  mPeers.clear();
  mPeers.push_back(std::move(peer));
  mConnected = true;
  return true;
}

bool NetworkKernel::Connect(const char* address, int /*flags*/) {
  if (!mCreated || mConnected) return false;
  mConnectError = NETCONNECT_BAD_ADDRESS;
  const Settings& settings = GetSettings();
  std::string target = address ? address : "";
  switch (mService) {
    case NETSERVICE_LAN: {
      // Not a host until it creates a game: it only asks who hosts.
      Platform::NetEndpoint to;
      if (Platform::ParseEndpoint(settings.discoveryAddress, settings.discoveryPort, to) !=
          Platform::AddressError::None) {
        return false;
      }
      mDiscovery = Platform::Socket::OpenUdp(Platform::NetEndpoint::Any(0, to.Family() == AF_INET6), true);
      if (!mDiscovery.IsOpen()) return false;
      mConnected = true;
      mConnectError = NETCONNECT_OK;
      mLastDiscoveryMs = 0;
      PollDiscovery();
      return true;
    }
    case NETSERVICE_DIRECT_IP: {
      if (target.empty()) {
        RegEntry entry(HKEY_CURRENT_USER, kNetworkKey);
        char text[50] = {};
        const DWORD read = entry.GetValue("HostIPAddress", text, sizeof text - 1);
        // A value that cannot be read is no address, not a reason to host.
        if (read == 0 && entry.DoesValueExist("HostIPAddress")) return false;
        text[std::min<DWORD>(read, sizeof text - 1)] = '\0';
        target = text;
      }
      if (target.find_first_not_of(" \t") == std::string::npos) return Listen();
      break;
    }
    case NETSERVICE_INTERNET:
      if (target.empty()) target = mServerAddress;
      break;
    default: return false;
  }
  const auto port = static_cast<std::uint16_t>(
      mService == NETSERVICE_INTERNET && mServerPort && mServerPort <= 0xFFFF ? mServerPort : settings.port);
  Platform::NetEndpoint endpoint;
  if (Platform::ParseEndpoint(target, port, endpoint) != Platform::AddressError::None) return false;
  return ConnectTo(endpoint);
}

void NetworkKernel::Disconnect() {
  const bool wasConnected = mConnected;
  Reset(true);
  if (wasConnected || mCreated) mState.EndNetworkSession();
}

void NetworkKernel::DestroyConnection() {
  Reset(false);
  mState.EndNetworkSession();
}

bool NetworkKernel::IsValidConnection() const { return mCreated && mConnected; }

bool NetworkKernel::Login(const char* name, const char* /*password*/, int /*flags*/) {
  // There is no account service: the password is neither sent nor kept.
  if (!mConnected) return false;
  // Trimmed and cut as every other machine will read it.
  const std::string alias = Engine::NetNameOfText(name ? name : "");
  // Every other machine would refuse it: told here, not after the login wait.
  if (!Engine::IsNetName(alias)) {
    unsigned char code[4];
    PutInts(code, {NETLOGIN_BAD_NAME});
    QueueEvent(NETEVENT_LOGIN_FAILED, sizeof code, code);
    return false;
  }
  mAlias = alias;
  mLoggedIn = true;
  mLoginPoll = mPolls;
  if (!mListener.IsOpen() && !mPeers.empty()) {
    unsigned char field[Engine::kNetAliasSize];
    Engine::PutText(field, sizeof field, mAlias);
    SendFrame(*mPeers.front(), NETFRAME_HELLO, sizeof field, field);
  }
  if (IsHost()) PublishRoom();
  return true;
}

bool NetworkKernel::IsAuthenticated() const {
  if (!mLoggedIn || !mConnected) return false;
  // A client is in once its host gave it an id; a host or a LAN machine after a poll.
  if (!mListener.IsOpen() && !mPeers.empty()) return mOwnId > 0;
  return mPolls > mLoginPoll;
}

bool NetworkKernel::KeepAlive() {
  if (!mConnected) return false;
  for (auto& peer : mPeers) SendFrame(*peer, NETFRAME_KEEPALIVE, 0, nullptr);
  return true;
}

// ---- the message queue ----

bool NetworkKernel::HasMsg() {
  Poll();
  return !mQueue.empty();
}

bool NetworkKernel::GetMsg(int& id, LPARAM& param, bool& isPacket) {
  if (mQueue.empty()) return false;
  Message message = std::move(mQueue.front());
  mQueue.pop_front();
  id = static_cast<int>(message.id);
  isPacket = message.packet != nullptr;
  if (isPacket) {
    if (message.id == PACKET_PLAYER_LIST) {
      mListData = message.packet->GetData();
      mListSender = message.packet->GetSender();
    }
    param = reinterpret_cast<LPARAM>(message.packet.release());
  } else {
    param = message.value;
  }
  return true;
}

void NetworkKernel::Queue(DWORD id, std::unique_ptr<NetworkPacket> packet) {
  mQueue.push_back(Message{id, std::move(packet), 0});
}

void NetworkKernel::QueuePlain(DWORD id, LPARAM value) { mQueue.push_back(Message{id, nullptr, value}); }

const NetworkPacket* NetworkKernel::QueueEvent(DWORD id, DWORD size, const void* data) {
  auto packet = std::make_unique<NetworkPacket>(id, 0, size, data);
  packet->SetSender(mOwnId);
  const NetworkPacket* queued = packet.get();
  Queue(id, std::move(packet));
  return queued;
}

const NetworkPacket* NetworkKernel::QueueLeaving(int playerId) {
  unsigned char payload[4];
  PutInts(payload, {playerId});
  return QueueEvent(NETEVENT_PLAYER_LEAVING, sizeof payload, payload);
}

// ---- polling ----

void NetworkKernel::Poll() {
  ++mPolls;
  if (!mCreated) return;
  AcceptPeers();
  const std::uint64_t now = Now();
  const std::uint64_t timeout = GetSettings().peerTimeoutMs;
  const std::uint64_t greeting = GetSettings().greetingTimeoutMs;
  const bool hosting = mListener.IsOpen();
  for (std::size_t i = 0; i < mPeers.size(); ++i) {
    Peer& peer = *mPeers[i];
    if (!peer.dead) ReadPeer(peer);
    // A client speaks once it has greeted; a host to those it let in.
    const bool speaks = hosting ? peer.hello : mLoggedIn;
    if (!peer.dead && speaks && now >= peer.lastSentMs + GetSettings().heartbeatMs)
      SendFrame(peer, NETFRAME_KEEPALIVE, 0, nullptr);
    if (!peer.dead) FlushPeer(peer);
    if (!peer.dead && now > peer.lastHeardMs && now - peer.lastHeardMs > timeout) peer.dead = true;
    if (!peer.dead && hosting && !peer.hello && now > peer.acceptedMs && now - peer.acceptedMs > greeting)
      peer.dead = true;
  }
  for (std::size_t i = 0; i < mPeers.size();) {
    if (mPeers[i]->dead) {
      DropPeer(*mPeers[i]);
      if (i < mPeers.size() && mPeers[i]->dead) mPeers.erase(mPeers.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  PollDiscovery();
}

int NetworkKernel::NextClientId() const {
  for (int id = kHostId + 1; id <= Engine::kNetHighestClientId; ++id) {
    if (!FindPeer(id)) return id;
  }
  return 0;
}

void NetworkKernel::AcceptPeers() {
  if (!mListener.IsOpen()) return;
  const Settings& settings = GetSettings();
  const std::size_t poolSize = std::max<std::size_t>(settings.greetingPoolSize, 1);
  const std::size_t perAddress = std::max<std::size_t>(settings.greetingPerAddress, 1);
  for (;;) {
    Platform::NetEndpoint from;
    Platform::Socket socket = mListener.Accept(&from);
    if (!socket.IsOpen()) return;
    const std::string source = SourceOf(from);
    // Connections that have not greeted take no place in the room: they wait in a pool of
    // their own, oldest first. A source at its share lets its own oldest go; a full pool lets
    // go the oldest of the source holding most, never a lone client of another address.
    std::map<std::string, std::vector<Peer*>> waiting;
    std::size_t pooled = 0;
    for (auto& peer : mPeers) {
      if (peer->hello || peer->dead) continue;
      waiting[peer->source].push_back(peer.get());
      ++pooled;
    }
    if (waiting[source].size() >= perAddress) {
      waiting[source].front()->dead = true;
    } else if (pooled >= poolSize) {
      auto most = waiting.begin();
      for (auto it = waiting.begin(); it != waiting.end(); ++it)
        if (it->second.size() > most->second.size()) most = it;
      if (waiting[source].size() + 1 >= most->second.size()) most = waiting.find(source);
      if (most != waiting.end() && !most->second.empty()) {
        most->second.front()->dead = true;
      } else {
        // Every source holds one; the newcomer waits in no one's place.
        continue;
      }
    }
    const int id = NextClientId();
    if (id == 0) continue;
    auto peer = std::make_unique<Peer>();
    peer->socket = std::move(socket);
    peer->clientId = id;
    peer->source = source;
    peer->lastHeardMs = peer->acceptedMs = Now();
    mPeers.push_back(std::move(peer));
  }
}

void NetworkKernel::ReadPeer(Peer& peer) {
  unsigned char buffer[kReadChunk];
  for (int reads = 0; reads < kReadsPerPoll && !peer.dead; ++reads) {
    const Platform::IoResult result = peer.socket.Receive(buffer, sizeof buffer);
    if (result.status == Platform::IoStatus::WouldBlock) return;
    if (result.status != Platform::IoStatus::Done) {
      peer.dead = true;
      return;
    }
    if (!peer.reader.Feed(buffer, result.bytes)) {
      // The stream can no longer be cut into frames.
      ++mDroppedFrames;
      peer.dead = true;
      return;
    }
    std::string frame;
    while (!peer.dead && peer.reader.Next(frame)) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(frame.data());
      // A host believes the connection, a client its host's stamp.
      const int sender = mListener.IsOpen() ? peer.clientId : IntAt(bytes + offsetof(ComBuf, Sender));
      PacketDecodeResult decoded = NetworkPacket::Decode(bytes, frame.size(), sender);
      if (!decoded.packet) {
        TellDrop(
            ++mDroppedFrames, peer.clientId,
            frame.size() >= PACKET_HEADER_SIZE ? Platform::LoadLE<std::uint32_t>(bytes + offsetof(ComBuf, Type)) : 0u,
            DropReason(decoded.error));
        continue;
      }
      peer.lastHeardMs = Now();
      HandleFrame(peer, std::move(decoded.packet));
    }
    if (peer.reader.Broken()) {
      ++mDroppedFrames;
      peer.dead = true;
    }
  }
}

void NetworkKernel::FlushPeer(Peer& peer) {
  while (!peer.outgoing.empty() && !peer.dead) {
    const Platform::IoResult result = peer.socket.Send(peer.outgoing.data(), peer.outgoing.size());
    if (result.status == Platform::IoStatus::WouldBlock) return;
    if (result.status != Platform::IoStatus::Done) {
      peer.dead = true;
      return;
    }
    peer.outgoing.erase(0, result.bytes);
  }
}

void NetworkKernel::SendTo(Peer& peer, const NetworkPacket& packet) {
  if (peer.dead) return;
  // A peer that stops reading is let go once its queue is full, not waited for.
  if (peer.outgoing.size() + packet.GetTransmitSize() > GetSettings().sendQueueLimit) {
    peer.dead = true;
    return;
  }
  peer.outgoing += FrameBytes(packet);
  peer.lastSentMs = Now();
  FlushPeer(peer);
}

void NetworkKernel::SendFrame(Peer& peer, DWORD type, DWORD size, const void* data) {
  NetworkPacket packet(type, 0, size, data);
  packet.SetSender(mOwnId);
  packet.SetID(mNextPacketId++);
  packet.SetSequence(mSequence++);
  SendTo(peer, packet);
}

void NetworkKernel::Broadcast(const NetworkPacket& packet, const Peer* except, bool gameOnly) {
  for (auto& peer : mPeers) {
    if (peer.get() == except || !peer->hello || (gameOnly && !peer->inGame)) continue;
    SendTo(*peer, packet);
  }
}

void NetworkKernel::DropPeer(Peer& peer) {
  if (!mListener.IsOpen()) {
    LoseHost();
    return;
  }
  // One that never greeted was never in the room.
  if (!peer.hello) return;
  const int clientId = peer.clientId;
  peer.inGame = false;
  peer.hello = false;
  // Each of its golfers leaves, here and on the other machines.
  const auto counted = mRemoteCounts.find(clientId);
  const int count = counted == mRemoteCounts.end() ? 0 : counted->second;
  for (int i = 0; i < count; ++i) {
    const auto notice = QueueLeaving(Engine::NetPlayerId(clientId, i));
    Broadcast(*notice, &peer, true);
  }
  if (counted != mRemoteCounts.end()) mRemoteCounts.erase(counted);
  PublishRoom();
}

void NetworkKernel::LoseHost() {
  // The host was everyone else: all the golfers of other machines leave.
  for (const auto& [owner, count] : mRemoteCounts) {
    for (int i = 0; i < count; ++i) QueueLeaving(Engine::NetPlayerId(owner, i));
  }
  mRemoteCounts.clear();
  if (!mRefused) QueueEvent(NETEVENT_CONNECTION_LOST, 0, nullptr);
  mPeers.clear();
  mConnected = false;
  mState.EndNetworkSession();
}

// ---- frames ----

void NetworkKernel::HandleFrame(Peer& peer, std::unique_ptr<NetworkPacket> packet) {
  if (mListener.IsOpen()) {
    HandleAtHost(peer, std::move(packet));
  } else {
    HandleAtClient(std::move(packet));
  }
}

void NetworkKernel::HandleAtHost(Peer& peer, std::unique_ptr<NetworkPacket> packet) {
  const DWORD type = packet->GetType();
  const unsigned char* data = packet->GetData();
  if (!peer.hello && type != NETFRAME_HELLO) {
    ++mDroppedFrames;
    return;
  }
  switch (type) {
    case NETFRAME_HELLO: {
      if (peer.hello) break;
      // Blanks around a name are no part of it: "Hosty " is Hosty.
      if (!AdmitGreeting(peer, Engine::TrimNetName(Engine::TextOf(data, Engine::kNetAliasSize)))) return;
      unsigned char ids[8];
      PutInts(ids, {peer.clientId, mOwnId});
      SendFrame(peer, NETFRAME_WELCOME, sizeof ids, ids);
      PublishRoom();
      return;
    }
    case NETFRAME_KEEPALIVE: return;
    case NETFRAME_JOIN: {
      if (peer.inGame || peer.joinAsked) return;
      const std::string name = Engine::TextOf(data, Engine::kNetNameSize);
      int error = 0;
      if (!SameName(mRoom.gameName, name.c_str()))
        error = NETERROR_NO_GAME;
      else if (mRoom.started)
        error = NETERROR_STARTED;
      else if (MachinesInGame() >= Engine::kNetMaxClients)
        error = NETERROR_FULL;
      if (error) {
        unsigned char code[4];
        PutInts(code, {error});
        SendFrame(peer, NETFRAME_ERROR, sizeof code, code);
        return;
      }
      peer.joinAsked = true;
      const std::string question = Engine::TextOfNetName(peer.alias) + " would like to join " + mRoom.gameName + ".";
      std::string request(8, '\0');
      PutInts(reinterpret_cast<unsigned char*>(request.data()), {0, peer.clientId});
      request += question;
      request.push_back('\0');
      QueueEvent(NETEVENT_JOIN_REQUEST, static_cast<DWORD>(request.size()), request.data());
      return;
    }
    case NETFRAME_LEAVE:
      peer.joinAsked = false;
      if (peer.inGame) {
        peer.inGame = false;
        PublishRoom();
      }
      return;
    case NETFRAME_GAME_STEP:
      if (peer.inGame) ApplyGameStep(peer.clientId, IntAt(data), IntAt(data + 4));
      return;
    case NETFRAME_MODERATOR:
      // No machine holds a moderator's rights, so no client's command is carried out.
      ++mRefusedModeratorCommands;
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
      if (!peer.inGame || Engine::NetPlayerOwner(IntAt(data)) != peer.clientId) break;
      Deliver(-1, std::move(packet), &peer);
      return;
    case PACKET_PLAYER_LIST:
      if (!peer.inGame) break;
      mRemoteCounts[peer.clientId] = static_cast<int>(UIntAt(data));
      // Every machine of the game meets every other's golfers.
      Deliver(-1, std::move(packet), &peer);
      return;
    default:
      if (IsHostOnly(type) || IsClientOnly(type) || !peer.inGame) break;
      {
        const int target = static_cast<int>(packet->GetMasterID());
        Deliver(target, std::move(packet), &peer);
        return;
      }
  }
  TellDrop(++mDroppedFrames, peer.clientId, type, "not a frame this machine takes from it now");
}

void NetworkKernel::HandleAtClient(std::unique_ptr<NetworkPacket> packet) {
  const DWORD type = packet->GetType();
  const unsigned char* data = packet->GetData();
  switch (type) {
    case NETFRAME_WELCOME:
      mOwnId = IntAt(data);
      mRoom.hostId = IntAt(data + 4);
      return;
    case NETFRAME_KEEPALIVE: return;
    case NETFRAME_ROOM: {
      Engine::NetRoom room;
      if (Engine::DecodeRoom(data, packet->GetDataSize(), room)) ApplyRoom(room);
      return;
    }
    case NETFRAME_ERROR:
      if (mOwnId < 1) {
        // Refused before being welcomed: the login failed, and the host closes the connection.
        mRefused = true;
        QueueEvent(NETEVENT_LOGIN_FAILED, 4, data);
        if (!mPeers.empty()) mPeers.front()->dead = true;
        return;
      }
      mGameName.clear();
      QueuePlain(NETEVENT_LOBBY_ERROR, IntAt(data));
      return;
    case NETEVENT_JOINED:
      Queue(type, std::move(packet));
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
      mRemoteCounts[packet->GetSender()] = static_cast<int>(UIntAt(data));
      Queue(type, std::move(packet));
      return;
    case PACKET_MULTIPLAYER_SETTINGS:
      mRoom.observers = IntAt(data) != 0 ? 1 : 0;
      Queue(type, std::move(packet));
      return;
    default:
      if (IsClientOnly(type)) break;
      Queue(type, std::move(packet));
      return;
  }
  TellDrop(++mDroppedFrames, packet->GetSender(), type, "not a frame a host sends");
}

bool NetworkKernel::NameInRoom(const std::string& alias) const {
  if (Engine::SameNetName(mAlias.empty() ? std::string("Host") : mAlias, alias)) return true;
  return std::any_of(mPeers.begin(), mPeers.end(), [&](const auto& other) {
    return other->hello && !other->dead && Engine::SameNetName(other->alias, alias);
  });
}

void NetworkKernel::Refuse(Peer& peer, int code) {
  unsigned char payload[4];
  PutInts(payload, {code});
  SendFrame(peer, NETFRAME_ERROR, sizeof payload, payload);
  peer.dead = true;
}

bool NetworkKernel::AdmitGreeting(Peer& peer, const std::string& alias) {
  // Another "Hosty" would read as the host in the room and in chat.
  if (!Engine::IsNetName(alias)) {
    Refuse(peer, NETLOGIN_BAD_NAME);
  } else if (NameInRoom(alias)) {
    Refuse(peer, NETLOGIN_NAME_IN_USE);
  } else if (1 + std::count_if(mPeers.begin(), mPeers.end(), [](const auto& p) { return p->hello && !p->dead; }) >=
                 Engine::kNetMaxClients ||
             std::count_if(mPeers.begin(), mPeers.end(), [&](const auto& p) {
               return p->hello && !p->dead && p->source == peer.source;
             }) >= GetSettings().placesPerAddress) {
    // One address fills no room: its own places count against it.
    Refuse(peer, NETERROR_FULL);
  } else {
    peer.hello = true;
    peer.alias = alias;
    return true;
  }
  ++mDroppedFrames;
  return false;
}

void NetworkKernel::Deliver(int target, std::unique_ptr<NetworkPacket> packet, const Peer* from) {
  if (target == -1) {
    Broadcast(*packet, from, true);
  } else if (target != mOwnId) {
    if (Peer* to = FindPeer(target); to && to->inGame && to != from) SendTo(*to, *packet);
    return;
  }
  const DWORD type = packet->GetType();
  Queue(type, std::move(packet));
}

// ---- rooms and games ----

void NetworkKernel::PublishRoom() {
  if (!IsHost()) return;
  mRoom.members.clear();
  mRoom.members.push_back({mOwnId, !mRoom.gameName.empty(), mAlias.empty() ? std::string("Host") : mAlias});
  for (const auto& peer : mPeers) {
    if (peer->hello && !peer->dead) mRoom.members.push_back({peer->clientId, peer->inGame, peer->alias});
  }
  mRoom.tcpPort = ListeningPort();
  const std::string record = Engine::EncodeRoom(mRoom);
  NetworkPacket packet(NETFRAME_ROOM, 0, static_cast<DWORD>(record.size()), record.data());
  packet.SetSender(mOwnId);
  Broadcast(packet, nullptr, false);
  QueuePlain(NETEVENT_GAME_CHANGED, 0);
}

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
  const bool roomChanged = roster(room) != roster(mRoom);
  const bool gamesChanged = room.gameName != mRoom.gameName || room.started != mRoom.started;
  const bool gameChanged = players(room) != players(mRoom);
  const int ownId = mOwnId;
  mRoom = room;
  for (const auto& member : room.members) {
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
      if (hole > mRoom.hole && hole <= 18) {
        mRoom.hole = hole;
        PublishRoom();
      }
      break;
    case Engine::NETSTEP_FINAL:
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
  for (const Engine::NetRoom* room : Games()) {
    if (SameName(room->gameName, name)) return room;
  }
  return nullptr;
}

bool NetworkKernel::GetGameName(char* buffer, std::size_t size, int index) const {
  const std::vector<const Engine::NetRoom*> games = Games();
  if (index < 0 || index >= static_cast<int>(games.size()) || !buffer || size == 0) return false;
  CopyOut(buffer, size, games[static_cast<std::size_t>(index)]->gameName);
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
    if (found++ == index) {
      CopyOut(buffer, size, Engine::TextOfNetName(member.alias));
      return true;
    }
  }
  return false;
}

bool NetworkKernel::IsGameInProgress() const {
  return !mGameName.empty() && SameName(mRoom.gameName, mGameName.c_str()) && mRoom.started && !mRoom.final;
}

bool NetworkKernel::IsGameInProgress(const char* name) const {
  const Engine::NetRoom* room = FindGame(name);
  return room && room->started;
}

int NetworkKernel::GetGameHoleNumber(const char* name) const {
  const Engine::NetRoom* room = FindGame(name);
  return room ? room->hole : 0;
}

int NetworkKernel::GetNumberOfPlayers() const {
  if (mGameName.empty()) return 0;
  return GetNumberOfPlayersInGame(mGameName.c_str());
}

std::vector<Engine::NetMember> NetworkKernel::RoomMembers() const {
  if (mService != NETSERVICE_LAN || mListener.IsOpen() || !mPeers.empty() || !mLoggedIn) return mRoom.members;
  std::vector<Engine::NetMember> members{{mOwnId, false, mAlias}};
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
      if (player && !player->IsRemote()) return gameId;
    }
  }
  return -1;
}

bool NetworkKernel::CreateGame(const char* name, const char* /*password*/, int /*flags*/) {
  if (!mConnected || !name) return false;
  std::string game(name);
  game = game.substr(0, Engine::kNetNameSize - 4);
  if (game.find_first_not_of(' ') == std::string::npos) return false;
  if (!mListener.IsOpen()) {
    // A LAN machine becomes a host when it creates a game; a client never does.
    if (mService != NETSERVICE_LAN || !mPeers.empty()) return false;
    mDiscovery.Close();
    mLanHosts.clear();
    if (!Listen()) {
      Connect(nullptr, 0);
      return false;
    }
  }
  if (!mRoom.gameName.empty()) return false;
  mRoom.gameName = game;
  mRoom.started = false;
  mRoom.final = false;
  mRoom.hole = 0;
  mGameName = game;
  PublishRoom();
  return true;
}

bool NetworkKernel::JoinGame(const char* name, const char* /*password*/, bool /*invitation*/) {
  if (!mConnected || !name || !*name) return false;
  if (IsHost()) return SameName(mRoom.gameName, name);
  if (!mGameName.empty()) return false;
  if (mPeers.empty()) {
    // A LAN machine reaches the host that announced the game.
    const auto host = std::find_if(mLanHosts.begin(), mLanHosts.end(),
                                   [&](const LanHost& h) { return SameName(h.room.gameName, name); });
    if (host == mLanHosts.end() || !mLoggedIn) return false;
    const Platform::NetEndpoint endpoint = host->endpoint;
    if (!ConnectTo(endpoint)) return false;
    mDiscovery.Close();
    mLanHosts.clear();
    unsigned char alias[Engine::kNetAliasSize];
    Engine::PutText(alias, sizeof alias, mAlias);
    SendFrame(*mPeers.front(), NETFRAME_HELLO, sizeof alias, alias);
  }
  unsigned char field[Engine::kNetNameSize];
  Engine::PutText(field, sizeof field, name);
  SendFrame(*mPeers.front(), NETFRAME_JOIN, sizeof field, field);
  mGameName = Engine::TextOf(field, sizeof field);
  return !mPeers.front()->dead;
}

int NetworkKernel::MachinesInGame() const {
  return 1 + static_cast<int>(std::count_if(mPeers.begin(), mPeers.end(), [](const auto& p) { return p->inGame; }));
}

NetworkKernel::Peer* NetworkKernel::FindPeer(int clientId) {
  for (auto& peer : mPeers) {
    if (peer->clientId == clientId && !peer->dead) return peer.get();
  }
  return nullptr;
}

const NetworkKernel::Peer* NetworkKernel::FindPeer(int clientId) const {
  for (const auto& peer : mPeers) {
    if (peer->clientId == clientId && !peer->dead) return peer.get();
  }
  return nullptr;
}

bool NetworkKernel::JoinAccept(int clientId) {
  Peer* peer = IsHost() ? FindPeer(clientId) : nullptr;
  if (!peer || !peer->joinAsked) return false;
  if (mRoom.gameName.empty() || mRoom.started || MachinesInGame() >= Engine::kNetMaxClients) {
    JoinRefuse(clientId);
    return false;
  }
  peer->joinAsked = false;
  peer->inGame = true;
  unsigned char ids[8];
  PutInts(ids, {0, mOwnId});
  SendFrame(*peer, NETEVENT_JOINED, sizeof ids, ids);
  PublishRoom();
  return true;
}

bool NetworkKernel::JoinRefuse(int clientId) {
  Peer* peer = IsHost() ? FindPeer(clientId) : nullptr;
  if (!peer || !peer->joinAsked) return false;
  peer->joinAsked = false;
  unsigned char ids[8];
  PutInts(ids, {0, mOwnId});
  SendFrame(*peer, NETEVENT_DECLINED, sizeof ids, ids);
  return true;
}

bool NetworkKernel::LeaveGame() {
  if (mGameName.empty()) return false;
  if (IsHost()) {
    NetworkPacket notice(mRoom.started ? DWORD{PACKET_HOST_LEFT} : DWORD{NETEVENT_GAME_CLOSED}, 0, 0, nullptr);
    notice.SetSender(mOwnId);
    Broadcast(notice, nullptr, true);
    // A machine whose join is not answered yet waits on this game too: it is told, not left waiting.
    for (auto& peer : mPeers)
      if (peer->joinAsked && !peer->inGame && peer->hello) SendTo(*peer, notice);
    for (auto& peer : mPeers) peer->inGame = peer->joinAsked = false;
    mRoom.gameName.clear();
    mRoom.started = mRoom.final = false;
    mRoom.hole = 0;
    mGameName.clear();
    mRemoteCounts.clear();
    PublishRoom();
    return true;
  }
  if (mPeers.empty()) return false;
  if (IsGameInProgress()) {
    // The other machines mark this machine's golfers gone.
    const int count = static_cast<int>(OwnPlayers().size());
    for (int i = 0; i < count; ++i) SendLeaving(Engine::NetPlayerId(mOwnId, i));
  }
  SendFrame(*mPeers.front(), NETFRAME_LEAVE, 0, nullptr);
  mGameName.clear();
  return true;
}

bool NetworkKernel::SetMultiplayerObservers(int observers) {
  if (!mConnected) return false;
  mRoom.observers = observers != 0 ? 1 : 0;
  if (IsHost()) {
    unsigned char payload[4];
    PutInts(payload, {mRoom.observers});
    NetworkPacket packet(PACKET_MULTIPLAYER_SETTINGS, 0, sizeof payload, payload);
    packet.SetSender(mOwnId);
    Broadcast(packet, nullptr, true);
    PublishRoom();
  }
  return true;
}

bool NetworkKernel::SetGameSettings() {
  if (mGameName.empty()) return false;
  for (auto& [id, game] : mState.games) game.settings.CopyBase(mState.gameSettings);
  return true;
}

// ---- sending ----

bool NetworkKernel::Send(int target, NetworkPacket& packet) {
  if (!mConnected || mOwnId < 1 || packet.GetTransmitSize() > Engine::kNetMaxFrame) return false;
  packet.SetPacketSize(static_cast<DWORD>(packet.GetTransmitSize()));
  packet.SetSender(mOwnId);
  packet.SetMasterID(static_cast<DWORD>(target));
  packet.SetID(mNextPacketId++);
  packet.SetSequence(mSequence++);
  if (!mListener.IsOpen()) {
    if (mPeers.empty()) return false;
    SendTo(*mPeers.front(), packet);
    return !mPeers.front()->dead;
  }
  if (target == -1) {
    Broadcast(packet, nullptr, true);
    return true;
  }
  Peer* peer = FindPeer(target);
  if (!peer) return false;
  SendTo(*peer, packet);
  return true;
}

bool NetworkKernel::Send(int target, DWORD id, DWORD size, const void* data) {
  NetworkPacket packet(id, 0, size, data);
  return Send(target, packet);
}

bool NetworkKernel::SendChat(int target, const char* text) {
  if (!text || !*text || !mConnected || mOwnId < 1) return false;
  std::string typed(text);
  typed = typed.substr(0, Engine::kNetMaxChatText);
  const DWORD type = IsGameInProgress() ? static_cast<DWORD>(PACKET_USER_MESSAGE) : NETEVENT_CHAT;
  if (IsHost()) return RelayChat(type, mOwnId, mAlias, typed, target);
  const std::string line = Engine::EncodeChatLine(0, mOwnId, typed);
  return Send(target, type, static_cast<DWORD>(line.size()), line.data());
}

bool NetworkKernel::ModeratorCommand(const char* command, const char* argument) {
  // The host has no one above it to ask; a client asks its host, which refuses.
  if (!command || !*command || !mConnected || mOwnId < 1 || IsHost() || mPeers.empty()) return false;
  unsigned char fields[Engine::kNetModeratorCommandSize + Engine::kNetModeratorArgumentSize];
  Engine::PutText(fields, Engine::kNetModeratorCommandSize, command);
  Engine::PutText(fields + Engine::kNetModeratorCommandSize, Engine::kNetModeratorArgumentSize,
                  argument ? argument : "");
  SendFrame(*mPeers.front(), NETFRAME_MODERATOR, sizeof fields, fields);
  return !mPeers.front()->dead;
}

bool NetworkKernel::RelayChat(DWORD type, int from, const std::string& alias, const std::string& text, int target) {
  const std::string typed = Engine::WithoutControlBytes(text.substr(0, Engine::kNetMaxChatText));
  const std::string line = Engine::EncodeChatLine(0, from, Engine::TextOfNetName(alias) + ":  " + typed);
  auto chat = std::make_unique<NetworkPacket>(type, 0, static_cast<DWORD>(line.size()), line.data());
  chat->SetSender(from);
  if (target == -1 || target == mOwnId) {
    Broadcast(*chat, nullptr, false);
    Queue(type, std::move(chat));
    return true;
  }
  // A line to one machine goes to it and back to its writer.
  Peer* to = FindPeer(target);
  if (to) SendTo(*to, *chat);
  if (Peer* writer = FindPeer(from); writer && writer != to) SendTo(*writer, *chat);
  return to != nullptr;
}

bool NetworkKernel::SendGameSettings(int target) {
  if (!IsHost() || mRoom.gameName.empty()) return false;
  return Send(target, PACKET_GAME_SETTINGS, CBaseGameSettings::kSize, mState.gameSettings.Bytes());
}

std::vector<const CPlayer*> NetworkKernel::OwnPlayers() const {
  std::vector<const CPlayer*> own;
  const PlayerRefArray* selected = mState.gameSettings.GetSelectedPlayers();
  for (int i = 0; i < selected->GetSize(); ++i) {
    const CPlayer* player = selected->GetAt(i)->GetPlayer();
    if (player && !player->IsRemote()) own.push_back(player);
  }
  return own;
}

bool NetworkKernel::SendPlayerList(int target) {
  if (mGameName.empty() || mOwnId < 1) return false;
  const std::vector<const CPlayer*> own = OwnPlayers();
  // Each golfer is known to the others by its network id.
  for (std::size_t i = 0; i < own.size(); ++i) {
    const_cast<CPlayer*>(own[i])->SetRemoteID(Engine::NetPlayerId(mOwnId, static_cast<int>(i)));
  }
  const std::string list = Engine::EncodePlayerList(own);
  if (list.empty()) return false;
  return Send(target, PACKET_PLAYER_LIST, static_cast<DWORD>(list.size()), list.data());
}

bool NetworkKernel::SetPlayerList(const void* data, DWORD size) {
  // Only a list this layer handed out names its sender.
  if (!data || data != mListData) return false;
  const int sender = mListSender;
  mListData = nullptr;
  std::vector<std::unique_ptr<CPlayer>> players;
  if (sender < 1 || sender == mOwnId ||
      !Engine::DecodePlayerList(static_cast<const unsigned char*>(data), size, players)) {
    return false;
  }
  PlayerRefArray* selected = mState.gameSettings.GetSelectedPlayers();
  // A name already taken by a golfer of another machine, or of this one, is not the sender's.
  for (const auto& player : players) {
    for (int i = 0; i < selected->GetSize(); ++i) {
      const CPlayer* other = selected->GetAt(i)->GetPlayer();
      if (other && Engine::NetPlayerOwner(other->GetRemoteID()) != sender &&
          strcasecmp(other->GetName(), player->GetName()) == 0) {
        return false;
      }
    }
  }
  // The sender's new list replaces its old one.
  for (int i = selected->GetSize() - 1; i >= 0; --i) {
    CPlayer* other = selected->GetAt(i)->GetPlayer();
    if (other && other->IsRemote() && Engine::NetPlayerOwner(other->GetRemoteID()) == sender) {
      PlayerReference* reference = selected->GetAt(i);
      selected->RemoveAt(i);
      reference->DeletePlayer();
      delete reference;
    }
  }
  for (std::size_t i = 0; i < players.size(); ++i) {
    std::unique_ptr<CPlayer> remote = MakeRemotePlayer(std::move(players[i]));
    remote->SetRemoteID(Engine::NetPlayerId(sender, static_cast<int>(i)));
    selected->Add(new PlayerReference(remote.release()));
  }
  mRemoteCounts[sender] = static_cast<int>(players.size());
  return true;
}

bool NetworkKernel::SendLeaving(int playerId) {
  if (Engine::NetPlayerOwner(playerId) != mOwnId) return false;
  unsigned char payload[4];
  PutInts(payload, {playerId});
  return Send(-1, PACKET_LEAVE_GAME, sizeof payload, payload);
}

bool NetworkKernel::SendGameStep(int step) {
  if (mGameName.empty()) return false;
  const int hole = std::clamp(
      static_cast<int>(Platform::LoadLE<std::uint32_t>(mState.gameSettings.Bytes() + CBaseGameSettings::kHoleNumber)),
      0, 18);
  if (IsHost()) {
    ApplyGameStep(mOwnId, step, hole);
    return true;
  }
  if (mPeers.empty()) return false;
  unsigned char payload[8];
  PutInts(payload, {step, hole});
  SendFrame(*mPeers.front(), NETFRAME_GAME_STEP, sizeof payload, payload);
  return true;
}

// ---- LAN discovery ----

void NetworkKernel::PollDiscovery() {
  if (!mDiscovery.IsOpen()) return;
  const Settings& settings = GetSettings();
  const std::uint64_t now = Now();
  const bool hosting = mListener.IsOpen();
  if (!hosting && (mLastDiscoveryMs == 0 || now - mLastDiscoveryMs >= settings.discoveryIntervalMs)) {
    mLastDiscoveryMs = now == 0 ? 1 : now;
    Platform::NetEndpoint to;
    if (Platform::ParseEndpoint(settings.discoveryAddress, settings.discoveryPort, to) ==
        Platform::AddressError::None) {
      // As large as any answer, so that no host answers with more than it was sent.
      const std::string padding(Engine::kNetMaxRoomRecord, '\0');
      NetworkPacket ask(NETFRAME_DISCOVER, 0, static_cast<DWORD>(padding.size()), padding.data());
      mDiscovery.SendTo(ask.GetTransmitData(), ask.GetTransmitSize(), to);
    }
  }
  std::vector<unsigned char> buffer(kMaxDatagram);
  bool changed = false;
  for (int reads = 0; reads < kReadsPerPoll; ++reads) {
    Platform::NetEndpoint from;
    const Platform::IoResult result = mDiscovery.ReceiveFrom(buffer.data(), buffer.size(), from);
    if (result.status != Platform::IoStatus::Done) break;
    PacketDecodeResult decoded = NetworkPacket::Decode(buffer.data(), result.bytes, 0);
    if (!decoded.packet) {
      ++mDroppedFrames;
      continue;
    }
    const DWORD type = decoded.packet->GetType();
    if (hosting && type == NETFRAME_DISCOVER) {
      AnswerDiscovery(from, result.bytes, now);
    } else if (!hosting && type == NETFRAME_LAN_GAME) {
      Engine::NetRoom room;
      Engine::DecodeRoom(decoded.packet->GetData(), decoded.packet->GetDataSize(), room);
      from.SetPort(room.tcpPort);
      const std::string key = from.ToText();
      auto known = std::find_if(mLanHosts.begin(), mLanHosts.end(),
                                [&](const LanHost& host) { return host.endpoint.ToText() == key; });
      if (known == mLanHosts.end()) {
        mLanHosts.push_back(LanHost{from, room, now});
        changed = true;
      } else {
        changed = changed || known->room.gameName != room.gameName || known->room.started != room.started ||
                  known->room.members.size() != room.members.size();
        known->room = room;
        known->seenMs = now;
      }
    } else {
      ++mDroppedFrames;
    }
  }
  const std::uint64_t stale = settings.discoveryIntervalMs * kLanHostRounds;
  const auto gone = std::remove_if(mLanHosts.begin(), mLanHosts.end(),
                                   [&](const LanHost& host) { return now > host.seenMs && now - host.seenMs > stale; });
  if (gone != mLanHosts.end()) {
    mLanHosts.erase(gone, mLanHosts.end());
    changed = true;
  }
  if (changed) QueuePlain(NETEVENT_GAMES_CHANGED, 0);
}

void NetworkKernel::AnswerDiscovery(const Platform::NetEndpoint& from, std::size_t askSize, std::uint64_t now) {
  const Settings& settings = GetSettings();
  mRoom.tcpPort = ListeningPort();
  const std::string record = Engine::EncodeRoom(mRoom);
  NetworkPacket answer(NETFRAME_LAN_GAME, 0, static_cast<DWORD>(record.size()), record.data());
  answer.SetSender(mOwnId);
  // The source of a datagram is anyone's to write: never answer with more than
  // was asked, nor more than once an interval to one source, nor often at all.
  if (askSize < answer.GetTransmitSize()) {
    ++mDroppedFrames;
    return;
  }
  const std::string key = from.ToText();
  std::erase_if(mDiscoveryAnswered, [&](const auto& entry) {
    return now < entry.second || now - entry.second >= settings.discoveryIntervalMs;
  });
  if (now / 1000 != mAnswerSecond) {
    mAnswerSecond = now / 1000;
    mAnswersThisSecond = 0;
  }
  if (mDiscoveryAnswered.count(key) || mAnswersThisSecond >= settings.discoveryAnswersPerSecond) return;
  mDiscoveryAnswered[key] = now;
  ++mAnswersThisSecond;
  mDiscovery.SendTo(answer.GetTransmitData(), answer.GetTransmitSize(), from);
}

std::uint16_t NetworkKernel::ListeningPort() const {
  Platform::NetEndpoint at;
  return mListener.LocalEndpoint(at) ? at.Port() : 0;
}

std::uint16_t NetworkKernel::DiscoveryPort() const {
  Platform::NetEndpoint at;
  return mDiscovery.LocalEndpoint(at) ? at.Port() : 0;
}
