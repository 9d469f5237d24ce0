#pragma once
// What the player harnesses check of a player that was taken: its file reads
// back, and that reading writes the very same file.
#include <memory>
#include <string>

#include "Engine/PlayerFile.h"
#include "FuzzCheck.h"
#include "model/players/Player.h"

inline void CheckPlayerFileReadsBack(const CPlayer& player) {
  for (const auto& [feature, value] : player.GetLook().features) FUZZ_CHECK(value >= 0.0f && value <= 1.0f);
  FUZZ_CHECK(player.GetPlayerTraits()->clubsInBag == 0 || player.BagAgrees());
  FUZZ_CHECK(CPlayer::IsBallTextureName(player.GetBallTexture()));
  const std::string file = Engine::EncodePlayerFile(player);
  std::unique_ptr<CPlayer> read;
  FUZZ_CHECK(Engine::DecodePlayerFile(file.data(), file.size(), read) == ERROR_SUCCESS);
  FUZZ_CHECK(Engine::EncodePlayerFile(*read) == file);
}
