/*
 * Packs an actor's shadow-map place and path angle into small integers.
 */
#include "scene/course/Actor.h"

#include "model/math/SaturateCast.h"

Actor::Actor(ActorTemplate* actorTemplate) : mWorld(1), mTemplate(actorTemplate) {}

void Actor::SetShadowUV(float u, float v) {
  mShadowU = static_cast<std::int16_t>(static_cast<std::uint16_t>(TruncateToInt(u) & 0xFFFF));
  mShadowV = static_cast<std::int16_t>(static_cast<std::uint16_t>(TruncateToInt(v) & 0xFFFF));
}

void Actor::SetPathOrient(float angle) {
  // A quarter turn, 1.5708, gives 64; -1.5708 gives -64, kept as 192, the same direction.
  mPathOrient = static_cast<BYTE>(TruncateToInt(static_cast<double>(angle) / kPathOrientStep) & 0xFF);
}
