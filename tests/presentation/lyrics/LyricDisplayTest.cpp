// The lyrics in a small level: the shipped segment template driven through the frame loop by the
// lyrics manager on the offline audio clock. Each character's entry (scale, lift, colour) is
// read back from the label's vertices, with frames that cross the animations' ends.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../support/LineSceneTest.h"
#include "engine/anim/Animation.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"
#include "gameplay/line/DieReason.h"
#include "presentation/lyrics/LyricDocumentReader.h"
#include "presentation/lyrics/LyricManager.h"
#include "presentation/lyrics/LyricsAniBegin.h"
#include "presentation/lyrics/LyricsTypes.h"

namespace {

using engine::Color32;
using engine::Text;
using engine::Vector3;

// Wraps paragraph markup in the smallest document the reader accepts here. Declaring the amll
// prefix on the root is what lets the bodies below use amll:special; an undeclared prefix would
// not be namespace-correct XML.
std::string Doc(const std::string& body) {
  return "<tt xmlns=\"http://www.w3.org/ns/ttml\" xmlns:amll=\"http://www.example.com/ns/amll\"><body><div>" + body +
         "</div></body></tt>";
}

// One character's four corners plus the colour of its first vertex. Corners 0 and 2 are taken as
// diagonally opposite: their midpoint is the centre and their x difference the width.
struct Quad {
  std::array<Vector3, 4> v;
  Color32 color;
  Vector3 Centre() const { return (v[0] + v[2]) * 0.5f; }
  float Width() const { return v[2].x - v[0].x; }
};

// Follows the character record to its mesh, then reads four consecutive vertices from vertexIndex.
// The result is a copy, so a quad taken before an animation remains usable as the rest pose
// afterwards. Every lookup uses at(), so a character the label lacks throws instead of reading
// past the end.
Quad QuadOf(const Text& label, int i) {
  const engine::TextInfo& info = label.GetTextInfo();
  const engine::TextCharacterInfo& c = info.characters.at(static_cast<std::size_t>(i));
  const engine::TextMeshInfo& m = info.meshes.at(static_cast<std::size_t>(c.meshIndex));
  Quad q;
  for (int k = 0; k < 4; ++k)
    q.v[static_cast<std::size_t>(k)] = m.vertices.at(static_cast<std::size_t>(c.vertexIndex + k));
  q.color = m.colors.at(static_cast<std::size_t>(c.vertexIndex));
  return q;
}

class LyricDisplayTest : public test_support::LineSceneTest {
 protected:
  void SetUp() override {
    LineSceneTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so the failure has to
    // be checked here before building on a half-made scene.
    if (HasFatalFailure()) return;
    engine::UiModule::Install();
    engine::Font::Install();
    engine::Resources::SetRoot(LINEGAME_SOURCE_DIR "/assets");
    RegisterLyricsTypes();
    AddLine({});
    StartSilentMusic();
    engine::GameObject* canvas = Object("Canvas");
    canvas->AddComponent<engine::RectTransform>()->sizeDelta = {1280, 720};
    canvas->AddComponent<engine::Canvas>();
    container_ = canvas->GetComponent<engine::RectTransform>();
    template_ = engine::Resources::Load<engine::Template>("Prefabs/LyricSegment");
    ASSERT_TRUE(template_);
  }

  // A display of the shipped template, initialised and placed (one frame).
  LyricSegmentController* Display(const std::string& p) {
    LyricDataRoot root;
    engine::Log::SetConsoleEnabled(false);
    EXPECT_TRUE(LyricDocumentReader::Read(Doc(p), {}, root, "test"));
    auto* d = engine::Instantiate(*template_, container_->GetTransform())->GetComponent<LyricSegmentController>();
    d->Initialize(root.lyricSegments.at(0));
    Frames(1);
    EXPECT_TRUE(d->isInitialized);
    return d;
  }

  // Runs no frame itself. The document is loaded in the first frame the caller runs, so these
  // fields are in place by then, and callers seek the music before that.
  LyricManager* Manager(const std::string& body) {
    engine::GameObject* o = Object("Lyrics");
    auto* m = o->AddComponent<LyricManager>();
    m->lyricFile = std::make_shared<engine::TextAsset>(Doc(body));
    m->lyricSegmentTemplate = template_;
    m->lyricContainer = container_;
    m->audioSource = source_;
    return m;
  }

