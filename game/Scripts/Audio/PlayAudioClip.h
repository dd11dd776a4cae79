#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Audio {

// Names a catalogue clip on a scene object and plays it when asked: bound to
// a button, an animation or a screen's event by the scene, and found on units
// for their attack and death sounds.
class PlayAudioClip : public engine::Component {
 public:
  const char* typeName() const override { return "PlayAudioClip"; }

  std::string SelectedAudioClip;
  // The audio manager loads the clip at its start-up instead of on first use.
  bool PreloadClip = false;

  void PlayAudio();
};

}  // namespace Audio
