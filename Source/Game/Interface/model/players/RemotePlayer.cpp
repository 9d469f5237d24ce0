/*
 * Marks a computer group remote in place, but swaps any other golfer for a copy and frees the
 * original.
 */
#include "model/players/RemotePlayer.h"

#include "model/players/AIGolfer.h"

std::unique_ptr<CPlayer> MakeRemotePlayer(std::unique_ptr<CPlayer> golfer) {
  if (!golfer) return nullptr;
  if (auto* group = dynamic_cast<AIGroup*>(golfer.get())) {
    group->SetRemote(true);
    return golfer;
  }
  return std::make_unique<RemotePlayer>(*golfer);
}
