#pragma once
// Implemented by a component on the same object as a graphic to change the graphic's populated
// mesh before it is drawn (outlines, shadows, per-character effects). Only enabled behaviours
// take part, in component order; a change of its own settings calls the graphic's SetVerticesDirty.
namespace engine {

class UiMesh;

class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(UiMesh& mesh) = 0;
};

}  // namespace engine
