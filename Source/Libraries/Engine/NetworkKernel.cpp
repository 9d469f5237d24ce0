#include "Engine/NetworkKernel.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>

#include "Engine/KernelState.h"
#include "Engine/NetworkKernelParts.h"
#include "Host/Clock.h"
#include "Host/FramePacer.h"
#include "Utils/Utils.h"
#include "model/kernel/NetworkPacket.h"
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
// The LAN hosts listed at once: a local network has a few, and anyone may send an answer.
constexpr std::size_t kMostLanHosts = 64;
// A peer's sending buffer kept this large when empty; a larger one goes back after a burst.
constexpr std::size_t kKeptOutgoing = 64 * 1024;

std::uint64_t Now() { return Engine::NetNowMs(); }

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

}  // namespace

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
  mAddressLoads.clear();
  mAddressCutOffMs.clear();
  std::fill(mIdFreed.begin(), mIdFreed.end(), 0);
  mFreeings = 0;
  if (!keepService) {
    mCreated = false;
    mService = NETSERVICE_NONE;
    mQueue.clear();
    mQueuedPeerMessages = 0;
    mQueuedPeerBytes = 0;
    mMostQueuedPeerMessages = 0;
    mMostQueuedPeerBytes = 0;
    mWaitingNotices.clear();
    mDroppedFrames = 0;
    mCutOffPeers = 0;
    mRefusedConnections = 0;
    mDroppedRelays = 0;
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
  // The host speaks for every machine of the room.
  peer->load = std::make_shared<Engine::NetPeerLoad>(GetSettings().peerLimits.Times(Engine::kNetMaxClients), Now());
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
  // Let go on purpose, a connection's loss not yet read is no news.
  std::erase_if(mQueue, [this](const Message& message) {
    if (message.id != NETEVENT_CONNECTION_LOST) return false;
    Forget(message);
    return true;
  });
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
    Engine::PutNetInts(code, {NETLOGIN_BAD_NAME});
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
  Forget(message);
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

void NetworkKernel::Queue(DWORD id, std::unique_ptr<NetworkPacket> packet) { Enqueue(id, std::move(packet), 0); }

void NetworkKernel::QueuePlain(DWORD id, LPARAM value) {
  // The screens read what changed when they take the notice: once said is enough.
  if (!mWaitingNotices.insert({id, value}).second) return;
  Enqueue(id, nullptr, value);
}

void NetworkKernel::Forget(const Message& message) {
  if (message.from) {
    message.from->Taken(message.bytes);
    if (message.address) message.address->Taken(message.bytes);
    --mQueuedPeerMessages;
    mQueuedPeerBytes -= std::min(mQueuedPeerBytes, message.bytes);
  }
  if (!message.packet) mWaitingNotices.erase({message.id, message.value});
}

NetworkKernel::Peer* NetworkKernel::HeaviestQueuer() {
  Peer* heaviest = nullptr;
  for (auto& peer : mPeers) {
    if (peer->dead || peer->load->QueuedMessages() == 0) continue;
    if (!heaviest || peer->load->QueuedBytes() > heaviest->load->QueuedBytes()) heaviest = peer.get();
  }
  return heaviest;
}

void NetworkKernel::Enqueue(DWORD id, std::unique_ptr<NetworkPacket> packet, LPARAM value) {
  Message message{id, std::move(packet), value, nullptr, nullptr, 0};
  if (mHandling) {
    Peer& peer = *mHandling;
    const std::size_t bytes = message.packet ? message.packet->GetTransmitSize() : 0;
    const Settings& settings = GetSettings();
    // At a host every peer's messages together have a ceiling: the one holding most of them goes
    // to make room, and if that is this peer, its message goes with it. (A client's one peer is its
    // host, bounded as sixteen peers.)
    while (!peer.dead && mListener.IsOpen() &&
           (mQueuedPeerMessages + 1 > settings.queuedMessagesCeiling ||
            mQueuedPeerBytes + bytes > settings.queuedBytesCeiling)) {
      Peer* heaviest = HeaviestQueuer();
      if (!heaviest) heaviest = &peer;
      char why[160];
      std::snprintf(why, sizeof why, "all peers' waiting messages passed %zu or %zu bytes, and it held most of them",
                    settings.queuedMessagesCeiling, settings.queuedBytesCeiling);
      CutOff(*heaviest, why);
    }
    Engine::NetOverrun overrun = peer.dead ? Engine::NetOverrun::QueuedMessages : peer.load->CanQueue(bytes);
    if (overrun == Engine::NetOverrun::None) {
      const Engine::NetOverrun shared = peer.addressLoad ? peer.addressLoad->CanQueue(bytes) : Engine::NetOverrun::None;
      if (shared != Engine::NetOverrun::None) {
        if (!message.packet) mWaitingNotices.erase({id, value});
        CutOff(peer, "with the other connections of its address, " +
                         Engine::DescribeOverrun(shared, peer.addressLoad->Limits(), settings.sendQueueLimit));
        return;
      }
    }
    if (overrun != Engine::NetOverrun::None) {
      if (!message.packet) mWaitingNotices.erase({id, value});
      CutOff(peer, overrun);
      return;
    }
    peer.load->Queued(bytes);
    if (peer.addressLoad) peer.addressLoad->Queued(bytes);
    message.from = peer.load;
    message.address = peer.addressLoad;
    message.bytes = bytes;
    ++mQueuedPeerMessages;
    mQueuedPeerBytes += bytes;
    mMostQueuedPeerMessages = std::max(mMostQueuedPeerMessages, mQueuedPeerMessages);
    mMostQueuedPeerBytes = std::max(mMostQueuedPeerBytes, mQueuedPeerBytes);
  }
  mQueue.push_back(std::move(message));
}

const NetworkPacket* NetworkKernel::QueueEvent(DWORD id, DWORD size, const void* data) {
  auto packet = std::make_unique<NetworkPacket>(id, 0, size, data);
  packet->SetSender(mOwnId);
  const NetworkPacket* queued = packet.get();
  Queue(id, std::move(packet));
  return queued;
}

const NetworkPacket* NetworkKernel::QueueLeaving(int playerId) {
  unsigned char payload[4];
  Engine::PutNetInts(payload, {playerId});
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
    // A request held for its turn is raised once its asker's five seconds are over.
    if (!peer.dead && peer.joinHeld && now >= peer.lastAskMs + Engine::kNetJoinAskMs) {
      peer.joinHeld = false;
      AskToJoin(peer, peer.heldGame);
    }
  }
  for (std::size_t i = 0; i < mPeers.size();) {
    if (mPeers[i]->dead) {
      DropPeer(*mPeers[i]);
      if (i < mPeers.size() && mPeers[i]->dead) {
        if (const int id = mPeers[i]->clientId; hosting && id > kHostId)
          mIdFreed[static_cast<std::size_t>(id)] = ++mFreeings;
        mPeers.erase(mPeers.begin() + static_cast<std::ptrdiff_t>(i));
      }
    } else {
      ++i;
    }
  }
  if (hosting) {
    // An address's allowance is kept while anything of its holds it, until it has filled again.
    std::erase_if(mAddressLoads,
                  [now](auto& entry) { return entry.second.use_count() == 1 && entry.second->Left(now) >= 1.0; });
    const std::uint64_t penalty = GetSettings().addressPenaltyMs;
    std::erase_if(mAddressCutOffMs, [now, penalty](const auto& entry) { return now >= entry.second + penalty; });
  }
  PollDiscovery();
}

