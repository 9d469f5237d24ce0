#pragma once
// The records of the lobby's network events (join request, declined answer,
// invitation): an int32 that is not read, the client id of the player the
// event names, and for some a zero-terminated text.
#include <cstddef>
#include <string>

struct LobbyEventRecord {
  static constexpr std::size_t kTextOffset = 8;

  int clientId = 0;
  std::string text;
};

// Reads the record from an event's data. With a text cap above 0 the text
// must end inside the data; it is cut to the cap, and each control character
// shows as a space, since a peer chose it. False when the data does not fit.
bool ReadLobbyEventRecord(const unsigned char* data, std::size_t size, std::size_t textCap, LobbyEventRecord& out);
