#pragma once
// The descriptor of the player select screen's list of available golfers: a
// list descriptor of its own kind, which adds nothing but its type.
#include "scene/frames/ListBoxInfo.h"

class PlayerSelectTextInfo : public ListBoxInfo {
 public:
  using ListBoxInfo::ListBoxInfo;
  ~PlayerSelectTextInfo() override = default;
};
