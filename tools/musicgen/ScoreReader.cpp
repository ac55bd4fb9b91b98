/*
 * Turns the text of a music document into a checked Score, or logs one error and returns nothing.
 * ReadFile loads the bytes and passes them to ReadText, which has the document reader fill a
 * ScoreDoc through the Reflect functions and the FieldCodec specialisations. Reader then converts
 * that ScoreDoc: the bar length comes first, then the patterns, which are measured against it,
 * then the sections, which refer to patterns by index, and last the spacing of turns across the
 * whole piece. Checks on a single value sit in the ranges and codecs, while checks that relate
 * values sit in Reader and throw Fault. ReadText catches that Fault, so callers see an empty
 * optional rather than a half-read score.
 */
#include "tools/musicgen/ScoreReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataDocument.h"
#include "engine/data/EnumNames.h"

namespace musicgen {
namespace {

// Thrown at the first fault of the checks reflection cannot express; caught once at the top so a
// score is refused whole. Worded like the document reader's own refusals.
struct Fault : std::runtime_error {
  // The place is a path into the document such as sections[2].chords[1] or patterns.bass["a"].
  // Each caller builds it from the path it was handed, so a message points at the exact value that
  // failed.
  Fault(const std::string& place, const std::string& problem)
      : std::runtime_error("field \"" + place + "\": " + problem) {}
};

// Quotes inside the name are not escaped, so the result is for messages only.
std::string Quote(const std::string& s) {
  return "\"" + s + "\"";
}

}  // namespace

// The document as written (FORMAT.md): what reflection reads. The checks that need more than one
// value (pattern lengths, names, chords, turn gaps) follow in Reader.

// A pattern text: one string or a list of strings read as one; spaces and '|' only help the eye.
struct PatternText {
  // Tells a row that was left out from one written as empty text. A drum row left out is silent,
  // while one written empty is refused.
  bool given = false;
  std::string raw;
};
// A section's patterns: one name, a list of names played in turn, or null (silence).
struct NameList {
  std::vector<std::string> names;
};
// A section's master brightness: one level or [from, to], each 0..1.
struct FilterLevels {
  // While this is false the section keeps its own levels of 1.0.
  bool given = false;
  float from = 1.0f, to = 1.0f;
};
// [beats per bar, beat unit].
struct TimeSignature {
  bool given = false;
  int beatsPerBar = 4, beatUnit = 4;
};
// A list that may be left out, and whose absence means something.
template <class T>
struct Given {
  // Set by the codec as soon as the key is read, so an empty list still counts as given. Section
  // chords need this: an empty list is always refused, but a missing one is allowed when nothing
  // in the section follows the chords.
  bool given = false;
  T value;
};

// Adds only the Reflect function to the settings and no data of its own, so Reader can assign it
// straight to the plain InstrumentSettings in the score without losing a field. The limits stand
// here alone; Reader copies the values without testing them again.
struct InstrumentDoc : InstrumentSettings {
  static void Reflect(engine::TypeBuilder<InstrumentDoc>& t) {
    using engine::Range;
    t.Field("volume", &InstrumentDoc::volume, Range(0.0f, 2.0f))
        .Field("wave", &InstrumentDoc::wave)
        .Field("octave", &InstrumentDoc::octave, Range(0, 7))
        .Field("cutoff", &InstrumentDoc::cutoff, Range(40.0f, 18000.0f))
        .Field("resonance", &InstrumentDoc::resonance, Range(0.0f, 0.9f))
        .Field("envAmount", &InstrumentDoc::envAmount, Range(0.0f, 12000.0f))
        .Field("attack", &InstrumentDoc::attack, Range(0.0005f, 4.0f))
        .Field("decay", &InstrumentDoc::decay, Range(0.005f, 8.0f))
        .Field("sustain", &InstrumentDoc::sustain, Range(0.0f, 1.0f))
        .Field("release", &InstrumentDoc::release, Range(0.005f, 6.0f))
        .Field("detune", &InstrumentDoc::detune, Range(0.0f, 100.0f))
        .Field("voices", &InstrumentDoc::voices, Range(1, 5))
        .Field("vibrato", &InstrumentDoc::vibrato, Range(0.0f, 100.0f))
        .Field("pan", &InstrumentDoc::pan, Range(-1.0f, 1.0f))
        .Field("delay", &InstrumentDoc::delay, Range(0.0f, 1.0f))
        .Field("delayBeats", &InstrumentDoc::delayBeats, Range(0.125f, 4.0f))
        .Field("reverb", &InstrumentDoc::reverb, Range(0.0f, 1.0f))
        .Field("sidechain", &InstrumentDoc::sidechain, Range(0.0f, 1.0f));
  }
};

// Same arrangement as InstrumentDoc: a setting added to DrumSettings can be set from a document
// only once it has a Field line here.
struct DrumsDoc : DrumSettings {
  static void Reflect(engine::TypeBuilder<DrumsDoc>& t) {
    using engine::Range;
    t.Field("volume", &DrumsDoc::volume, Range(0.0f, 2.0f))
        .Field("kickPitch", &DrumsDoc::kickPitch, Range(30.0f, 120.0f))
        .Field("kickDecay", &DrumsDoc::kickDecay, Range(0.05f, 2.0f))
        .Field("snareTone", &DrumsDoc::snareTone, Range(80.0f, 400.0f))
        .Field("snareDecay", &DrumsDoc::snareDecay, Range(0.03f, 1.0f))
        .Field("hatDecay", &DrumsDoc::hatDecay, Range(0.01f, 0.5f))
        .Field("reverb", &DrumsDoc::reverb, Range(0.0f, 1.0f));
  }
};

struct MixDoc : MixSettings {
  static void Reflect(engine::TypeBuilder<MixDoc>& t) {
    using engine::Range;
    t.Field("reverbSize", &MixDoc::reverbSize, Range(0.0f, 1.0f))
        .Field("reverbDamping", &MixDoc::reverbDamping, Range(0.0f, 1.0f))
        .Field("loudness", &MixDoc::loudness, Range(0.5f, 4.0f));
  }
};

// Every instrument's own starting point, so a score only says what it changes.
InstrumentDoc BassDefaults() {
  InstrumentDoc s;
  s.volume = 0.55f, s.wave = Wave::Saw, s.octave = 2, s.cutoff = 380, s.resonance = 0.25f, s.envAmount = 900;
  s.attack = 0.003f, s.decay = 0.16f, s.sustain = 0.8f, s.release = 0.05f, s.voices = 2, s.detune = 8;
  s.sidechain = 0.3f;
  return s;
}
InstrumentDoc LeadDefaults() {
  InstrumentDoc s;
  s.volume = 0.32f, s.wave = Wave::Square, s.octave = 5, s.cutoff = 2200, s.resonance = 0.2f, s.envAmount = 1800;
  s.attack = 0.008f, s.decay = 0.25f, s.sustain = 0.65f, s.release = 0.12f, s.voices = 2, s.detune = 10;
  s.vibrato = 12, s.delay = 0.25f, s.reverb = 0.25f;
  return s;
}
// Leaves envAmount at the shared default of 0, so the pad's filter does not open at the start of a
// note. The slow attack of 0.35 s and release of 0.6 s let neighbouring chords overlap.
InstrumentDoc PadDefaults() {
  InstrumentDoc s;
  s.volume = 0.2f, s.wave = Wave::Saw, s.octave = 4, s.cutoff = 1400, s.resonance = 0.1f, s.attack = 0.35f;
  s.decay = 0.5f, s.sustain = 0.85f, s.release = 0.6f, s.voices = 3, s.detune = 14, s.reverb = 0.45f;
  s.sidechain = 0.45f;
  return s;
}
// A sustain of 0 makes each note die away over its 0.12 s decay however long its step is. One
// voice and no detune come from the shared defaults.
InstrumentDoc ArpDefaults() {
  InstrumentDoc s;
  s.volume = 0.18f, s.wave = Wave::Square, s.octave = 4, s.cutoff = 900, s.resonance = 0.3f, s.envAmount = 2500;
  s.attack = 0.002f, s.decay = 0.12f, s.sustain = 0.0f, s.release = 0.08f, s.pan = 0.25f, s.delay = 0.35f;
  s.delayBeats = 0.75f, s.reverb = 0.2f, s.sidechain = 0.2f;
  return s;
}

struct InstrumentsDoc {
  DrumsDoc drums;
  // The defaults are in place before the document is read over them. A bass that sets only its
  // cutoff therefore keeps the volume of 0.55 from BassDefaults, not the 0.5 of
  // InstrumentSettings.
  InstrumentDoc bass = BassDefaults(), lead = LeadDefaults(), pad = PadDefaults(), arp = ArpDefaults();
  static void Reflect(engine::TypeBuilder<InstrumentsDoc>& t) {
    t.Field("drums", &InstrumentsDoc::drums)
        .Field("bass", &InstrumentsDoc::bass)
        .Field("lead", &InstrumentsDoc::lead)
        .Field("pad", &InstrumentsDoc::pad)
        .Field("arp", &InstrumentsDoc::arp);
  }
};

// The drum order is fixed in three places that must agree: kDrumNames, the array in Row and the
// Field lines in Reflect. If one is reordered alone, a row lands on another drum without any
// error.
struct DrumPatternDoc {
  PatternText kick, snare, closedHat, openHat, clap, crash;
  // In the order of kDrumNames.
  const PatternText& Row(int drum) const {
    // The array is local, but its pointers lead to members of this object, so the returned
    // reference lasts as long as the pattern does. The index must lie in 0 to kDrumCount - 1; it
    // is not checked here.
    const PatternText* rows[kDrumCount] = {&kick, &snare, &closedHat, &openHat, &clap, &crash};
    return *rows[drum];
  }
  static void Reflect(engine::TypeBuilder<DrumPatternDoc>& t) {
    t.Field(kDrumNames[0], &DrumPatternDoc::kick)
        .Field(kDrumNames[1], &DrumPatternDoc::snare)
        .Field(kDrumNames[2], &DrumPatternDoc::closedHat)
        .Field(kDrumNames[3], &DrumPatternDoc::openHat)
        .Field(kDrumNames[4], &DrumPatternDoc::clap)
        .Field(kDrumNames[5], &DrumPatternDoc::crash);
  }
};

// Each kind has its own map, so a bass line and a melody may share a name. A map also iterates in
// name order, which settles the order of the pattern lists in the score.
struct PatternsDoc {
  std::map<std::string, DrumPatternDoc> drums;
  std::map<std::string, PatternText> bass, melodies, arps;
  static void Reflect(engine::TypeBuilder<PatternsDoc>& t) {
    t.Field("drums", &PatternsDoc::drums)
        .Field("bass", &PatternsDoc::bass)
        .Field("melodies", &PatternsDoc::melodies)
        .Field("arps", &PatternsDoc::arps);
  }
};

// The defaults describe a section that gives only its name and bars: pad on, everything else
// silent. As the pad follows the chords, such a section is refused until it adds chords or turns
// the pad off.
struct SectionDoc {
  std::string name;
  // The range of 1 to 256 covers one section; ReadSections also limits the sum of all sections to
  // 1000 bars.
  int bars = 0;
  Given<std::vector<std::string>> chords;
  NameList drums, bass, lead, arp;
  bool pad = true;
  bool crash = false;
  FilterLevels filter;
  PatternText turns;
  static void Reflect(engine::TypeBuilder<SectionDoc>& t) {
    t.Field("name", &SectionDoc::name, engine::Required())
        .Field("bars", &SectionDoc::bars, engine::Range(1, 256).Required())
        .Field("chords", &SectionDoc::chords)
        .Field("drums", &SectionDoc::drums)
        .Field("bass", &SectionDoc::bass)
        .Field("lead", &SectionDoc::lead)
        .Field("arp", &SectionDoc::arp)
        .Field("pad", &SectionDoc::pad)
        .Field("crash", &SectionDoc::crash)
        .Field("filter", &SectionDoc::filter)
        .Field("turns", &SectionDoc::turns);
  }
};

struct ScoreDoc {
  std::string name;
  double tempo = 120;
  TimeSignature timeSignature;
  // Held as a double, which represents every whole number up to 4294967295 exactly. That upper
  // limit is the largest uint32_t, so the later cast stays in range; a fraction is cut off, 1.7
  // becoming 1.
  double seed = 1;
  double tail = 2;
  InstrumentsDoc instruments;
  PatternsDoc patterns;
  MixDoc mix;
  std::vector<SectionDoc> sections;
  static void Reflect(engine::TypeBuilder<ScoreDoc>& t) {
    using engine::Range;
    t.Field("name", &ScoreDoc::name, engine::Required())
        .Field("tempo", &ScoreDoc::tempo, Range(40.0, 250.0).Required())
        .Field("timeSignature", &ScoreDoc::timeSignature)
        .Field("seed", &ScoreDoc::seed, Range(0.0, 4294967295.0))
        .Field("tail", &ScoreDoc::tail, Range(0.0, 10.0))
        .Field("instruments", &ScoreDoc::instruments)
        .Field("patterns", &ScoreDoc::patterns)
        .Field("mix", &ScoreDoc::mix)
        .Field("sections", &ScoreDoc::sections, engine::Required());
  }
};

}  // namespace musicgen

