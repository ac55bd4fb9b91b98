/*
 * Numbers objects from 1 with an atomic counter and clears their shared lifeline on destruction,
 * so handles read none.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int32_t> nextId{1};
}

Object::Object() : Object(std::string()) {}
Object::Object(std::string name)
    : name_(std::move(name)), id_(nextId.fetch_add(1)), lifeline_(std::make_shared<Lifeline>()) {}
Object::~Object() {
  lifeline_->alive = false;
}

}  // namespace engine