  // Expected bob values are computed from this clock, the scaled game time, and not from the music
  // time that decides when units start.
  static float Now() { return static_cast<float>(engine::Time::GameTime()); }

  engine::RectTransform* container_ = nullptr;
  std::shared_ptr<engine::Template> template_;
};

// Where a character sits and how it looks at a point of its entry.
void ExpectEntry(const Quad& now, const Quad& rest, float scale, float lift, Color32 color, const char* what) {
  SCOPED_TRACE(what);
  const Vector3 c = rest.Centre();
  for (std::size_t k = 0; k < 4; ++k) {
    const Vector3 want = c + (rest.v[k] - c) * scale + Vector3(0, lift, 0);
    EXPECT_NEAR(now.v[k].x, want.x, 1e-3f);
    EXPECT_NEAR(now.v[k].y, want.y, 1e-3f);
  }
  EXPECT_EQ(now.color, color);
}

// The 0.2 s spans expect fixed entries of 0.8 s (ordinary) and 0.6 s (special), while the 1.5 s
// spans expect an entry as long as the span. Special characters shrink from double size to 1.2;
// ordinary ones grow from 0.2 to 1.
TEST_F(LyricDisplayTest, EachKindEntersOverItsDurationThenBobs) {
  struct Case {
    const char* name;
    const char* span;
    float duration;  // of the entry
    float startScale, finalScale;
    Color32 startColor, finalColor;
  } cases[] = {
      {"ordinary, short",
       R"(<span begin="00:01.000" end="00:01.200">a</span>)",
       0.8f,
       0.2f,
       1,
       {255, 253, 208, 0},
       {199, 237, 255, 255}},
      {"special, short",
       R"(<span begin="00:01.000" end="00:01.200" amll:special="true">a</span>)",
       0.6f,
       2,
       1.2f,
       {255, 255, 255, 0},
       {255, 200, 100, 255}},
      {"ordinary, long",
       R"(<span begin="00:01.000" end="00:02.500">a</span>)",
       1.5f,
       0.2f,
       1,
       {255, 253, 208, 0},
       {199, 237, 255, 255}},
      {"special, long",
       R"(<span begin="00:01.000" end="00:02.500" amll:special="true">a</span>)",
       1.5f,
       2,
       1.2f,
       {255, 255, 255, 0},
       {255, 200, 100, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LyricSegmentController* d =
        Display(std::string("<p begin=\"00:01.000\" end=\"00:09.000\"><br/>") + c.span + "</p>");
    Text* label = d->bottomLineText.Get();
    // Taken while the character is laid out but still transparent, so it holds the unscaled,
    // unlifted geometry that every later check is measured against.
    const Quad rest = QuadOf(*label, 0);
    EXPECT_EQ(rest.color.a, 0) << "not drawn before its unit starts";

    // The starting pose is applied inside this call. No frame runs before the next check, so
    // scale, lift and zero alpha must already be in the vertices.
    d->UpdateLyrics(1.0f);
    const float start = Now();
    // Evaluated anew at each check because the game time moves on. The entry's lift of 15 is added
    // on top of the bob and has gone by the end of the entry.
    auto bob = [&] { return 1.5f * std::sin(Now() * 2); };
    ExpectEntry(QuadOf(*label, 0), rest, c.startScale, 15 + bob(), c.startColor, "at once, invisible");

    // 0.3 s frames: the last one before the end is still on the way, the next overshoots the end.
    const int before = static_cast<int>(std::floor(c.duration / 0.3f - 1e-4f));
    Frames(before, 0.3);
    const float p = (Now() - start) / c.duration;
    ASSERT_LT(p, 1.0f);
    // Cubic ease-out. The short special case is at p = 0.5 here, so e = 0.875: its scale is 2 -
    // 0.8 * 0.875 = 1.3 and its alpha is 223.125, truncated to 223.
    const float e = 1 - std::pow(1 - p, 3.0f);
    const Quad mid = QuadOf(*label, 0);
    EXPECT_NEAR(mid.v[2].x - mid.v[0].x, rest.Width() * (c.startScale + (c.finalScale - c.startScale) * e), 1e-2f);
    EXPECT_EQ(mid.color.a, static_cast<int>(255 * e));

    Frames(1, 0.3);
    ExpectEntry(QuadOf(*label, 0), rest, c.finalScale, bob(), c.finalColor, "after its duration");
    // Another 0.9 s past the end: scale and colour must stay put while the sine term alone moves
    // the character.
    Frames(3, 0.3);
    ExpectEntry(QuadOf(*label, 0), rest, c.finalScale, bob(), c.finalColor, "bobbing for ever");
    // Removes this display at once, so the next case starts with the container free of it.
    engine::DestroyImmediate(d->GetGameObject());
  }
}

TEST_F(LyricDisplayTest, OrdinaryUnitsEndOpaqueInTheLabelsOwnColour) {
  LyricSegmentController* d = Display(R"(<p begin="00:01.000" end="00:09.000"><span>a</span><span>b</span></p>)");
  // Red 0.5 * 255 = 127.5 becomes 128 and green 63.75 becomes 64. The label's alpha of 0.3 must
  // not carry over: the finished character is fully opaque.
  d->bottomLineText->color = {0.5f, 0.25f, 1, 0.3f};
  d->UpdateLyrics(1);
  // 0.9 s in total, enough to outlast the 0.8 s entry of a short ordinary unit.
  Frames(3, 0.3);
  EXPECT_EQ(QuadOf(*d->bottomLineText, 0).color, Color32(128, 64, 255, 255)) << "0.5 rounds half to even";
}

TEST_F(LyricDisplayTest, SpacesAndMissingCharactersStartNothingAndDisturbNothing) {
  // Four units on a top line of three characters: "a b" and an empty unit past its end.
  LyricSegmentController* d =
      Display(R"(<p begin="00:01.000" end="00:09.000"><span>a</span><span> </span><span>b</span><span></span>)"
              R"(<br/></p>)");
  Text* top = d->topLineText.Get();
  // Fatal on purpose, since index 2 is read just below and would throw on a shorter line.
  ASSERT_EQ(top->GetTextInfo().CharacterCount(), 3);
  const Quad a = QuadOf(*top, 0), b = QuadOf(*top, 2);
  d->UpdateLyrics(1);
  // The index counts units, not characters, so the space and the empty unit both advance it. Were
  // it to stall on either, the line would not be reported complete.
  EXPECT_EQ(d->topLineCharIndex, 4);
  EXPECT_TRUE(d->isTopLineComplete);
  Frames(3, 0.3);
  ExpectEntry(QuadOf(*top, 0), a, 1, 1.5f * std::sin(Now() * 2), {255, 255, 255, 255}, "a");
  // The wave phase grows by 0.8 per character position. b is at index 2 because the space occupies
  // index 1, giving a phase of 1.6.
  ExpectEntry(QuadOf(*top, 2), b, 1, 1.5f * std::sin(Now() * 2 + 0.8f * 2), {255, 255, 255, 255}, "b, its wave phase");
}

TEST_F(LyricDisplayTest, UnitsStartByTheirOwnTimesOnBothLines) {
  LyricSegmentController* d = Display(
      R"(<p begin="00:01.000" end="00:09.000"><span begin="00:01.000">a</span><span begin="00:05.000">b</span><br/>)"
      R"(<span begin="00:02.000">c</span><span begin="00:03.000">d</span></p>)");
  struct Step {
    // Each step holds the number of units started so far on each line. A start time is inclusive,
    // as 1.0, 3.0 and 5.0 show, and the lines advance independently: c and d start while b on the
    // top line is still waiting for 5.0.
    float time;
    int top, bottom;
  } steps[] = {{0.5f, 0, 0}, {1.0f, 1, 0}, {2.5f, 1, 1}, {3.0f, 1, 2}, {4.9f, 1, 2}, {5.0f, 2, 2}};
  for (const Step& s : steps) {
    d->UpdateLyrics(s.time);
    EXPECT_EQ(d->topLineCharIndex, s.top) << s.time;
    EXPECT_EQ(d->bottomLineCharIndex, s.bottom) << s.time;
  }
}

TEST_F(LyricDisplayTest, NothingStartsBeforeInitialisingNorOnceFadingOut) {
  LyricDataRoot root;
  ASSERT_TRUE(LyricDocumentReader::Read(Doc(R"(<p begin="00:01.000" end="00:09.000"><span>a</span>)"
                                            R"(<span begin="00:03.000">b</span></p>)"),
                                        {}, root, "test"));
  // Built by hand because Display would run the placing frame, and the state before that frame is
  // what is tested first.
  auto* d = engine::Instantiate(*template_, container_->GetTransform())->GetComponent<LyricSegmentController>();
  d->Initialize(root.lyricSegments[0]);
  // Time 2 is past a's start, yet the call has no effect. The same call after one frame starts a,
  // so an early update loses nothing.
  d->UpdateLyrics(2);
  EXPECT_EQ(d->topLineCharIndex, 0) << "the planet is not placed yet";
  Frames(1);
  d->UpdateLyrics(2);
  EXPECT_EQ(d->topLineCharIndex, 1);
  EXPECT_EQ(d->bottomLineCharIndex, 0);
  d->FadeOutAndDestroy();
  // b is due at 3 and would start here; the fade-out under way is what holds it back.
  d->UpdateLyrics(3);
  EXPECT_EQ(d->bottomLineCharIndex, 0);
}

TEST_F(LyricDisplayTest, PlanetFollowsTheTopLineOrTheLabelsWidth) {
  LyricSegmentController* d = Display(R"(<p begin="00:01.000" end="00:09.000"><span>a</span><span>b</span></p>)");
  const float width = d->topLineText->GetTextInfo().lines.at(0).width;
  // Rules out a line measured as zero wide, for which the next check could pass without showing
  // that the planet follows the text.
  EXPECT_GT(width, 0);
  EXPECT_FLOAT_EQ(d->iconPlanetRect->anchoredPosition.x, width + 10);
  LyricSegmentController* empty = Display(R"(<p begin="00:01.000" end="00:09.000"><span>b</span></p>)");
  EXPECT_EQ(empty->topLineText->GetTextInfo().LineCount(), 0);
  // With no top line to measure, the offset of 10 is added to the label's width of 760, putting
  // the planet at 770.
  EXPECT_FLOAT_EQ(empty->iconPlanetRect->anchoredPosition.x, 760 + 10);
}

TEST_F(LyricDisplayTest, FadesInAndOutOverThreeTenthsAndIsDestroyed) {
  LyricSegmentController* d = Display(R"(<p begin="00:01.000" end="00:09.000"><span>a</span></p>)");
  // The reference turns false once the object is destroyed, whereas d and group are raw pointers
  // that must not be used after that.
  engine::Ref<LyricSegmentController> ref = d;
  engine::CanvasGroup* group = d->canvasGroup.Get();
  // The fade took its first step in the frame that placed the planet.
  const float first = static_cast<float>(test_support::kFrame);
  EXPECT_NEAR(group->alpha, first / 0.3f, 1e-5f);
  Frames(1, 0.2);
  EXPECT_NEAR(group->alpha, (first + 0.2f) / 0.3f, 1e-5f);
  Frames(1, 0.2);  // past the end: exactly 1
  EXPECT_EQ(group->alpha, 1);
  d->FadeOutAndDestroy();  // its first step counts the frame that called it
  // The current frame's 0.2 s is applied immediately, so the alpha drops from 1 to one third
  // before another frame runs.
  EXPECT_NEAR(group->alpha, 1 - 0.2f / 0.3f, 1e-5f);
  Frames(1, 0.2);
  // Guards the alpha read below, which goes through a raw pointer. The fade is now at 0.4 s of
  // 0.3, so the alpha is held at 0 instead of going negative, and the object still exists until
  // the following frame.
  ASSERT_TRUE(ref);
  EXPECT_EQ(group->alpha, 0);
  Frames(1, 0.2);
  EXPECT_FALSE(ref) << "destroyed at the end of the frame its fade completed";
}

TEST_F(LyricDisplayTest, FrozenTimeHoldsTheAnimationsButNotTheUnitsDue) {
  LyricSegmentController* d = Display(R"(<p begin="00:01.000" end="00:09.000"><span>a</span><span>b</span></p>)");
  // Frozen before the unit starts, so the character is caught in its starting pose. Units become
  // due by the time passed to UpdateLyrics, while entry and bob run on game time, which these
  // frames leave unchanged.
  engine::Time::SetTimeScale(0);
  d->UpdateLyrics(1);
  const Quad before = QuadOf(*d->bottomLineText, 0);
  Frames(5, 0.2);
  const Quad after = QuadOf(*d->bottomLineText, 0);
  EXPECT_EQ(d->bottomLineCharIndex, 1);
  EXPECT_EQ(after.color, before.color);
  EXPECT_FLOAT_EQ(after.v[0].y, before.v[0].y);
}

// ---------------------------------------------------------------------------------------------
// The manager

std::vector<std::string> Shown(const LyricManager& m) {
  std::vector<std::string> out;
  for (const auto& ref : m.activeSegments)
    if (ref) out.push_back(ref->bottomLineData.text);
  return out;
}

TEST_F(LyricDisplayTest, SegmentsStartInDocumentOrderOnePerFrameAndEndOnTime) {
  SeekMusic(0);
  LyricManager* m = Manager(R"(<p begin="00:00.300" end="00:02.000"><span>a</span></p>)"
                            R"(<p begin="00:00.100" end="00:02.000"><span>b</span></p>)"
                            R"(<p begin="00:01.000" end="00:01.500"><span>c</span></p>)");
  // The first frame loads the document; at about 0.05 s none of the paragraphs is due.
  Frames(1, 0.05);
  ASSERT_TRUE(m->lyricsLoaded);
  EXPECT_TRUE(Shown(*m).empty());
  while (MusicTime() < 0.3f) Frames(1, 0.05);
  EXPECT_EQ(Shown(*m), std::vector<std::string>{"a"}) << "b waits for a, which comes first";
  Frames(1, 0.05);
  EXPECT_EQ(Shown(*m), (std::vector<std::string>{"a", "b"}));
  Frames(1, 0.05);
  // The index names the next segment to start, so it rests at 2 after a and b.
  EXPECT_EQ(m->currentSegmentIndex, 2) << "c is not due";
  while (MusicTime() < 1.0f) Frames(1, 0.05);
  EXPECT_EQ(Shown(*m), (std::vector<std::string>{"a", "b", "c"}));
  while (MusicTime() < 1.5f) Frames(1, 0.05);
  EXPECT_EQ(Shown(*m), (std::vector<std::string>{"a", "b"}));
  // At its end time a segment leaves activeSegments at once, but its object lives on through the
  // fade. The two counts therefore differ for a while.
  EXPECT_EQ(engine::FindObjectsOfType<LyricSegmentController>().size(), 3u) << "c is still fading";
  // 0.4 s covers c's 0.3 s fade.
  Frames(8, 0.05);
  EXPECT_EQ(engine::FindObjectsOfType<LyricSegmentController>().size(), 2u);
}

TEST_F(LyricDisplayTest, AParagraphWithoutEndShowsAndFadesAtOnce) {
  SeekMusic(0);
  LyricManager* m = Manager(R"(<p begin="00:00.100"><span>a</span></p>)");
  while (MusicTime() < 0.1f) Frames(1, 0.05);
  // The segment is started and ended within the same frame, so the list is already empty and the
  // display has to be looked up in the scene.
  EXPECT_TRUE(m->activeSegments.empty());
  auto displays = engine::FindObjectsOfType<LyricSegmentController>();
  ASSERT_EQ(displays.size(), 1u);
  EXPECT_TRUE(displays[0]->isFadingOut);
  // Slightly longer than the 0.3 s fade, leaving room for the frame that destroys the object.
  RunFor(0.35);
  EXPECT_TRUE(engine::FindObjectsOfType<LyricSegmentController>().empty());
}

TEST_F(LyricDisplayTest, DeathFadesEverythingOutAndARefreshBringsBackWhatIsCurrent) {
  SeekMusic(0);
  LyricManager* m = Manager(R"(<p begin="00:00.100" end="00:05.000"><span>a</span><span>x</span></p>)"
                            R"(<p begin="00:00.200" end="00:00.400"><span>b</span></p>)"
                            R"(<p begin="00:01.000" end="00:05.000"><span>c</span></p>)");
  while (MusicTime() < 0.25f) Frames(1, 0.05);
  ASSERT_EQ(Shown(*m), (std::vector<std::string>{"x", "b"}));
  engine::LogCapture capture;
  // The manager reacts within this call: the list is empty and the fades have begun before another
  // frame runs.
  line_->GameOver(false, false, Veltor::DieReason::FallIntoWater, nullptr);
  EXPECT_TRUE(capture.Contains("LyricManager: 歌词系统已停止并清场。"));
  EXPECT_TRUE(m->activeSegments.empty());
  for (auto* d : engine::FindObjectsOfType<LyricSegmentController>()) EXPECT_TRUE(d->isFadingOut);
  // The music plays on past c's start, but nothing new shows; the faded displays are gone.
  SeekMusic(1.2f);
  RunFor(0.4);
  EXPECT_TRUE(engine::FindObjectsOfType<LyricSegmentController>().empty());
  // Still pointing at c although the music is past its start at 1.0, which shows that the manager
  // stopped advancing.
  EXPECT_EQ(m->currentSegmentIndex, 2);

  // Unlike normal playback, which starts one segment per frame, the refresh creates every matching
  // display in a single call. The music is at roughly 1.6 s, inside a's and c's ranges but past
  // b's end at 0.4. The index then moves beyond the last segment, to 3.
  m->ForceRefreshLyrics();
  EXPECT_EQ(Shown(*m), (std::vector<std::string>{"x", "c"})) << "every segment holding the time, b has ended";
  EXPECT_EQ(m->currentSegmentIndex, 3);
  // New displays must be placed in a frame before their units can start.
  Frames(2);
  auto* first = m->activeSegments.at(0).Get();
  EXPECT_EQ(first->bottomLineCharIndex, 1) << "units already due start together on the first update";
  EXPECT_EQ(first->topLineCharIndex, 1);
}

// A revival seeks the music back to the crown, then resets the line: the words of that moment return.
TEST_F(LyricDisplayTest, ARevivalBringsBackTheWordsOfTheCrownsMoment) {
  SeekMusic(0);
  LyricManager* m = Manager(R"(<p begin="00:00.100" end="00:05.000"><span>a</span></p>)"
                            R"(<p begin="00:02.000" end="00:05.000"><span>c</span></p>)");
  while (MusicTime() < 2.1f) Frames(1, 0.05);
  line_->GameOver(false, false, Veltor::DieReason::FallIntoWater, nullptr);
  RunFor(0.4);
  ASSERT_TRUE(engine::FindObjectsOfType<LyricSegmentController>().empty());
  // 0.5 lies inside a's range but before c's start at 2.0, although c had already been shown
  // before the death. The index must go back to 1 so that c is next in line again.
  SeekMusic(0.5f);
  line_->OnReset.Invoke();
  EXPECT_EQ(Shown(*m), (std::vector<std::string>{"a"}));
  EXPECT_EQ(m->currentSegmentIndex, 1);
}

// The empty string stands for a manager without a lyric file, and "<tt" for markup that cannot be
// parsed. Each must log exactly one error across two frames, so the failure is not reported again
// every frame.
TEST_F(LyricDisplayTest, NoDocumentOrABrokenOneShowsNothing) {
  for (const char* text : {"", "<tt"}) {
    SCOPED_TRACE(text);
    engine::GameObject* o = Object("Lyrics");
    auto* m = o->AddComponent<LyricManager>();
    if (*text) m->lyricFile = std::make_shared<engine::TextAsset>(text);
    m->lyricSegmentTemplate = template_;
    // Capturing has to begin before the frames run, because loading, and with it the error,
    // happens there.
    engine::LogCapture capture;
    Frames(2);
    EXPECT_FALSE(m->lyricsLoaded);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    engine::DestroyImmediate(o);
  }
}

TEST_F(LyricDisplayTest, AnimationTriggerPlaysItsClipForTheLineOnly) {
  engine::GameObject* target = Object("Sign", {0, 0, 0});
  auto* animation = target->AddComponent<engine::Animation>();
  auto clip = std::make_shared<engine::AnimationClip>("Glow");
  // Ten seconds outlasts the test, so the clip cannot finish before the last check. With automatic
  // playing off, a playing clip can be credited to the trigger.
  clip->SetLength(10);
  animation->SetPlayAutomatically(false);
  animation->AddClip(clip);
  auto* trigger = Trigger<LyricsAniBegin>();
  trigger->Animation = animation;
  trigger->AniName = "Glow";

  engine::GameObject* other = Object("Box", trigger->GetTransform()->Position());
  // Kinematic, so gravity does not carry the box out of the trigger it was placed in. It has both
  // a body and a collider, which leaves the missing tag as the reason it is ignored.
  other->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  other->AddComponent<engine::BoxCollider>();
  Frames(3);
  EXPECT_FALSE(animation->IsPlaying()) << "only a body tagged line starts it";
  // Taken away before the line enters, so the start that follows comes from the line.
  engine::DestroyImmediate(other);
  Enter(trigger);
  EXPECT_TRUE(animation->IsPlaying("Glow"));
}

}  // namespace
