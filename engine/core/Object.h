#pragma once
// Base of everything the engine names: scene objects, components and assets.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and the handles to it; cleared when the object is destroyed.
struct Lifeline {
  bool alive = true;
};

class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  int32_t InstanceId() const { return id_; }

  // False once the object has been destroyed (handles read as none from then on).
  bool IsAlive() const { return lifeline_->alive; }
  const std::shared_ptr<Lifeline>& GetLifeline() const { return lifeline_; }

 protected:
  // Called by the owner when the object is really destroyed.
  void MarkDead() { lifeline_->alive = false; }

 private:
  friend class World;  // marks objects dead when destroyed, before their memory is freed

  std::string name_;
  int32_t id_;
  std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace engine