bool NetworkKernel::IsIdHeld(int clientId) const {
  for (const auto& peer : mPeers)
    if (peer->clientId == clientId) return true;
  if (mHeldSenders.count(clientId) || mRemoteCounts.count(clientId)) return true;
  // A golfer of that machine, in the selection or seated in a game, is still known by its id.
  const auto owned = [clientId](const CPlayer* player) {
    return player && player->IsRemote() && Engine::NetPlayerOwner(player->GetRemoteID()) == clientId;
  };
  const PlayerRefArray* selected = mState.gameSettings.GetSelectedPlayers();
  for (int i = 0; i < selected->GetSize(); ++i)
    if (owned(selected->GetAt(i)->GetPlayer())) return true;
  for (const auto& [key, player] : mState.players)
    if (owned(player.get())) return true;
  // So is a message it sent that waits here.
  return std::any_of(mQueue.begin(), mQueue.end(), [clientId](const Message& message) {
    return message.packet && message.packet->GetSender() == clientId;
  });
}

int NetworkKernel::NextClientId() const {
  int chosen = 0;
  for (int id = kHostId + 1; id <= Engine::kNetHighestClientId; ++id) {
    if (IsIdHeld(id)) continue;
    if (chosen == 0 || mIdFreed[static_cast<std::size_t>(id)] < mIdFreed[static_cast<std::size_t>(chosen)]) chosen = id;
  }
  return chosen;
}

