#include "tools/musicgen/ScoreReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"

namespace musicgen {
namespace {

using nlohmann::json;

// Thrown at the first fault; caught once at the top so a score is refused whole.
struct Fault : std::runtime_error {
  Fault(const std::string& place, const std::string& problem) : std::runtime_error(place + ": " + problem) {}
};

std::string Quote(const std::string& s) {
  return "\"" + s + "\"";
}

void CheckKeys(const json& obj, const std::string& place, std::initializer_list<const char*> allowed) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool known = false;
    for (const char* a : allowed) known = known || it.key() == a;
    if (!known) throw Fault(place.empty() ? it.key() : place + "." + it.key(), "unknown key");
  }
}

const json& RequireObject(const json& v, const std::string& place) {
  if (!v.is_object()) throw Fault(place, "must be an object");
  return v;
}

double Number(const json& obj, const char* key, const std::string& place, double lo, double hi, double fallback,
              bool required = false) {
  const std::string at = place.empty() ? key : place + "." + key;
  if (!obj.contains(key)) {
    if (required) throw Fault(at, "is missing");
    return fallback;
  }
  const json& v = obj.at(key);
  if (!v.is_number()) throw Fault(at, "must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) {
    std::ostringstream msg;
    msg << "must lie between " << lo << " and " << hi;
    throw Fault(at, msg.str());
  }
  return d;
}

int Integer(const json& obj, const char* key, const std::string& place, int lo, int hi, int fallback,
            bool required = false) {
  const std::string at = place.empty() ? key : place + "." + key;
  if (obj.contains(key) && !obj.at(key).is_number_integer()) throw Fault(at, "must be a whole number");
  return static_cast<int>(Number(obj, key, place, lo, hi, fallback, required));
}

float Float(const json& obj, const char* key, const std::string& place, double lo, double hi, float fallback) {
  return static_cast<float>(Number(obj, key, place, lo, hi, fallback));
}

bool Bool(const json& obj, const char* key, const std::string& place, bool fallback) {
  if (!obj.contains(key)) return fallback;
  if (!obj.at(key).is_boolean()) throw Fault(place + "." + key, "must be true or false");
  return obj.at(key).get<bool>();
}

// Pattern texts may be one string or a list of strings (read as one); spaces and '|' only help the eye.
std::string PatternText(const json& v, const std::string& place) {
  std::string raw;
  if (v.is_string()) {
    raw = v.get<std::string>();
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_string()) throw Fault(place + "[" + std::to_string(i) + "]", "must be a string");
      raw += v[i].get<std::string>();
      raw += ' ';
    }
  } else {
    throw Fault(place, "must be a string or a list of strings");
  }
  return raw;
}

std::string Compact(const std::string& raw) {
  std::string out;
  for (char c : raw)
    if (c != ' ' && c != '|' && c != '\t' && c != '\n') out += c;
  return out;
}

void CheckWholeBars(size_t steps, int stepsPerBar, const std::string& place, const char* unit) {
  if (steps == 0) throw Fault(place, "is empty");
  if (steps % static_cast<size_t>(stepsPerBar) != 0) {
    throw Fault(place, "has " + std::to_string(steps) + " " + unit + "; it must fill whole bars of " +
                           std::to_string(stepsPerBar));
  }
}

// A pattern row of one character a step, whole bars long.
std::string StepRow(const json& v, const std::string& place, int stepsPerBar) {
  std::string steps = Compact(PatternText(v, place));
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
    const std::optional<Step> step = read(row[k]);
    if (!step)
      throw Fault(place,
                  std::string(unit) + " " + std::to_string(k + 1) + " is '" + std::string(1, row[k]) + "'; " + use);
    out.push_back(*step);
  }
  return out;
}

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
  size_t at = 1;
  if (text[at] == '#')
    pc += 1, ++at;
  else if (text[at] == 'b')
    pc -= 1, ++at;
  if (at >= text.size()) return -1;
  int octave = 0;
  bool negative = false;
  if (text[at] == '-') negative = true, ++at;
  if (at + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
  octave = text[at] - '0';
  if (negative) octave = -octave;
  return 12 * (octave + 1) + pc;
}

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
  c.root = (pc + 12) % 12;
  c.intervals = q->second;
  return c;
}

