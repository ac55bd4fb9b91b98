// Document names and authored fields of the UI components.
#include "TextTypes.h"
#include "WidgetTypes.h"
#include "engine/data/EnumNames.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/text/TextAnchor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBlur.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiUpdate.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// The quoted names are what documents use and the member pointers are what the code uses. A member
// can be renamed freely, but a changed string no longer matches documents that were already
// written. The same holds for every Reflect below.
void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

// Only authored settings are listed. Per-frame state such as the list of drawn graphics stays out,
// because the UI update works it out while running.
void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance);
}

// The two mode fields have their own enums, ScaleMode and ScreenMatchMode, whose names
// UiModule::Install registers below.
void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
  t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// Graphic has no type name of its own in UiModule::Install. Its two fields reach documents through
// Base<Graphic>() in Image, RawImage, UiBlur and Text, so a change here alters all four.
void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Image::Reflect(TypeBuilder<Image>& t) {
  // With the two fields from Graphic and the ten listed here, an Image has twelve document fields.
  // Install registers names for Image::Type and Image::FillMethod but none for the values of
  // fillOrigin.
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("overrideSprite", &Image::overrideSprite)
      .Field("imageType", &Image::type)  // "type" names the component in documents
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillCenter", &Image::fillCenter)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

// Takes color and raycastTarget from Graphic, so only the texture and the part of it to show are
// added.
void RawImage::Reflect(TypeBuilder<RawImage>& t) {
  t.Base<Graphic>().Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

void UiBlur::Reflect(TypeBuilder<UiBlur>& t) {
  t.Base<Graphic>().Field("blurRadius", &UiBlur::blurRadius);
}

// When this is off, the mask's own graphic is marked hidden in its DrawEntry, and the flag is part
// of the comparison between frames.
void Mask::Reflect(TypeBuilder<Mask>& t) {
  t.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

// There is nothing to author, so the builder stays unnamed and unused. The component is still
// registered below and can be named in documents.
void RectMask::Reflect(TypeBuilder<RectMask>&) {}

// A group of four values rather than a component, so Install gives it no type name.
void RectOffset::Reflect(TypeBuilder<RectOffset>& t) {
  t.Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

// Shared by the horizontal, vertical and grid groups. The first two receive these fields through
// HorizontalOrVerticalLayoutGroup, the grid directly.
void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

// The middle step of a chain of bases: two fields come from LayoutGroup and eight are added here,
// so the horizontal and vertical groups have ten each. Neither this class nor LayoutGroup is
// registered under a name, so a new field belongs here only if both directions should have it.
void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth)
      .Field("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight)
      .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// Adds no field of its own. The Base call is still needed, since without it the type would have no
// document fields at all.
void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) {
  t.Base<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) {
  t.Base<HorizontalOrVerticalLayoutGroup>();
}

// Builds on LayoutGroup directly, so it gets padding and childAlignment but none of the fields of
// the horizontal and vertical groups. That is why spacing is declared again here, as a separate
// member.
void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// Each axis has its own setting, in keeping with the layout pass, which finishes widths before it
// starts on heights.
void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
  t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// Sizes come in width and height pairs for minimum, preferred and flexible. A new kind of size
// needs an entry for each axis, because the two are separate fields.
void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight)
      .Field("layoutPriority", &LayoutElement::layoutPriority);
}

// The one call that sets up the UI for documents: enum names, component names, text, controls and
// lastly the per-frame update. Later calls do nothing.
void UiModule::Install() {
  static bool done = false;
  if (done) return;
  // Set before the registrations rather than after them, so a call made from inside one of them
  // cannot start the list again.
  done = true;
  // Every string here is spelled like its enumerator. An enumerator added to one of these enums
  // needs its own pair to get a document name.
  EnumNames::Register<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                   {"WorldSpace", RenderMode::WorldSpace}});
  EnumNames::Register<CanvasScaler::ScaleMode>({{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                                {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
  EnumNames::Register<CanvasScaler::ScreenMatchMode>(
      {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
       {"Expand", CanvasScaler::ScreenMatchMode::Expand},
       {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
  EnumNames::Register<Image::Type>({{"Simple", Image::Type::Simple},
                                    {"Sliced", Image::Type::Sliced},
                                    {"Tiled", Image::Type::Tiled},
                                    {"Filled", Image::Type::Filled}});
  EnumNames::Register<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                          {"Vertical", Image::FillMethod::Vertical},
                                          {"Radial90", Image::FillMethod::Radial90},
                                          {"Radial180", Image::FillMethod::Radial180},
                                          {"Radial360", Image::FillMethod::Radial360}});
  // The names of TextAnchor come from a function of the text library. RegisterTextTypes leaves
  // this call to Install, so it has to stay here for text as well as for layout groups.
  RegisterTextAnchorNames();
  EnumNames::Register<GridLayoutGroup::Corner>({{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                                {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                                {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                                {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
  EnumNames::Register<GridLayoutGroup::Axis>(
      {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}});
  EnumNames::Register<GridLayoutGroup::Constraint>({{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                                    {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                                    {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
  EnumNames::Register<ContentSizeFitter::FitMode>({{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                                   {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                                   {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
  // Only types that documents may name are registered. Graphic, LayoutGroup and
  // HorizontalOrVerticalLayoutGroup have a Reflect but no entry, since they serve as bases.
  TypeRegistry::Register<RectTransform>("RectTransform");
  TypeRegistry::Register<Canvas>("Canvas");
  TypeRegistry::Register<CanvasScaler>("CanvasScaler");
  TypeRegistry::Register<CanvasGroup>("CanvasGroup");
  TypeRegistry::Register<Image>("Image");
  TypeRegistry::Register<RawImage>("RawImage");
  TypeRegistry::Register<UiBlur>("UiBlur");
  TypeRegistry::Register<Mask>("Mask");
  // The document name differs from the class name, so a search for the class does not find its
  // uses in documents.
  TypeRegistry::Register<RectMask>("RectMask2D");
  TypeRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
  TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
  TypeRegistry::Register<LayoutElement>("LayoutElement");
  // The text types and the controls have their own run-once flags, so an earlier direct call to
  // either is harmless.
  RegisterTextTypes();
  RegisterWidgetTypes();
  // Comes last, so the types and names are registered before the update is installed.
  UiUpdate::Install();
}

}  // namespace engine
