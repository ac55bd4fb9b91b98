// Drop-downs open a list built from their template; input fields take typing, keys, the clipboard and the IME.
#include <gtest/gtest.h>

#include "WidgetScene.h"
#include "engine/core/Objects.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace widgettest {
namespace {

class DropdownTest : public WidgetScene {
 protected:
  // A drop-down at (100,400) 200 x 40 whose template hangs below it with 30 px items.
  Dropdown* Build() {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = Box(canvas, "Language", {100, 400, 200, 40});
    rt->GetGameObject()->AddComponent<Image>();
    auto* d = rt->GetGameObject()->AddComponent<Dropdown>();
    // With no fade, colours change at once and the tests need no extra frames for them.
    d->colors.fadeDuration = 0;
    d->captionText = Label(rt->GetGameObject(), "Caption", {0, 0, 200, 40});
    RectTransform* templ = Box(rt->GetGameObject(), "Template", {0, -150, 200, 150});
    RectTransform* contentRt = Stretch(templ->GetGameObject(), "Content");
    RectTransform* item = Box(contentRt->GetGameObject(), "Item", {0, 0, 200, 30});
    // Anchors the item to the top-left corner of the content, the edge from which the list stacks
    // its items downwards.
    item->anchorMin = item->anchorMax = item->pivot = {0, 1};
    item->GetGameObject()->AddComponent<Toggle>();
    d->itemText = Label(item->GetGameObject(), "Item Label", {0, 0, 200, 30});
    d->templateRect = templ;
    d->AddOptions({"English", "简体中文", "繁體中文"});
    // Added after the options, so values records the changes notified from here on.
    d->valueChanged.Add([this](int v) { values.push_back(v); });
    // Lets the new components run once before any input; the first test relies on the caption
    // being filled and the template hidden by now.
    Frame();
    return d;
  }
  std::vector<int> values;
};

TEST_F(DropdownTest, ChoosingAnItemSetsTheValueAndClosesTheList) {
  Dropdown* d = Build();
  EXPECT_EQ(d->captionText->text, "English");
  EXPECT_FALSE(d->templateRect->GetGameObject()->ActiveSelf());
  // The middle of the drop-down, which covers 100 .. 300 by 400 .. 440.
  Click({200, 420});
  ASSERT_TRUE(d->IsExpanded());
  ASSERT_EQ(d->Items().size(), 3u);
  EXPECT_EQ(d->Items()[1]->GetComponentInChildren<Text>()->text, "简体中文");
  // Items stack down from the top of the list: the third at 400 - 60 - 30 .. 400 - 60.
  Click({200, 325});
  // Values count from zero, so the third item is 2. The list of notifications below also proves
  // that the callback fired exactly once.
  EXPECT_EQ(d->Value(), 2);
  EXPECT_EQ(values, std::vector<int>{2});
  EXPECT_FALSE(d->IsExpanded());
  Frame();
  EXPECT_EQ(d->captionText->text, "繁體中文");
}

TEST_F(DropdownTest, PressingOutsideOrEscapeClosesWithoutAChange) {
  Dropdown* d = Build();
  Click({200, 420});
  ASSERT_TRUE(d->IsExpanded());
  Click({700, 50});  // lands on the blocker
  EXPECT_FALSE(d->IsExpanded());
  Click({200, 420});
  Key(KeyCode::Escape);
  EXPECT_FALSE(d->IsExpanded());
  // Neither way of closing may touch the value or notify a listener.
  EXPECT_EQ(d->Value(), 0);
  EXPECT_TRUE(values.empty());
  // Keyboard: submit opens, down and submit choose the next.
  d->Select();
  Key(KeyCode::Return);
  ASSERT_TRUE(d->IsExpanded());
  Key(KeyCode::DownArrow);
  Key(KeyCode::Return);
  // The move starts from the current choice, 0, so one step down lands on 1.
  EXPECT_EQ(d->Value(), 1);
}

class InputFieldTest : public WidgetScene {
 protected:
  InputField* Build(ContentType type = ContentType::Standard) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = Box(canvas, "Email", {100, 300, 300, 40});
    rt->GetGameObject()->AddComponent<Image>();
    auto* f = rt->GetGameObject()->AddComponent<InputField>();
    f->contentType = type;
    f->textComponent = Label(rt->GetGameObject(), "Text", {0, 0, 300, 40});
    f->placeholder = Label(rt->GetGameObject(), "Placeholder", {0, 0, 300, 40});
    // Ending and submitting are recorded apart: Return raises both, while leaving with Tab is
    // checked through ended.
    f->endEdit.Add([this](const std::string& s) { ended.push_back(s); });
    f->submitted.Add([this](const std::string& s) { submitted.push_back(s); });
    Frame();
    return f;
  }
  // Holds the modifier down around the key press. The closing frame lets the release be processed
  // before the next input.
  static void Chord(KeyCode modifier, KeyCode k) {
    Input::InjectKey(modifier, true, 0);
    Key(k);
    Input::InjectKey(modifier, false, 0);
    Frame();
  }
  std::vector<std::string> ended, submitted;
};

