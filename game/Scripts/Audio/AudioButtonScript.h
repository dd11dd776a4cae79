#pragma once

#include "Scripts/Audio/PlayAudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace Audio {

// The click sound of a button: sits on the button's object and plays its clip
// on every click, whoever else listens.
class AudioButtonScript : public PlayAudioClip {
 public:
  const char* typeName() const override { return "AudioButtonScript"; }

  void Awake() override;
  void OnDestroy() override;

  // Subscribes the sound to the button again; called by code that has just
  // cleared every click handler of the button, so the click keeps its sound.
  void AddClickHandler();

 private:
  engine::Handle<engine::Button> _button;
  engine::Event<>::Token _token = 0;
};

}  // namespace Audio
