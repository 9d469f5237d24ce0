#pragma once
// The small pictures the course's things are drawn with in a round: the ball, the round shadow
// under it, and the soft puff a particle of a burst is. They are drawn in memory, not loaded: one
// texture of each is shared by every holder while any holds it.
#include <memory>

class CDirect3DTexture;

enum class CoursePicture {
  Ball,        // a white ball, shaded towards its edge
  BallShadow,  // a dark disc, fading out at its edge
  Puff,        // a white puff, its cover falling off from the middle
};

// The picture's texture, made again once every holder has let go of it.
std::shared_ptr<CDirect3DTexture> GetCoursePicture(CoursePicture picture);
