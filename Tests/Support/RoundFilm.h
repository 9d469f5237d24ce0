#pragma once
// The round film: one hole played on program time by a player's hands (Maren Holt alone, swinging
// with the mouse stroke), its frames kept at named moments with their draw records, so what a
// player sees while the ball flies can be looked at and checked (tools/layoutcheck/FilmCheck.h).
// The strokes are the caddie's suggestions made with the hands: the club and aim chosen, the
// mouse pulled back as far as the power asks. The approach is played short, so a chip follows
// where the hole allows.
//
// The strokes are made at a player's pace: the mouse pulled back over most of a second, held at
// the top, and pushed through.
//
// Moments, each stroke by its kind ("tee", "approach", "chip", "putt", a second putt "putt2"):
//   <kind>address  the first frame of the swing view, the golfer about to swing (the address
//                  view before it glides there)
//   <kind>top      the top of the backswing, the mouse held at its deepest
//   <kind>impact   the frame the ball is struck in: the last before it leaves its place (once the
//                  swing is played the film's clock moves on by less than a frame, so that a frame
//                  falls as the club meets the ball)
//   <kind>flight1..3, <kind>landing  half a second after the strike, the flight's top, half-way
//                  down from it, and the first bounce (a ball that stays on the ground has none)
//   <kind>steep    the first frame of the flight whose camera looks down more than 45 degrees
//                  (its record the plain one: the camera, pictures and controls)
//   <kind>rest     the ball come to rest
// and "flyover" (the camera high over the hole before the first stroke), "holed" (the hole
// done) and "score" (what shows after it). With a partner, "partneraddress" is his first frame of
// the address view at each of his strokes, and the hole is done when both are.
//
// Each frame's record also has the camera script, the club head at the impact, and the camera of
// every frame presented since the frame kept before it (LayoutCheck::PresentedCamera), so the
// camera is followed through the whole hole, not only at its moments.
#include <string>
#include <string_view>
#include <vector>

#include "Support/ScreenGallery.h"

namespace Support {

struct FilmPlace {
  const char* name;    // letters only: part of the pictures' names
  const char* course;  // the course's GUID
  int hole;
  int weather;    // the game settings' weather: 1 clear, 5 heavy rain
  int timeOfDay;  // 2 noon, 4 evening
  // The camera script the player chose (the render settings' CAMERASCRIPTTYPE: 0 the automatic
  // camera, the default; 3 the fixed camera), with the dynamic cameras every script but the snap
  // camera's is offered with.
  int cameraScript = 0;
  // The render settings as a new player's first start leaves them (its cameras and their script),
  // not the camera script above.
  bool newPlayer = false;
  // A club pro plays in Maren Holt's pairing (her partner); the tracer is drawn behind the ball.
  bool partner = false;
  bool tracer = true;
};

// Wrenfold Links in clear weather at noon as a new player's first round finds the settings,
// Gorsebeck Heath in heavy rain in the evening, Wrenfold Links again with the fixed camera and
// Gorsebeck Heath with the snap camera.
const std::vector<FilmPlace>& FilmPlaces();
// The same, on a par 3 with a partner, and without the tracer.
const std::vector<FilmPlace>& FilmPairings();
const std::vector<FilmPlace>& FilmPlacesWithoutTracer();
// The place of that name among all of them; none when no place has it.
const FilmPlace* FilmPlaceNamed(std::string_view name);
// All of them, in that order: what the gallery plays.
std::vector<FilmPlace> EveryFilmPlace();
// The round's screen sizes.
const std::vector<ScreenSize>& FilmSizes();

struct FilmFrame {
  std::string moment;
  CapturedPicture captured;
};

// "6-film<place>-<number, two digits><moment>-<width>x<height>".
std::string FilmPictureName(const FilmPlace& place, int number, const std::string& moment, ScreenSize size);

// Boots the round on the offscreen device (it must be running) and plays the hole; false with why
// when it could not be played to its end (the frames kept so far are given).
bool PlayRoundFilm(const FilmPlace& place, ScreenSize size, std::vector<FilmFrame>& frames, std::string& problem);

}  // namespace Support
