#pragma once
// The one career golfer a career screen plays for.
class CareerPlayer;

// Leaves only career golfers among the selected players (the others go back
// to the available ones) and answers the one that remains. With none or more
// than one it shows why (31457, then 31541) and answers null.
CareerPlayer* TakeSelectedCareerGolfer();
