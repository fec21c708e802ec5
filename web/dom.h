#pragma once

#include <string_view>

#include "web/units.h"

namespace quiz::web {

// What the front end asks of the page: one node per element, named by its
// window's name and its own, and nothing the page decides by itself except
// how a node looks for its kind. The page's side is web/page.js.
class Dom {
 public:
  enum class Node { kLabel, kButton, kTextBox, kFrame, kShape, kMenu, kMenuItem, kGroup };
  // How a window stands in the page.
  enum class Role { kRegion, kAlertDialog };

  virtual void OpenWindow(std::string_view window, Role role, std::string_view name) = 0;
  virtual void CloseWindow(std::string_view window) = 0;
  // A node in parent (empty: the window's client area), after the nodes
  // added to it before.
  virtual void AddNode(std::string_view window, std::string_view name, Node kind,
                       std::string_view parent) = 0;
  // The client area's place in the page and the menu bar's height above it.
  virtual void PlaceWindow(std::string_view window, const PixelBox& client, int menu_height,
                           std::string_view menu_font) = 0;
  virtual void PlaceNode(std::string_view window, std::string_view name, const PixelBox& box,
                         std::string_view font) = 0;
  // An empty name means the window itself.
  virtual void SetVisible(std::string_view window, std::string_view name, bool visible) = 0;
  virtual void SetEnabled(std::string_view window, std::string_view name, bool enabled) = 0;
  // Colours as CSS; an empty back colour paints nothing.
  virtual void SetColours(std::string_view window, std::string_view name, std::string_view back,
                          std::string_view fore) = 0;
  // A label's, button's, frame's or menu's caption, or a text box's value.
  virtual void SetText(std::string_view window, std::string_view name, std::string_view text) = 0;
  // An ARIA attribute; an empty value removes it. Ids in it are node names
  // of the same window.
  virtual void SetAria(std::string_view window, std::string_view name, std::string_view attribute,
                       std::string_view value) = 0;
  // What a reader reads for a label in place of its caption.
  virtual void SetSpoken(std::string_view window, std::string_view name,
                         std::string_view sentence) = 0;
  virtual void Focus(std::string_view window, std::string_view name) = 0;
  // A polite notice for a screen reader.
  virtual void Announce(std::string_view text) = 0;
  // Whether closing the tab asks first.
  virtual void AskBeforeLeaving(bool ask) = 0;
  // The run has ended: the page empties.
  virtual void End() = 0;

 protected:
  ~Dom() = default;
};

}  // namespace quiz::web
