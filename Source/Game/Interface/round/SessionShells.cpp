/*
 * Gives each network session shell its service and lobby, and ties the internet session to the
 * online service. Leaderboard and shot clock messages are handled here first and still go on to
 * the base class. Strokes are reported to the service, and its leaderboard is turned into the
 * total scores of the local humans. Once the final state has run, gameFinal makes the session
 * ignore a lost connection.
 */
#include "round/SessionShells.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/NetworkKernel.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "online/LobbyShells.h"
#include "round/InRoundPackets.h"

namespace {

constexpr DWORD kTextDisqualify = 25546;
constexpr DWORD kCaptionNetworkGame = 25535;
constexpr DWORD kYesNo = 4;
constexpr int kAnswerYes = 6;

// A leaderboard name as the golfers' names are kept: 8-bit text.
std::string Narrow(const std::u16string& wide) {
  std::string text;
  text.reserve(wide.size());
  // Each UTF-16 unit is cut to its low byte: characters up to 0xFF keep their code, while a higher
  // one becomes a different character and may not match the golfer's name.
  for (const char16_t c : wide) text.push_back(static_cast<char>(c));
  return text;
}

}  // namespace

InternetSessionShell::InternetSessionShell() { service = NETSERVICE_INTERNET; }

LANSessionShell::LANSessionShell() { service = NETSERVICE_LAN; }

DirectIPSessionShell::DirectIPSessionShell() { service = NETSERVICE_DIRECT_IP; }

void LANSessionShell::SessionLobby() { AddChild(new LANLobbyShell); }

void DirectIPSessionShell::SessionLobby() { AddChild(new DirectIPLobbyShell); }

bool InternetSessionShell::OnShellMessage(const ShellMessage& message) {
  if (message.id == GM_LEADERBOARDUPDATE) ApplyLeaderboard();
  if (message.id == GM_SHOTCLOCKEXPIRED) InputHandleShotClock(message);
  return NetworkSessionShell::OnShellMessage(message);
}

void InternetSessionShell::SessionGameStart() {
  ApplyLeaderboard();
  NetworkSessionShell::SessionGameStart();
}

void InternetSessionShell::SessionGameFinal() {
  // Set before the packet goes out, so a connection lost while sending is already ignored.
  gameFinal = true;
  network.SendGameFinal();
}

void InternetSessionShell::SessionCheckPlayersReceived() {
  // The count needed is one less than the players: with 4 players, 3 lists are enough. The test is
  // "at least", so a further list sends the message again.
  if (IsHost() && playerListsReceived >= network.GetNumberOfPlayers() - 1) SendToRoot(GM_PLAYERLISTSRECEIVED);
}

bool InternetSessionShell::InputHandleSendPlayerList(const ShellMessage& message) {
  NetworkSessionShell::InputHandleSendPlayerList(message);
  SessionCheckPlayersReceived();
  return false;
}

bool InternetSessionShell::InputHandleConnectionLost(const ShellMessage& message) {
  if (gameFinal) return false;
  return NetworkSessionShell::InputHandleConnectionLost(message);
}

bool InternetSessionShell::SendStrokePacket(const ShellMessage& message) {
  network.SendPlayerStroke(static_cast<int>(PacketOf(message)->GetPlayerID()));
  return true;
}

bool InternetSessionShell::SendTurnEndPacket(const ShellMessage& message) {
  network.SendPlayerStroke(static_cast<int>(PacketOf(message)->GetPlayerID()));
  return NetworkSessionShell::SendTurnEndPacket(message);
}

bool InternetSessionShell::ApplyLeaderboard() {
  // A negative count would turn into a huge vector size.
  const int count = std::max(network.GetNumLeaderboardEntries(), 0);
  std::vector<std::u16string> names(count);
  std::vector<int> holes(count), strokes(count), scores(count);
  network.GetLeaderBoardInfo(names, holes, strokes, scores);
  const PlayerRefArray& selected = *LiveGame().GetSelectedPlayers();
  // The kernel fills the vectors, so their sizes are tested again besides the count.
  for (int e = 0; e < count && e < static_cast<int>(names.size()) && e < static_cast<int>(strokes.size()) &&
                  e < static_cast<int>(scores.size());
       ++e) {
    const std::string name = Narrow(names[e]);
    for (int i = 0; i < selected.GetSize(); ++i) {
      CPlayer* player = selected[i] ? selected[i]->GetPlayer() : nullptr;
      if (!player || !player->IsLocalHuman() || name != player->GetName()) continue;
      const int total = player->InScore() + player->OutScore();
      int value = scores[e];
      // Shifts the score by the strokes the entry is ahead of or behind this machine's card. An
      // entry with 40 strokes and score 3 against a card of 38 gives 3 - 2 = 1; against 42 it
      // gives 5.
      if (strokes[e] != total) value -= strokes[e] - total;
      player->SetTotalScore(static_cast<std::int16_t>(value));
    }
  }
  return true;
}

bool InternetSessionShell::InputHandleShotClock(const ShellMessage& message) {
  const NetworkPacket* packet = PacketOf(message);
  std::int32_t id = 0;
  // The client id is read only from four bytes.
  if (!packet || !ReadInt(*packet, id)) return false;
  if (id == network.GetClientId(-1)) {
    clock.Stamp(kShotClockChannel);
    return true;
  }
  const int answer = CErrorCommand().Show(kTextDisqualify, kCaptionNetworkGame, kYesNo);
  // Any answer but Yes is sent too, as a vote against.
  network.SendPlayerShotClockDisqualify(id, answer == kAnswerYes);
  return true;
}
