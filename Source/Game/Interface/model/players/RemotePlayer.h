#pragma once
// A golfer that another machine of a network game plays: the golfer as that
// machine sent it, known here by its network id (CPlayer::GetRemoteID) and
// played here by replaying what its machine sends.
#include <memory>
#include <string>

#include "model/players/Player.h"

class RemotePlayer : public virtual CPlayer {
 public:
  // The kind stays the golfer's own (human, computer golfer, career).
  explicit RemotePlayer(const CPlayer& golfer) : CPlayer(golfer), mKind(golfer.GetPlayerType()) {}

  std::unique_ptr<CPlayer> Clone() const override { return std::make_unique<RemotePlayer>(*this); }
  BYTE GetPlayerType() const override { return mKind; }
  bool IsRemote() const override { return true; }
  bool IsRemoteAIGolfer() const override { return mKind == kAIGolferKind; }
  // The name its player is known by on the network; empty: the golfer's name.
  const char* GetAlias() const override { return mAlias.empty() ? CPlayer::GetAlias() : mAlias.c_str(); }
  void SetAlias(const char* alias) { mAlias = alias ? alias : ""; }

 private:
  static constexpr BYTE kAIGolferKind = 11;
  BYTE mKind;
  std::string mAlias;
};

// The golfer as another machine's: a computer group becomes a remote group,
// any other golfer a RemotePlayer of its kind.
std::unique_ptr<CPlayer> MakeRemotePlayer(std::unique_ptr<CPlayer> golfer);
