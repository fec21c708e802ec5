/*
 * Turns a window's layout into a list of elements and passes all input and property writes through
 * it. Clicks and ticks are checked against the current state before the derived class's handler
 * runs; setters store a value and then tell the observers. An id is a position in the list, which
 * is filled in the constructor and not resized later, so ids stay valid for the screen's life.
 */
#include "core/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quiz {

Screen::Screen(const WindowLayout& window, const std::vector<ElementLayout>& elements)
    : window_(window) {
  elements_.reserve(elements.size() + 1);
  ElementLayout self{.name = window.name, .kind = Kind::kForm, .visible = false};
  // The window must go in first so that its id is kWindow; layout row 0 then gets id 1. It starts
  // hidden, so clicks are refused until it is shown.
  elements_.push_back(Element{.layout = self, .visible = false});
  for (const ElementLayout& row : elements) {
    elements_.push_back(Element{.layout = row,
                                .visible = row.visible,
                                .enabled = row.enabled,
                                .back_color = row.back_color,
                                .caption = std::string(row.caption)});
  }
  // Containers are resolved in a second pass because a row may name one that comes later in the
  // layout. An unknown name aborts in Id.
  for (Element& element : elements_) {
    if (!element.layout.container.empty()) element.container = Id(element.layout.container);
  }
}

std::optional<ElementId> Screen::Find(std::string_view name) const {
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    // With duplicate names the first row wins.
    if (elements_[i].layout.name == name) return static_cast<ElementId>(i);
  }
  return std::nullopt;
}

ElementId Screen::Id(std::string_view name) const {
  if (const std::optional<ElementId> id = Find(name)) return *id;
  std::fprintf(stderr, "quiz: window %.*s has no element named \"%.*s\"\n",
               static_cast<int>(Name().size()), Name().data(), static_cast<int>(name.size()),
               name.data());
  std::abort();
}

std::size_t Screen::Index(ElementId id) const {
  if (id < 0 || id >= Count()) {
    std::fprintf(stderr, "quiz: window %.*s has no element %d\n", static_cast<int>(Name().size()),
                 Name().data(), id);
    std::abort();
  }
  return static_cast<std::size_t>(id);
}

void Screen::AddObserver(ScreenObserver* observer) { observers_.push_back(observer); }

void Screen::RemoveObserver(ScreenObserver* observer) {
  // Drops every entry for this observer, so one added twice is gone after a single call; an
  // unknown pointer changes nothing.
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

bool Screen::Clickable(ElementId id) const {
  // The range test must come before At, which does not check its index.
  if (id <= kWindow || id >= Count() || !Visible(kWindow)) return false;
  const Element& element = At(id);
  switch (element.layout.kind) {
    case Kind::kMenuItem:
      // A menu item's own visible and enabled flags are not consulted.
      return true;
    case Kind::kButton:
      return element.visible && element.enabled;
    default:
      return false;
  }
}

void Screen::Click(ElementId id) {
  if (Clickable(id)) OnClick(id);
}

void Screen::Tick(ElementId id) {
  if (id > kWindow && id < Count() && At(id).layout.kind == Kind::kTimer && Enabled(id)) {
    OnTick(id);
  }
}

void Screen::SetVisible(ElementId id, bool value) {
  Element& element = elements_[Index(id)];
  if (element.visible == value) return;
  element.visible = value;
  // The value is stored before the notice goes out, so an observer that reads the element sees the
  // new state.
  Notify(id, Property::kVisible);
}

void Screen::SetEnabled(ElementId id, bool value) {
  Element& element = elements_[Index(id)];
  if (element.enabled == value) return;
  element.enabled = value;
  Notify(id, Property::kEnabled);
}

void Screen::SetBackColor(ElementId id, Colour value) {
  Element& element = elements_[Index(id)];
  // An unset colour equals no value, so the first write to such an element notifies even if it
  // looks the same as the default.
  if (element.back_color == value) return;
  element.back_color = value;
  Notify(id, Property::kBackColor);
}

void Screen::SetText(ElementId id, std::string_view value) {
  Element& element = elements_[Index(id)];
  if (element.text == value) return;
  element.text.assign(value);
  Notify(id, Property::kText);
}

void Screen::SetCaption(ElementId id, std::string_view value) {
  Element& element = elements_[Index(id)];
  if (element.caption == value) return;
  element.caption.assign(value);
  Notify(id, Property::kCaption);
}

void Screen::Notify(ElementId id, Property property) {
  // Observers must not be added or removed from inside Changed, since that would invalidate this
  // iteration.
  for (ScreenObserver* observer : observers_) observer->Changed(*this, id, property);
}

}  // namespace quiz
