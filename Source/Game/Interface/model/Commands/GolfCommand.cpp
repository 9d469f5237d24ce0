#include "model/Commands/GolfCommand.h"

#include "model/GolfKernel.h"

CGolfCommand::CGolfCommand() : mKernel(CGolfKernel::GetKernel()) {}
