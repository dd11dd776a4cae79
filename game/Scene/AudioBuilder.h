#pragma once

#include <vector>

#include "Scripts/Audio/AudioItem.h"

namespace engine {
class Button;
class Scene;
}

namespace Scene {

// The audio manager with its two channels and its catalogue, the click
// sound that every button the game builds from then on carries, the battle's
// sound cues and the loader of the device settings.
void BuildAudio(engine::Scene& scene);

// The catalogue: every clip a unit, button, popup or screen plays, and the
// music loops of each kind. The files are written by the sound tool at build time.
std::vector<Audio::AudioItem> AudioCatalogue();

// Gives a button another click sound than the plain tap.
void ClickSound(engine::Button& button, const char* clipName);

}  // namespace Scene
