/*
 * Builds the options page as a JSON list of objects, each with an id, a parent id and components,
 * and writes it out as a template or a scene. Builder hands out the ids and collects the objects;
 * the card functions add rows and controls to it and note in Page the ids the controllers need.
 * PageObjects makes the page root first, because the controls' callbacks name it as their target,
 * and adds the controllers to it last, because they refer to the finished controls. Builder also
 * gathers the translated labels and the accent-coloured parts, which reach the root's components
 * as lists.
 */
#include "tools/optionspage/OptionsPageDocument.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace optionspage {
namespace {

using Json = nlohmann::ordered_json;

// Channels run from 0 to 1; leaving out the alpha gives an opaque colour.
Json Rgba(double r, double g, double b, double a = 1) {
  return Json::array({r, g, b, a});
}

// The page's colours: a dark page, lighter cards, one accent.
const Json kBackdrop = Rgba(0.055, 0.063, 0.094, 0.97);
const Json kCard = Rgba(0.114, 0.125, 0.169);
const Json kSeparator = Rgba(1, 1, 1, 0.06);
const Json kText = Rgba(0.94, 0.95, 0.97);
const Json kMuted = Rgba(0.62, 0.65, 0.72);
const Json kAccent = Rgba(0.33, 0.62, 1.0);
const Json kTrack = Rgba(0.27, 0.29, 0.37);
const Json kWhite = Rgba(1, 1, 1);

constexpr const char* kRounded = "Textures/Options/Rounded";
constexpr const char* kDisc = "Textures/Options/Disc";
constexpr const char* kMedium = "Fonts/General_Medium";
constexpr const char* kBold = "Fonts/General_Bold";

// Placed from the parent's top-left corner, y downwards, in reference units (1920 x 1080).
Json TopLeft(double x, double y, double w, double h) {
  // Anchor and pivot share one corner, so the position is simply the offset between the two
  // corners. Anchored y points up, hence the sign: TopLeft(24, 88, 792, 104) is written as
  // position {24, -88}. The JSON library reads a brace list made up of string-first pairs as an
  // object and {0, 1} as an array.
  return {{"type", "RectTransform"}, {"anchorMin", {0, 1}},         {"anchorMax", {0, 1}},
          {"pivot", {0, 1}},         {"anchoredPosition", {x, -y}}, {"sizeDelta", {w, h}}};
}
// The same from the top-right corner, x leftwards.
Json TopRight(double x, double y, double w, double h) {
  // Both offsets change sign here: TopRight(24, 16, 72, 72) gives {-24, -16}, a right edge 24
  // units inside the parent's.
  return {{"type", "RectTransform"}, {"anchorMin", {1, 1}},          {"anchorMax", {1, 1}},
          {"pivot", {1, 1}},         {"anchoredPosition", {-x, -y}}, {"sizeDelta", {w, h}}};
}
// Anchor and pivot at half the width keep the box centred whatever its width, so there is no x to
// pass.
Json TopCentre(double y, double w, double h) {
  return {{"type", "RectTransform"}, {"anchorMin", {0.5, 1}},       {"anchorMax", {0.5, 1}},
          {"pivot", {0.5, 1}},       {"anchoredPosition", {0, -y}}, {"sizeDelta", {w, h}}};
}
// Filling the parent less the margins.
Json Stretch(double left = 0, double top = 0, double right = 0, double bottom = 0) {
  // With stretched anchors sizeDelta is the difference from the parent's size, and the position
  // shifts the centre by half the difference of opposite margins. Stretch(28, 0, 56, 0) gives x =
  // -14 and a width 84 less than the parent's. Subtracting from 0.0 yields 0.0 when there are no
  // margins, where a plain minus sign would put -0.0 into the document.
  return {{"type", "RectTransform"},
          {"anchorMin", {0, 0}},
          {"anchorMax", {1, 1}},
          {"pivot", {0.5, 0.5}},
          {"anchoredPosition", {(left - right) / 2, (bottom - top) / 2}},
          {"sizeDelta", {0.0 - (left + right), 0.0 - (top + bottom)}}};
}

// `roundness` scales the rounded shape's corners down for thin bars (2: half the radius).
Json Image(const Json& color, const char* sprite = nullptr, bool raycast = false, double roundness = 1) {
  // Without a sprite the image is a plain filled rectangle, as for the backdrop and the
  // separators. Optional keys are written only where they differ from the default.
  Json j{{"type", "Image"}, {"color", color}};
  if (sprite) {
    j["sprite"] = {{"asset", sprite}};
    // Compares the characters, not the pointers. Only the rounded shape has a border to slice; the
    // disc is drawn whole.
    if (sprite == std::string(kRounded)) j["imageType"] = "Sliced";
    if (roundness != 1) j["pixelsPerUnitMultiplier"] = roundness;
  }
  // Off unless asked for, so that decoration such as a separator or a switch's knob leaves the
  // pointer to the control it lies on.
  j["raycastTarget"] = raycast;
  return j;
}

// Long translations shrink to fit rather than run into the controls beside them.
Json Label(int size, const Json& color, const char* alignment, const char* font = kMedium, std::string text = "") {
  // The smallest size is integer arithmetic from left to right: 32 * 3 / 5 is 96 / 5 = 19. Written
  // as 3 / 5 * size it would be 0.
  return {{"type", "Text"},
          {"text", std::move(text)},
          {"font", {{"asset", font}}},
          {"fontSize", size},
          {"color", color},
          {"alignment", alignment},
          {"resizeTextForBestFit", true},
          {"resizeTextMinSize", size * 3 / 5},
          {"resizeTextMaxSize", size},
          {"raycastTarget", false}};
}

// The name has to match the "type" of a component on that object. The component may be added after
// the reference is made, as the controllers on the page root are.
Json Ref(int id, const char* component) {
  return {{"ref", id}, {"component", component}};
}

// Starting from an array makes an empty list come out as [] and not as null.
Json Refs(const std::vector<int>& ids, const char* component) {
  Json out = Json::array();
  for (int id : ids) out.push_back(Ref(id, component));
  return out;
}

// Without an argument the key is absent altogether, as for the switches, the slider and the
// dropdown; the step buttons pass a fixed true or false.
Json Call(int target, const char* component, const char* method, std::optional<Json> argument = std::nullopt) {
  Json j{{"target", Ref(target, component)}, {"method", method}};
  if (argument) j["argument"] = *argument;
  return j;
}

// Tints of a white control shape: dark at rest, lighter under the pointer, the accent when the
// keyboard has selected it.
Json ControlColors() {
  return {{"normalColor", Rgba(0.2, 0.22, 0.29)},        {"highlightedColor", Rgba(0.27, 0.3, 0.39)},
          {"pressedColor", Rgba(0.15, 0.17, 0.22)},      {"selectedColor", kAccent},
          {"disabledColor", Rgba(0.2, 0.22, 0.29, 0.4)}, {"fadeDuration", 0.08}};
}
// Tints of a whole row that is one switch: clear at rest, a faint wash under the pointer, an accent
// wash when selected.
Json RowColors() {
  // selectedColor spells out the channels of kAccent again to give them an alpha of 0.16, so a
  // change of the accent has to be made here too.
  return {{"normalColor", Rgba(1, 1, 1, 0)},     {"highlightedColor", Rgba(1, 1, 1, 0.04)},
          {"pressedColor", Rgba(1, 1, 1, 0.08)}, {"selectedColor", Rgba(0.33, 0.62, 1.0, 0.16)},
          {"disabledColor", Rgba(1, 1, 1, 0)},   {"fadeDuration", 0.08}};
}

// One translated label: the id of the object that holds the Text component, its dictionary key,
// and the style name "Medium" or "Bold".
struct LocalizedText {
  int text;
  std::string key;
  std::string style;
};

// Collects the page's objects in the order they are added. Ids are consecutive and objects are
// never removed or reordered, so an id less first_ is the object's index in objects_; Components
// and the direct accesses to objects_ depend on that.
class Builder {
 public:
  explicit Builder(bool forScene) : forScene_(forScene) {}