namespace engine {

// Accepts both written forms and stores one string, so nothing after this needs to know which was
// used. Write gives back the joined string even when a list was read.
template <>
struct FieldCodec<musicgen::PatternText> {
  static bool Read(const JsonValue& in, musicgen::PatternText& out, ReadContext& ctx) {
    out.given = true;
    out.raw.clear();
    if (in.is_string()) {
      out.raw = in.get_ref<const std::string&>();
      return true;
    }
    if (!in.is_array()) return ctx.Fail(ReadContext::Expected("a string or a list of strings", in));
    for (size_t i = 0; i < in.size(); ++i) {
      auto scope = ctx.Index(i);
      if (!in[i].is_string()) return ctx.Fail(ReadContext::Expected("a string", in[i]));
      out.raw += in[i].get_ref<const std::string&>();
      // The space keeps the last token of one string apart from the first of the next. Without it,
      // the melody parts "A4" and "C5" would join into "A4C5", which is no note; step rows drop
      // the space again in Compact.
      out.raw += ' ';
    }
    return true;
  }
  static Json Write(const musicgen::PatternText& v, WriteContext&) { return v.raw; }
};

// Null, an absent key and an empty list all end as no names, which means silence. Whether the
// names exist is checked later by Reader::Names, because the patterns are not known here.
template <>
struct FieldCodec<musicgen::NameList> {
  static bool Read(const JsonValue& in, musicgen::NameList& out, ReadContext& ctx) {
    out.names.clear();
    if (in.is_null()) return true;
    if (in.is_string()) {
      out.names.push_back(in.get_ref<const std::string&>());
      return true;
    }
    if (!in.is_array()) return ctx.Fail(ReadContext::Expected("a pattern name or a list of them", in));
    for (size_t i = 0; i < in.size(); ++i) {
      auto scope = ctx.Index(i);
      if (!in[i].is_string()) return ctx.Fail(ReadContext::Expected("a pattern name", in[i]));
      out.names.push_back(in[i].get_ref<const std::string&>());
    }
    return true;
  }
  static Json Write(const musicgen::NameList& v, WriteContext&) { return v.names; }
};

// Compares as double before narrowing to float, so both ends are known to lie in 0 to 1 once Read
// succeeds.
template <>
struct FieldCodec<musicgen::FilterLevels> {
  static bool Read(const JsonValue& in, musicgen::FilterLevels& out, ReadContext& ctx) {
    out.given = true;
    auto level = [&](const JsonValue& v, float& to) {
      if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
        return ctx.Fail("must be a number between 0 and 1");
      to = v.get<float>();
      return true;
    };
    // A single level fills both ends, so 0.5 gives a constant brightness from 0.5 to 0.5.
    if (in.is_number()) return level(in, out.from) && level(in, out.to);
    if (!in.is_array() || in.size() != 2) return ctx.Fail("must be a number or [from, to]");
    // Declared outside the block so the result outlives it. The block closes the scope of index 0
    // before that of index 1 opens; otherwise a fault in the second value would be placed inside
    // the first.
    bool ok;
    {
      auto scope = ctx.Index(0);
      ok = level(in[0], out.from);
    }
    if (!ok) return false;
    auto scope = ctx.Index(1);
    return level(in[1], out.to);
  }
  static Json Write(const musicgen::FilterLevels& v, WriteContext&) { return Json::array({v.from, v.to}); }
};

// Both numbers must be written as integers, so [4.0, 4] is refused. The beat unit is stored but
// does not affect the length of a bar: StepsPerBar uses the beats alone, so [6, 8] gives 6 * 4 =
// 24 steps.
template <>
struct FieldCodec<musicgen::TimeSignature> {
  static bool Read(const JsonValue& in, musicgen::TimeSignature& out, ReadContext& ctx) {
    if (!in.is_array() || in.size() != 2 || !in[0].is_number_integer() || !in[1].is_number_integer())
      return ctx.Fail("must be [beats per bar, beat unit], e.g. [4, 4]");
    // Read as 64-bit and range-checked first, so the casts to int below cannot change the value.
    const int64_t n = in[0].get<int64_t>(), d = in[1].get<int64_t>();
    if (n < 2 || n > 12) {
      auto scope = ctx.Index(0);
      return ctx.Fail("must lie between 2 and 12");
    }
    if (d != 4 && d != 8) {
      auto scope = ctx.Index(1);
      return ctx.Fail("must be 4 or 8");
    }
    out = {true, static_cast<int>(n), static_cast<int>(d)};
    return true;
  }
  static Json Write(const musicgen::TimeSignature& v, WriteContext&) {
    return Json::array({v.beatsPerBar, v.beatUnit});
  }
};

// Passes the value on to its own codec and only adds the mark that the key was present.
template <class T>
struct FieldCodec<musicgen::Given<T>> {
  static bool Read(const JsonValue& in, musicgen::Given<T>& out, ReadContext& ctx) {
    out.given = true;
    return ReadValue(in, out.value, ctx);
  }
  static Json Write(const musicgen::Given<T>& v, WriteContext& ctx) { return FieldCodec<T>::Write(v.value, ctx); }
};

}  // namespace engine

