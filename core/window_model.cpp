/*
 * Stores a window's elements by id and guards the ways in and out. Click and Tick filter input
 * before the virtual handlers see it; the handlers answer through the setters, which drop writes
 * that change nothing and otherwise pass through Notify to the observers. An id or name the window
 * lacks aborts the program with a message.
 */
#include "core/window_model.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quiz {

WindowModel::WindowModel(const WindowLayout& window, const std::vector<ElementLayout>& elements)
    : window_(window) {
  elements_.reserve(elements.size() + 1);
  // The window takes slot 0 ahead of its elements and starts hidden, so showing it later is a real
  // change that observers hear of.
  ElementLayout self{.name = window.name, .kind = Kind::kForm, .visible = false};
  elements_.push_back(Element{.layout = self, .visible = false});
  for (const ElementLayout& row : elements) {
    elements_.push_back(Element{.layout = row,
                                .visible = row.visible,
                                .enabled = row.enabled,
                                .back_color = row.back_color,
                                .caption = std::string(row.caption)});
  }
  // Containers are resolved in a second pass because a row may name a frame that comes later in
  // the list.
  for (Element& element : elements_) {
    if (!element.layout.container.empty()) element.container = Id(element.layout.container);
  }
}

std::optional<ElementId> WindowModel::Find(std::string_view name) const {
  // The first match wins, so the window itself comes before an element of the same name.
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (elements_[i].layout.name == name) return static_cast<ElementId>(i);
  }
  return std::nullopt;
}

ElementId WindowModel::Id(std::string_view name) const {
  if (const std::optional<ElementId> id = Find(name)) return *id;
  // A string_view need not end in a null character, so the length is passed along with the
  // pointer.
  std::fprintf(stderr, "quiz: window %.*s has no element named \"%.*s\"\n",
               static_cast<int>(Name().size()), Name().data(), static_cast<int>(name.size()),
               name.data());
  std::abort();
}

std::size_t WindowModel::Index(ElementId id) const {
  if (id < 0 || id >= Count()) {
    std::fprintf(stderr, "quiz: window %.*s has no element %d\n", static_cast<int>(Name().size()),
                 Name().data(), id);
    std::abort();
  }
  return static_cast<std::size_t>(id);
}

void WindowModel::AddObserver(WindowObserver* observer) const { observers_.push_back(observer); }

void WindowModel::RemoveObserver(WindowObserver* observer) const {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

bool WindowModel::Clickable(ElementId id) const {
  if (id <= kWindow || id >= Count() || !Visible(kWindow)) return false;
  const Element& element = At(id);
  switch (element.layout.kind) {
    // A menu item's own visible and enabled values play no part here.
    case Kind::kMenuItem:
      return true;
    case Kind::kButton:
      return element.visible && element.enabled;
    default:
      return false;
  }
}

void WindowModel::Click(ElementId id) {
  if (Clickable(id)) OnClick(id);
}

void WindowModel::Tick(ElementId id) {
  // The range is tested first because At aborts on a bad id. Visibility is not asked, so timers of
  // a hidden window still tick.
  if (id > kWindow && id < Count() && At(id).layout.kind == Kind::kTimer && Enabled(id)) {
    OnTick(id);
  }
}

void WindowModel::SetVisible(ElementId id, bool value) {
  Element& element = elements_[Index(id)];
  if (element.visible == value) return;
  element.visible = value;
  Notify(id, Property::kVisible);
}

void WindowModel::SetEnabled(ElementId id, bool value) {
  Element& element = elements_[Index(id)];
  if (element.enabled == value) return;
  element.enabled = value;
  Notify(id, Property::kEnabled);
}

void WindowModel::SetBackColor(ElementId id, Colour value) {
  Element& element = elements_[Index(id)];
  if (element.back_color == value) return;
  element.back_color = value;
  Notify(id, Property::kBackColor);
}

void WindowModel::SetText(ElementId id, std::string_view value) {
  Element& element = elements_[Index(id)];
  if (element.text == value) return;
  element.text.assign(value);
  Notify(id, Property::kText);
}

void WindowModel::SetCaption(ElementId id, std::string_view value) {
  Element& element = elements_[Index(id)];
  if (element.caption == value) return;
  element.caption.assign(value);
  Notify(id, Property::kCaption);
}

void WindowModel::Notify(ElementId id, Property property) {
  // The loop walks the live list, so Changed must not add or remove observers of this window.
  for (WindowObserver* observer : observers_) observer->Changed(*this, id, property);
}

}  // namespace quiz
