// The calls that send: packets, chat lines, moderator commands, the golfers' lists
// and the steps of a game's set-up.
#include <strings.h>

#include <algorithm>

#include "Engine/KernelState.h"
#include "Engine/NameText.h"
#include "Engine/NetworkKernel.h"
#include "Engine/NetworkKernelParts.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/AIGolfer.h"
#include "model/players/Player.h"
#include "model/players/RemotePlayer.h"
#include "model/settings/GameSettings.h"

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
  // A peer's line is relayed (the host's own is its own to send).
  const Peer* writer = from == mOwnId ? nullptr : FindPeer(from);
  if (target == -1 || target == mOwnId) {
    Broadcast(*chat, nullptr, false, writer);
    Queue(type, std::move(chat));
    return true;
  }
  // A line to one machine goes to it and back to its writer.
  Peer* to = FindPeer(target);
  if (to) SendTo(*to, *chat, writer);
  if (Peer* back = FindPeer(from); back && back != to) SendTo(*back, *chat, writer);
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
  // A host tells every machine how it paired the golfers of the others too: each keeps them so.
  std::vector<Engine::NetPairing> pairings;
  if (IsHost()) {
    const PlayerRefArray* selected = mState.gameSettings.GetSelectedPlayers();
    for (int i = 0; i < selected->GetSize(); ++i) {
      CPlayer* player = selected->GetAt(i)->GetPlayer();
      if (player && player->IsRemote() && player->Pairing(-1) >= 0)
        pairings.push_back({player->GetRemoteID(), player->Pairing(-1)});
    }
  }
  const std::string list = Engine::EncodePlayerList(own, pairings);
  if (list.empty()) return false;
  return Send(target, PACKET_PLAYER_LIST, static_cast<DWORD>(list.size()), list.data());
}

bool NetworkKernel::SetPlayerList(const void* data, DWORD size) {
  // Only a list this layer handed out names its sender.
  if (!data || data != mListData) return false;
  const int sender = mListSender;
  mListData = nullptr;
  std::vector<std::unique_ptr<CPlayer>> players;
  std::vector<Engine::NetPairing> pairings;
  if (sender < 1 || sender == mOwnId ||
      !Engine::DecodePlayerList(static_cast<const unsigned char*>(data), size, players, &pairings)) {
    return false;
  }
  // A golfer's name another machine would show must not hide or turn around what stands beside it:
  // each golfer's, a group's and its members'.
  const auto shows = [](const CPlayer& player) {
    if (!Engine::IsReceivedNameText(player.GetName())) return false;
    const auto* group = dynamic_cast<const AIGroup*>(&player);
    for (int i = 0; group && i < group->GetGroupList()->GetSize(); ++i) {
      const CPlayer* member = group->GetGroupList()->GetAt(i)->GetPlayer();
      if (member && !Engine::IsReceivedNameText(member->GetName())) return false;
    }
    return true;
  };
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (shows(*players[i])) continue;
    std::fprintf(stderr,
                 "Network player list refused: sender %d: golfer %zu's name holds a control, direction or zero-width "
                 "character\n",
                 sender, i);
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
  // Only the host pairs, and only golfers of other machines than its own.
  if (sender == mRoom.hostId) {
    for (const Engine::NetPairing& paired : pairings) {
      for (int i = 0; i < selected->GetSize(); ++i) {
        CPlayer* golfer = selected->GetAt(i)->GetPlayer();
        if (golfer && golfer->GetRemoteID() == paired.playerId && Engine::NetPlayerOwner(paired.playerId) != sender)
          golfer->Pairing(paired.pairing);
      }
    }
  }
  return true;
}

bool NetworkKernel::SendLeaving(int playerId) {
  if (Engine::NetPlayerOwner(playerId) != mOwnId) return false;
  unsigned char payload[4];
  Engine::PutNetInts(payload, {playerId});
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
  Engine::PutNetInts(payload, {step, hole});
  SendFrame(*mPeers.front(), NETFRAME_GAME_STEP, sizeof payload, payload);
  return true;
}