Wave ParseWave(const json& obj, const std::string& place, Wave fallback) {
  if (!obj.contains("wave")) return fallback;
  const json& v = obj.at("wave");
  static const std::map<std::string, Wave> kWaves = {
      {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"square", Wave::Square}};
  if (v.is_string()) {
    const auto it = kWaves.find(v.get<std::string>());
    if (it != kWaves.end()) return it->second;
  }
  throw Fault(place + ".wave", "must be one of \"sine\", \"triangle\", \"saw\", \"square\"");
}

InstrumentSettings ReadInstrument(const json& obj, const std::string& place, InstrumentSettings s) {
  RequireObject(obj, place);
  CheckKeys(obj, place,
            {"volume", "wave", "octave", "cutoff", "resonance", "envAmount", "attack", "decay", "sustain", "release",
             "detune", "voices", "vibrato", "pan", "delay", "delayBeats", "reverb", "sidechain"});
  s.volume = Float(obj, "volume", place, 0, 2, s.volume);
  s.wave = ParseWave(obj, place, s.wave);
  s.octave = Integer(obj, "octave", place, 0, 7, s.octave);
  s.cutoff = Float(obj, "cutoff", place, 40, 18000, s.cutoff);
  s.resonance = Float(obj, "resonance", place, 0, 0.9, s.resonance);
  s.envAmount = Float(obj, "envAmount", place, 0, 12000, s.envAmount);
  s.attack = Float(obj, "attack", place, 0.0005, 4, s.attack);
  s.decay = Float(obj, "decay", place, 0.005, 8, s.decay);
  s.sustain = Float(obj, "sustain", place, 0, 1, s.sustain);
  s.release = Float(obj, "release", place, 0.005, 6, s.release);
  s.detune = Float(obj, "detune", place, 0, 100, s.detune);
  s.voices = Integer(obj, "voices", place, 1, 5, s.voices);
  s.vibrato = Float(obj, "vibrato", place, 0, 100, s.vibrato);
  s.pan = Float(obj, "pan", place, -1, 1, s.pan);
  s.delay = Float(obj, "delay", place, 0, 1, s.delay);
  s.delayBeats = Float(obj, "delayBeats", place, 0.125, 4, s.delayBeats);
  s.reverb = Float(obj, "reverb", place, 0, 1, s.reverb);
  s.sidechain = Float(obj, "sidechain", place, 0, 1, s.sidechain);
  return s;
}

DrumSettings ReadDrums(const json& obj, const std::string& place, DrumSettings s) {
  RequireObject(obj, place);
  CheckKeys(obj, place, {"volume", "kickPitch", "kickDecay", "snareTone", "snareDecay", "hatDecay", "reverb"});
  s.volume = Float(obj, "volume", place, 0, 2, s.volume);
  s.kickPitch = Float(obj, "kickPitch", place, 30, 120, s.kickPitch);
  s.kickDecay = Float(obj, "kickDecay", place, 0.05, 2, s.kickDecay);
  s.snareTone = Float(obj, "snareTone", place, 80, 400, s.snareTone);
  s.snareDecay = Float(obj, "snareDecay", place, 0.03, 1, s.snareDecay);
  s.hatDecay = Float(obj, "hatDecay", place, 0.01, 0.5, s.hatDecay);
  s.reverb = Float(obj, "reverb", place, 0, 1, s.reverb);
  return s;
}

