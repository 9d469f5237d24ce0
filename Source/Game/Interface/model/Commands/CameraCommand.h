#pragma once
// The kernel's in-round cameras; a command works on its selected camera
// (camera 0 until another is selected). Camera 0 is there while a course is
// loaded.
#include <cstdint>
#include <vector>

#include "Win32/WinTypes.h"
#include "model/Commands/GolfCommand.h"
#include "model/course/APosition.h"

class AnimFrame;
class Camera;
class CPlayer;
class ViewSettings;
struct CameraTransition;

// The kernel objects a camera stands by or looks at.
enum ObjectType : int {
  OBJECTTYPE_COURSE = 1,  // the tee of the course's hole on screen
  OBJECTTYPE_PIN = 2,     // the pin of that hole
  OBJECTTYPE_PLAYER = 5,  // where the golfer the camera follows stands (the tee without one)
  OBJECTTYPE_GOLFER = 7,  // the ball of the golfer the camera follows (the tee without one)
};

// How a camera transition starts.
enum TransitionStartType : int {
  TRANSITION_START_NOW = 0,
};

// The camera scripts' views of a shot, about the followed golfer's ball: where
// it is now and where its flight comes to rest.
enum CameraShotView : int {
  SHOT_VIEW_FOLLOW = 0,   // behind and above the ball, looking where it comes to rest
  SHOT_VIEW_LANDING = 1,  // beyond where it comes to rest, looking back at that spot
  SHOT_VIEW_SIDE = 2,     // beside the middle of its way, looking where it comes to rest
  SHOT_VIEW_TURN = 3,     // where the camera stands, turned to where it comes to rest
  SHOT_VIEW_PIN = 4,      // behind the pin, looking back at where it comes to rest
  SHOT_VIEW_CHASE = 5,    // with the ball through its flight, from behind it (Camera::Chase)
};

// What GetLastCameraData reports of a camera.
struct CameraData {
  int positionType = 0;  // 0: the camera stands at a place; 1: on an object it is attached to
  int targetType = 0;    // 0: it looks at a place; 1: at an object
  // The objects (ObjectType, 0 none) the numbered views are kept relative to:
  // the followed golfer's ball while the camera follows one.
  int attachObject = 0;
  int targetObject = 0;
  APosition position;
  APosition target;
  // Where the camera stands measured from its attach object (its place when it has none), on the
  // axes Attach measures it on: Attach with the two puts it back by the object wherever the object
  // has gone meanwhile.
  APosition attachOffset;
  // Radians: the heading (about the vertical, 0 along z towards x) and the
  // elevation of the view direction, and the same as RotateX and RotateY set
  // them (X: how far it looks down, Y: the heading).
  float pan = 0.0f;
  float pitch = 0.0f;
  float rotX = 0.0f;
  float rotY = 0.0f;
};

class CCameraCommand : public CGolfCommand {
 public:
  CCameraCommand() : mCamera(0) {}
  explicit CCameraCommand(CGolfKernel* kernel) : CGolfCommand(kernel), mCamera(0) {}

  // True when the kernel has that camera; then later calls act on it. A
  // Select that fails keeps the previous selection.
  bool Select(int camera);
  // Lets the selected camera go (the kernel makes camera 0 anew while a course is loaded);
  // nothing when it is gone already.
  void Remove();
  // The selected camera, brought up to the clock; null when there is none.
  Camera* GetCamera();
  // True while the selected camera is still moving.
  bool IsTransition();
  // Moves the selected camera through the records (Camera::StartTransitions).
  // Non-zero when the move started; 0 without the camera or for records it
  // refuses.
  int ExecuteTransitions(CameraTransition* records, int count);

  // Covers the amount (a share of the view, 0 for none) of the selected
  // camera's view with the letterbox bars over the given seconds. Non-zero when
  // done; 0 for a negative or non-finite amount or time.
  int LetterBox(float amount, float seconds, TransitionStartType start);
  // True while the letterbox bars cover some of the selected camera's view.
  bool IsLetterBoxed();

  // The selected camera follows that player of the game it follows.
  void SelectPlayer(int player);
  // The selected camera follows that game.
  void SelectGame(int game);
  // Aims the command at the camera the kernel shows in a display's frame (the
  // render camera, camera 0). False when the kernel has no camera (no course
  // loaded); the command then acts on nothing.
  bool Create(AnimFrame* frame);

  // Views 0 to 9: the preset stored for that digit (ViewSettings::LoadPreset,
  // placed as MoveToView places it), else the kernel's own view of that
  // number, all behind the ball along the aim. 0, nothing moved, without a camera or a followed golfer, or for a
  // view outside 0 to 9.
  int DefaultView(int view);
  // Moves the selected camera over the time to the kernel's view of that
  // number (as DefaultView without presets): the camera scripts' views.
  int MoveToView(int view, DWORD ms);
  // The numbered views as records: a view stands by the followed golfer's
  // ball, its position measured across (x, right), up (y) and along (z) the
  // golfer's aim, its pan measured from the aim heading and its pitch the
  // elevation of the view.
  // The kernel's own view of that number (not the stored preset); false,
  // settings untouched, outside 0 to 9.
  bool GetDefaultViewSettings(int view, ViewSettings& settings);
  // The camera jumps to the view about the followed golfer's ball. 0 without
  // a camera or a followed golfer, or for a value that is not finite.
  int MoveToView(const ViewSettings& settings);
  // The live camera as a view's position, pitch and pan (the measures above);
  // false, values untouched, without a camera or a followed golfer.
  bool CalculateCameraParamsFromCurrent(APosition& position, float& pitch, float& pan);
  // Looks down on where the followed golfer aims, from the share of the way
  // there (0 to 1, held inside). 0 without a camera or a followed golfer.
  int ShotTarget(float share, int start);
  // Flies high over the followed game's hole to above its pin, looking ahead
  // down the hole and at last at the pin, over kFlyOverMs times the pace (a
  // non-positive or non-finite pace is refused). 0 without a camera, a
  // followed game or a hole.
  int FlyOverHole(float pace);
  // The free camera: moves camera and view point together by the step along
  // the camera's direction, its side (left: -x of the view) or up. A
  // non-finite step moves nothing.
  void MoveForward(float step, int start);
  void MoveBackward(float step, int start);
  void MoveLeft(float step, int start);
  void MoveRight(float step, int start);
  void MoveUp(float step, int start);
  void MoveDown(float step, int start);

