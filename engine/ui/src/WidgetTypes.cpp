// Document names and authored fields of the event system and the controls.
#include "WidgetTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// A value type with no entry in RegisterWidgetTypes. The four selectOn fields name one target per
// direction, next to the mode whose names are registered below.
void Navigation::Reflect(TypeBuilder<Navigation>& t) {
  t.Field("mode", &Navigation::mode)
      .Field("wrapAround", &Navigation::wrapAround)
      .Field("selectOnUp", &Navigation::selectOnUp)
      .Field("selectOnDown", &Navigation::selectOnDown)
      .Field("selectOnLeft", &Navigation::selectOnLeft)
      .Field("selectOnRight", &Navigation::selectOnRight);
}

// Five state colours, followed by two numbers that apply to the block as a whole. The states match
// those of AnimationTriggers, so a new state has to be added in both, and in SpriteState too if it
// needs a sprite.
void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
  t.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
}

// Four states where ColorBlock has five: there is no entry for the normal state.
void SpriteState::Reflect(TypeBuilder<SpriteState>& t) {
  t.Field("highlightedSprite", &SpriteState::highlightedSprite)
      .Field("pressedSprite", &SpriteState::pressedSprite)
      .Field("selectedSprite", &SpriteState::selectedSprite)
      .Field("disabledSprite", &SpriteState::disabledSprite);
}

// One trigger for each of the five states, the normal one included, in the same order as the
// colours.
void AnimationTriggers::Reflect(TypeBuilder<AnimationTriggers>& t) {
  t.Field("normalTrigger", &AnimationTriggers::normalTrigger)
      .Field("highlightedTrigger", &AnimationTriggers::highlightedTrigger)
      .Field("pressedTrigger", &AnimationTriggers::pressedTrigger)
      .Field("selectedTrigger", &AnimationTriggers::selectedTrigger)
      .Field("disabledTrigger", &AnimationTriggers::disabledTrigger);
}

// The text and picture of one entry. Like the other value types above, it is not registered under
// a name.
void DropdownOption::Reflect(TypeBuilder<DropdownOption>& t) {
  t.Field("text", &DropdownOption::text).Field("image", &DropdownOption::image);
}

// These are the settings a document can give. Setting up the event system itself is a separate
// step, the Install call at the end of RegisterWidgetTypes.
void EventSystem::Reflect(TypeBuilder<EventSystem>& t) {
  t.Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
      .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
      .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

// Base<Selectable>() hands these seven fields and two methods to Button, Toggle, Slider,
// Scrollbar, Dropdown and InputField. A name changed here therefore changes in all six controls as
// well as in Selectable itself.
void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Field("navigation", &Selectable::navigation)
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Field("spriteState", &Selectable::spriteState)
      .Field("animationTriggers", &Selectable::animationTriggers)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("interactable", &Selectable::interactable)
      .Method("Select", &Selectable::Select)
      .Method("SetInteractable", &Selectable::SetInteractable);
}

// Adds one event to the seven fields of Selectable, which makes eight.
void Button::Reflect(TypeBuilder<Button>& t) {
  t.Base<Selectable>().Field("onClick", &Button::onClick);
}

// The state can be reached in three ways: as the plain member isOn, and through two setters that
// are kept as separate named methods so that a document can choose between them.
void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  t.Base<Selectable>()
      .Field("isOn", &Toggle::isOn)
      .Field("toggleTransition", &Toggle::toggleTransition)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

// Not a Selectable, so it has none of the shared control fields.
void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) {
  t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
      .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOffNotify);
}

// The value field points at the member, while the SetValue entry goes through the function. The
// limits and wholeNumbers are ordinary fields beside it.
void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Base<Selectable>()
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

// Close to Slider but with its own fields: size and numberOfSteps take the place of the limits and
// wholeNumbers, and there is no fillRect.
void Scrollbar::Reflect(TypeBuilder<Scrollbar>& t) {
  t.Base<Selectable>()
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("direction", &Scrollbar::direction)
      .Field("value", &Scrollbar::value)
      .Field("size", &Scrollbar::size)
      .Field("numberOfSteps", &Scrollbar::numberOfSteps)
      .Field("onValueChanged", &Scrollbar::onValueChanged)
      .Method("SetValue", &Scrollbar::SetValue);
}

// Has no Base call, so the fields of Selectable, such as colors and interactable, are not
// available on it. The scroll position is not a field either: documents reach it through the two
// normalized position methods, one for each axis.
void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Method("StopMovement", &ScrollRect::StopMovement)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

// The shared fields of Selectable come first, then the parts of the control, its options and its
// value.
void Dropdown::Reflect(TypeBuilder<Dropdown>& t) {
  t.Base<Selectable>()
      .Field("template", &Dropdown::templateRect)
      .Field("captionText", &Dropdown::captionText)
      .Field("captionImage", &Dropdown::captionImage)
      .Field("itemText", &Dropdown::itemText)
      .Field("itemImage", &Dropdown::itemImage)
      .Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide)
      .Method("SetValue", &Dropdown::SetValue);
}

