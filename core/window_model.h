#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/layout.h"

namespace quiz {

// The properties that handlers change at run time.
enum class Property { kVisible, kEnabled, kBackColor, kText, kCaption };

// An element: its layout and the current values of the properties that change.
struct Element {
  ElementLayout layout{};
  bool visible = true;
  bool enabled = true;
  std::optional<Colour> back_color{};
  std::string caption{};
  std::string text{};
  int container = -1;  // index of the containing frame, or -1
};

using ElementId = int;

// The ids from first to last, last left out, for a range-for.
struct IdRange {
  struct Iterator {
    ElementId id;
    ElementId operator*() const { return id; }
    Iterator& operator++() {
      ++id;
      return *this;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;
  };
  Iterator begin() const { return {first}; }
  Iterator end() const { return {last}; }
  ElementId first;
  ElementId last;
};

// Receives one notice for every write that changes a property.
class WindowModel;
class WindowObserver {
 public:
  virtual void Changed(const WindowModel& model, ElementId id, Property property) = 0;

 protected:
  ~WindowObserver() = default;
};

// A toolkit-free window: a fixed set of named elements whose properties
// change only through its own handlers' writes. Element 0 is the window
// itself, so that hiding and showing the window is a write like any other.
//
// Everyone reads a window; only the session that owns it reaches its inputs
// (and, to create and show windows, its writes). Observers and front ends
// get it const.
class WindowModel {
 public:
  WindowModel(const WindowLayout& window, const std::vector<ElementLayout>& elements);
  virtual ~WindowModel() = default;
  WindowModel(const WindowModel&) = delete;
  WindowModel& operator=(const WindowModel&) = delete;

  static constexpr ElementId kWindow = 0;

  const WindowLayout& Window() const { return window_; }
  std::string_view Name() const { return window_.name; }
  int Count() const { return static_cast<int>(elements_.size()); }
  // The ids of the elements, the window itself left out.
  IdRange Elements() const { return {kWindow + 1, Count()}; }
  // An id outside the window stops the program with a message: it is a
  // programming error, never input.
  const Element& At(ElementId id) const { return elements_[Index(id)]; }
  // The element with this name, if the window has one.
  std::optional<ElementId> Find(std::string_view name) const;
  // The element with this name; a name the window lacks stops the program
  // with a message.
  ElementId Id(std::string_view name) const;
  bool Visible(ElementId id) const { return At(id).visible; }
  bool Enabled(ElementId id) const { return At(id).enabled; }
  // Whether a click on the element would reach the handler: a visible,
  // enabled button of a visible window, or a menu item of a visible window.
  bool Clickable(ElementId id) const;

  // Watching is no change of the window.
  void AddObserver(WindowObserver* observer) const;
  void RemoveObserver(WindowObserver* observer) const;

 protected:
  friend class Session;

  // Input: a click, which reaches OnClick only where Clickable.
  void Click(ElementId id);
  // Input: a tick of a timer; runs its handler only while it is enabled.
  void Tick(ElementId id);
  // Input: the desktop asks the window to close (Alt+F4 and the like).
  void RequestClose() { OnCloseRequest(); }

  // Writes. A write that gives a property the value it already has does
  // nothing and notifies no one.
  void SetVisible(ElementId id, bool value);
  void SetEnabled(ElementId id, bool value);
  void SetBackColor(ElementId id, Colour value);
  void SetText(ElementId id, std::string_view value);
  void SetCaption(ElementId id, std::string_view value);

  void Show(ElementId id) { SetVisible(id, true); }
  void Hide(ElementId id) { SetVisible(id, false); }
  void Enable(ElementId id) { SetEnabled(id, true); }
  void Disable(ElementId id) { SetEnabled(id, false); }

  virtual void OnClick(ElementId id) = 0;
  virtual void OnTick(ElementId id) = 0;
  virtual void OnCloseRequest() = 0;

 private:
  std::size_t Index(ElementId id) const;
  void Notify(ElementId id, Property property);

  WindowLayout window_;
  std::vector<Element> elements_;
  mutable std::vector<WindowObserver*> observers_;
};

}  // namespace quiz