void NetworkKernel::HoldSender(int clientId) { ++mHeldSenders[clientId]; }

void NetworkKernel::ReleaseSender(int clientId) {
  const auto held = mHeldSenders.find(clientId);
  if (held != mHeldSenders.end() && --held->second <= 0) mHeldSenders.erase(held);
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
    const std::uint64_t now = Now();
    // An address whose connection was cut off a moment ago comes back to nothing: its new
    // connections are closed as they come, taking nothing here.
    if (const auto cut = mAddressCutOffMs.find(source);
        cut != mAddressCutOffMs.end() && now < cut->second + settings.addressPenaltyMs) {
      ++mRefusedConnections;
      continue;
    }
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
    // Its id comes with its welcome: a connection that never greets takes none.
    auto peer = std::make_unique<Peer>();
    peer->socket = std::move(socket);
    peer->source = source;
    peer->lastHeardMs = peer->acceptedMs = now;
    peer->load = std::make_shared<Engine::NetPeerLoad>(settings.peerLimits, now);
    std::shared_ptr<Engine::NetPeerLoad>& shared = mAddressLoads[source];
    if (!shared)
      shared = std::make_shared<Engine::NetPeerLoad>(
          settings.peerLimits.Times(static_cast<std::uint64_t>(std::max(settings.placesPerAddress, 1))), now);
    peer->addressLoad = shared;
    // What it takes from its host: the allowance a client gives its host.
    peer->relay = std::make_unique<Engine::NetPeerLoad>(settings.peerLimits.Times(Engine::kNetMaxClients - 1), now);
    mPeers.push_back(std::move(peer));
  }
}

void NetworkKernel::ReadPeer(Peer& peer) {
  unsigned char buffer[kReadChunk];
  const std::uint64_t now = Now();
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
      // Every frame counts, a bad one too: each costs this machine its reading.
      if (!TakeArrival(peer, frame.size(), now)) return;
      const auto* bytes = reinterpret_cast<const unsigned char*>(frame.data());
      // A host believes the connection, a client its host's stamp.
      const int sender = mListener.IsOpen() ? peer.clientId : Engine::NetIntAt(bytes + offsetof(ComBuf, Sender));
      PacketDecodeResult decoded = NetworkPacket::Decode(bytes, frame.size(), sender);
      if (!decoded.packet) {
        Engine::TellNetDrop(
            ++mDroppedFrames, peer.clientId,
            frame.size() >= PACKET_HEADER_SIZE ? Platform::LoadLE<std::uint32_t>(bytes + offsetof(ComBuf, Type)) : 0u,
            DropReason(decoded.error));
        continue;
      }
      peer.lastHeardMs = now;
      mHandling = &peer;
      HandleFrame(peer, std::move(decoded.packet));
      mHandling = nullptr;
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
  if (peer.outgoing.empty() && peer.outgoing.capacity() > kKeptOutgoing) std::string().swap(peer.outgoing);
}

bool NetworkKernel::TakeArrival(Peer& peer, std::size_t bytes, std::uint64_t now) {
  if (const Engine::NetOverrun own = peer.load->CanArrive(bytes, now); own != Engine::NetOverrun::None) {
    CutOff(peer, own);
    return false;
  }
  if (peer.addressLoad) {
    if (const Engine::NetOverrun shared = peer.addressLoad->CanArrive(bytes, now); shared != Engine::NetOverrun::None) {
      CutOff(peer, "with the other connections of its address, " +
                       Engine::DescribeOverrun(shared, peer.addressLoad->Limits(), GetSettings().sendQueueLimit));
      return false;
    }
    peer.addressLoad->TakeArrival(bytes);
  }
  peer.load->TakeArrival(bytes);
  return true;
}

