#pragma once
// The golfer creator's pages, each on its base until it is built: the viewer pages show the
// golfer with its views and rotation.
#include "creator/BaseTabShell.h"
#include "creator/CharacterViewTabShell.h"
#include "creator/CreatePlayerAbility.h"
#include "creator/CreatePlayerAttributes.h"
#include "creator/CreatePlayerBody.h"
#include "creator/CreatePlayerFace.h"
#include "creator/CreatePlayerHead.h"
#include "creator/CreatePlayerVitals.h"

// Least form: the viewer page only; lacks the subcategory drop-down, the item list and its
// thumbnails.
class CharacterItemsTabShell : public CharacterViewTabShell {
 public:
  using CharacterViewTabShell::CharacterViewTabShell;
};

// Least form: the item page's base only; lacks its categories.
class CreatePlayerClothing : public CharacterItemsTabShell {
 public:
  using CharacterItemsTabShell::CharacterItemsTabShell;
};

// Least form: the item page's base only; lacks its categories.
class CreatePlayerAccessories : public CharacterItemsTabShell {
 public:
  using CharacterItemsTabShell::CharacterItemsTabShell;
};

// Least form: the item page's base only; lacks its positions and designs.
class CreatePlayerTattoos : public CharacterItemsTabShell {
 public:
  using CharacterItemsTabShell::CharacterItemsTabShell;
};

// Least form: the item page's base only; lacks its nine pages and the shop.
class CreatePlayerEquipment : public CharacterItemsTabShell {
 public:
  using CharacterItemsTabShell::CharacterItemsTabShell;
};
