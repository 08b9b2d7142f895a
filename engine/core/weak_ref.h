#pragma once
// WeakRef<T>: a reference to a scene object or component that can tell whether its
// object still exists. Hold one across frames whenever the object may be destroyed.

#include <cassert>
#include <memory>

namespace engine {

// Shared by a GameObject and every WeakRef to it (or to one of its components);
// `alive` turns false when the object is freed at the end of a frame.
struct LifeToken {
  bool alive = true;
};

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  // Refers to `target` (a GameObject or a Component); null makes an empty ref.
  WeakRef(T* target) : ptr_(target) {  // NOLINT: implicit by design, like a pointer
    if (target) life_ = LifeTokenOf(*target);
  }

  // True while the object exists (it may be inactive).
  bool IsAlive() const { return ptr_ && life_ && life_->alive; }
  explicit operator bool() const { return IsAlive(); }
  // The object, or null once it has been freed.
  T* Get() const { return IsAlive() ? ptr_ : nullptr; }
  T* operator->() const {
    assert(IsAlive() && "WeakRef used after its object was destroyed; check it first");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const WeakRef& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
