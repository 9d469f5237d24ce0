#pragma once
// The render quality options, owned by the kernel.

// Least form: an empty record that the kernel holds and CSystemCommand hands out;
// lacks every member, the flag set, the registry and ini-file load and save.
class CRenderSettings {
 public:
  CRenderSettings() = default;
};
