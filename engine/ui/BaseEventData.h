#pragma once
// What every UI event carries: whether a handler has used it up (then later steps skip it).
namespace engine {

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  bool Used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

}  // namespace engine
