#include "model/Commands/SeasonCommand.h"

#include "Engine/KernelState.h"

SeasonCommand::SeasonCommand() : SeasonCommand(0) {}

SeasonCommand::SeasonCommand(int season) : TourCommand(&Engine::KernelState::season, season) {}

SeasonCommand::SeasonCommand(CGolfKernel* kernel) : TourCommand(kernel, &Engine::KernelState::season) {}
