/*
 * Passes the request on to the animation library's font resources.
 */
#include "model/device/FontManager.h"

#include "Animator/FontMetric.h"

void FontManager::ClearResources() { Anim::ReleaseFontResources(); }
