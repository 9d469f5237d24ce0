#pragma once
// The machine's settings (sound, swap file, online scoring ...), owned by the kernel.

// Least form: an empty record that the kernel holds and CSystemCommand hands out;
// lacks every member, the flag set and the registry load and save.
class CMachineSettings {
 public:
  CMachineSettings() = default;
};
