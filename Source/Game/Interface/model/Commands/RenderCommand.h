#pragma once
// The renderer's textures, overhead views and screen and world coordinates, and the light of
// the loaded course.
//
// The overhead picture is the loaded course's current hole seen from above
// (Engine/OverheadPicture.h): picture pixels are unscaled, kPictureSize a
// side; a caller that draws the picture at a scale passes that scale.
#include "model/Commands/DCommand.h"
#include "model/course/APosition.h"

class CachableTextureC;

class RenderCommand : public DCommand {
 public:
  // Makes the loaded course's shadow mask anew: the whole mask or only what changed. The ground's
  // part is always made again; the trees' part only with redoTrees (a new hole), else the trees
  // keep theirs (a ground that only changed its upkeep). False when no course is shown.
  bool GenerateShadowmask(bool fullMask, bool redoTrees);
  // Sets the sky and light of the loaded course for a weather and a time of day (levels 0..1,
  // held there; 0 dawn, 0.5 noon, 1 dusk). False when no course is shown.
  bool AdjustTimeOfDay(float weather, float timeOfDay, int flags);

  // The overhead picture of the current hole (drawn when the hole changed);
  // null without a loaded course with terrain.
  CachableTextureC* GetTexture();
  // The drawn hole's horizontal extent in the picture: its first opaque
  // column and one past its last (unscaled pixels).
  int GetOverheadLeftBuffer();
  int GetOverheadRightBuffer();
  // The picture has been taken: the drawing target is let go (the texture stays).
  void ReleaseOverheadRenderTarget();
  // The world point in picture pixels at the scale, truncated toward zero;
  // (0, 0) without a current hole or for a point that is not finite.
  void GetXYCoordinate(APosition world, float scale, int& x, int& y);
  // The ground under the unscaled picture pixel of the current hole; world is
  // left as it is without a current hole.
  void GetWorldCoordinate(int x, int y, APosition& world);
  // Points the round's camera at the ground under that unscaled picture pixel
  // of the hole (from 1) and answers the point; the origin, nothing moved,
  // without a loaded course with terrain or that hole.
  APosition SetCamera(int x, int y, int holeNumber);
  // Gives the camera back to the round: it stands where it stood before the
  // first SetCamera.
  void ResetCamera();
  // The settings level stored for the loaded course's current hole is applied to the kernel's
  // render settings (CRenderSettings::LoadSettingsLevelFromRegistry). False, nothing changed,
  // without a loaded course or a valid stored level.
  bool ReloadRenderSettings();
};
