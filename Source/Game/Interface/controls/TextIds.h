#pragma once
// The one place that maps the kernel's small enumerations to the text ids
// (and bitmap ids) the screens show for them. Every routine answers for every
// value: a value without an entry of its own gets the routine's fallback.
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"

// The title of the running game: a season, practice or shot-lessons game has
// its own title whatever the type of play.
int GameTypeTitleTextId(TYPEOFPLAY type);
int TypeOfPlayTextId(TYPEOFPLAY type);
// The type of play as the automation interface numbers it.
int GameDescriptionTextId(int type);
int PracticeHoleTextId(PRACTICEHOLE hole);
int DifficultyLevelTextId(DifficultyLevel level);
int TourStatusTextId(TourStatus status);
int RankTextId(Rank rank);
// 0: no text.
int WindSpeedTextId(WINDSPEED speed);
int RoughLengthTextId(ROUGHLENGTH length);
int GreenConditionTextId(GREENCOND condition);
int ScenarioFinishTextId(WT_PRIZETYPES finish);
// 0: no text.
int AttributeTypeTextId(AttributeType type);
// 0: no text.
int LessonTypeTextId(LESSONTYPE lesson);
// 0: the sponsor has no logo.
int SponsorLogoBitmapId(short sponsorId);
// The sponsor's name, or the default sponsor text for no sponsor; the first
// 0xA6 byte shows as the trademark sign of the code page.
CString GetSponsorDisplayName(short sponsorId);