  // A vector, not a Json: `{Label(...)}` as a Json is a copy for one compiler and an array of one for another.
  int Add(const std::string& name, std::optional<int> parent, Json rect, std::vector<Json> components = {},
          bool active = true) {
    // The returned id is what children pass as their parent and what references use, so a parent
    // is added before its children.
    const int id = next_++;
    // A null rect makes an object without a RectTransform, as for the camera and the event system;
    // otherwise the rect becomes the first component, ahead of the ones passed in.
    Json all = rect.is_null() ? Json::array() : Json::array({std::move(rect)});
    for (auto& c : components) all.push_back(std::move(c));
    // An object at the top level gets an explicit null parent; the key is written either way.
    Json o{{"id", id}, {"name", name}, {"parent", parent ? Json(*parent) : Json(nullptr)}};
    // The key appears only on objects that start inactive, such as the dropdown's list and the
    // template's page root.
    if (!active) o["active"] = false;
    o["components"] = std::move(all);
    objects_.push_back(std::move(o));
    return id;
  }
  // A label whose text comes from the dictionary.
  int Text(const std::string& name, int parent, Json rect, const std::string& key, int size, const Json& color,
           const char* alignment, const char* style = "Medium") {
    // The label is written with empty text. Its key goes into texts_, which PageObjects passes on
    // to GameLanguageTextController, so a label made with plain Add is not in that list.
    const int id = Add(name, parent, std::move(rect),
                       {Label(size, color, alignment, style == std::string("Bold") ? kBold : kMedium)});
    texts_.push_back({id, key, style});
    return id;
  }
  // Use the reference before giving the same object a new key: ordered_json keeps an object's
  // members in a vector, and growing it can move the components.
  Json& Components(int id) { return objects_[id - first_]["components"]; }