  // The scripts' shot views (see CameraShotView) over the time (0: at once; the chase's time is
  // how long it takes to come over to the ball). A view asked for while the followed golfer's club
  // is on its way to the ball waits until the ball has left it. 0 without a camera, a followed
  // golfer, or for an unknown view.
  int MoveToShotView(CameraShotView view, DWORD ms);
  // Moves over kFlagViewMs to stand back from the followed game's pin on the
  // line from the ball, looking at the flag. 0 without a camera or a hole.
  int ViewFlagDynamic();
  // The same view of the flag taken at once, as a camera without transitions stands.
  int ViewFlagSoftware();

  // The selected camera's place, target and angles; false, data untouched, without a camera.
  bool GetLastCameraData(CameraData& data);
  // The selected camera's view direction (length 1, y vertical); straight
  // along z without a camera.
  APosition GetOrientation();
  // Absolute angles in radians, the camera turned at once where it stands
  // (the path and start are the kernel's transition choices). Pitch: the
  // elevation of the view; Pan and RotateY: its heading; RotateX: how far it
  // looks down. Elevations are held within kMaxPitch. 0 without a camera or
  // for an angle that is not finite.
  int Pitch(float radians, int path, int start);
  int Pan(float radians, int path, int start);
  int RotateX(float radians, int path, int start);
  int RotateY(float radians, int path, int start);

  // Stands the selected camera at the offset from the object (from where the followed golfer
  // stands: x across, y up, z ahead along its aim; from the others on the world's axes), keeping
  // its direction; Target turns it to look at the object. 0 without a camera or a course.
  int Attach(ObjectType type, float distance, const APosition& offset, int path, int transition, int start);
  int Target(ObjectType type, float distance, int path, int start);
  // Where the selected camera stands; the origin without one.
  APosition GetPosition();

  static constexpr DWORD kFlyOverMs = 4000;
  // The fly-over's view turns through this many points; it looks down at this slant (radians).
  static constexpr int kFlyOverLooks = 8;
  static constexpr float kFlyOverSlant = 0.55f;
  static constexpr DWORD kFlagViewMs = 1000;
  // Straight up or down the heading is lost: angles stop short of it.
  static constexpr float kMaxPitch = 1.55f;

  // The golfers of the followed game who stand in the selected camera's view between it and
  // what it looks at, within kInTheWay of that line, are hidden; the others are shown (the one
  // followed always). The number hidden; 0 without a camera or a game.
  int AdjustGolfers();
  static constexpr float kInTheWay = 36.0f;

 private:
  Camera* Selected();
  // The golfer the camera follows, or null.
  CPlayer* Followed(Camera* camera);
  // The selected camera's view number n of its followed golfer: where it stands and looks.
  bool ViewOf(Camera* camera, int view, APosition& position, APosition& lookAt);
  // The putt's place of the views behind the ball: aside of the line, away from the golfer.
  void PuttView(Camera* camera, CPlayer& player, APosition& position, APosition& lookAt);
  // Moves the camera over the time (0: a cut, held a while), once the followed ball has left the
  // club when it waits for it.
  bool MoveCamera(Camera* camera, const APosition& position, const APosition& lookAt, DWORD ms);
  // When a move asked for now starts: now, or the followed ball's launch while it waits for it.
  std::uint64_t StartOfMove(Camera* camera);
  // The points the fly-over looks at from its start, over its rise and to its end above the pin.
  static std::vector<APosition> FlyOverLooks(const APosition& from, const APosition& rise, const APosition& end,
                                             const APosition& pin);
  // The free camera's moves: by the vector, along the direction, to its right.
  void Shift(const APosition& by);
  void Ahead(float step);
  void Aside(float step);
  void Record(const char* call, int value, bool withValue);
  // Where the followed golfer's ball is and where its flight comes to rest.
  bool BallWay(Camera* camera, APosition& from, APosition& rest);
  // Turns where it stands to look at the point.
  bool TurnCamera(Camera* camera, const APosition& lookAt, DWORD ms);
  // Near where the ball comes to rest, beyond it along its way (dx, dz), unless already that near.
  bool MoveToLandingView(Camera* camera, const APosition& rest, float dx, float dz, DWORD ms);
  // Stands the camera at the view about the followed golfer's ball.
  bool PlaceView(Camera* camera, const ViewSettings& settings);
  // Turns the camera where it stands to the heading and elevation.
  int Aim(const char* call, float heading, float elevation);
  // Stands back from the followed game's pin looking at the flag, over the time.
  int ViewFlag(const char* call, DWORD ms);
  // Where an object stands; false without a loaded course to place it on.
  bool PlaceOf(Camera* camera, ObjectType type, APosition& place);
  // The heading an offset from the object is measured along: the followed golfer's aim for where
  // the golfer stands (so "behind" is behind the golfer, as the numbered views have it); the
  // world's z for the rest, the ball among them.
  float HeadingOf(Camera* camera, ObjectType type);

  int mCamera;
};
