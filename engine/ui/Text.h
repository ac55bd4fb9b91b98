#pragma once
// A label: rich text laid out in its rectangle with a font from the font table, drawn from the
// font's glyph atlases. After layout every displayed character has a quad (see TextInfo); a
// component may edit the quads' positions and colours and send them back with UpdateVertexData()
// without a new layout: the edits last until the text, its settings or its rectangle change.
#include <memory>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextAnchor.h"
#include "engine/text/TextGenerator.h"
#include "engine/text/TextInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
 public:
  std::string text;
  std::shared_ptr<Font> font;  // none: Font::Default()
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  void SetText(std::string value);
  // Lays the text out now, when anything changed since the last layout.
  void ForceMeshUpdate();
  // The layout (call ForceMeshUpdate first when the text was just set).
  const TextInfo& GetTextInfo() const { return info_; }
  TextInfo& EditableTextInfo() { return info_; }
  // Sends edited vertex positions and colours of the text info to the renderer.
  void UpdateVertexData();

  // The caret before displayed character `index` (== character count: after the last), as a thin
  // rectangle in local space spanning its line.
  Rect CaretRect(int index) const;
  // The caret position nearest a local point.
  int CaretIndexAt(Vector2 localPoint) const;

  // Layout element: the text's own size; the preferred height is the height wrapped at the
  // current width.
  float PreferredWidth() const override;
  float PreferredHeight() const override;

  void OnPopulateMesh(UiMesh& mesh) override;
  const Texture* MainTexture() const override;
  static void Reflect(TypeBuilder<Text>& t);

 protected:
  bool DetectChanges() override;

 private:
  TextGenerationSettings Settings() const;
  bool LayoutCurrent(const TextGenerationSettings& s) const;
  void Layout(const TextGenerationSettings& s);
  void FillMesh(UiMesh& mesh);
  Vector3 PixelSnap() const;

  mutable TextGenerator generator_;
  TextInfo info_;
  bool laidOut_ = false;
  std::string laidText_;
  TextGenerationSettings laidSettings_;
  // First UiMesh vertex of each text mesh.
  std::vector<int> meshStarts_;
  Vector3 snap_;
};

}  // namespace engine
