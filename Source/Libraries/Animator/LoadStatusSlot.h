#pragma once
// The frame library's one registered loading box: a round registers the box it
// shows while the level loads, and ends it once the course can be drawn.
#include "model/kernel/LoadStatus.h"

// Registers the box and takes it over; a box registered before is deleted.
// Null only ends the registered one.
void BeginLoadStatus(LoadStatus* box);
// Deletes the registered box; nothing when none is registered, so it may be
// called on every tick after the box went.
void EndLoadStatus();
// The registered box, or null.
LoadStatus* GetLoadStatus();
