/*
 * Hands out the sound library's output as the driver and passes the listener to that output's
 * mixer.
 */
#include "model/sound/SoundManager.h"

#include "Sound/AudioOutput.h"

Platform::Sound::AudioOutput* CSoundManager::Get2DDriver() const { return &Platform::Sound::Output(); }

void CSoundManager::SetListener(const Platform::Sound::ListenerPlace& listener) {
  Platform::Sound::Output().GetMixer().SetListener(listener);
}