// Every instrument's own starting point, so a score only says what it changes.
InstrumentSettings BassDefaults() {
  InstrumentSettings s;
  s.volume = 0.55f, s.wave = Wave::Saw, s.octave = 2, s.cutoff = 380, s.resonance = 0.25f, s.envAmount = 900;
  s.attack = 0.003f, s.decay = 0.16f, s.sustain = 0.8f, s.release = 0.05f, s.voices = 2, s.detune = 8;
  s.sidechain = 0.3f;
  return s;
}
InstrumentSettings LeadDefaults() {
  InstrumentSettings s;
  s.volume = 0.32f, s.wave = Wave::Square, s.octave = 5, s.cutoff = 2200, s.resonance = 0.2f, s.envAmount = 1800;
  s.attack = 0.008f, s.decay = 0.25f, s.sustain = 0.65f, s.release = 0.12f, s.voices = 2, s.detune = 10;
  s.vibrato = 12, s.delay = 0.25f, s.reverb = 0.25f;
  return s;
}
InstrumentSettings PadDefaults() {
  InstrumentSettings s;
  s.volume = 0.2f, s.wave = Wave::Saw, s.octave = 4, s.cutoff = 1400, s.resonance = 0.1f, s.attack = 0.35f;
  s.decay = 0.5f, s.sustain = 0.85f, s.release = 0.6f, s.voices = 3, s.detune = 14, s.reverb = 0.45f;
  s.sidechain = 0.45f;
  return s;
}
InstrumentSettings ArpDefaults() {
  InstrumentSettings s;
  s.volume = 0.18f, s.wave = Wave::Square, s.octave = 4, s.cutoff = 900, s.resonance = 0.3f, s.envAmount = 2500;
  s.attack = 0.002f, s.decay = 0.12f, s.sustain = 0.0f, s.release = 0.08f, s.pan = 0.25f, s.delay = 0.35f;
  s.delayBeats = 0.75f, s.reverb = 0.2f, s.sidechain = 0.2f;
  return s;
}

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

class Reader {
 public:
  explicit Reader(const json& doc) : doc_(doc) {}

  Score Read() {
    RequireObject(doc_, "document");
    CheckKeys(doc_, "",
              {"name", "tempo", "timeSignature", "seed", "tail", "instruments", "patterns", "mix", "sections"});
    if (!doc_.contains("name") || !doc_["name"].is_string() || doc_["name"].get<std::string>().empty())
      throw Fault("name", "must be a non-empty string");
    score_.name = doc_["name"].get<std::string>();
    score_.tempo = Number(doc_, "tempo", "", 40, 250, 120, true);
    ReadTimeSignature();
    score_.seed = static_cast<uint32_t>(Number(doc_, "seed", "", 0, 4294967295.0, 1));
    score_.tail = Number(doc_, "tail", "", 0, 10, 2);
    ReadInstruments();
    ReadMix();
    ReadPatterns();
    ReadSections();
    CheckTurnGaps();
    return std::move(score_);
  }

 private:
  void ReadTimeSignature() {
    if (!doc_.contains("timeSignature")) return;
    const json& v = doc_["timeSignature"];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
      throw Fault("timeSignature", "must be [beats per bar, beat unit], e.g. [4, 4]");
    const int64_t n = v[0].get<int64_t>(), d = v[1].get<int64_t>();
    if (n < 2 || n > 12) throw Fault("timeSignature[0]", "must lie between 2 and 12");
    if (d != 4 && d != 8) throw Fault("timeSignature[1]", "must be 4 or 8");
    score_.beatsPerBar = static_cast<int>(n);
    score_.beatUnit = static_cast<int>(d);
  }

  void ReadInstruments() {
    score_.bass = BassDefaults();
    score_.lead = LeadDefaults();
    score_.pad = PadDefaults();
    score_.arp = ArpDefaults();
    if (!doc_.contains("instruments")) return;
    const json& ins = RequireObject(doc_["instruments"], "instruments");
    CheckKeys(ins, "instruments", {"drums", "bass", "lead", "pad", "arp"});
    if (ins.contains("drums")) score_.drums = ReadDrums(ins["drums"], "instruments.drums", score_.drums);
    if (ins.contains("bass")) score_.bass = ReadInstrument(ins["bass"], "instruments.bass", score_.bass);
    if (ins.contains("lead")) score_.lead = ReadInstrument(ins["lead"], "instruments.lead", score_.lead);
    if (ins.contains("pad")) score_.pad = ReadInstrument(ins["pad"], "instruments.pad", score_.pad);
    if (ins.contains("arp")) score_.arp = ReadInstrument(ins["arp"], "instruments.arp", score_.arp);
  }