  Json Build();

  // True for the scene, where the page root starts active and openOnStart is set; false for the
  // template, whose root starts inactive.
  bool forScene_;
  // Id of objects_[0]. Starting at 1 leaves 0 free to mean "not set" in Page.
  int first_ = 1;
  int next_ = 1;
  Json objects_ = Json::array();
  std::vector<LocalizedText> texts_;
  // Ids of objects whose Image is drawn in kAccent: the fills of switches, slider and language
  // buttons, and the dropdown's checkmark. A new fill in that colour has to be pushed here to
  // reach OptionsPage.
  std::vector<int> accentFills_;
  std::vector<int> accentTexts_;
};

// Ids of the controls that the root's components refer to, filled in while the header bar and the
// cards are built. 0 means not built yet, so PageObjects reads them only after the last card.
struct Page {
  int root = 0;
  int back = 0;
  int qualityDecrease = 0, qualityIncrease = 0, qualityText = 0;
  int aaDecrease = 0, aaIncrease = 0, aaText = 0;
  int shadow = 0, post = 0, highlight = 0, percentage = 0, fullScreen = 0;
  int volumeSlider = 0, volumeText = 0;
  int delayDecrease = 0, delayIncrease = 0, delayText = 0;
  int resolution = 0;
  int languageGroup = 0;
  std::vector<int> languageToggles;
};

// A round button with a chevron, calling `method` with `argument` on the page root's `component`.
int StepButton(Builder& b, Page& page, const std::string& name, int parent, Json rect, const char* symbol,
               const char* component, const char* method, bool argument) {
  // page.root must be set already, as its id is written into the callback. The fixed argument lets
  // both buttons of a stepper call the same method, true for up and false for down.
  const int id = b.Add(name, parent, std::move(rect),
                       {Image(kWhite, kDisc, true),
                        {{"type", "Button"},
                         {"colors", ControlColors()},
                         {"onClick", Json::array({Call(page.root, component, method, argument)})}}});
  // The bottom margin of 4 lifts the chevron's centre 2 units above the disc's centre.
  b.Add("Symbol", id, Stretch(0, 0, 0, 4), {Label(44, kText, "MiddleCenter", kBold, symbol)});
  return id;
}

// A stepper on the right of a row: decrease, value, increase.
void Stepper(Builder& b, Page& page, int row, const char* component, const char* method, int& decrease, int& text,
             int& increase) {
  // The three parts touch, measured from the row's right edge: increase 24 to 96, value 96 to 328,
  // decrease 328 to 400. With 16 above and below, 72 fills the row's 104. The value label has no
  // dictionary key; its id goes back through `text` so that a controller can refer to it.
  increase = StepButton(b, page, "Increase", row, TopRight(24, 16, 72, 72), "\u203A", component, method, true);
  text = b.Add("Value", row, TopRight(96, 16, 232, 72), {Label(32, kText, "MiddleCenter")});
  decrease = StepButton(b, page, "Decrease", row, TopRight(328, 16, 72, 72), "\u2039", component, method, false);
}

// Adds the row with its label only and returns its id, so that the caller can place a control on
// the right. Rows are 104 high and callers space them by the same amount; the separator takes the
// last unit, at 103, and is left out on the last row of a section.
int Row(Builder& b, int card, const std::string& name, double y, const std::string& key, bool separator) {
  const int row = b.Add(name, card, TopLeft(24, y, 792, 104));
  b.Text("Label", row, TopLeft(24, 0, 400, 104), key, 32, kText, "MiddleLeft");
  if (separator) b.Add("Separator", row, TopLeft(24, 103, 744, 1), {Image(kSeparator)});
  return row;
}

// A whole row that switches on click: the row lights up when selected; the switch sits on the right.
int SwitchRow(Builder& b, Page& page, int card, const std::string& name, double y, const std::string& key,
              const char* component, const char* method, bool separator) {
  // The row's own image is the raycast target and the switch parts on it are not, so a click
  // anywhere on the row counts.
  const int row = b.Add(name, card, TopLeft(24, y, 792, 104), {Image(kWhite, kRounded, true)});
  b.Text("Label", row, TopLeft(24, 0, 520, 104), key, 32, kText, "MiddleLeft");
  if (separator) b.Add("Separator", row, TopLeft(24, 103, 744, 1), {Image(kSeparator)});
  // 28 above and below centre the 48-unit track in the row. At that height the 24-unit corners
  // make it a full pill.
  const int track = b.Add("Switch", row, TopRight(24, 28, 96, 48), {Image(kTrack, kRounded)});
  const int on = b.Add("On", track, Stretch(), {Image(kAccent, kRounded)});
  b.accentFills_.push_back(on);
  const int knob = b.Add("Knob", track, TopLeft(4, 4, 40, 40), {Image(kWhite, kDisc)});
  // Added after the children because it needs the id of the "On" fill: targetGraphic is the part
  // that takes the row tints, graphic the part that stands for the switched-on state.
  b.Components(row).push_back({{"type", "Toggle"},
                               {"isOn", false},
                               {"targetGraphic", Ref(row, "Image")},
                               {"graphic", Ref(on, "Image")},
                               {"colors", RowColors()},
                               {"onValueChanged", Json::array({Call(page.root, component, method)})}});
  // Both positions are anchored positions, so y is negative. Off repeats the knob's starting
  // place, TopLeft(4, 4). On mirrors it at the other end: track 96 less knob 40 less margin 4 is
  // 52. A change to the track or knob size means working these out again.
  b.Components(row).push_back({{"type", "OptionSwitch"},
                               {"toggle", Ref(row, "Toggle")},
                               {"knob", Ref(knob, "RectTransform")},
                               {"offPosition", {4, -4}},
                               {"onPosition", {52, -4}}});
  return row;
}

// Section headers are on two lists: Text records the key for translation, and accentTexts_ records
// the accent colour.
int Header(Builder& b, int card, double y, const std::string& key) {
  const int header = b.Text("Header", card, TopLeft(48, y, 744, 48), key, 28, kAccent, "MiddleLeft", "Bold");
  b.accentTexts_.push_back(header);
  return header;
}

void GraphicsCard(Builder& b, Page& page, int content) {
  // The two cards fill the 1920-unit width: 96 margin, 840 card, 48 gap, 840 card, 96 margin.
  // SoundDisplayLanguageCard starts at 984 for that reason.
  const int card = b.Add("GraphicsCard", content, TopLeft(96, 160, 840, 852), {Image(kCard, kRounded)});
  Header(b, card, 32, "settings.section.graphics");
  const int quality = Row(b, card, "Quality", 88, "settings.quality", true);
  Stepper(b, page, quality, "GameQualityController", "OnQualityChanged", page.qualityDecrease, page.qualityText,
          page.qualityIncrease);
  const int aa = Row(b, card, "AntiAliasing", 192, "settings.antialiasing", true);
  Stepper(b, page, aa, "GameQualityController", "OnAntiAliasingChanged", page.aaDecrease, page.aaText, page.aaIncrease);
  page.shadow =
      SwitchRow(b, page, card, "Shadows", 296, "settings.shadows", "GameQualityController", "OnShadowChanged", true);
  page.post = SwitchRow(b, page, card, "PostProcessing", 400, "settings.postprocessing", "GameQualityController",
                        "OnPostProcessingChanged", true);
  page.highlight = SwitchRow(b, page, card, "LineHighlight", 504, "settings.highlight", "GameHighlightLineColor",
                             "OnColorToggleChanged", true);
  page.percentage = SwitchRow(b, page, card, "Percentages", 608, "settings.percentages", "GamePercentageDisplay",
                              "OnPercentageToggleChanged", false);
  // Six rows of 104 starting at 88 end at 712, so the hint begins 24 below the last one and ends
  // at 816, inside the card's 852.
  b.Text("Hint", card, TopLeft(48, 736, 744, 80), "settings.postprocessing_hint", 24, kMuted, "UpperLeft");
}

int VolumeSlider(Builder& b, Page& page, int row) {
  const int slider = b.Add("Slider", row, TopRight(150, 32, 340, 40));
  // Margins of 14 leave a bar 12 high in the 40-unit slider. Roundness 4 cuts the 24-unit corners
  // to 6, half the bar's height, which makes its ends round. The fill area has the same margins,
  // so the fill covers the bar exactly.
  b.Add("Background", slider, Stretch(0, 14, 0, 14), {Image(kTrack, kRounded, false, 4)});
  const int fillArea = b.Add("Fill Area", slider, Stretch(0, 14, 0, 14));
  const int fill = b.Add("Fill", fillArea, Stretch(), {Image(kAccent, kRounded, false, 4)});
  b.accentFills_.push_back(fill);
  // The 20 units at each side are half the handle's width, so at either end of its travel the
  // handle's edge meets the end of the bar instead of passing it.
  const int handleArea = b.Add("Handle Slide Area", slider, Stretch(20, 0, 20, 0));
  // Stretched to the area's height of 40 and 40 wide, which keeps the disc circular.
  const int handle = b.Add("Handle", handleArea,
                           {{"type", "RectTransform"},
                            {"anchorMin", {0, 0}},
                            {"anchorMax", {0, 1}},
                            {"pivot", {0.5, 0.5}},
                            {"anchoredPosition", {0, 0}},
                            {"sizeDelta", {40, 0}}},
                           {Image(kWhite, kDisc, true)});
  // The Slider sits on the outer object, which has no image of its own; the tints go to the
  // handle. It starts at 1 in the document.
  b.Components(slider).push_back({{"type", "Slider"},
                                  {"fillRect", Ref(fill, "RectTransform")},
                                  {"handleRect", Ref(handle, "RectTransform")},
                                  {"targetGraphic", Ref(handle, "Image")},
                                  {"colors",
                                   {{"normalColor", kWhite},
                                    {"highlightedColor", Rgba(0.9, 0.93, 1)},
                                    {"pressedColor", Rgba(0.8, 0.84, 0.92)},
                                    {"selectedColor", Rgba(0.62, 0.8, 1)},
                                    {"disabledColor", Rgba(1, 1, 1, 0.4)},
                                    {"fadeDuration", 0.08}}},
                                  {"value", 1},
                                  {"onValueChanged", Json::array({Call(page.root, "GameVolume", "OnVolumeChanged")})}});
  return slider;
}

// Builds the closed box with caption and arrow, and below it an inactive list holding a single
// item. The Dropdown component is added last, because it refers to the list, the caption and the
// item's label by id.
int ResolutionDropdown(Builder& b, Page& page, int row) {
  const int dropdown = b.Add("Dropdown", row, TopRight(24, 16, 300, 72), {Image(kWhite, kRounded, true)});
  const int caption = b.Add("Label", dropdown, Stretch(28, 0, 56, 0), {Label(30, kText, "MiddleLeft")});
  // A chevron turned to point down, about its own centre.
  const int arrow = b.Add("Arrow", dropdown,
                          {{"type", "RectTransform"},
                           {"anchorMin", {1, 0.5}},
                           {"anchorMax", {1, 0.5}},
                           {"pivot", {0.5, 0.5}},
                           {"anchoredPosition", {-40, 0}},
                           {"sizeDelta", {56, 56}}},
                          {Label(40, kMuted, "MiddleCenter", kBold, "\u203A")});
  // The rotation goes into a "transform" key on the object itself, beside its components. Minus 90
  // degrees about z turns the right-pointing chevron clockwise.
  b.objects_[arrow - b.first_]["transform"] = {{"rotation", {0, 0, -90}}};
  // Starts at 80, which is 8 below the 72-unit box. Its height of 336 less the viewport's margins
  // of 8 leaves 320, room for five items of 64.
  const int list =
      b.Add("Template", dropdown, TopLeft(0, 80, 300, 336), {Image(Rgba(0.17, 0.19, 0.25), kRounded, true)}, false);
  // The outer braces are the component vector, the next pair the JSON object, the inner pair its
  // one key and value.
  const int viewport = b.Add("Viewport", list, Stretch(8, 8, 8, 8), {{{"type", "RectMask2D"}}});
  // As wide as the viewport and one item high. With anchor and pivot at the top edge, a greater
  // height extends it downwards.
  const int content = b.Add("Content", viewport,
                            {{"type", "RectTransform"},
                             {"anchorMin", {0, 1}},
                             {"anchorMax", {1, 1}},
                             {"pivot", {0.5, 1}},
                             {"anchoredPosition", {0, 0}},
                             {"sizeDelta", {0, 64}}});
  const int item = b.Add("Item", content,
                         {{"type", "RectTransform"},
                          {"anchorMin", {0, 1}},
                          {"anchorMax", {1, 1}},
                          {"pivot", {0.5, 1}},
                          {"anchoredPosition", {0, 0}},
                          {"sizeDelta", {0, 64}}},
                         {Image(kWhite, kRounded, true)});
  // 24 above and below centre the 16-unit dot in the 64-unit item; the label's left margin of 48
  // clears it.
  const int check = b.Add("Item Checkmark", item, TopLeft(16, 24, 16, 16), {Image(kAccent, kDisc)});
  b.accentFills_.push_back(check);
  const int itemLabel = b.Add("Item Label", item, Stretch(48, 0, 16, 0), {Label(28, kText, "MiddleLeft")});
  b.Components(item).push_back({{"type", "Toggle"},
                                {"isOn", false},
                                {"targetGraphic", Ref(item, "Image")},
                                {"graphic", Ref(check, "Image")},
                                {"colors", RowColors()}});
  b.Components(dropdown).push_back(
      {{"type", "Dropdown"},
       {"template", Ref(list, "RectTransform")},
       {"captionText", Ref(caption, "Text")},
       {"itemText", Ref(itemLabel, "Text")},
       {"colors", ControlColors()},
       {"onValueChanged", Json::array({Call(page.root, "GameResolution", "SetGameResolution")})}});
  return dropdown;
}

void LanguageGrid(Builder& b, Page& page, int card, double y) {
  // Each code is used three times: in the object's name, in the dictionary key ("language.en_us")
  // and as the toggle's language. The loop's count of 6 has to follow the length of this list.
  static const char* kLanguages[] = {"en_us", "zh_cn", "zh_tw", "vi_vn", "id_id", "uk_ua"};
  page.languageGroup = b.Add("Languages", card, TopLeft(48, y, 744, 144));
  for (int i = 0; i < 6; ++i) {
    const std::string code = kLanguages[i];
    // Three to a line. For i = 4 the column is 1 and the line is 1, giving x = 252 and y = 80.
    // Cells of 240 x 64 leave gaps of 12 and 16, and the last one ends at 744 x 144, the size of
    // the group.
    const int toggle = b.Add("Language_" + code, page.languageGroup, TopLeft((i % 3) * 252.0, (i / 3) * 80.0, 240, 64),
                             {Image(kWhite, kRounded, true)});
    const int on = b.Add("On", toggle, Stretch(), {Image(kAccent, kRounded)});
    b.accentFills_.push_back(on);
    b.Text("Label", toggle, Stretch(8, 0, 8, 0), "language." + code, 26, kText, "MiddleCenter");
    Json colors = ControlColors();
    colors["disabledColor"] = colors["normalColor"];  // the current language: shown by its fill, not dimmed
    // Unlike the other controls, this one calls a component on its own object and not on the page
    // root. GameLanguageToggle is added just below; the order does not matter, as the reference is
    // only an id and a name.
    b.Components(toggle).push_back(
        {{"type", "Toggle"},
         {"isOn", false},
         {"targetGraphic", Ref(toggle, "Image")},
         {"graphic", Ref(on, "Image")},
         {"colors", colors},
         {"onValueChanged", Json::array({Call(toggle, "GameLanguageToggle", "SetLanguage")})}});
    b.Components(toggle).push_back({{"type", "GameLanguageToggle"},
                                    {"group", Ref(page.languageGroup, "GameLanguageToggleGroup")},
                                    {"toggle", Ref(toggle, "Toggle")},
                                    {"language", code}});
    page.languageToggles.push_back(toggle);
  }
  // Toggles and group refer to each other. The toggles could name the group at once because its
  // object exists already, but the group's list has to wait until every toggle has an id.
  Json toggles = Json::array();
  for (int t : page.languageToggles) toggles.push_back(Ref(t, "GameLanguageToggle"));
  b.Components(page.languageGroup).push_back({{"type", "GameLanguageToggleGroup"}, {"toggles", toggles}});
}

// Holds three sections in one card. Each header stands 56 above its content (32 and 88, 316 and
// 372, 600 and 656) and 20 below the section before it: the delay row ends at 296, the window size
// row at 580.
void SoundDisplayLanguageCard(Builder& b, Page& page, int content) {
  const int card = b.Add("SoundCard", content, TopLeft(984, 160, 840, 852), {Image(kCard, kRounded)});
  Header(b, card, 32, "settings.section.sound");
  const int volume = Row(b, card, "Volume", 88, "settings.volume", true);
  page.volumeSlider = VolumeSlider(b, page, volume);
  // Takes up 24 to 134 from the right edge, 16 short of the slider, which begins at 150.
  page.volumeText = b.Add("Value", volume, TopRight(24, 16, 110, 72), {Label(32, kText, "MiddleRight")});
  const int delay = Row(b, card, "MusicDelay", 192, "settings.music_delay", false);
  Stepper(b, page, delay, "GameMusicDelay", "SetValue", page.delayDecrease, page.delayText, page.delayIncrease);
  Header(b, card, 316, "settings.section.display");
  page.fullScreen =
      SwitchRow(b, page, card, "FullScreen", 372, "settings.fullscreen", "GameFullScreen", "OnFullScreenChanged", true);
  const int size = Row(b, card, "WindowSize", 476, "settings.window_size", false);
  page.resolution = ResolutionDropdown(b, page, size);
  Header(b, card, 600, "language.title");
  LanguageGrid(b, page, card, 656);
}

void HeaderBar(Builder& b, Page& page, int content) {
  // This button's id is also the page's firstSelected. It ends at 120, leaving 40 before the
  // cards.
  page.back = b.Add("BackButton", content, TopLeft(64, 40, 232, 80), {Image(kWhite, kRounded, true)});
  b.Components(page.back).push_back({{"type", "Button"},
                                     {"colors", ControlColors()},
                                     {"onClick", Json::array({Call(page.root, "OptionsPage", "Close")})}});
  // A height of 76 in the 80-unit button sets the chevron 2 units above the middle, the same lift
  // as in StepButton.
  b.Add("Symbol", page.back, TopLeft(24, 0, 40, 76), {Label(48, kText, "MiddleCenter", kBold, "\u2039")});
  b.Text("Label", page.back, TopLeft(72, 0, 144, 80), "common.back", 32, kText, "MiddleLeft");
  b.Text("Title", content, TopCentre(36, 1000, 96), "settings.title", 60, kText, "MiddleCenter", "Bold");
}

// Appends the page to whatever the builder already holds and returns all of its objects. `parent`
// is the canvas in the scene and empty in the template, where the page root is itself the top
// object.
Json PageObjects(Builder& b, std::optional<int> parent) {
  Page page;
  // Has to come before the bars and cards, which write this id into their callbacks.
  page.root = b.Add("OptionsPage", parent, Stretch(), {}, b.forScene_);
  // A raycast target over the whole page, so that the pointer does not reach what lies behind it.
  b.Add("Backdrop", page.root, Stretch(), {Image(kBackdrop, nullptr, true)});
  const int content = b.Add("Content", page.root, Stretch());
  HeaderBar(b, page, content);
  GraphicsCard(b, page, content);
  SoundDisplayLanguageCard(b, page, content);

  // Runs after the last card, since a label added through Text later than this would be missing
  // from the list.
  Json texts = Json::array();
  for (const LocalizedText& t : b.texts_)
    texts.push_back({{"text", Ref(t.text, "Text")}, {"key", t.key}, {"style", t.style}});
  // Kept for all the additions below: they grow this array itself, and no object or key is added
  // to the root meanwhile.
  Json& root = b.Components(page.root);
  root.push_back({{"type", "CanvasGroup"}});
  root.push_back({{"type", "OptionsPage"},
                  {"pageGroup", Ref(page.root, "CanvasGroup")},
                  {"firstSelected", Ref(page.back, "Button")},
                  {"openOnStart", b.forScene_},
                  {"accentFills", Refs(b.accentFills_, "Image")},
                  {"accentTexts", Refs(b.accentTexts_, "Text")}});
  root.push_back({{"type", "GameLanguageTextController"}, {"texts", texts}});
  // The level names are passed as dictionary keys, from low to ultra, because the value label has
  // no key of its own in `texts`.
  root.push_back(
      {{"type", "GameQualityController"},
       {"qualityDecreaseButton", Ref(page.qualityDecrease, "Button")},
       {"qualityIncreaseButton", Ref(page.qualityIncrease, "Button")},
       {"qualityText", Ref(page.qualityText, "Text")},
       {"qualityTextKeys",
        {"settings.quality.low", "settings.quality.medium", "settings.quality.high", "settings.quality.ultra"}},
       {"antiAliasingDecreaseButton", Ref(page.aaDecrease, "Button")},
       {"antiAliasingIncreaseButton", Ref(page.aaIncrease, "Button")},
       {"antiAliasingText", Ref(page.aaText, "Text")},
       {"shadowToggle", Ref(page.shadow, "Toggle")},
       {"postProcessingToggle", Ref(page.post, "Toggle")}});
  // The type names of these controllers are also written in the cards' callbacks, which find them
  // on the root by name. Renaming one means changing it in both places.
  root.push_back({{"type", "GameVolume"},
                  {"volumeSlider", Ref(page.volumeSlider, "Slider")},
                  {"volumeText", Ref(page.volumeText, "Text")}});
  root.push_back({{"type", "GameMusicDelay"},
                  {"decreaseButton", Ref(page.delayDecrease, "Button")},
                  {"delayText", Ref(page.delayText, "Text")},
                  {"increaseButton", Ref(page.delayIncrease, "Button")}});
  root.push_back({{"type", "GameHighlightLineColor"}, {"colorToggle", Ref(page.highlight, "Toggle")}});
  root.push_back({{"type", "GamePercentageDisplay"}, {"percentageToggle", Ref(page.percentage, "Toggle")}});
  root.push_back({{"type", "GameFullScreen"}, {"fullScreenToggle", Ref(page.fullScreen, "Toggle")}});
  root.push_back({{"type", "GameResolution"}, {"resolutionDropdown", Ref(page.resolution, "Dropdown")}});
  return b.objects_;
}

// One object a line, so that a change to the page shows as a change to its objects.
std::string Write(const Json& objects) {
  // The frame is written by hand and each object dumped without indentation, which keeps it on one
  // line. Keys stay in the order they were added, so an unchanged page gives unchanged text. The
  // last object gets no comma, as JSON does not allow one there.
  std::string out = "{\"format\": 1, \"objects\": [\n";
  for (size_t i = 0; i < objects.size(); ++i) out += "  " + objects[i].dump() + (i + 1 < objects.size() ? ",\n" : "\n");
  return out + "]}\n";
}

}  // namespace

