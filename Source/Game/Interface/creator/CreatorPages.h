#pragma once
// The golfer creator's pages, each on its base until it is built: the viewer pages show the
// golfer with its views and rotation.
#include "creator/BaseTabShell.h"
#include "creator/CharacterItemsTabShell.h"
#include "creator/CharacterViewTabShell.h"
#include "creator/CreatePlayerAbility.h"
#include "creator/CreatePlayerAccessories.h"
#include "creator/CreatePlayerAttributes.h"
#include "creator/CreatePlayerBody.h"
#include "creator/CreatePlayerClothing.h"
#include "creator/CreatePlayerEquipment.h"
#include "creator/CreatePlayerFace.h"
#include "creator/CreatePlayerHead.h"
#include "creator/CreatePlayerTattoos.h"
#include "creator/CreatePlayerVitals.h"
