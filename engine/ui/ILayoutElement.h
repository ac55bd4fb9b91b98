#pragma once
// What a component tells layout groups and size fitters about the size it would like. Layout runs
// in two passes, widths first: CalculateLayoutInputHorizontal on every element bottom-up, then the
// controllers set widths top-down; then the same for heights (so a text's preferred height can
// depend on the width it was given). A value below 0 means "no opinion" for LayoutElement overrides.
namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return 0; }
  virtual float PreferredWidth() const { return 0; }
  virtual float FlexibleWidth() const { return -1; }
  virtual float MinHeight() const { return 0; }
  virtual float PreferredHeight() const { return 0; }
  virtual float FlexibleHeight() const { return -1; }
  // Among several elements on one object the highest priority with an opinion wins.
  virtual int LayoutPriority() const { return 0; }
};

// Sets the rectangles of its object (size fitters) or its children (layout groups).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller that sizes its own object (content size fitters); on one object these run before
// the controllers that place children.
class ILayoutSelfController : public ILayoutController {};

// Layout components whose fields may be written directly: the UI update asks once per frame and
// lays the canvas out again when any answers true (the fields differ from the last time asked).
class ILayoutWatch {
 public:
  virtual ~ILayoutWatch() = default;
  virtual bool LayoutFieldsChanged() = 0;
};

// Marks a component whose object layout groups leave alone (LayoutElement::ignoreLayout).
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() const = 0;
};

}  // namespace engine
