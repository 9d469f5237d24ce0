#pragma once
// The scoring format of a game, as the settings record stores it in its TypeOfPlay byte and every
// screen and rule reads it. 1 to 14 are the setup screen's choices; 16 is the lessons' own play,
// unscored; 15 has no meaning.

enum TYPEOFPLAY : int {
  TYPEOFPLAY_STROKE = 1,
  TYPEOFPLAY_MATCH = 2,
  TYPEOFPLAY_BEST_BALL = 3,
  TYPEOFPLAY_STABLEFORD = 4,
  TYPEOFPLAY_MODIFIED_STABLEFORD = 5,
  TYPEOFPLAY_BINGO_BANGO_BONGO = 6,
  TYPEOFPLAY_SKINS = 7,
  TYPEOFPLAY_FOUR_BALL = 8,
  TYPEOFPLAY_FOURSOMES = 9,
  TYPEOFPLAY_BEST_BALL_MATCH = 10,
  TYPEOFPLAY_SCRAMBLE = 11,
  TYPEOFPLAY_ALTERNATE_SHOT = 12,
  TYPEOFPLAY_SHOOTOUT = 13,
  TYPEOFPLAY_SKILLS = 14,
  TYPEOFPLAY_LESSONS = 16,
};