namespace musicgen {
namespace {

// Step numbers in later messages count what is left after this. In "x.|q" the fault is reported at
// step 3, not at the fourth character.
std::string Compact(const std::string& raw) {
  std::string out;
  for (char c : raw)
    if (c != ' ' && c != '|' && c != '\t' && c != '\n') out += c;
  return out;
}

void CheckWholeBars(size_t steps, int stepsPerBar, const std::string& place, const char* unit) {
  // Zero is a multiple of every bar length and would pass the next test, so it is refused first.
  // With 16 steps to a bar, 32 passes as two bars and 24 is refused.
  if (steps == 0) throw Fault(place, "is empty");
  if (steps % static_cast<size_t>(stepsPerBar) != 0) {
    throw Fault(place, "has " + std::to_string(steps) + " " + unit + "; it must fill whole bars of " +
                           std::to_string(stepsPerBar));
  }
}

// A pattern row of one character a step, whole bars long.
std::string StepRow(const PatternText& text, const std::string& place, int stepsPerBar) {
  std::string steps = Compact(text.raw);
  CheckWholeBars(steps.size(), stepsPerBar, place, "steps");
  return steps;
}

// Reads each character of a row with `read`, which gives nullopt for one the row may not hold;
// `use` then says which it may. `unit` names a step in the message.
template <class Step, class Read>
std::vector<Step> ReadSteps(const std::string& row, const std::string& place, const char* unit, const char* use,
                            Read read) {
  std::vector<Step> out;
  for (size_t k = 0; k < row.size(); ++k) {
    // Step is the type of one stored entry and has to be named by the caller, since it cannot be
    // deduced from the arguments. The reader returns an optional because values such as 0, -1 and
    // false are real entries and could not also signal a bad character.
    const std::optional<Step> step = read(row[k]);
    if (!step)
      throw Fault(place,
                  std::string(unit) + " " + std::to_string(k + 1) + " is '" + std::string(1, row[k]) + "'; " + use);
    out.push_back(*step);
  }
  return out;
}

// Only capital letters are roots, which leaves the small b free to mean flat in ParseNote and
// ParseChord.
int PitchClass(char letter) {
  switch (letter) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return -1;
  }
}

// "A4", "C#5", "Bb3" to a MIDI note number; -1 when the text is no note.
int ParseNote(const std::string& text) {
  if (text.size() < 2) return -1;
  int pc = PitchClass(text[0]);
  if (pc < 0) return -1;
  // The accidental shifts the pitch class without wrapping it, so a note may cross into the next
  // octave: Cb4 is 12 * 5 - 1 = 59, the same as B3, and B#4 is 72, the same as C5.
  size_t at = 1;
  if (text[at] == '#')
    pc += 1, ++at;
  else if (text[at] == 'b')
    pc -= 1, ++at;
  // "C#" is long enough for the first test but has no octave left after the accidental.
  if (at >= text.size()) return -1;
  int octave = 0;
  bool negative = false;
  if (text[at] == '-') negative = true, ++at;
  // Exactly one digit must remain, so "C10" and "A4x" are both refused.
  if (at + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
  octave = text[at] - '0';
  if (negative) octave = -octave;
  // Octave -1 starts at 0, hence the + 1: A4 is 12 * 5 + 9 = 69 and Bb3 is 12 * 4 + 10 = 58.
  return 12 * (octave + 1) + pc;
}

// Takes a root letter and an optional accidental, then looks up all the remaining text as the
// kind, so an unknown ending refuses the chord instead of being ignored. F#m7 gives root 5 + 1 = 6
// and the kind "m7", with intervals 0, 3, 7 and 10.
std::optional<Chord> ParseChord(const std::string& text) {
  if (text.empty()) return std::nullopt;
  int pc = PitchClass(text[0]);
  if (pc < 0) return std::nullopt;
  size_t at = 1;
  if (at < text.size() && text[at] == '#')
    pc += 1, ++at;
  else if (at < text.size() && text[at] == 'b')
    pc -= 1, ++at;
  static const std::map<std::string, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},    {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}},     {"dim", {0, 3, 6}},
      {"5", {0, 7}},           {"add9", {0, 4, 7, 14}}, {"madd9", {0, 3, 7, 14}}};
  const auto q = kQualities.find(text.substr(at));
  if (q == kQualities.end()) return std::nullopt;
  Chord c;
  // Unlike a note, a chord root has no octave to carry into, so it is wrapped: Cb goes from -1 to
  // 11 and B# from 12 to 0. Adding 12 first matters because % keeps the sign of a negative number.
  c.root = (pc + 12) % 12;
  c.intervals = q->second;
  return c;
}

