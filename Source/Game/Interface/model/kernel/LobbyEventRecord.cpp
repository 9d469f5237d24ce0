/*
 * Decodes a lobby event's bytes into a client id and a display-ready text.
 */
#include "model/kernel/LobbyEventRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Host/ByteOrder.h"

bool ReadLobbyEventRecord(const unsigned char* data, std::size_t size, std::size_t textCap, LobbyEventRecord& out) {
  out = LobbyEventRecord{};
  if (!data || size < LobbyEventRecord::kTextOffset) return false;
  out.clientId = static_cast<int>(Platform::LoadLE<std::uint32_t>(data + 4));
  if (textCap == 0) return true;
  const auto* text = reinterpret_cast<const char*>(data + LobbyEventRecord::kTextOffset);
  const std::size_t room = size - LobbyEventRecord::kTextOffset;
  const std::size_t length = strnlen(text, room);
  // No zero within the room means an unterminated text; out.clientId is already set by then.
  if (length == room) return false;
  out.text.assign(text, std::min(length, textCap));
  for (char& c : out.text) {
    // Unsigned, since a signed char of 0x80 or above would compare below 0x20 and become a space.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return true;
}
