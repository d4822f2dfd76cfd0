#include "forms/object.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->owned_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) {
    auto& list = owner_->owned_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void TComponent::DestroyComponents() {
  while (!owned_.empty()) {
    TComponent* component = owned_.back();
    owned_.pop_back();
    component->owner_ = nullptr;  // already off the list: its destructor need not search it
    delete component;
  }
}
