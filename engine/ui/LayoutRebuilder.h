#pragma once

namespace engine {

class GameObject;
class RectTransform;

// Lays out a UI subtree in two passes: size fitters bottom-up (children's
// sizes first, so a list's content grows with its cells), then layout groups
// top-down (a parent places and sizes its children before they place theirs).
// Inactive objects are skipped.
class LayoutRebuilder {
 public:
  static void Rebuild(RectTransform& root);
  // An enabled layout group or size fitter on a parent, whose rebuild covers this object.
  static bool HasLayoutAbove(const GameObject& object);
};

}  // namespace engine
