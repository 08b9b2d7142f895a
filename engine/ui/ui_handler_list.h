#pragma once
// UiHandlerList<Args...>: the handlers a UI element calls (a button's onClick, an input
// field's onValueChanged), each bound under the name content and scripts use for it.
//
// A binding names its handler "Class.Operation" ("MenuManager.OnPlayButton") and may carry
// an int argument ("MenuManager.SelectGame" with 2). The name and argument let the headless
// runner find "the button that calls MenuManager.SelectGame(2)"; the call itself is the
// std::function, which is expected to pass the same argument it was bound with.
//
// Only the owning element runs the handlers (UiButton::Click, UiInputField::SetText...);
// everyone else adds, removes and inspects bindings.

#include <cassert>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class UiButton;
class UiInputField;

template <class... Args>
class UiHandlerList {
 public:
  struct Binding {
    std::string handler;          // "Class.Operation"
    std::optional<int> argument;  // the int the call passes, when it passes one
    std::function<void(Args...)> call;
  };

  // Appends a binding; bindings run in the order they were added.
  void Add(std::string handler, std::function<void(Args...)> call) {
    assert(call && "binding a UI handler to an empty function");
    bindings_.push_back(Binding{std::move(handler), std::nullopt, std::move(call)});
  }
  // Appends a binding that passes `argument` (recorded for lookups; `call` passes it).
  void Add(std::string handler, int argument, std::function<void(Args...)> call) {
    assert(call && "binding a UI handler to an empty function");
    bindings_.push_back(Binding{std::move(handler), argument, std::move(call)});
  }
  // Removes every binding.
  void Clear() { bindings_.clear(); }

  const std::vector<Binding>& bindings() const { return bindings_; }
  std::size_t size() const { return bindings_.size(); }
  bool empty() const { return bindings_.empty(); }
  // True if a binding calls `handler`, with `argument` when one is given (nullopt: any).
  bool IsBoundTo(std::string_view handler, std::optional<int> argument = std::nullopt) const {
    for (const Binding& b : bindings_) {
      if (b.handler == handler && (!argument || b.argument == argument)) return true;
    }
    return false;
  }

 private:
  friend class UiButton;
  friend class UiInputField;

  // Calls every binding in order. Runs a snapshot: handlers may add or remove bindings,
  // or deactivate the element, and every binding present when the call began still runs.
  void Invoke(const Args&... args) const {
    const std::vector<Binding> snapshot = bindings_;
    for (const Binding& b : snapshot) b.call(args...);
  }

  std::vector<Binding> bindings_;
};

}  // namespace engine
