#pragma once
// The 3-D golfer viewer of the creator, the main menu and the record book: a small shell that owns
// the animation drawing the golfer in the shell's rectangle (CharacterViewerAnim) and puts it on
// the kernel's animator while the golfer is to be seen. Owners add it as a child (which starts
// it), place and turn the golfer, then add and remove the character as their page comes and goes.
#include "model/course/APosition.h"
#include "shell/GolfShell.h"

class CharacterViewerAnim;

class CharacterViewerShell : public CGolfShell {
 public:
  explicit CharacterViewerShell(const RECT& rect);
  // Off the animator before the animation goes.
  ~CharacterViewerShell() override;

  // Creates the animation over the shell's rectangle; the base start does not run.
  void Start() override;
  // On the animator: the golfer is drawn from now on.
  bool AddCharacter();
  // Off the animator; the animation stays the viewer's.
  bool RemoveCharacter();
  // The golfer's feet in the viewer's space, and its turn about the vertical; they last across
  // hiding and showing.
  void SetCharacterPosition(float x, float y, float z);
  void SetCharacterRotation(float radians);

  CharacterViewerAnim* GetAnimation() const { return mAnimation; }
  bool IsCharacterAdded();
  float GetRotation() const;
  APosition GetPosition() const;

 private:
  int mCharacter = 0;
  CharacterViewerAnim* mAnimation = nullptr;
};
