/*
 * Writes one camera step as a packed record. The single time byte puts speed at offset 33, where
 * the struct in memory has padding, so each field is stored at its own offset.
 */
#include "model/views/CameraTransition.h"

#include "Host/ByteOrder.h"

void CameraTransition::ToBytes(BYTE (&bytes)[kRecordSize]) const {
  Platform::StoreLE<std::int32_t>(bytes + 0, code);
  Platform::StoreLE<float>(bytes + 4, x);
  Platform::StoreLE<float>(bytes + 8, y);
  Platform::StoreLE<float>(bytes + 12, z);
  Platform::StoreLE<std::int32_t>(bytes + 16, reserved);
  Platform::StoreLE<std::int32_t>(bytes + 20, element);
  Platform::StoreLE<std::int32_t>(bytes + 24, flags);
  Platform::StoreLE<std::int32_t>(bytes + 28, style);
  bytes[32] = time;
  Platform::StoreLE<float>(bytes + 33, speed);
  bytes[37] = active;
}