// The -1 for an unknown character lies outside the velocity range, so it cannot be mistaken for a
// silent step. Rests are not known here; ReadDrumPattern handles them before calling.
float DrumVelocity(char c) {
  switch (c) {
    case 'x':
      return 0.8f;
    case 'X':
      return 1.0f;
    case 'o':
      return 0.4f;
    default:
      return -1.0f;
  }
}

// Turns the document as written into the score the renderer plays, with the checks that span
// several values.
class Reader {
 public:
  // Keeps a reference, so the document must outlive the reader. A reader is good for one Read,
  // which moves the finished score out.
  explicit Reader(const ScoreDoc& doc) : doc_(doc) {}

  Score Read() {
    if (doc_.name.empty()) throw Fault("name", "must be a non-empty string");
    score_.name = doc_.name;
    score_.tempo = doc_.tempo;
    // Must come before ReadPatterns, which takes the bar length from these values. Without a time
    // signature the score keeps its own default of 4/4.
    if (doc_.timeSignature.given) {
      score_.beatsPerBar = doc_.timeSignature.beatsPerBar;
      score_.beatUnit = doc_.timeSignature.beatUnit;
    }
    score_.seed = static_cast<uint32_t>(doc_.seed);
    score_.tail = doc_.tail;
    score_.drums = doc_.instruments.drums;
    score_.bass = doc_.instruments.bass;
    score_.lead = doc_.instruments.lead;
    score_.pad = doc_.instruments.pad;
    score_.arp = doc_.instruments.arp;
    score_.mix = doc_.mix;
    // These three steps depend on their order: sections look up the indices that ReadPatterns
    // records, and the gap check walks the finished sections.
    ReadPatterns();
    ReadSections();
    CheckTurnGaps();
    // The score is a member, so a plain return would copy it with all its patterns.
    return std::move(score_);
  }