// Besides its own fields it takes the seven of Selectable. Three events are exposed, for a change,
// the end of editing and a submit, so handlers can be attached to each separately.
void InputField::Reflect(TypeBuilder<InputField>& t) {
  t.Base<Selectable>()
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("text", &InputField::text)
      .Field("contentType", &InputField::contentType)
      .Field("lineType", &InputField::lineType)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("asteriskChar", &InputField::asteriskChar)
      .Field("caretBlinkRate", &InputField::caretBlinkRate)
      .Field("caretWidth", &InputField::caretWidth)
      .Field("caretColor", &InputField::caretColor)
      .Field("selectionColor", &InputField::selectionColor)
      .Field("readOnly", &InputField::readOnly)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Field("onSubmit", &InputField::onSubmit)
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField)
      .Method("SetText", &InputField::SetTextFromScene);
}

// Registers the enum names of the controls, then the components, then installs the event system.
// UiModule::Install calls it after the text types and before it installs the UI update.
void RegisterWidgetTypes() {
  static bool done = false;
  if (done) return;
  // Set first, so a nested call finds the work already claimed and returns.
  done = true;
  // Names belong to one enum type each. "None" appears here and in the next two enums, and
  // "Horizontal" also in enums of UiTypes.cpp, without getting in each other's way.
  EnumNames::Register<Navigation::Mode>({{"None", Navigation::Mode::None},
                                         {"Horizontal", Navigation::Mode::Horizontal},
                                         {"Vertical", Navigation::Mode::Vertical},
                                         {"Automatic", Navigation::Mode::Automatic},
                                         {"Explicit", Navigation::Mode::Explicit}});
  EnumNames::Register<Selectable::Transition>({{"None", Selectable::Transition::None},
                                               {"ColorTint", Selectable::Transition::ColorTint},
                                               {"SpriteSwap", Selectable::Transition::SpriteSwap},
                                               {"Animation", Selectable::Transition::Animation}});
  EnumNames::Register<Toggle::ToggleTransition>(
      {{"None", Toggle::ToggleTransition::None}, {"Fade", Toggle::ToggleTransition::Fade}});
  // Slider and Scrollbar each have a Direction enum of their own with the same four names. They
  // are separate types, so both need registering and a new direction has to be added to each.
  EnumNames::Register<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                                          {"RightToLeft", Slider::Direction::RightToLeft},
                                          {"BottomToTop", Slider::Direction::BottomToTop},
                                          {"TopToBottom", Slider::Direction::TopToBottom}});
  EnumNames::Register<Scrollbar::Direction>({{"LeftToRight", Scrollbar::Direction::LeftToRight},
                                             {"RightToLeft", Scrollbar::Direction::RightToLeft},
                                             {"BottomToTop", Scrollbar::Direction::BottomToTop},
                                             {"TopToBottom", Scrollbar::Direction::TopToBottom}});
  // Unlike the enums above, this one is not nested in its control, and the field of ScrollRect is
  // called movementType.
  EnumNames::Register<ScrollMovement>({{"Unrestricted", ScrollMovement::Unrestricted},
                                       {"Elastic", ScrollMovement::Elastic},
                                       {"Clamped", ScrollMovement::Clamped}});
  // Nine kinds of content. "Name" is one of the kinds, not a label for the list.
  EnumNames::Register<ContentType>({{"Standard", ContentType::Standard},
                                    {"Autocorrected", ContentType::Autocorrected},
                                    {"IntegerNumber", ContentType::IntegerNumber},
                                    {"DecimalNumber", ContentType::DecimalNumber},
                                    {"Alphanumeric", ContentType::Alphanumeric},
                                    {"Name", ContentType::Name},
                                    {"EmailAddress", ContentType::EmailAddress},
                                    {"Password", ContentType::Password},
                                    {"Pin", ContentType::Pin}});
  EnumNames::Register<LineType>({{"SingleLine", LineType::SingleLine},
                                 {"MultiLineSubmit", LineType::MultiLineSubmit},
                                 {"MultiLineNewline", LineType::MultiLineNewline}});
  // Selectable is registered as well as being a base, so a document can use it by itself, unlike
  // Graphic. The value types Navigation, ColorBlock, SpriteState, AnimationTriggers and
  // DropdownOption get no entry.
  TypeRegistry::Register<EventSystem>("EventSystem");
  TypeRegistry::Register<Selectable>("Selectable");
  TypeRegistry::Register<Button>("Button");
  TypeRegistry::Register<Toggle>("Toggle");
  TypeRegistry::Register<ToggleGroup>("ToggleGroup");
  TypeRegistry::Register<Slider>("Slider");
  TypeRegistry::Register<Scrollbar>("Scrollbar");
  TypeRegistry::Register<ScrollRect>("ScrollRect");
  TypeRegistry::Register<Dropdown>("Dropdown");
  TypeRegistry::Register<InputField>("InputField");
  // Runs once, under the same flag as the registrations, and after them, so the names of the
  // controls are in place by then.
  EventSystem::Install();
}

}  // namespace engine
