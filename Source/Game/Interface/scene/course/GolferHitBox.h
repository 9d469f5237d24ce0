#pragma once
// Where on the screen a pointer counts as on a golfer: the camera's pointer
// test and the drag of a dropping golfer share it.
#include "Mfc/CRect.h"

class CPlayer;

// The golfer's upright box as the renderer shows it (empty when a corner has
// no place on the screen), made to reach to within `reach` pixels of the
// screen's middle; an empty box grows left by a sixth of the view's width and
// up by a third of its height; each side is at least 30 pixels.
CRect GolferHitBox(CPlayer& player, LONG screenMiddle, LONG reach, SIZE view);
// The golfer's body alone, as the renderer shows it, at least 30 pixels each way; empty when a
// corner has no place on the screen.
CRect GolferBodyBox(CPlayer& player);
