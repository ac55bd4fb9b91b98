#pragma once

namespace engine {

// Registers Animator, Animation and Director and their enums with the document reader (idempotent).
void RegisterAnimTypes();

}  // namespace engine
