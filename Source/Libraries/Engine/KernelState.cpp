#include "Engine/KernelState.h"

#include <algorithm>
#include <utility>

#include "Engine/KernelSound.h"
#include "Engine/RoundLight.h"
#include "Host/Clock.h"
#include "model/course/Course.h"
#include "model/kernel/LoadStatus.h"

namespace Engine {

KernelState::~KernelState() {
  games.clear();
  // The kept bodies and motions were made from the golfer data, which goes first.
  animationManager.Forget();
  StopKernelSounds(sound);
}

int KernelState::CreateGame(unsigned long owner) {
  const int id = mNextGameId++;
  GameRecord& game = games[id];
  game.owner = owner;
  game.settings = gameSettings;
  // A game's own copy has no use for the online password.
  game.settings.ForgetPassword();
  const PlayerRefArray& selection = *gameSettings.GetSelectedPlayers();
  for (int i = 0; i < selection.GetSize(); ++i) {
    const PlayerReference* reference = selection.GetAt(i);
    CPlayer* player = reference ? reference->GetPlayer() : nullptr;
    if (!player || player->Pairing(-1) < 0 || static_cast<unsigned long>(player->Pairing(-1)) != owner) continue;
    const int key = mNextPlayerKey++;
    selectedPlayers[key] = player;
    game.players.push_back(key);
  }
  // A packet names a golfer by his index in the game: every machine of a
  // network game numbers its golfers alike, by network id.
  if (!network.GetCurrentGameName().empty()) {
    std::stable_sort(game.players.begin(), game.players.end(), [this](int a, int b) {
      return selectedPlayers[a]->GetRemoteID() < selectedPlayers[b]->GetRemoteID();
    });
  }
  return id;
}

bool KernelState::StartGame(int gameId, LoadStatus* status) {
  GameRecord* game = FindGame(gameId);
  if (!game) return false;
  std::vector<CPlayer*> roster;
  for (int index = 0; index < static_cast<int>(game->players.size()); ++index)
    roster.push_back(FindPlayer(gameId, index));
  // The game plays the course its settings name; a saved game started from the
  // command line comes without it loaded. Settings that name none keep the
  // course already loaded.
  const GUID wanted = game->settings.CourseGuid();
  const CCourse* current = courseManager.GetCourse(-1);
  if (wanted != GUID{} && (!current || current->GetGuid() != wanted)) courseManager.LoadCourse(wanted);
  // Each game draws its own sequence from the one seed.
  const std::uint32_t gameSeed = seed * 2654435761u + static_cast<std::uint32_t>(gameId) * 40503u + 1u;
  if (!game->round->Start(roster, courseManager.GetCourse(-1), &game->settings, gameSeed, status)) return false;
  // The course shows the round's weather and time of day; every game of the session draws the
  // same random weather.
  const RoundLight light = RoundLightOf(game->settings, courseManager.GetCourse(-1), seed);
  renderKernel.AdjustTimeOfDay(light.weather, light.timeOfDay);
  return true;
}

RoundGame* KernelState::FindRoundOf(const CPlayer* player, int& index) {
  for (auto& [id, game] : games) {
    index = game.round->IndexOf(player);
    if (index >= 0) return game.round.get();
  }
  index = -1;
  return nullptr;
}

RoundGame* KernelState::FindRound(int gameId) {
  GameRecord* game = FindGame(gameId);
  return game ? game->round.get() : nullptr;
}

GameRecord* KernelState::FindGame(int gameId) {
  const auto found = games.find(gameId);
  return found == games.end() ? nullptr : &found->second;
}

int KernelState::AddPlayer(int gameId, std::unique_ptr<CPlayer> player) {
  GameRecord* game = FindGame(gameId);
  if (!game || !player) return -1;
  const int key = mNextPlayerKey++;
  players[key] = std::move(player);
  game->players.push_back(key);
  return static_cast<int>(game->players.size()) - 1;
}

CPlayer* KernelState::FindPlayer(int gameId, int index) {
  const GameRecord* game = FindGame(gameId);
  if (!game || index < 0 || index >= static_cast<int>(game->players.size())) return nullptr;
  const int key = game->players[static_cast<std::size_t>(index)];
  const auto found = players.find(key);
  if (found != players.end()) return found->second.get();
  const auto selected = selectedPlayers.find(key);
  return selected == selectedPlayers.end() ? nullptr : selected->second;
}

bool KernelState::FindNetPlayer(int networkId, int& gameId, int& index) {
  for (const auto& [id, game] : games) {
    for (int i = 0; i < static_cast<int>(game.players.size()); ++i) {
      const CPlayer* player = FindPlayer(id, i);
      if (player && player->GetRemoteID() == networkId) {
        gameId = id;
        index = i;
        return true;
      }
    }
  }
  return false;
}

bool KernelState::MarkNetPlayerGone(int networkId) {
  bool found = false;
  for (auto& [key, player] : players) {
    if (player->GetRemoteID() == networkId) {
      player->SetGoneFromGame(true);
      found = true;
    }
  }
  PlayerRefArray* selected = gameSettings.GetSelectedPlayers();
  for (int i = 0; i < selected->GetSize(); ++i) {
    CPlayer* player = selected->GetAt(i)->GetPlayer();
    if (player && player->GetRemoteID() == networkId) {
      player->SetGoneFromGame(true);
      found = true;
    }
  }
  return found;
}

void KernelState::SyncCameras() {
  if (courseManager.GetCourse(-1) == nullptr) {
    cameras.clear();
    cameraManager.RemoveAll();
    return;
  }
  if (cameras.count(0) == 0) cameras[0] = std::make_unique<Camera>(0);
  cameraManager.AddCamera(0);
}

Camera* KernelState::FindCamera(int id) {
  SyncCameras();
  const auto found = cameras.find(id);
  return found == cameras.end() ? nullptr : found->second.get();
}

void KernelState::SetLetterBox(int camera, float amount, float seconds, int start) {
  const float from = LetterBoxAmount(camera);
  letterBoxes[camera] = LetterBoxRecord{amount, seconds, start, from, Platform::GetClock().NowMs()};
}

float KernelState::LetterBoxAmount(int camera) const {
  const auto found = letterBoxes.find(camera);
  if (found == letterBoxes.end()) return 0.0f;
  const LetterBoxRecord& box = found->second;
  const double time = static_cast<double>(box.seconds) * 1000.0;
  const double gone = static_cast<double>(Platform::GetClock().NowMs() - box.startMs);
  if (time <= 0.0 || gone >= time) return box.amount;
  return box.from + (box.amount - box.from) * static_cast<float>(gone / time);
}

void KernelState::ReleaseSession(LoadStatus* status) {
  // The release runs to its end even when the user cancels: nothing of the
  // session may outlive it.
  const std::size_t total = games.size();
  std::size_t released = 0;
  while (!games.empty()) {
    const std::vector<int> keys = games.begin()->second.players;
    games.erase(games.begin());
    for (int key : keys) {
      players.erase(key);
      selectedPlayers.erase(key);
    }
    ++released;
    if (status) status->Update(static_cast<float>(released) / static_cast<float>(total), __FILE__, __LINE__);
  }
  players.clear();
  selectedPlayers.clear();
  letterBoxes.clear();
  mNextGameId = 0;
  if (status && total == 0) status->Update(1.0f, __FILE__, __LINE__);
}

void KernelState::EndNetworkSession() { gameSettings.ForgetPassword(); }

}  // namespace Engine
