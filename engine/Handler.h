#pragma once
// A callback that receives its sender: either a target object with a member
// function (the form the framework's widgets store) or a plain function. The
// target is not retained; its owner keeps it alive while the widget can fire.

#include <functional>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

using Selector = void (Object::*)(Object* sender);

// selector(&CSomeScene::OnButton) turns a member function of a derived class into
// a Selector.
template <class T>
Selector selector(void (T::*fn)(Object*)) {
  return static_cast<Selector>(fn);
}

struct Handler {
  Object* target = nullptr;
  Selector sel = nullptr;
  std::function<void(Object*)> fn;

  Handler() = default;
  Handler(Object* t, Selector s) : target(t), sel(s) {}
  // Any callable taking the sender; implicit so a lambda can be passed directly.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Handler> &&
                                              std::is_invocable_v<F&, Object*>>>
  Handler(F f) : fn(std::move(f)) {}  // NOLINT(google-explicit-constructor)

  explicit operator bool() const { return (target && sel) || fn; }
  void operator()(Object* sender) const {
    if (target && sel) (target->*sel)(sender);
    else if (fn) fn(sender);
  }
};

}  // namespace engine