  void ReadMix() {
    if (!doc_.contains("mix")) return;
    const json& m = RequireObject(doc_["mix"], "mix");
    CheckKeys(m, "mix", {"reverbSize", "reverbDamping", "loudness"});
    score_.mix.reverbSize = Float(m, "reverbSize", "mix", 0, 1, score_.mix.reverbSize);
    score_.mix.reverbDamping = Float(m, "reverbDamping", "mix", 0, 1, score_.mix.reverbDamping);
    score_.mix.loudness = Float(m, "loudness", "mix", 0.5, 4, score_.mix.loudness);
  }

  void ReadPatterns() {
    if (!doc_.contains("patterns")) return;
    const json& p = RequireObject(doc_["patterns"], "patterns");
    CheckKeys(p, "patterns", {"drums", "bass", "melodies", "arps"});
    const int bar = score_.StepsPerBar();
    ReadGroup(p, "drums", bar, ReadDrumPattern, score_.drumPatterns, drumIndex_);
    ReadGroup(p, "bass", bar, ReadBassPattern, score_.bassPatterns, bassIndex_);
    ReadGroup(p, "melodies", bar, ReadMelody, score_.melodies, melodyIndex_);
    ReadGroup(p, "arps", bar, ReadArpPattern, score_.arpPatterns, arpIndex_);
  }

  // Reads every pattern of one kind in turn and files it under its name.
  template <class Pattern>
  static void ReadGroup(const json& patterns, const char* kind, int bar,
                        Pattern (*read)(const json&, const std::string&, int), std::vector<Pattern>& list,
                        std::map<std::string, int>& index) {
    if (!patterns.contains(kind)) return;
    const std::string group = std::string("patterns.") + kind;
    for (auto& [name, v] : RequireObject(patterns[kind], group).items()) {
      Pattern pattern = read(v, group + "." + name, bar);
      index[name] = static_cast<int>(list.size());
      list.push_back(std::move(pattern));
    }
  }

  static DrumPattern ReadDrumPattern(const json& v, const std::string& place, int bar) {
    RequireObject(v, place);
    CheckKeys(v, place, {"kick", "snare", "closedHat", "openHat", "clap", "crash"});
    DrumPattern d;
    for (int i = 0; i < kDrumCount; ++i) {
      if (!v.contains(kDrumNames[i])) continue;
      const std::string at = place + "." + kDrumNames[i];
      const std::string steps = StepRow(v[kDrumNames[i]], at, bar);
      if (d.steps != 0 && static_cast<size_t>(d.steps) != steps.size())
        throw Fault(at, "has " + std::to_string(steps.size()) + " steps where the pattern's other rows have " +
                            std::to_string(d.steps));
      d.steps = static_cast<int>(steps.size());
      d.hits[i] = ReadSteps<float>(steps, at, "step", "use x (hit), X (accent), o (ghost) or . (rest)",
                                   [](char c) -> std::optional<float> {
                                     const float vel = (c == '.' || c == '-') ? 0.0f : DrumVelocity(c);
                                     if (vel < 0) return std::nullopt;
                                     return vel;
                                   });
    }
    if (d.steps == 0) throw Fault(place, "has no drum rows");
    for (auto& row : d.hits) row.resize(static_cast<size_t>(d.steps), 0.0f);
    return d;
  }

  static BassPattern ReadBassPattern(const json& v, const std::string& place, int bar) {
    BassPattern b;
    b.steps = ReadSteps<BassStep>(StepRow(v, place, bar), place, "step",
                                  "use x (root), o (octave), 3, 5, 7 (chord tones), - (hold) or . (rest)",
                                  [](char c) -> std::optional<BassStep> {
                                    if (std::string_view(".-xo357").find(c) == std::string_view::npos)
                                      return std::nullopt;
                                    return static_cast<BassStep>(c);
                                  });
    return b;
  }

