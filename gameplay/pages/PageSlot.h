#pragma once
// Where a lower folder finds the page a higher one implements: the page and the component whose
// lifetime it shares, so a destroyed page reads as none.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Veltor {

template <class Page>
class PageSlot {
 public:
  Page* Get() const { return owner_ ? page_ : nullptr; }
  void Set(engine::Component* owner, Page* page) {
    owner_ = (owner && page) ? engine::Ref<engine::Component>(owner) : engine::Ref<engine::Component>();
    page_ = (owner && page) ? page : nullptr;
  }

 private:
  engine::Ref<engine::Component> owner_;
  Page* page_ = nullptr;
};

}  // namespace Veltor
