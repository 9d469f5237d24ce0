/*
 * Owns one golfer animation and lends it to the animator while the golfer is to be seen. Start
 * creates it; until then the other methods find a null pointer and change nothing, and the getters
 * return defaults.
 */
#include "creator/CharacterViewerShell.h"

#include "model/Commands/AnimationCommand.h"
#include "scene/frames/CharacterViewerAnim.h"

CharacterViewerShell::CharacterViewerShell(const RECT& rect) : CGolfShell(rect) {}

CharacterViewerShell::~CharacterViewerShell() {
  if (mAnimation == nullptr) return;
  // The animator may still hold the pointer, so it is taken off before the delete; the other order
  // would leave a dangling pointer there.
  CAnimationCommand().RemoveAnimation(mAnimation);
  delete mAnimation;
}

void CharacterViewerShell::Start() {
  // A second Start keeps the existing animation with its place and turn.
  if (mAnimation != nullptr) return;
  mAnimation = new CharacterViewerAnim(mCharacter);
  // The viewer's owner keeps it; the animator must never delete it.
  mAnimation->AutoDelete(false);
  mAnimation->SetScreenRect(CRect(*GetRect()));
}

bool CharacterViewerShell::AddCharacter() {
  if (mAnimation != nullptr) CAnimationCommand().AddAnimation(mAnimation);
  return true;
}

bool CharacterViewerShell::RemoveCharacter() {
  if (mAnimation != nullptr) CAnimationCommand().RemoveAnimation(mAnimation);
  return true;
}

void CharacterViewerShell::SetCharacterPosition(float x, float y, float z) {
  // Nothing is stored for later: a position given before Start is dropped.
  if (mAnimation != nullptr) mAnimation->SetCharacterPosition(x, y, z);
}

void CharacterViewerShell::SetCharacterRotation(float radians) {
  if (mAnimation != nullptr) mAnimation->SetCharacterRotation(radians);
}

bool CharacterViewerShell::IsCharacterAdded() { return mAnimation != nullptr && mAnimation->InUse(); }

float CharacterViewerShell::GetRotation() const { return mAnimation ? mAnimation->GetCharacterRotation() : 0.0f; }

APosition CharacterViewerShell::GetPosition() const {
  return mAnimation ? mAnimation->GetCharacterPosition() : APosition();
}