  static Melody ReadMelody(const json& v, const std::string& place, int bar) {
    std::istringstream tokens(PatternText(v, place));
    Melody m;
    std::string token;
    int index = 0;
    while (tokens >> token) {
      if (token == "|") continue;
      ++index;
      const size_t colon = token.find(':');
      const std::string pitch = token.substr(0, colon);
      int steps = 1;
      if (colon != std::string::npos) {
        const std::string len = token.substr(colon + 1);
        if (len.empty() || len.size() > 3 || !std::all_of(len.begin(), len.end(), ::isdigit) || std::stoi(len) < 1)
          throw Fault(place, "note " + std::to_string(index) + " " + Quote(token) + " has no valid length");
        steps = std::stoi(len);
      }
      int midi = -1;
      if (pitch != "r") {
        midi = ParseNote(pitch);
        if (midi < 24 || midi > 108)
          throw Fault(place, "note " + std::to_string(index) + " " + Quote(token) +
                                 " is no note between C1 and C8 (write e.g. A4, C#5, Bb3 or r for a rest)");
      }
      m.notes.push_back({midi, steps});
      m.steps += steps;
    }
    CheckWholeBars(static_cast<size_t>(m.steps), bar, place, "steps of notes");
    return m;
  }

  static ArpPattern ReadArpPattern(const json& v, const std::string& place, int bar) {
    ArpPattern a;
    a.steps = ReadSteps<int>(StepRow(v, place, bar), place, "step", "use a chord-tone number 0-9 or . (rest)",
                             [](char c) -> std::optional<int> {
                               if (c == '.') return -1;
                               if (c >= '0' && c <= '9') return c - '0';
                               return std::nullopt;
                             });
    return a;
  }

  // A section names its patterns by one name or a list of names played in turn; "" or null is silence.
  static std::vector<int> Names(const json& sec, const char* key, const std::string& place,
                                const std::map<std::string, int>& known, const char* kind) {
    std::vector<int> out;
    if (!sec.contains(key) || sec[key].is_null()) return out;
    const json& v = sec[key];
    const std::string at = place + "." + key;
    auto one = [&](const json& n, const std::string& where) {
      if (!n.is_string()) throw Fault(where, "must be a pattern name");
      const std::string name = n.get<std::string>();
      if (name.empty()) return;
      const auto it = known.find(name);
      if (it == known.end()) throw Fault(where, "names no " + std::string(kind) + " pattern " + Quote(name));
      out.push_back(it->second);
    };
    if (v.is_array()) {
      for (size_t i = 0; i < v.size(); ++i) one(v[i], at + "[" + std::to_string(i) + "]");
    } else {
      one(v, at);
    }
    return out;
  }

