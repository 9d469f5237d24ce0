#pragma once
// One counted reference to a COM object, let go of when replaced or destroyed.
#include <utility>

template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() { Reset(); }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  // A move hands the reference over; the one left behind holds nothing.
  ComRef(ComRef&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
  ComRef& operator=(ComRef&& other) noexcept {
    if (this != &other) {
      Interface* previous = std::exchange(mObject, std::exchange(other.mObject, nullptr));
      if (previous != nullptr) previous->Release();
    }
    return *this;
  }

  // Takes a reference of its own to the object (null: none) and lets the previous one go.
  void Hold(Interface* object) {
    if (object != nullptr) object->AddRef();
    Interface* previous = std::exchange(mObject, object);
    if (previous != nullptr) previous->Release();
  }
  void Reset() { Hold(nullptr); }
  Interface* Get() const { return mObject; }

 private:
  Interface* mObject = nullptr;
};
