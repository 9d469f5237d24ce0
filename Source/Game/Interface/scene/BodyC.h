#pragma once
// The golfers' bodies as the renderer draws them. One golfer at a time casts
// the shadow that the course shows under the player with the honour.
//
// Least form: keeps which golfer owns the shadow; lacks the bodies' drawing,
// so nothing shows it yet.
struct ShadowOwner {
  int game = -1;
  int player = -1;
};

class BodyC {
 public:
  static void SetShadowOwner(int game, int player) { owner = ShadowOwner{game, player}; }
  static ShadowOwner GetShadowOwner() { return owner; }
  // Back to a fresh process: no golfer casts it.
  static void ResetShadowOwner() { owner = ShadowOwner{}; }

 private:
  static inline ShadowOwner owner;
};
