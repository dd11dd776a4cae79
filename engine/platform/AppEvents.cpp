/*
 * Delivers pause and quit notices to the static events first and then to the current scene, and
 * keeps the first data error for later reading. The flags last until Reset, so a repeated quit
 * does nothing.
 */
#include "engine/platform/AppEvents.h"

#include "engine/core/ActionScope.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"

namespace engine {

void AppEvents::NotifyPause(bool paused) {
  if (paused == paused_) return;
  // Set before the handlers run, so a handler that raises the same notice again returns at the
  // check above.
  paused_ = paused;
  // The notice is one action: what its handlers store lands in one commit.
  ActionScope action;
  onPause.Invoke(paused);
  if (Scene* scene = Scene::current()) scene->BroadcastApplicationPause(paused);
}

void AppEvents::NotifyQuit() {
  if (quitting_) return;
  quitting_ = true;
  ActionScope action;
  onQuit.Invoke();
  if (Scene* scene = Scene::current()) scene->BroadcastApplicationQuit();
}

void AppEvents::ReportInvalidData(const std::string& file, const std::string& key, const std::string& problem) {
  std::string line = key.empty() ? file + ": " + problem : file + ": " + key + ": " + problem;
  Debug::LogError("Invalid data file " + line);
  if (invalidData_.empty()) invalidData_ = std::move(line);
}

void AppEvents::Reset() {
  paused_ = false;
  quitting_ = false;
  invalidData_.clear();
  onPause.Clear();
  onQuit.Clear();
}

}  // namespace engine