// The page root is the first object, with id 1, no parent and "active" false.
std::string OptionsPageDocument::Template() {
  Builder b(false);
  return Write(PageObjects(b, std::nullopt));
}

// Camera, event system and canvas are added to the same builder first and take ids 1 to 3, so the
// page root is 4 here and the page's ids differ from those in the template.
std::string OptionsPageDocument::Scene() {
  Builder b(true);
  const int camera = b.Add("Camera", std::nullopt, nullptr,
                           {{{"type", "Camera"}, {"backgroundColor", kBackdrop}, {"clearFlags", "SolidColor"}}});
  // The tag belongs to the object, not to a component, so it is set beside "components".
  b.objects_[camera - b.first_]["tag"] = "MainCamera";
  b.Add("EventSystem", std::nullopt, nullptr, {{{"type", "EventSystem"}}});
  // The reference resolution is the unit system the layout numbers are written in; changing it
  // would rescale the whole page. A match of 0.5 weighs width and height equally.
  const int canvas = b.Add("Canvas", std::nullopt, {{"type", "RectTransform"}},
                           {{{"type", "Canvas"}},
                            {{"type", "CanvasScaler"},
                             {"uiScaleMode", "ScaleWithScreenSize"},
                             {"referenceResolution", {1920, 1080}},
                             {"matchWidthOrHeight", 0.5}}});
  return Write(PageObjects(b, canvas));
}

}  // namespace optionspage