 private:
  void ReadPatterns() {
    const int bar = score_.StepsPerBar();
    ReadGroup(doc_.patterns.drums, "drums", bar, ReadDrumPattern, score_.drumPatterns, drumIndex_);
    ReadGroup(doc_.patterns.bass, "bass", bar, ReadBassPattern, score_.bassPatterns, bassIndex_);
    ReadGroup(doc_.patterns.melodies, "melodies", bar, ReadMelody, score_.melodies, melodyIndex_);
    ReadGroup(doc_.patterns.arps, "arps", bar, ReadArpPattern, score_.arpPatterns, arpIndex_);
  }

  // Reads every pattern of one kind in turn (by name, as the document's object is ordered) and
  // files it under its name.
  template <class Doc, class Pattern>
  static void ReadGroup(const std::map<std::string, Doc>& patterns, const char* kind, int bar,
                        Pattern (*read)(const Doc&, const std::string&, int), std::vector<Pattern>& list,
                        std::map<std::string, int>& index) {
    const std::string group = std::string("patterns.") + kind;
    for (const auto& [name, v] : patterns) {
      Pattern pattern = read(v, group + "[" + Quote(name) + "]", bar);
      // Taken before the push, the list's size is the position this pattern is about to occupy.
      // Sections store that number instead of the name.
      index[name] = static_cast<int>(list.size());
      list.push_back(std::move(pattern));
    }
  }

