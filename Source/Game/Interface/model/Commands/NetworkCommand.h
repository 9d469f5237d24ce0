#pragma once
// The network: connections, rooms, games, chat and messages. Aimed at one
// connection; none is chosen until the connecting calls are built.
#include "model/Commands/DCommand.h"

class NetworkCommand : public DCommand {
 public:
  int GetConnectionId() const { return mConnectionId; }

 private:
  int mConnectionId = -1;
};