  void ReadSections() {
    if (!doc_.contains("sections")) throw Fault("sections", "is missing");
    const json& secs = doc_["sections"];
    if (!secs.is_array() || secs.empty()) throw Fault("sections", "must be a non-empty list");
    static const std::set<std::string> kNames = {"intro", "verse", "chorus", "build", "drop", "break", "outro"};
    int totalBars = 0;
    for (size_t i = 0; i < secs.size(); ++i) {
      const std::string place = "sections[" + std::to_string(i) + "]";
      const json& v = RequireObject(secs[i], place);
      CheckKeys(v, place,
                {"name", "bars", "chords", "drums", "bass", "lead", "arp", "pad", "crash", "filter", "turns"});
      Section s;
      if (!v.contains("name") || !v["name"].is_string() || !kNames.count(v["name"].get<std::string>()))
        throw Fault(place + ".name", "must be one of intro, verse, chorus, build, drop, break, outro");
      s.name = v["name"].get<std::string>();
      s.bars = Integer(v, "bars", place, 1, 256, 0, true);
      totalBars += s.bars;
      if (totalBars > 1000) throw Fault(place + ".bars", "makes the piece longer than 1000 bars");
      s.drums = Names(v, "drums", place, drumIndex_, "drum");
      s.bass = Names(v, "bass", place, bassIndex_, "bass");
      s.lead = Names(v, "lead", place, melodyIndex_, "melody");
      s.arp = Names(v, "arp", place, arpIndex_, "arp");
      s.pad = Bool(v, "pad", place, true);
      s.crash = Bool(v, "crash", place, false);
      if (v.contains("chords")) {
        const json& c = v["chords"];
        if (!c.is_array() || c.empty()) throw Fault(place + ".chords", "must be a non-empty list of chords");
        for (size_t k = 0; k < c.size(); ++k) {
          const std::string at = place + ".chords[" + std::to_string(k) + "]";
          const std::optional<Chord> chord = c[k].is_string() ? ParseChord(c[k].get<std::string>()) : std::nullopt;
          if (!chord)
            throw Fault(at, "is no chord (write a root and a kind: C, Am, F#m7, Bbmaj7, Dsus4, Gadd9, E5, Bdim)");
          s.chords.push_back(*chord);
        }
      } else if (s.pad || !s.bass.empty() || !s.arp.empty()) {
        throw Fault(place + ".chords",
                    "is missing; the pad, bass and arp follow the chords (set \"pad\": false "
                    "for a section without them)");
      }
      if (v.contains("filter")) {
        const json& f = v["filter"];
        const std::string at = place + ".filter";
        auto level = [&](const json& x, const std::string& where) {
          if (!x.is_number() || x.get<double>() < 0 || x.get<double>() > 1)
            throw Fault(where, "must be a number between 0 and 1");
          return x.get<float>();
        };
        if (f.is_array() && f.size() == 2) {
          s.filterFrom = level(f[0], at + "[0]");
          s.filterTo = level(f[1], at + "[1]");
        } else if (f.is_number()) {
          s.filterFrom = s.filterTo = level(f, at);
        } else {
          throw Fault(at, "must be a number or [from, to]");
        }
      }
      if (v.contains("turns")) {
        const std::string at = place + ".turns";
        const std::string t = Compact(PatternText(v["turns"], at));
        if (!t.empty()) {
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

  void CheckTurnGaps() {
    const double halfBeat = score_.BeatSeconds() / 2;
    long long halfBeatAt = 0;
    long long last = -1;
    for (size_t i = 0; i < score_.sections.size(); ++i) {
      const Section& s = score_.sections[i];
      const long long count = static_cast<long long>(s.bars) * score_.beatsPerBar * 2;
      for (long long k = 0; k < count && !s.turns.empty(); ++k) {
        if (!s.turns[static_cast<size_t>(k) % s.turns.size()]) continue;
        const long long at = halfBeatAt + k;
        if (last >= 0 && (at - last) * halfBeat < ScoreReader::kMinTurnGap - 1e-9) {
          std::ostringstream msg;
          msg.precision(3);
          msg << "the turns at beat " << last / 2.0 << " and beat " << at / 2.0 << " are " << (at - last) * halfBeat
              << " s apart; turns must be at least " << ScoreReader::kMinTurnGap << " s apart";
          throw Fault("sections[" + std::to_string(i) + "].turns", msg.str());
        }
        last = at;
      }
      halfBeatAt += count;
    }
  }

  const json& doc_;
  Score score_;
  std::map<std::string, int> drumIndex_, bassIndex_, melodyIndex_, arpIndex_;
};

}  // namespace

std::optional<Score> ScoreReader::ReadFile(const std::string& path) {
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
  const engine::Logger log("musicgen");
  json doc;
  std::string why;
  if (!engine::JsonText::Parse(text, doc, why)) {
    log.Error(fileName + ": " + why);
    return std::nullopt;
  }
  try {
    return Reader(doc).Read();
  } catch (const Fault& f) {
    log.Error(fileName + ": " + f.what());
  } catch (const json::exception& e) {
    log.Error(fileName + ": " + e.what());
  }
  return std::nullopt;
}

}  // namespace musicgen
