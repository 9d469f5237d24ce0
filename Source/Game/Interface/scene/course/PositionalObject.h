#pragma once
// A kernel object with a place on the course that a camera can stand by or look at. Its type is
// the kernel's ObjectType value (a golfer, the ball in flight, the pin, ...), which the render
// governor reads to tell one kind of shot from another.
#include "model/course/APosition.h"

class PositionalObject {
 public:
  PositionalObject(int objectType, const APosition& place) : mType(objectType), mPlace(place) {}
  PositionalObject(const PositionalObject&) = default;
  PositionalObject& operator=(const PositionalObject&) = default;
  virtual ~PositionalObject() = default;

  int GetObjectType() const { return mType; }
  const APosition& GetPlace() const { return mPlace; }
  void SetPlace(const APosition& place) { mPlace = place; }

 private:
  int mType;
  APosition mPlace;
};
