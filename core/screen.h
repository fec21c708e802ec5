#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiz {

// Geometry in twips, relative to the element's container.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour stored as &H00BBGGRR&: low byte red, then green, then blue.
using Colour = std::uint32_t;

// A font face and size in points; an empty face means the toolkit's default
// interface font.
struct Font {
  std::string_view face{};
  double points = 0;
  bool bold = false;
  bool italic = false;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class Kind { kForm, kButton, kLabel, kTextBox, kFrame, kShape, kTimer, kMenu, kMenuItem };

// The properties that handlers change at run time.
enum class Property { kVisible, kEnabled, kBackColor, kText, kCaption };

enum class Alignment { kLeft = 0, kCentre = 2 };
enum class BackStyle { kTransparent = 0, kOpaque = 1 };

// One row of a window's layout: everything about an element that the
// builder needs, and its initial state.
struct ElementLayout {
  std::string_view name{};
  Kind kind = Kind::kLabel;
  std::string_view container{};  // empty: the window's client area (or the menu bar)
  Rect rect{};
  std::string_view caption{};
  std::optional<Colour> back_color{};  // nullopt: the toolkit's default
  std::optional<Colour> fore_color{};
  Font font{};
  Alignment alignment = Alignment::kLeft;
  BackStyle back_style = BackStyle::kOpaque;
  std::optional<Colour> border_color{};
  int tab_index = -1;  // -1: takes no focus
  int interval = 0;    // timers, in ms
  // What a screen reader reads for this element, besides what it shows.
  // The label whose reading names this element (a results box by its row).
  std::string_view labelled_by{};
  // The label whose reading follows the element's name (an answer: its
  // question).
  std::string_view described_by{};
  // The description while the element is disabled (a ticket already taken).
  std::string_view disabled_description{};
  // A sentence read in place of the caption (a bare number on screen):
  // "{}" stands for the caption, or for spoken_blank while it is empty.
  std::string_view spoken{};
  std::string_view spoken_blank{};
  bool visible = true;
  bool enabled = true;
};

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

// Receives one notice for every write that changes a property.
class Screen;
class ScreenObserver {
 public:
  virtual void Changed(const Screen& screen, ElementId id, Property property) = 0;

 protected:
  ~ScreenObserver() = default;
};

// The window's own layout values, shared by all its elements.
struct WindowLayout {
  std::string_view name{};   // Form1, Form2, ...
  std::string_view title{};  // never shown: the windows have no title bar
  std::string_view accessible_name{};  // what a screen reader calls the window
  int client_width = 0;      // twips
  int client_height = 0;
  Colour back_color = 0;
  bool has_menu = false;
};

// A toolkit-free window: a fixed set of named elements whose properties
// change only through Set*. Element 0 is the window itself, so that hiding
// and showing the window is a write like any other.
class Screen {
 public:
  Screen(const WindowLayout& window, const std::vector<ElementLayout>& elements);
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  static constexpr ElementId kWindow = 0;

  const WindowLayout& Window() const { return window_; }
  std::string_view Name() const { return window_.name; }
  int Count() const { return static_cast<int>(elements_.size()); }
  const Element& At(ElementId id) const { return elements_[static_cast<std::size_t>(id)]; }
  // The element with this name; -1 if there is none.
  ElementId Find(std::string_view name) const;
  bool Visible(ElementId id) const { return At(id).visible; }
  bool Enabled(ElementId id) const { return At(id).enabled; }

  void AddObserver(ScreenObserver* observer);
  void RemoveObserver(ScreenObserver* observer);

  // Input: a click on a button or a menu item. It reaches the handler only
  // while the window and the button are visible and the button is enabled,
  // or, for a menu item, while the window is visible.
  void Click(ElementId id);
  // Input: a tick of a timer; runs its handler only while it is enabled.
  void Tick(ElementId id);

  bool Clickable(ElementId id) const;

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

 protected:
  virtual void OnClick(ElementId id) = 0;
  virtual void OnTick(ElementId id) = 0;
  virtual void OnCloseRequest() = 0;
  // The id of a named element that the layout must have.
  ElementId Require(std::string_view name) const;

 private:
  void Notify(ElementId id, Property property);

  WindowLayout window_;
  std::vector<Element> elements_;
  std::vector<ScreenObserver*> observers_;
};

}  // namespace quiz
