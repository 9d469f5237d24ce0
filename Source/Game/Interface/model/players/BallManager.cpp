/*
 * Assigns one ball manager to another, list by list, reusing the list nodes.
 */
#include "model/players/BallManager.h"

namespace {

template <class T>
void AssignInPlace(std::list<T>& to, const std::list<T>& from) {
  auto target = to.begin();
  auto source = from.begin();
  for (; target != to.end() && source != from.end(); ++target, ++source) *target = *source;
  // At least one list is used up here, so at most one of these two calls changes anything.
  to.erase(target, to.end());
  to.insert(to.end(), source, from.end());
}

}  // namespace

BallManagerC& BallManagerC::operator=(const BallManagerC& other) {
  if (this == &other) return *this;
  AssignInPlace(mInPlay, other.mInPlay);
  AssignInPlace(mPickedUp, other.mPickedUp);
  AssignInPlace(mRecords, other.mRecords);
  return *this;
}
