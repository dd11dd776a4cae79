/*
 * Forwards calls to a tween through a weak reference, locking it for the length of the call so the
 * tween's storage stays valid meanwhile. The setters skip a tween that has ended and return the
 * handle either way, so chains work on an empty handle too. Kill and Complete leave that test to
 * the core.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenCore.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto c = core_.lock(); c && c->live()) c->SetEase(ease);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto c = core_.lock(); c && c->live()) c->SetDelay(seconds);
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool ignoreTimeScale) {
  if (auto c = core_.lock(); c && c->live()) c->SetIgnoreTimeScale(ignoreTimeScale);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto c = core_.lock(); c && c->live()) c->SetLoops(loops, type);
  return *this;
}

// Replaces the callback set before; handlers do not add up.
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (auto c = core_.lock(); c && c->live()) c->SetOnUpdate(std::move(fn));
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (auto c = core_.lock(); c && c->live()) c->SetOnComplete(std::move(fn));
  return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
  if (auto c = core_.lock(); c && c->live()) c->SetOnKill(std::move(fn));
  return *this;
}

void TweenHandle::Kill(bool complete) {
  // Held for the call: the tween's own callbacks may drop the manager's reference.
  if (auto c = core_.lock()) c->Kill(complete);
}

void TweenHandle::Complete() {
  if (auto c = core_.lock()) c->Complete();
}

// Advance returns early while the flag is set, so a remaining delay stands still as well.
void TweenHandle::Pause() {
  if (auto c = core_.lock(); c && c->live()) c->SetPaused(true);
}

void TweenHandle::Play() {
  if (auto c = core_.lock(); c && c->live()) c->SetPaused(false);
}

bool TweenHandle::IsActive() const {
  auto c = core_.lock();
  // Locking is not enough: an ended tween stays stored until its manager's next sweep.
  return c && c->live();
}

bool TweenHandle::IsPlaying() const {
  auto c = core_.lock();
  return c && c->live() && !c->paused();
}

}  // namespace engine