  static DrumPattern ReadDrumPattern(const DrumPatternDoc& v, const std::string& place, int bar) {
    DrumPattern d;
    for (int i = 0; i < kDrumCount; ++i) {
      // A row left out is skipped here and filled with silence at the end, when the pattern's
      // length is known.
      if (!v.Row(i).given) continue;
      const std::string at = place + "." + kDrumNames[i];
      const std::string steps = StepRow(v.Row(i), at, bar);
      // The first row given sets the length and each later one must match it. Zero can stand for
      // "no row yet" because StepRow refuses an empty row.
      if (d.steps != 0 && static_cast<size_t>(d.steps) != steps.size())
        throw Fault(at, "has " + std::to_string(steps.size()) + " steps where the pattern's other rows have " +
                            std::to_string(d.steps));
      d.steps = static_cast<int>(steps.size());
      d.hits[i] = ReadSteps<float>(steps, at, "step", "use x (hit), X (accent), o (ghost) or . (rest)",
                                   [](char c) -> std::optional<float> {
                                     // Both rest characters are turned into 0 before DrumVelocity
                                     // is asked, since it would answer -1 for them and the row
                                     // would be refused.
                                     const float vel = (c == '.' || c == '-') ? 0.0f : DrumVelocity(c);
                                     if (vel < 0) return std::nullopt;
                                     return vel;
                                   });
    }
    if (d.steps == 0) throw Fault(place, "has no drum rows");
    // Rows that were read already have this length and stay as they are; the missing ones become
    // all zeros. This gives every drum the same number of entries, as DrumPattern promises.
    for (auto& row : d.hits) row.resize(static_cast<size_t>(d.steps), 0.0f);
    return d;
  }

  static BassPattern ReadBassPattern(const PatternText& v, const std::string& place, int bar) {
    BassPattern b;
    b.steps = ReadSteps<BassStep>(StepRow(v, place, bar), place, "step",
                                  "use x (root), o (octave), 3, 5, 7 (chord tones), - (hold) or . (rest)",
                                  [](char c) -> std::optional<BassStep> {
                                    if (std::string_view(".-xo357").find(c) == std::string_view::npos)
                                      return std::nullopt;
                                    // The values of BassStep are the characters themselves, so the
                                    // cast is right only for the seven characters let through
                                    // above. A new kind of step needs both an enum value and a
                                    // place in that list.
                                    return static_cast<BassStep>(c);
                                  });
    return b;
  }