TEST_F(InputFieldTest, TypingEditingAndSubmitting) {
  InputField* f = Build();
  Click({200, 320});
  ASSERT_TRUE(f->IsFocused());
  EXPECT_TRUE(Input::TextInputActive());
  Type("hello wrld");
  // Three steps back from the end put the caret between "w" and "rld", where the missing "o"
  // belongs.
  Key(KeyCode::LeftArrow);
  Key(KeyCode::LeftArrow);
  Key(KeyCode::LeftArrow);
  Type("o");
  EXPECT_EQ(f->text, "hello world");
  EXPECT_FALSE(f->placeholder->IsActiveAndEnabled());
  // The caret is still after the inserted "o", so it must go to the end before deleting.
  Key(KeyCode::End);
  // A press and a repeat within one frame must count as two deletions: "hello world" becomes
  // "hello wor".
  Input::InjectKey(KeyCode::Backspace, true, 0);
  Input::InjectKeyRepeat(KeyCode::Backspace, 0);
  Frame();
  Input::InjectKey(KeyCode::Backspace, false, 0);
  Frame();
  EXPECT_EQ(f->text, "hello wor");
  Key(KeyCode::Return);
  EXPECT_FALSE(f->IsFocused());
  EXPECT_FALSE(Input::TextInputActive());
  EXPECT_EQ(submitted, std::vector<std::string>{"hello wor"});
  EXPECT_EQ(ended, std::vector<std::string>{"hello wor"});
}

TEST_F(InputFieldTest, ArrowsEditInsteadOfMovingTheSelectionAway) {
  InputField* f = Build();
  // Placed straight below the field on the same canvas, so Down would have somewhere to go if the
  // field did not keep the key.
  MakeButton(f->GetGameObject()->GetTransform()->Parent()->GetGameObject(), "Below", {100, 100, 300, 40});
  Frame();
  Click({200, 320});
  Type("ab");
  Key(KeyCode::DownArrow);  // single line: to the end, the field keeps the keyboard
  EXPECT_EQ(Selected(), f->GetGameObject());
  Key(KeyCode::Tab);  // Tab leaves for the next control
  EXPECT_EQ(Selected()->Name(), "Below");
  // A single entry shows that Down did not end the edit and that leaving with Tab did.
  EXPECT_EQ(ended, std::vector<std::string>{"ab"});
}

TEST_F(InputFieldTest, RichTextIsShownAsTypedAndPasswordsAreMaskedAndNeverCopied) {
  InputField* f = Build();
  Click({200, 320});
  Type("<b>x</b>");
  EXPECT_EQ(f->textComponent->text, "<b>x</b>");
  EXPECT_FALSE(f->textComponent->supportRichText);
  // Besides checking copy, this leaves a known text in the clipboard for the password checks
  // further down.
  Chord(KeyCode::LeftControl, KeyCode::A);
  Chord(KeyCode::LeftControl, KeyCode::C);
  EXPECT_EQ(Input::Clipboard(), "<b>x</b>");

  InputField* p = Build(ContentType::Password);
  // Both fields are built at the same spot. Moving this one down to 200 .. 240 makes the click at
  // y = 220 land on it and not on the first.
  p->GetRectTransform()->anchoredPosition = {100, 200};
  Frame();
  Click({200, 220});
  ASSERT_TRUE(p->IsFocused());
  Type("s3cr\xC3\xABt");
  EXPECT_EQ(p->text, "s3cr\xC3\xABt");
  // The mask counts characters, not bytes: the text is seven bytes long but six characters, hence
  // six stars.
  EXPECT_EQ(p->textComponent->text, "******");
  Chord(KeyCode::LeftControl, KeyCode::A);
  Chord(KeyCode::LeftControl, KeyCode::C);
  // Cutting is refused as a whole: the clipboard keeps its text and the field loses nothing, so
  // everything is still selected for the paste.
  Chord(KeyCode::LeftControl, KeyCode::X);
  EXPECT_EQ(Input::Clipboard(), "<b>x</b>");  // unchanged
  EXPECT_EQ(p->text, "s3cr\xC3\xABt");
  Chord(KeyCode::LeftControl, KeyCode::V);  // pasting over the selection still works
  EXPECT_EQ(p->text, "<b>x</b>");
}

TEST_F(InputFieldTest, CompositionShowsUntilCommittedAndEscapeRestores) {
  InputField* f = Build();
  f->SetText("id ");
  Click({200, 320});
  Key(KeyCode::End);
  // Uncommitted text appears in the label after the field's own text, while f->text stays as it
  // was until the commit.
  Input::InjectComposition("ni", 2);
  Frame();
  EXPECT_EQ(f->textComponent->text, "id ni");
  EXPECT_EQ(f->text, "id ");
  Key(KeyCode::Backspace);  // the IME's key, not the field's
  EXPECT_EQ(f->text, "id ");
  Input::InjectText("你");
  Frame();
  EXPECT_EQ(f->text, "id 你");
  EXPECT_EQ(f->textComponent->text, "id 你");
  // Returns to the text held when the field gained focus, "id ", which drops the committed
  // character as well.
  Key(KeyCode::Escape);
  EXPECT_EQ(f->text, "id ");
  EXPECT_FALSE(f->IsFocused());
}

TEST_F(InputFieldTest, NumbersOnlyAndTheLimitHoldForPastesToo) {
  InputField* f = Build(ContentType::IntegerNumber);
  f->characterLimit = 4;
  Frame();
  Input::SetClipboard("12a34567");
  Click({200, 320});
  Chord(KeyCode::LeftControl, KeyCode::V);
  // The filter has to come before the limit: "12a34567" loses its letter and is then cut to four
  // characters. Cutting first would leave "12a3" and end as "123".
  EXPECT_EQ(f->text, "1234");
}

}  // namespace
}  // namespace widgettest
