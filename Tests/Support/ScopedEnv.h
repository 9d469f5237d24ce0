/*
 * The constructor saves the variable's old state and the destructor restores it, so scopes nested
 * on one name must end in reverse order.
 */
#pragma once
// Sets (or, with null, removes) an environment variable for one scope.
#include <stdlib.h>

#include <string>

namespace Support {

class ScopedEnv {
 public:
  // The old value is copied before the change, since setenv may invalidate the text getenv
  // returned.
  ScopedEnv(const char* name, const char* value) : mName(name) {
    if (const char* old = getenv(name)) mOld = old, mHad = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
  ~ScopedEnv() {
    if (mHad)
      setenv(mName, mOld.c_str(), 1);
    else
      unsetenv(mName);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept: the name's text must outlive this object.
  const char* mName;
  std::string mOld;
  // Tells a variable that was set but empty from one that was unset, which the destructor removes
  // again.
  bool mHad = false;
};

}  // namespace Support