  static Melody ReadMelody(const PatternText& v, const std::string& place, int bar) {
    // Melodies are split at white space rather than passed through Compact, because a note takes
    // several characters. A bar line is therefore skipped only when it stands alone between
    // spaces.
    std::istringstream tokens(v.raw);
    Melody m;
    std::string token;
    int index = 0;
    while (tokens >> token) {
      if (token == "|") continue;
      // Counts notes and rests from 1, leaving out bar lines, to number them in messages.
      ++index;
      const size_t colon = token.find(':');
      // Without a colon the position is npos and the whole token is the pitch, lasting one step.
      // "A4:2" splits into A4 and a length of 2.
      const std::string pitch = token.substr(0, colon);
      int steps = 1;
      if (colon != std::string::npos) {
        const std::string len = token.substr(colon + 1);
        // At most three digits are allowed, so std::stoi cannot overflow and the longest single
        // note is 999 steps. The order matters as well: stoi would throw its own exception on
        // empty or non-numeric text.
        if (len.empty() || len.size() > 3 || !std::all_of(len.begin(), len.end(), ::isdigit) || std::stoi(len) < 1)
          throw Fault(place, "note " + std::to_string(index) + " " + Quote(token) + " has no valid length");
        steps = std::stoi(len);
      }
      int midi = -1;
      if (pitch != "r") {
        midi = ParseNote(pitch);
        // The -1 that ParseNote returns for unreadable text also falls below 24, so one test
        // covers both cases. The limits are C1 = 12 * 2 = 24 and C8 = 12 * 9 = 108.
        if (midi < 24 || midi > 108)
          throw Fault(place, "note " + std::to_string(index) + " " + Quote(token) +
                                 " is no note between C1 and C8 (write e.g. A4, C#5, Bb3 or r for a rest)");
      }
      m.notes.push_back({midi, steps});
      m.steps += steps;
    }
    // Only the total has to fill whole bars, so a single note may run across a bar line.
    CheckWholeBars(static_cast<size_t>(m.steps), bar, place, "steps of notes");
    return m;
  }

  static ArpPattern ReadArpPattern(const PatternText& v, const std::string& place, int bar) {
    ArpPattern a;
    a.steps = ReadSteps<int>(StepRow(v, place, bar), place, "step", "use a chord-tone number 0-9 or . (rest)",
                             [](char c) -> std::optional<int> {
                               // A rest is -1 because 0 is a real entry, the first tone of the
                               // chord.
                               if (c == '.') return -1;
                               if (c >= '0' && c <= '9') return c - '0';
                               return std::nullopt;
                             });
    return a;
  }

  // The patterns a section names, as indices; "" is silence.
  static std::vector<int> Names(const NameList& list, const std::string& at, const std::map<std::string, int>& known,
                                const char* kind) {
    std::vector<int> out;
    for (size_t i = 0; i < list.names.size(); ++i) {
      const std::string& name = list.names[i];
      if (name.empty()) continue;
      const auto it = known.find(name);
      if (it == known.end()) {
        // The index is added only when several names are listed, since a lone name may have been
        // written as a plain string. It counts skipped empty names too, so it matches the position
        // in the document.
        const std::string where = list.names.size() > 1 ? at + "[" + std::to_string(i) + "]" : at;
        throw Fault(where, "names no " + std::string(kind) + " pattern " + Quote(name));
      }
      out.push_back(it->second);
    }
    return out;
  }

  void ReadSections() {
    if (doc_.sections.empty()) throw Fault("sections", "must be a non-empty list");
    static const std::set<std::string> kNames = {"intro", "verse", "chorus", "build", "drop", "break", "outro"};
    int totalBars = 0;
    for (size_t i = 0; i < doc_.sections.size(); ++i) {
      const SectionDoc& v = doc_.sections[i];
      const std::string place = "sections[" + std::to_string(i) + "]";
      Section s;
      if (!kNames.count(v.name))
        throw Fault(place + ".name", "must be one of intro, verse, chorus, build, drop, break, outro");
      s.name = v.name;
      s.bars = v.bars;
      // Checked after every section, and each adds at most 256 bars, so the sum stops long before
      // an int could overflow.
      totalBars += s.bars;
      if (totalBars > 1000) throw Fault(place + ".bars", "makes the piece longer than 1000 bars");
      s.drums = Names(v.drums, place + ".drums", drumIndex_, "drum");
      s.bass = Names(v.bass, place + ".bass", bassIndex_, "bass");
      s.lead = Names(v.lead, place + ".lead", melodyIndex_, "melody");
      s.arp = Names(v.arp, place + ".arp", arpIndex_, "arp");
      s.pad = v.pad;
      s.crash = v.crash;
      if (v.chords.given) {
        if (v.chords.value.empty()) throw Fault(place + ".chords", "must be a non-empty list of chords");
        for (size_t k = 0; k < v.chords.value.size(); ++k) {
          const std::optional<Chord> chord = ParseChord(v.chords.value[k]);
          if (!chord)
            throw Fault(place + ".chords[" + std::to_string(k) + "]",
                        "is no chord (write a root and a kind: C, Am, F#m7, Bbmaj7, Dsus4, Gadd9, E5, Bdim)");
          s.chords.push_back(*chord);
        }
      } else if (s.pad || !s.bass.empty() || !s.arp.empty()) {
        throw Fault(place + ".chords",
                    "is missing; the pad, bass and arp follow the chords (set \"pad\": false "
                    "for a section without them)");
      }
      if (v.filter.given) {
        s.filterFrom = v.filter.from;
        s.filterTo = v.filter.to;
      }
      if (v.turns.given) {
        const std::string at = place + ".turns";
        const std::string t = Compact(v.turns.raw);
        // Turns written as empty text mean none, so they skip the whole-bar check that would
        // refuse them.
        if (!t.empty()) {
          // Turns have two entries per beat where patterns have four steps, so a bar of four beats
          // takes 8 characters here and 16 in a drum row.
          CheckWholeBars(t.size(), score_.beatsPerBar * 2, at, "half-beats");
          s.turns =
              ReadSteps<bool>(t, at, "half-beat", "use x (turn) or . (no turn)", [](char c) -> std::optional<bool> {
                if (c != 'x' && c != '.') return std::nullopt;
                return c == 'x';
              });
        }
      }
      score_.sections.push_back(std::move(s));
    }
  }

