#pragma once
// The HUD root's commands, posted by the level, the game shells, the player
// controllers and the cameras, and executed by the buttons it is the target of.
enum HudCommand : int {
  HUD_TURN_START = 101,
  HUD_NONE = 102,
  HUD_SHOT_STARTED = 103,
  HUD_BALL_AT_REST = 104,
  HUD_REFRESH_CLUB = 105,
  HUD_ACTIVE_PLAYER_CHANGED = 106,
  HUD_PRESHOT_CHANGED = 107,
  HUD_APPLY_SHOT_SETUP = 108,
  HUD_REFRESH_MINI_SCORE = 109,
  HUD_TROPHY_BALLS_WON = 110,
  HUD_PLACE_AIM_ARROW = 111,
  // A peer's view changed (its packet 230); the HUD does nothing with it.
  HUD_REMOTE_REFRESH = 122,
  HUD_AIM_ROTATED = 124,
  HUD_REOPEN_DISTANCE = 125,
  HUD_REOPEN_LIE = 126,
  HUD_OPEN_WIND = 127,
  HUD_HIDE_AIM_ARROW = 128,
  HUD_CURSOR_OVER_BALL = 129,
};
