#pragma once
// One tree standing on a hole, as the course's vegetation places it: its kind (an index into the
// course's tree kinds), which tree of the hole it is, and where it stands (inches, y the ground).
struct tagTreeS {
  short kind = 0;
  short instance = 0;
  float position[3] = {0.0f, 0.0f, 0.0f};
};