bool NetworkKernel::RelayFits(Peer& to, const Peer& from, std::size_t size, std::uint64_t now) {
  Engine::NetPeerLoad& meter = *to.relay;
  if (meter.CanArrive(size, now) != Engine::NetOverrun::None) return false;
  // Near the member's bound, the frames of a sender spending its own allowance fast go first.
  return meter.Left(now) >= 0.5 || from.load->Left(now) >= 0.5;
}

void NetworkKernel::SendTo(Peer& peer, const NetworkPacket& packet, const Peer* from) {
  if (peer.dead) return;
  // What a member takes from its host stays within the bound it keeps: another's flood is dropped
  // here rather than cut it off from its host.
  if (peer.relay) {
    const std::uint64_t now = Now();
    if (from && !RelayFits(peer, *from, packet.GetTransmitSize(), now)) {
      if (++mDroppedRelays <= Engine::kNetLoggedDrops)
        std::fprintf(stderr, "Network relay dropped: from client %d (%s) to client %d (%s): more than it takes\n",
                     from->clientId, from->alias.c_str(), peer.clientId, peer.alias.c_str());
      return;
    }
    peer.relay->TakeArrival(packet.GetTransmitSize());
  }
  // A peer that stops reading is let go once its backlog is full, not waited for.
  if (peer.outgoing.size() + packet.GetTransmitSize() > GetSettings().sendQueueLimit) {
    CutOff(peer, Engine::NetOverrun::Unread);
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

void NetworkKernel::Broadcast(const NetworkPacket& packet, const Peer* except, bool gameOnly, const Peer* from) {
  for (auto& peer : mPeers) {
    if (peer.get() == except || !peer->hello || (gameOnly && !peer->inGame)) continue;
    SendTo(*peer, packet, from);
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
  // A request of its that is not answered yet goes with it.
  peer.joinHeld = false;
  if (peer.joinAsked) WithdrawJoin(peer);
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

void NetworkKernel::CutOff(Peer& peer, Engine::NetOverrun overrun) {
  CutOff(peer, Engine::DescribeOverrun(overrun, peer.load->Limits(), GetSettings().sendQueueLimit));
}

void NetworkKernel::CutOff(Peer& peer, const std::string& why) {
  if (peer.dead) return;
  peer.dead = true;
  ++mCutOffPeers;
  if (!mListener.IsOpen()) {
    std::fprintf(stderr, "Network peer cut off: the host: %s\n", why.c_str());
  } else if (peer.hello) {
    std::fprintf(stderr, "Network peer cut off: client %d (%s): %s\n", peer.clientId, peer.alias.c_str(), why.c_str());
  } else {
    std::fprintf(stderr, "Network peer cut off: a connection from %s (not greeted): %s\n", peer.source.c_str(),
                 why.c_str());
  }
  // What it left waiting goes with it, its memory too.
  std::erase_if(mQueue, [&](const Message& message) {
    if (message.from != peer.load) return false;
    Forget(message);
    return true;
  });
  mQueue.shrink_to_fit();
  if (mListener.IsOpen()) mAddressCutOffMs[peer.source] = Now();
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

NetworkKernel::Peer* NetworkKernel::FindPeer(int clientId) {
  return const_cast<Peer*>(static_cast<const NetworkKernel*>(this)->FindPeer(clientId));
}

const NetworkKernel::Peer* NetworkKernel::FindPeer(int clientId) const {
  // A connection not welcomed yet has no id.
  if (clientId <= 0) return nullptr;
  for (const auto& peer : mPeers) {
    if (peer->clientId == clientId && !peer->dead) return peer.get();
  }
  return nullptr;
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
        if (mLanHosts.size() >= kMostLanHosts) {
          ++mDroppedFrames;
          continue;
        }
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
