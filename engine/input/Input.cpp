/*
 * Collects input events in a queue and turns them into per-frame state once per input phase. The
 * Inject methods only queue, and they also derive finger 0 touches from tap keys and the left
 * mouse button. ApplyQueued first ages last frame's state, then applies the queue in order and
 * puts back events that must wait a frame. The getters read the applied state, so their answers
 * stay the same until the next input phase. Install must have registered ApplyQueued, or queued
 * events are never applied by the frame loop.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/core/FrameLoop.h"

namespace engine {
namespace {

// One queued event. Each event belongs to a channel (a finger, a key or a mouse button); a channel
// that changed in a way the game must see this frame holds its later events until the next frame,
// so a touch that begins and ends between two frames still shows both phases.
struct Event {
  enum class Kind { Touch, Key, MouseButton, MouseMove, Text, KeyRepeat, Scroll, Composition };
  Kind kind = Kind::Touch;
  // A Composition event carries its caret position here instead.
  int id = 0;  // finger, key code or button
  TouchPhase phase = TouchPhase::Began;
  bool down = false;
  // For a Scroll event this is the wheel movement, not a place on the screen.
  Vector2 position;
  double timestamp = 0;
  std::string text;
  int keyboardTap = 0;  // non-zero for the touches of a keyboard tap: pairs its begin and end
};

// The touch the game sees plus the bookkeeping that decides whether a further event may still be
// applied this frame.
struct TouchRecord {
  Touch touch;
  // The base for deltaPosition, so several moves in one frame add up: from x 10, moves to 14 and
  // then 20 give a delta of 10, not 6.
  Vector2 lastFramePosition;
  bool beganThisFrame = false;
  bool endedThisFrame = false;
  int keyboardTap = 0;
};

// held lasts from press to release; down and up mark the single frame in which the change was
// applied.
struct ButtonState {
  bool held = false;
  bool down = false;  // this frame
  bool up = false;    // this frame
  double downTime = 0;
};

bool IsTapKey(KeyCode key) {
  return key == KeyCode::Space || key == KeyCode::Return || key == KeyCode::KeypadEnter || key == KeyCode::UpArrow;
}

struct InputState {
  // Guards the queue and the queued-side values below it, down to mouseHeldQueued. The applied
  // state is used without it.
  std::mutex queueMutex;
  std::vector<Event> queue;
  // Starts at 1 because a keyboardTap of 0 marks a touch that does not come from a key.
  int nextKeyboardTap = 1;
  // What the injected events add up to, for mapping decisions taken when they are queued.
  std::set<KeyCode> keysHeldQueued;
  // Runs ahead of the applied mouse state, which changes only at the next input phase.
  bool mouseHeldQueued = false;

  // Applied state, read by the game.
  std::vector<TouchRecord> records;  // in the order the touches began
  // A copy of the touches in records, rebuilt at the end of ApplyQueued. This is what Touches()
  // hands out.
  std::vector<Touch> touches;
  std::map<KeyCode, ButtonState> keys;
  std::map<int, ButtonState> mouse;
  Vector2 mousePosition;
  std::string text;
  std::vector<KeyboardEvent> keyboard;
  Vector2 scroll;
  std::string composition;
  int compositionCursor = 0;
  InputPlatform platform;
  std::string clipboard;  // without a platform
  bool textInputActive = false;
  std::set<int> droppedTaps;  // keyboard taps whose begin was refused: their end is dropped too
  int screenWidth = 0;
  int screenHeight = 0;
};

// Built on first use, so input may be injected or read without any set-up order.
InputState& S() {
  static InputState s;
  return s;
}

bool GetHeld(KeyCode key) {
  const auto it = S().keys.find(key);
  return it != S().keys.end() && it->second.held;
}

// A finger has at most one record, since ApplyTouch adds one only when this finds none. The
// pointer goes stale as soon as records grows or shrinks.
TouchRecord* FindTouch(int fingerId) {
  for (TouchRecord& r : S().records)
    if (r.touch.fingerId == fingerId) return &r;
  return nullptr;
}

// Frame boundary: ended touches leave, the rest become stationary until an event moves them.
void AgeState() {
  InputState& s = S();
  // An ended touch stays listed for the whole frame in which it ended, so the game can see the
  // Ended or Canceled phase. It goes only here, at the start of the next frame.
  std::erase_if(s.records, [](const TouchRecord& r) { return r.endedThisFrame; });
  for (TouchRecord& r : s.records) {
    r.beganThisFrame = false;
    r.touch.phase = TouchPhase::Stationary;
    r.touch.deltaPosition = Vector2::Zero();
    // Must run before any event of the new frame is applied, or that frame's deltas would be
    // measured from the wrong place.
    r.lastFramePosition = r.touch.position;
  }
  // held is left alone: a key stays held over any number of frames without new events.
  for (auto& [key, b] : s.keys) b.down = b.up = false;
  for (auto& [button, b] : s.mouse) b.down = b.up = false;
  s.text.clear();
  s.keyboard.clear();
  s.scroll = Vector2::Zero();
}

// Applies a touch event; returns false when it has to wait for the next frame.
bool ApplyTouch(const Event& e) {
  InputState& s = S();
  // The begin of this tap was refused, so its end must not reach the finger, which belongs to the
  // mouse. The end also clears the entry, as no more events follow for that tap.
  if (e.keyboardTap != 0 && s.droppedTaps.count(e.keyboardTap) != 0) {
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) s.droppedTaps.erase(e.keyboardTap);
    return true;
  }
  TouchRecord* r = FindTouch(e.id);
  if (e.phase == TouchPhase::Began) {
    if (e.keyboardTap != 0) {
      // The mouse holding finger 0 wins over a keyboard tap.
      const auto m = s.mouse.find(0);
      if (m != s.mouse.end() && m->second.held) {
        s.droppedTaps.insert(e.keyboardTap);
        return true;
      }
    }
    // The finger already has a record. If it began or ended this frame, the new begin waits, so
    // that phase is seen first.
    if (r != nullptr) {
      if (r->beganThisFrame || r->endedThisFrame) return false;
      // A new touch on a finger that is still down: the old one ends now, the new one begins next frame.
      r->touch.phase = TouchPhase::Ended;
      r->touch.timestamp = e.timestamp;
      // Returning false keeps the begin queued. Next frame AgeState has removed the old record,
      // and the begin is applied as a fresh touch.
      r->endedThisFrame = true;
      return false;
    }
    TouchRecord added;
    added.touch.fingerId = e.id;
    added.touch.position = e.position;
    added.touch.phase = TouchPhase::Began;
    added.touch.timestamp = e.timestamp;
    added.lastFramePosition = e.position;
    added.beganThisFrame = true;
    added.keyboardTap = e.keyboardTap;
    added.touch.fromKey = e.keyboardTap != 0;
    s.records.push_back(added);
    return true;
  }
  if (r == nullptr) return true;  // moves or ends of unknown fingers carry nothing
  // The Ended phase must survive this frame, so later events wait. A late move finds no record
  // next frame and is then ignored.
  if (r->endedThisFrame) return false;
  if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary) {
    r->touch.position = e.position;
    r->touch.deltaPosition = r->touch.position - r->lastFramePosition;
    r->touch.timestamp = e.timestamp;
    // A touch that began this frame keeps the Began phase even if it also moved; only its position
    // and delta change.
    if (!r->beganThisFrame && e.phase == TouchPhase::Moved) r->touch.phase = TouchPhase::Moved;
    return true;
  }
  // Ended or Canceled.
  if (r->beganThisFrame) return false;
  // Reached only when the touch began in an earlier frame. An end in the same frame as the begin
  // was sent back to wait, so a quick tap shows Began in one frame and Ended in the next.
  r->touch.position = e.position;
  r->touch.deltaPosition = r->touch.position - r->lastFramePosition;
  r->touch.phase = e.phase;
  r->touch.timestamp = e.timestamp;
  r->endedThisFrame = true;
  return true;
}

// Applies a press or release and returns false when it must wait a frame, so that down and up are
// never both set. A press and release queued together give down with held in frame 1, then up
// without held in frame 2.
bool ApplyButton(ButtonState& b, const Event& e) {
  if (e.down) {
    if (b.held) return true;  // repeats
    // Released earlier this frame: pressing again now would hide the release.
    if (b.up) return false;
    b.held = true;
    b.down = true;
    b.downTime = e.timestamp;
    return true;
  }
  // A release of something not held is used up without effect, so up is not reported for it.
  if (!b.held) return true;
  if (b.down) return false;
  b.held = false;
  b.up = true;
  return true;
}

// The input phase: takes the queue, ages the state, applies what this frame can show and requeues
// the rest.
void ApplyQueued() {
  InputState& s = S();
  std::vector<Event> events;
  {
    std::lock_guard lock(s.queueMutex);
    // The swap keeps the lock short. Events injected from here on land in the emptied queue and
    // are merged back at the end.
    events.swap(s.queue);
  }
  AgeState();
  std::vector<Event> held;
  // Channels that must wait keep their order: once one event of a channel waits, so do its later ones.
  std::set<std::pair<int, int>> waiting;
  for (Event& e : events) {
    // A repeat shares its key's channel so it never overtakes the press it repeats.
    const Event::Kind channelKind = e.kind == Event::Kind::KeyRepeat ? Event::Kind::Key : e.kind;
    const std::pair<int, int> channel{static_cast<int>(channelKind), e.id};
    // Text, mouse moves, scrolling and compositions are applied at once, since no phase of theirs
    // could be hidden. The other kinds stay behind an earlier waiting event of their channel.
    if (e.kind != Event::Kind::Text && e.kind != Event::Kind::MouseMove && e.kind != Event::Kind::Scroll &&
        e.kind != Event::Kind::Composition && waiting.count(channel) != 0) {
      held.push_back(std::move(e));
      continue;
    }
    bool applied = true;
    switch (e.kind) {
      case Event::Kind::Touch:
        applied = ApplyTouch(e);
        break;
      case Event::Kind::Key: {
        ButtonState& b = s.keys[static_cast<KeyCode>(e.id)];
        const bool wasHeld = b.held;
        applied = ApplyButton(b, e);
        // Recorded only when the key really goes down, so a second down event for a held key adds
        // no second press.
        if (applied && e.down && !wasHeld) s.keyboard.push_back({static_cast<KeyCode>(e.id), false, {}});
        break;
      }
      case Event::Kind::KeyRepeat:
        // A repeat for a key that is not held is dropped.
        if (GetHeld(static_cast<KeyCode>(e.id))) s.keyboard.push_back({static_cast<KeyCode>(e.id), true, {}});
        break;
      case Event::Kind::Scroll:
        // Wheel steps add up within the frame: 1 and then 2 are read as 3.
        s.scroll += e.position;
        break;
      case Event::Kind::Composition:
        s.composition = e.text;
        s.compositionCursor = e.id;
        break;
      case Event::Kind::MouseButton:
        applied = ApplyButton(s.mouse[e.id], e);
        // A click that has to wait does not move the mouse yet; its position is applied together
        // with the button change.
        if (applied) s.mousePosition = e.position;
        break;
      case Event::Kind::MouseMove:
        s.mousePosition = e.position;
        break;
      case Event::Kind::Text:
        s.text += e.text;
        // Committed text ends the composition it came from.
        s.composition.clear();
        s.compositionCursor = 0;
        // The typed text goes into the same list as key presses, which lets an editor replay
        // typing and Backspace in order.
        s.keyboard.push_back({KeyCode::None, false, e.text});
        break;
    }
    if (!applied) {
      // From here on this channel is closed for the frame, which keeps an end from overtaking its
      // begin.
      waiting.insert(channel);
      held.push_back(std::move(e));
    }
  }
  if (!held.empty()) {
    std::lock_guard lock(s.queueMutex);
    // Held events are older than those queued meanwhile, so they go first. Appending them instead
    // would reverse the order within a channel.
    held.insert(held.end(), std::make_move_iterator(s.queue.begin()), std::make_move_iterator(s.queue.end()));
    s.queue.swap(held);
  }
  // Taken after all events, so the game sees the final phase and position of the frame, with
  // touches in the order they began.
  s.touches.clear();
  for (const TouchRecord& r : s.records) s.touches.push_back(r.touch);
}

// Takes queueMutex itself. The mutex is not recursive, so callers must have released it first; the
// Inject methods lock in small blocks for this reason.
void Enqueue(Event e) {
  std::lock_guard lock(S().queueMutex);
  S().queue.push_back(std::move(e));
}

void EnqueueTouch(int fingerId, TouchPhase phase, Vector2 position, double timestamp, int keyboardTap = 0) {
  Event e;
  e.kind = Event::Kind::Touch;
  e.id = fingerId;
  e.phase = phase;
  e.position = position;
  e.timestamp = timestamp;
  e.keyboardTap = keyboardTap;
  Enqueue(std::move(e));
}

// Key names, in KeyCode order; letters, digits and function keys are generated.
const std::vector<std::pair<KeyCode, std::string>>& KeyNames() {
  // Built once on first use and then shared by both name lookups.
  static const std::vector<std::pair<KeyCode, std::string>> names = [] {
    std::vector<std::pair<KeyCode, std::string>> n = {
        {KeyCode::Escape, "Escape"},       {KeyCode::Space, "Space"},
        {KeyCode::Return, "Return"},       {KeyCode::KeypadEnter, "KeypadEnter"},
        {KeyCode::UpArrow, "UpArrow"},     {KeyCode::DownArrow, "DownArrow"},
        {KeyCode::LeftArrow, "LeftArrow"}, {KeyCode::RightArrow, "RightArrow"},
        {KeyCode::Backspace, "Backspace"}, {KeyCode::Tab, "Tab"}};
    // The generated names rely on A to Z, Alpha0 to Alpha9 and F1 to F12 being consecutive in
    // KeyCode. Inserting a key inside one of these runs would shift the names after it.
    for (int i = 0; i < 26; ++i)
      n.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), std::string(1, static_cast<char>('A' + i))});
    for (int i = 0; i < 10; ++i)
      n.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), "Alpha" + std::to_string(i)});
    // The names count from 1: i = 0 gives "F1" and i = 11 gives "F12".
    for (int i = 0; i < 12; ++i)
      n.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i), "F" + std::to_string(i + 1)});
    const std::pair<KeyCode, const char*> rest[] = {{KeyCode::LeftShift, "LeftShift"},
                                                    {KeyCode::RightShift, "RightShift"},
                                                    {KeyCode::LeftControl, "LeftControl"},
                                                    {KeyCode::RightControl, "RightControl"},
                                                    {KeyCode::Delete, "Delete"},
                                                    {KeyCode::Home, "Home"},
                                                    {KeyCode::End, "End"},
                                                    {KeyCode::PageUp, "PageUp"},
                                                    {KeyCode::PageDown, "PageDown"},
                                                    {KeyCode::Insert, "Insert"},
                                                    {KeyCode::LeftAlt, "LeftAlt"},
                                                    {KeyCode::RightAlt, "RightAlt"},
                                                    {KeyCode::LeftCommand, "LeftCommand"},
                                                    {KeyCode::RightCommand, "RightCommand"},
                                                    {KeyCode::GamepadSouth, "GamepadSouth"},
                                                    {KeyCode::GamepadEast, "GamepadEast"},
                                                    {KeyCode::GamepadWest, "GamepadWest"},
                                                    {KeyCode::GamepadNorth, "GamepadNorth"},
                                                    {KeyCode::GamepadStart, "GamepadStart"},
                                                    {KeyCode::GamepadDpadUp, "GamepadDpadUp"},
                                                    {KeyCode::GamepadDpadDown, "GamepadDpadDown"},
                                                    {KeyCode::GamepadDpadLeft, "GamepadDpadLeft"},
                                                    {KeyCode::GamepadDpadRight, "GamepadDpadRight"}};
    for (const auto& [k, name] : rest) n.push_back({k, name});
    return n;
  }();
  return names;
}

// For a 1920 by 1080 screen this is (960, 540). It is read when the key is injected, so a later
// resize does not move a queued tap.
Vector2 ScreenCentre() {
  return {static_cast<float>(S().screenWidth) * 0.5f, static_cast<float>(S().screenHeight) * 0.5f};
}

}  // namespace

int Input::TouchCount() {
  return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= TouchCount()) return Touch{};
  return S().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
  return S().touches;
}

bool Input::GetKey(KeyCode key) {
  // find rather than operator[], so asking about a key never pressed adds no entry.
  const auto it = S().keys.find(key);
  return it != S().keys.end() && it->second.held;
}

bool Input::GetKeyDown(KeyCode key) {
  const auto it = S().keys.find(key);
  return it != S().keys.end() && it->second.down;
}

bool Input::GetKeyUp(KeyCode key) {
  const auto it = S().keys.find(key);
  return it != S().keys.end() && it->second.up;
}

bool Input::GetMouseButton(int button) {
  const auto it = S().mouse.find(button);
  return it != S().mouse.end() && it->second.held;
}

bool Input::GetMouseButtonDown(int button) {
  const auto it = S().mouse.find(button);
  return it != S().mouse.end() && it->second.down;
}

bool Input::GetMouseButtonUp(int button) {
  const auto it = S().mouse.find(button);
  return it != S().mouse.end() && it->second.up;
}

Vector2 Input::MousePosition() {
  return S().mousePosition;
}

bool Input::AnyKeyDown() {
  // KeyCode::None is skipped, so a press injected under that code does not count. Mouse buttons do
  // count, touches do not.
  for (const auto& [key, b] : S().keys)
    if (b.down && key != KeyCode::None) return true;
  for (const auto& [button, b] : S().mouse)
    if (b.down) return true;
  return false;
}

const std::string& Input::InputString() {
  return S().text;
}

double Input::KeyDownTime(KeyCode key) {
  const auto it = S().keys.find(key);
  // 0 when the key has no entry yet. The time stays after release, until the next press replaces
  // it.
  return it == S().keys.end() ? 0.0 : it->second.downTime;
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position, double timestamp) {
  EnqueueTouch(fingerId, phase, position, timestamp);
}

void Input::InjectKey(KeyCode key, bool down, double timestamp) {
  InputState& s = S();
  bool tap = false;
  {
    std::lock_guard lock(s.queueMutex);
    // Only the press itself taps, not the window's key repeats.
    if (down) {
      // insert reports true only for a key not already held, so down, down, up on Space makes one
      // tap. The release below must erase the key, or its next press would not tap.
      tap = IsTapKey(key) && s.keysHeldQueued.insert(key).second;
    } else {
      s.keysHeldQueued.erase(key);
    }
  }
  Event e;
  e.kind = Event::Kind::Key;
  e.id = static_cast<int>(key);
  e.down = down;
  e.timestamp = timestamp;
  Enqueue(std::move(e));
  if (tap) {
    int id = 0;
    {
      std::lock_guard lock(s.queueMutex);
      id = s.nextKeyboardTap++;
    }
    // Both halves are queued on the press, with one id to pair them. ApplyTouch delays the end by
    // a frame, so the tap's length does not depend on how long the key is held.
    EnqueueTouch(0, TouchPhase::Began, ScreenCentre(), timestamp, id);
    EnqueueTouch(0, TouchPhase::Ended, ScreenCentre(), timestamp, id);
  }
}

void Input::InjectMouseButton(int button, bool down, Vector2 position, double timestamp) {
  InputState& s = S();
  Event e;
  e.kind = Event::Kind::MouseButton;
  e.id = button;
  e.down = down;
  e.position = position;
  e.timestamp = timestamp;
  Enqueue(std::move(e));
  // Only button 0 stands in for a finger; others are visible through the mouse button getters
  // alone.
  if (button != 0) return;
  bool changed = false;
  {
    std::lock_guard lock(s.queueMutex);
    // Only a real change makes a touch. A second down without a release between would otherwise
    // begin finger 0 again and cut off the running touch.
    changed = s.mouseHeldQueued != down;
    s.mouseHeldQueued = down;
  }
  if (changed) EnqueueTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, position, timestamp);
}

void Input::InjectMouseMove(Vector2 position, double timestamp) {
  Event e;
  e.kind = Event::Kind::MouseMove;
  e.position = position;
  e.timestamp = timestamp;
  Enqueue(std::move(e));
  bool held = false;
  {
    std::lock_guard lock(S().queueMutex);
    // The queued state is asked, not the applied one: a press and a drag can arrive before the
    // next input phase, and the drag must still move the finger.
    held = S().mouseHeldQueued;
  }
  if (held) EnqueueTouch(0, TouchPhase::Moved, position, timestamp);
}

void Input::InjectText(const std::string& utf8) {
  Event e;
  e.kind = Event::Kind::Text;
  e.text = utf8;
  Enqueue(std::move(e));
}

void Input::InjectKeyRepeat(KeyCode key, double timestamp) {
  Event e;
  e.kind = Event::Kind::KeyRepeat;
  e.id = static_cast<int>(key);
  e.timestamp = timestamp;
  Enqueue(std::move(e));
}

void Input::InjectScroll(Vector2 delta) {
  Event e;
  e.kind = Event::Kind::Scroll;
  e.position = delta;
  Enqueue(std::move(e));
}

void Input::InjectComposition(const std::string& utf8, int cursor) {
  Event e;
  e.kind = Event::Kind::Composition;
  e.text = utf8;
  // A negative caret becomes 0. There is no upper limit here, so the caret may lie beyond the
  // text.
  e.id = std::max(cursor, 0);
  Enqueue(std::move(e));
}

KeyCode Input::KeyFromName(const std::string& name) {
  // The match is exact, including upper and lower case: "f5" gives None.
  for (const auto& [key, n] : KeyNames())
    if (n == name) return key;
  return KeyCode::None;
}

std::string Input::KeyName(KeyCode key) {
  for (const auto& [k, n] : KeyNames())
    if (k == key) return n;
  return "None";
}

const std::vector<KeyboardEvent>& Input::KeyboardEvents() {
  return S().keyboard;
}

Vector2 Input::MouseScrollDelta() {
  return S().scroll;
}

const std::string& Input::CompositionString() {
  return S().composition;
}

int Input::CompositionCursor() {
  return S().compositionCursor;
}

std::string Input::Clipboard() {
  InputState& s = S();
  // Each platform callback is optional; the process-wide string serves when this one is not set.
  return s.platform.getClipboard ? s.platform.getClipboard() : s.clipboard;
}

void Input::SetClipboard(const std::string& utf8) {
  InputState& s = S();
  if (s.platform.setClipboard)
    s.platform.setClipboard(utf8);
  else
    s.clipboard = utf8;
}

void Input::SetTextInputActive(bool active, Rect area) {
  InputState& s = S();
  s.textInputActive = active;
  if (!active) {
    // Leaving text input discards the unfinished composition, so the next field does not start
    // with it.
    s.composition.clear();
    s.compositionCursor = 0;
  }
  if (s.platform.textInput) s.platform.textInput(active, area);
}

bool Input::TextInputActive() {
  return S().textInputActive;
}

void Input::SetPlatform(InputPlatform platform) {
  S().platform = std::move(platform);
}

void Input::InjectTap(Vector2 position, double timestamp) {
  // Both events carry the same timestamp, yet the end is applied one frame after the begin.
  EnqueueTouch(0, TouchPhase::Began, position, timestamp);
  EnqueueTouch(0, TouchPhase::Ended, position, timestamp);
}

void Input::SetScreenSize(int width, int height) {
  // Negative sizes count as 0, which keeps the centre used for keyboard taps from going negative.
  S().screenWidth = std::max(width, 0);
  S().screenHeight = std::max(height, 0);
}

void Input::Install() {
  FrameLoop::AddSystem(FramePhase::Input, "input", ApplyQueued);
}

// The platform callbacks and the screen size are kept, and ApplyQueued stays registered, so input
// works on without another Install.
void Input::Reset() {
  InputState& s = S();
  {
    std::lock_guard lock(s.queueMutex);
    s.queue.clear();
    s.keysHeldQueued.clear();
    s.mouseHeldQueued = false;
    s.nextKeyboardTap = 1;
  }
  s.records.clear();
  s.touches.clear();
  s.keys.clear();
  s.mouse.clear();
  s.mousePosition = Vector2::Zero();
  s.text.clear();
  s.keyboard.clear();
  s.scroll = Vector2::Zero();
  s.composition.clear();
  s.compositionCursor = 0;
  s.clipboard.clear();
  s.textInputActive = false;
  s.droppedTaps.clear();
}

}  // namespace engine
