#pragma once
// The renderer's textures, overhead views and screen and world coordinates.
#include "model/Commands/DCommand.h"

class RenderCommand : public DCommand {};
