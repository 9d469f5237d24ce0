/*
 * Walks the games of the kernel's state and starts motion 0 on each player's body, passing over
 * empty seats and players without a body; without a state it does nothing.
 */
#include "model/figures/ModelManager.h"

#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"

void CModelManager::FlushGolferAnimations() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  for (auto& [id, game] : state->games) {
    const Engine::RoundGame& round = *game.round;
    for (int index = 0; index < round.GetNumPlayers(); ++index) {
      const CPlayer* player = round.GetPlayer(index);
      if (Golfer* body = player ? player->GetBody() : nullptr) body->PlayMotion(0);
    }
  }
}
