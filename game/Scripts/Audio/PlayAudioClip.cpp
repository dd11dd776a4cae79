/*
 * Hands the clip name chosen on the component to the audio manager.
 */
#include "Scripts/Audio/PlayAudioClip.h"

#include "Scripts/Audio/AudioManager.h"

namespace Audio {

void PlayAudioClip::PlayAudio() { AudioManager::PlayAudioClip(SelectedAudioClip); }

}  // namespace Audio
