#pragma once
// Program time that moves only with the program's work: with QUILLON_FRAME_MS
// set to n, a fake clock advances n milliseconds at each main-loop pass (the
// passes an input script counts), and waits move it on to their end at once.
// A run then goes the same way every time, however fast the machine is.
#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

constexpr const char* kFrameStepVariable = "QUILLON_FRAME_MS";

// Reads a step: a whole number of milliseconds from 1 to 60000.
std::optional<std::uint32_t> ParseFrameStep(const std::string& text);

// Installs the frame clock when the variable is set. A value that is not a
// step leaves the clock alone and returns the reason.
std::optional<std::string> InstallFrameClockFromEnvironment();

// The milliseconds a main-loop pass moves the installed fake clock (0: none).
void SetIdlePassStep(std::uint32_t ms);
std::uint32_t GetIdlePassStep();
// One main-loop pass: moves an installed fake clock by the step.
void AdvanceClockForIdlePass();

}  // namespace Platform