  // Lays all sections end to end on one half-beat grid and compares each turn with the one before
  // it. This catches a turn at the end of one section that is too close to the first turn of the
  // next, which no section could show alone.
  void CheckTurnGaps() {
    const double halfBeat = score_.BeatSeconds() / 2;
    long long halfBeatAt = 0;
    // Stays -1 until the first turn, which has nothing before it to be compared with. It is kept
    // from section to section on purpose.
    long long last = -1;
    for (size_t i = 0; i < score_.sections.size(); ++i) {
      const Section& s = score_.sections[i];
      const long long count = static_cast<long long>(s.bars) * score_.beatsPerBar * 2;
      // The test for an empty list also protects the modulo below from dividing by zero.
      for (long long k = 0; k < count && !s.turns.empty(); ++k) {
        // The turn list repeats to fill the section and starts again at its first entry in the
        // next one. With 8 entries, half-beat 10 of a section uses entry 2.
        if (!s.turns[static_cast<size_t>(k) % s.turns.size()]) continue;
        const long long at = halfBeatAt + k;
        // The distance is in half-beats, so at 120 beats per minute three of them are 3 * 0.25 =
        // 0.75 s. The small allowance keeps rounding from refusing a gap that is exactly the
        // minimum.
        if (last >= 0 && (at - last) * halfBeat < ScoreReader::kMinTurnGap - 1e-9) {
          std::ostringstream msg;
          msg.precision(3);
          // Halving turns the half-beat position into beats from the start of the piece, counted
          // from 0, so position 7 is shown as beat 3.5.
          msg << "the turns at beat " << last / 2.0 << " and beat " << at / 2.0 << " are " << (at - last) * halfBeat
              << " s apart; turns must be at least " << ScoreReader::kMinTurnGap << " s apart";
          throw Fault("sections[" + std::to_string(i) + "].turns", msg.str());
        }
        last = at;
      }
      // Added even for a section without turns, since its length still separates the turns around
      // it.
      halfBeatAt += count;
    }
  }

  const ScoreDoc& doc_;
  Score score_;
  // Filled by ReadPatterns and read by ReadSections; each maps a name to a position in the
  // matching list of score_.
  std::map<std::string, int> drumIndex_, bassIndex_, melodyIndex_, arpIndex_;
};

}  // namespace

std::optional<Score> ScoreReader::ReadFile(const std::string& path) {
  // Binary mode hands the bytes on without translating line endings.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Logger("musicgen").Error(path + ": cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ReadText(text.str(), path);
}

std::optional<Score> ScoreReader::ReadText(std::string_view text, const std::string& fileName) {
  // The names must be registered before the document is read, because the wave field is written as
  // one of them. A static initialiser runs once, so later calls do not register them again.
  static const bool waves = [] {
    engine::EnumNames::Register<Wave>(
        {{"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"square", Wave::Square}});
    return true;
  }();
  (void)waves;
  const engine::Logger log("musicgen");
  ScoreDoc doc;
  std::string why;
  // The reader fills in why when it refuses the document. In that case Reader is not run, so it
  // never works from a partly read ScoreDoc.
  if (!engine::DataDocument::Read(text, fileName, doc, why)) {
    log.Error(why);
    return std::nullopt;
  }
  try {
    return Reader(doc).Read();
  } catch (const Fault& f) {
    log.Error(fileName + ": " + f.what());
  }
  return std::nullopt;
}

}  // namespace musicgen
