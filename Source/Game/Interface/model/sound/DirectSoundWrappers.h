#pragma once
// The wrapper library's DirectSound records. Sound plays through the kernel's sound manager on
// this platform, so none of them holds a DirectSound interface: each is a record with nothing to
// let go of (its Release answers 0, as the base's).
#include "model/device/DXObject.h"

class CDirectXSound : public CDXObject {};
class CDirectSoundBuffer : public CDXObject {};
class CDirectSound3DBuffer : public CDXObject {};
class CDirectSound3DListener : public CDXObject {};
class CDirectSoundCapture : public CDXObject {};
class CDirectSoundCaptureBuffer : public CDXObject {};
class CDirectSoundNotify : public CDXObject {};
class CKsPropertySet : public CDXObject {};
