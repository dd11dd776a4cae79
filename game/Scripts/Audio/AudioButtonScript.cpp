#include "Scripts/Audio/AudioButtonScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Audio {

void AudioButtonScript::Awake() {
  _button = gameObject().GetComponent<engine::Button>();
  AddClickHandler();
}

void AudioButtonScript::AddClickHandler() {
  engine::Button* button = _button.get();
  if (!button) return;
  // The old token may already be gone with a cleared list; unsubscribing it is harmless.
  if (_token != 0) button->onClick.Unsubscribe(_token);
  _token = button->onClick.Subscribe([this] { PlayAudio(); });
}

void AudioButtonScript::OnDestroy() {
  if (engine::Button* button = _button.get(); button && _token != 0) button->onClick.Unsubscribe(_token);
  _token = 0;
}

}  // namespace Audio
