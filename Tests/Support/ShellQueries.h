#pragma once
// Reading a shell tree in tests: the children of one class, and a queue.
#include <vector>

#include "shell/GolfShell.h"

namespace Support {

// The parent's children of that class, in the list's order.
template <class Shell>
std::vector<Shell*> ChildrenOf(CGolfShell& parent) {
  std::vector<Shell*> found;
  for (int i = 0; i < parent.GetChildCount(); ++i)
    if (auto* shell = dynamic_cast<Shell*>(parent.GetChildAt(i))) found.push_back(shell);
  return found;
}

// The parent's one child of that class; null for none or more than one.
template <class Shell>
Shell* OnlyChild(CGolfShell& parent) {
  std::vector<Shell*> found = ChildrenOf<Shell>(parent);
  return found.size() == 1 ? found.front() : nullptr;
}

// The shell's queue, emptied.
inline std::vector<int> DrainQueue(CShell& shell) {
  std::vector<int> ids;
  for (int id = shell.PopCommand(); id != SHELL_IDLE; id = shell.PopCommand()) ids.push_back(id);
  return ids;
}

// The shell's queue, read and posted back in order (the state is left idle).
inline std::vector<int> PeekQueue(CShell& shell) {
  std::vector<int> ids = DrainQueue(shell);
  for (int id : ids) shell.PostCommand(id);
  return ids;
}

}  // namespace Support
