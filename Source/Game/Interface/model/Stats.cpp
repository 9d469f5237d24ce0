/*
 * Derives the rates from the raw counts on each call, through Share, which gives 0 when the
 * divisor is not positive.
 */
#include "model/Stats.h"

float CommonStats::ParBreakers() const {
  return Share(mCounts.holesInOne + mCounts.doubleEagles + mCounts.eagles + mCounts.birdies, mCounts.holes);
}

float CommonStats::Eagles() const { return Share(mCounts.eagles, mCounts.holes); }
float CommonStats::Birdies() const { return Share(mCounts.birdies, mCounts.holes); }
float CommonStats::Pars() const { return Share(mCounts.pars, mCounts.holes); }
float CommonStats::Bogeys() const { return Share(mCounts.bogeys, mCounts.holes); }
// Double bogeys are counted apart from worse scores, so both are added here.
float CommonStats::Other() const { return Share(mCounts.doubleBogeys + mCounts.other, mCounts.holes); }
float CommonStats::DriveAccuracy() const { return Share(mCounts.fairwayDrives, mCounts.drives); }
float CommonStats::GreensInReg() const { return Share(mCounts.regulationGreens, mCounts.holes); }
float CommonStats::PuttsPerHole() const { return Share(mCounts.putts, mCounts.holes); }
float CommonStats::AverageScore() const { return Share(mCounts.strokes, mCounts.rounds); }

// 45 strokes over 9 holes give 18 * 5 = 90. The base version divides by rounds instead.
float PlayerStats::AverageScore() const { return 18.0f * Share(mCounts.strokes, mCounts.holes); }
