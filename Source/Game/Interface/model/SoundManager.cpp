/*
 * Get2DDriver returns the address of the output that Platform::Sound::Output() refers to.
 */
#include "model/SoundManager.h"

#include "Sound/AudioOutput.h"

Platform::Sound::AudioOutput* CSoundManager::Get2DDriver() const { return &Platform::Sound::Output(); }
