/*
 * Mirrors the session's windows into page nodes and turns the page's events into session calls.
 * Opened builds a window's nodes, Changed copies single values as the model reports them, and
 * Settled, after an input, puts the focus right, makes announcements and sets the next alarm.
 * Keys, presses and activations find their window and element by name and reach the session
 * through Click. The windows stand in the order they opened, which decides the one on top; each
 * keeps its own focus and the times its elements appeared, which hold back early clicks.
 */
#include "web/web_desktop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/hub_layout.h"

namespace quiz::web {

namespace {

// When an element appeared: it never has.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min() / 2;
// The menu bar's height at full size: a line of the interface font and its
// margins, as the desktop's menu bar has it.
constexpr int kMenuBarHeight = 22;

// Kinds without a node of their own become labels. Timers do not get here, since AddElement
// returns on them first.
Dom::Node NodeOf(Kind kind) {
  switch (kind) {
    case Kind::kButton:
      return Dom::Node::kButton;
    case Kind::kTextBox:
      return Dom::Node::kTextBox;
    case Kind::kFrame:
      return Dom::Node::kFrame;
    case Kind::kShape:
      return Dom::Node::kShape;
    case Kind::kMenu:
      return Dom::Node::kMenu;
    case Kind::kMenuItem:
      return Dom::Node::kMenuItem;
    default:
      return Dom::Node::kLabel;
  }
}

std::size_t Index(ElementId id) { return static_cast<std::size_t>(id); }

std::string_view NameOf(const WindowModel& model, ElementId id) { return model.At(id).layout.name; }

// Rounded to the nearest pixel: at scale 0.75, 22 becomes 16.5 and so 17. The floor of 1 keeps the
// bar from vanishing at tiny scales.
int MenuHeight(double scale) {
  return std::max(1, static_cast<int>(std::lround(kMenuBarHeight * scale)));
}

// A sentence with "{}" standing for the caption, or for blank while the
// caption is empty.
std::string Spoken(const Element& element) {
  std::string sentence(element.layout.spoken);
  const std::string_view caption =
      element.caption.empty() ? element.layout.spoken_blank : std::string_view(element.caption);
  // Just the first mark is replaced, and the inserted caption is not searched again, so a caption
  // that itself holds "{}" is read as it stands.
  if (const std::size_t at = sentence.find("{}"); at != std::string::npos) {
    sentence.replace(at, 2, caption);
  }
  return sentence;
}

}  // namespace

// The session may already have windows; they are mirrored here as if they had just opened, and
// later ones arrive through the observer.
WebDesktop::WebDesktop(Session& session, Dom& dom, Clock clock, Alarm alarm)
    : session_(session), dom_(dom), clock_(std::move(clock)), alarm_(std::move(alarm)) {
  session_.AddObserver(this);
  for (const WindowModel* window : session_.Windows()) Opened(*window);
  Arm();
}

// The session and the models hold a pointer to this observer, so it is withdrawn from each before
// it dies. After Ended the list is empty and just the session is left.
WebDesktop::~WebDesktop() {
  session_.RemoveObserver(this);
  for (const auto& built : windows_) built->model->RemoveObserver(this);
}

WebDesktop::Built* WebDesktop::Find(std::string_view window) {
  for (const auto& built : windows_) {
    if (built->model->Name() == window) return built.get();
  }
  return nullptr;
}

// The last visible window is the one on top: a ticket, or the question over
// the hub.
WebDesktop::Built* WebDesktop::Top() {
  const auto top = std::find_if(windows_.rbegin(), windows_.rend(), [](const auto& built) {
    return built->model->Visible(WindowModel::kWindow);
  });
  return top == windows_.rend() ? nullptr : top->get();
}

// Build reads the model's present values, so notices are needed only from then on. The entry is in
// the list before the observer is added because Changed looks the window up there.
void WebDesktop::Opened(const WindowModel& window) {
  auto built = std::make_unique<Built>();
  built->model = &window;
  Build(*built);
  windows_.push_back(std::move(built));
  window.AddObserver(this);
}

void WebDesktop::Destroyed(const WindowModel& window) {
  if (const auto* ticket = dynamic_cast<const TicketForm*>(&window)) notice_.TicketLeft(*ticket);
  window.RemoveObserver(this);
  dom_.CloseWindow(window.Name());
  // The press is kept as a bare model pointer. Left in place, it could match a later window that
  // happens to get the same address.
  if (pressed_ && pressed_->first == &window) pressed_.reset();
  std::erase_if(windows_, [&](const auto& built) { return built->model == &window; });
  // The window left on top takes the focus back.
  if (Built* top = Top()) top->changed = true;
}

// With the list empty, Find and Top return nullptr, so events that still come from the page reach
// no window.
void WebDesktop::Ended() {
  for (const auto& built : windows_) built->model->RemoveObserver(this);
  windows_.clear();
  asking_ = false;
  dom_.AskBeforeLeaving(false);
  dom_.End();
}

void WebDesktop::Settled() {
  if (session_.Ended()) {
    Arm();
    return;
  }
  // The focus waits for the end of the input because a single input can change many values, and a
  // button usable halfway may be disabled by the end. The flags are then dropped for the lower
  // windows too.
  if (Built* top = Top(); top != nullptr && top->changed) EnsureFocus(*top);
  for (const auto& built : windows_) built->changed = false;
  if (session_.Hub().Visible(WindowModel::kWindow) && session_.Question() == nullptr) {
    if (const std::optional<std::string> text = notice_.Due(session_.Hub(), session_.Ledger())) {
      dom_.Announce(*text);
    }
  }
  if (const bool ask = RunInProgress(); ask != asking_) {
    asking_ = ask;
    dom_.AskBeforeLeaving(ask);
  }
  Arm();
}

// What makes "Выход" ask: some tickets taken and some not.
bool WebDesktop::RunInProgress() const {
  // A disabled ticket button counts as taken, an enabled one as left. With 3 of 10 disabled both
  // flags are set and leaving asks; with none or all 10 disabled it does not.
  const Form1& hub = session_.Hub();
  bool taken = false;
  bool left = false;
  for (const HubTicketRow& row : kHubTickets) {
    (hub.Enabled(hub.TicketButton(row.ticket)) ? left : taken) = true;
  }
  return taken && left;
}

// The order matters: groups and tab chain come first because AddElement reads the groups, nodes
// before the values set on them, and the window's own visibility last, once its contents are
// filled and placed.
void WebDesktop::Build(Built& built) {
  const WindowModel& model = *built.model;
  const WindowLayout& window = model.Window();
  dom_.OpenWindow(model.Name(), window.modal ? Dom::Role::kAlertDialog : Dom::Role::kRegion,
                  window.accessible_name);
  dom_.SetColours(model.Name(), "", CssColour(window.back_color), "");
  // kNever is half the lowest value so that Now() - kNever stays within 64 bits and still exceeds
  // any real interval; the lowest value itself would overflow.
  built.shown_at.assign(static_cast<std::size_t>(model.Count()), kNever);

  for (ElementId id : model.Elements()) {
    const ElementLayout& row = model.At(id).layout;
    if (row.kind != Kind::kButton || row.grouped_by.empty()) continue;
    const ElementId label = model.Id(row.grouped_by);
    auto group = std::find_if(built.groups.begin(), built.groups.end(),
                              [&](const Group& g) { return g.label == label; });
    if (group == built.groups.end()) {
      // The first button that names a label opens its group: label "Q" gives the node "QGroup".
      // The iterator is taken anew afterwards, since push_back may have moved the groups.
      built.groups.push_back({label, std::string(row.grouped_by) + "Group", {}});
      group = built.groups.end() - 1;
    }
    group->buttons.push_back(id);
  }
  const auto by_tab = [&](ElementId a, ElementId b) {
    return model.At(a).layout.tab_index < model.At(b).layout.tab_index;
  };
  for (Group& group : built.groups)
    std::stable_sort(group.buttons.begin(), group.buttons.end(), by_tab);
  for (ElementId id : model.Elements()) {
    const ElementLayout& row = model.At(id).layout;
    // A negative tab index keeps a button out of the chain, and so out of Tab, Escape and the
    // search for a focus; it can still be clicked.
    if (row.kind == Kind::kButton && row.tab_index >= 0) built.chain.push_back(id);
    if (row.kind == Kind::kMenu) built.menu = id;
  }
  // A stable sort leaves buttons with equal tab indices in row order.
  std::stable_sort(built.chain.begin(), built.chain.end(), by_tab);

  for (ElementId id : model.Elements()) AddElement(built, id);
  if (!model.Window().accessible_name.empty() && window.modal) {
    // A question is named and described by its words.
    for (ElementId id : model.Elements()) {
      if (model.At(id).layout.kind == Kind::kLabel) {
        dom_.SetAria(model.Name(), "", "aria-describedby", NameOf(model, id));
        break;
      }
    }
  }
  for (ElementId id : model.Elements()) {
    if (model.At(id).layout.kind == Kind::kTimer) continue;
    for (Property property : {Property::kVisible, Property::kEnabled, Property::kBackColor,
                              Property::kText, Property::kCaption}) {
      Mirror(built, id, property);
    }
    Name(built, id);
  }
  MirrorGroups(built);
  Place(built);
  dom_.SetVisible(model.Name(), "", model.Visible(WindowModel::kWindow));
}

// Nodes go into the page in the order of the rows, which is the order a
// reader reads them in; the answers of a question follow its label, in their
// group, in tab order.
void WebDesktop::AddElement(const Built& built, ElementId id) {
  const WindowModel& model = *built.model;
  const Element& element = model.At(id);
  const ElementLayout& row = element.layout;
  if (row.kind == Kind::kTimer) return;
  // A grouped button is added when its label's row comes. Rows Q, A with tab index 2 and B with
  // tab index 1 give the nodes Q, QGroup and, inside the group, B, A.
  if (row.kind == Kind::kButton && !row.grouped_by.empty()) return;
  const std::string_view parent =
      element.container >= 0 ? NameOf(model, element.container) : std::string_view();
  dom_.AddNode(model.Name(), row.name, NodeOf(row.kind), parent);
  for (const Group& group : built.groups) {
    if (group.label != id) continue;
    dom_.AddNode(model.Name(), group.name, Dom::Node::kGroup, parent);
    dom_.SetAria(model.Name(), group.name, "aria-labelledby", row.name);
    for (ElementId button : group.buttons) {
      dom_.AddNode(model.Name(), NameOf(model, button), Dom::Node::kButton, group.name);
    }
  }
}

// A window is scaled down, geometry and fonts together, until it fits the
// page with its menu bar, and centred; never above or left of the page.
void WebDesktop::Place(const Built& built) {
  const WindowModel& model = *built.model;
  const WindowLayout& window = model.Window();
  const bool menu = built.menu.has_value();
  // One scaling may not be enough, since sizes are rounded to pixels and the menu bar has a
  // minimum height. The result is therefore measured again, at most five times, each factor
  // multiplying the scale so far.
  double scale = 1;
  for (int step = 0; step < 5; ++step) {
    const int height = Pixels(window.client_height, scale) + (menu ? MenuHeight(scale) : 0);
    const double fit =
        FitScale(Pixels(window.client_width, scale), height, viewport_width_, viewport_height_);
    if (fit >= 1) break;
    scale *= fit;
  }
  const int width = Pixels(window.client_width, scale);
  const int height = Pixels(window.client_height, scale);
  const int menu_height = menu ? MenuHeight(scale) : 0;
  // In a page 1000 wide a window of 600 starts at 200; in one 400 wide the -100 becomes 0.
  // Vertically the menu bar counts as part of the window, and the client area starts below it.
  const int left = std::max(0, (viewport_width_ - width) / 2);
  const int top = std::max(0, (viewport_height_ - height - menu_height) / 2);
  dom_.PlaceWindow(model.Name(), {left, top + menu_height, width, height}, menu_height,
                   CssFont({}, scale));

  for (const Group& group : built.groups) {
    // The group holds its buttons where their rows put them.
    dom_.PlaceNode(model.Name(), group.name, {0, 0, 0, 0}, "");
  }
  // Menu entries have no box of their own here; their font went with PlaceWindow. Grouped buttons
  // are placed from their own rows like the rest.
  for (ElementId id : model.Elements()) {
    const ElementLayout& row = model.At(id).layout;
    if (row.kind == Kind::kTimer || row.kind == Kind::kMenu || row.kind == Kind::kMenuItem) {
      continue;
    }
    dom_.PlaceNode(model.Name(), row.name, PixelRect(row.rect, scale), CssFont(row.font, scale));
  }
}

// Hidden windows are placed too, so they fit when they show; windows opened later use the stored
// size.
void WebDesktop::Viewport(int width, int height) {
  viewport_width_ = width;
  viewport_height_ = height;
  for (const auto& built : windows_) Place(*built);
}

// Reads the value from the model and sends it whole, so calling it again for an unchanged property
// does no harm. Build relies on this to send the initial state.
void WebDesktop::Mirror(const Built& built, ElementId id, Property property) {
  const WindowModel& model = *built.model;
  const Element& element = model.At(id);
  const ElementLayout& row = element.layout;
  const std::string_view window = model.Name();
  switch (property) {
    case Property::kVisible:
      dom_.SetVisible(window, row.name, element.visible);
      break;
    case Property::kEnabled:
      dom_.SetEnabled(window, row.name, element.enabled);
      break;
    case Property::kBackColor: {
      // A label that is not opaque sends an empty back colour, so what lies behind it stays
      // visible. The fore and border colours come from the fixed row and travel along with the
      // back colour.
      const bool painted = row.kind != Kind::kLabel || row.back_style == BackStyle::kOpaque;
      const std::string back =
          painted && element.back_color ? CssColour(*element.back_color) : std::string();
      const std::string fore = row.fore_color ? CssColour(*row.fore_color) : std::string();
      dom_.SetColours(window, row.name, back, fore);
      if (row.kind == Kind::kShape && row.border_color) {
        dom_.SetAria(window, row.name, "data-border", CssColour(*row.border_color));
      }
      break;
    }
    case Property::kText:
      if (row.kind == Kind::kTextBox) dom_.SetText(window, row.name, element.text);
      break;
    case Property::kCaption:
      if (row.kind != Kind::kTextBox && row.kind != Kind::kShape) {
        dom_.SetText(window, row.name, DisplayText(element.caption));
      }
      // The spoken sentence contains the caption, so it is made again with every caption notice.
      if (!row.spoken.empty()) dom_.SetSpoken(window, row.name, Spoken(element));
      break;
  }
}

// A group shows while any of its buttons does.
void WebDesktop::MirrorGroups(const Built& built) {
  for (const Group& group : built.groups) {
    const bool visible = std::any_of(group.buttons.begin(), group.buttons.end(),
                                     [&](ElementId id) { return built.model->Visible(id); });
    dom_.SetVisible(built.model->Name(), group.name, visible);
  }
}

// What a reader reads for an element besides what it shows.
void WebDesktop::Name(const Built& built, ElementId id) {
  const WindowModel& model = *built.model;
  const Element& element = model.At(id);
  const ElementLayout& row = element.layout;
  const std::string_view window = model.Name();
  if (!row.labelled_by.empty()) {
    if (row.kind == Kind::kButton) {
      // The name is spelled out as text because a disabled button adds words to it: caption "5"
      // and reading "taken" give "5 taken". Changed calls this again when the button is enabled or
      // disabled.
      std::string name = DisplayText(model.At(model.Id(row.labelled_by)).caption);
      if (!element.enabled && !row.disabled_reading.empty()) {
        name.append(" ").append(row.disabled_reading);
      }
      dom_.SetAria(window, row.name, "aria-label", name);
    } else {
      dom_.SetAria(window, row.name, "aria-labelledby", row.labelled_by);
    }
  }
  if (!row.described_by.empty()) {
    dom_.SetAria(window, row.name, "aria-describedby", row.described_by);
  }
}

void WebDesktop::Changed(const WindowModel& model, ElementId id, Property property) {
  const auto found = std::find_if(windows_.begin(), windows_.end(),
                                  [&](const auto& built) { return built->model == &model; });
  if (found == windows_.end()) return;
  Built& built = **found;
  // A timer has nothing on the page: the session keeps the time.
  if (model.At(id).layout.kind == Kind::kTimer) return;
  built.changed = true;
  if (id == WindowModel::kWindow) {
    // Of the window's own properties just the visibility is followed. When it shows, its visible
    // elements get a fresh appearance time, even those visible in the model all along.
    if (property != Property::kVisible) return;
    dom_.SetVisible(model.Name(), "", model.Visible(id));
    if (model.Visible(id)) {
      for (ElementId e : model.Elements()) Shown(built, e);
    }
    return;
  }
  Mirror(built, id, property);
  if (property == Property::kVisible) {
    MirrorGroups(built);
    Shown(built, id);
  }
  if (property == Property::kEnabled) Name(built, id);
}

// A button that appears, with its window or by itself, starts its
// double-click interval.
void WebDesktop::Shown(Built& built, ElementId id) {
  const WindowModel& model = *built.model;
  if (model.Visible(WindowModel::kWindow) && model.Visible(id)) {
    built.shown_at[Index(id)] = Now();
  }
}

bool WebDesktop::Usable(const Built& built, ElementId id) {
  const WindowModel& model = *built.model;
  return model.Visible(WindowModel::kWindow) && model.Visible(id) && model.Enabled(id);
}

void WebDesktop::EnsureFocus(Built& built) {
  const WindowModel& model = *built.model;
  // Sent even when the remembered button is unchanged, because another window may have held the
  // page's focus in between.
  if (built.focus && Usable(built, *built.focus)) {
    dom_.Focus(model.Name(), NameOf(model, *built.focus));
    return;
  }
  for (ElementId id : built.chain) {
    if (model.At(id).layout.is_default && Usable(built, id)) {
      built.focus = id;
      dom_.Focus(model.Name(), NameOf(model, id));
      return;
    }
  }
  // The search starts after the button that had the focus, as Tab would go
  // on from it.
  const std::size_t count = built.chain.size();
  // With the chain A, B, C and B just disabled, start is 2 and the order is C, A, B. If C had the
  // focus, start is 3 and wraps to A. An unknown focus, or the menu, starts at the front. If
  // nothing is usable, the focus is left as it was.
  std::size_t start = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (built.chain[i] == built.focus) start = i + 1;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const ElementId id = built.chain[(start + i) % count];
    if (Usable(built, id)) {
      built.focus = id;
      dom_.Focus(model.Name(), NameOf(model, id));
      return;
    }
  }
}

// Round the buttons of the window in tab order, the menu first where the
// window has one.
void WebDesktop::MoveFocus(Built& built, bool forward) {
  // The stops are gathered at each key press, as buttons may have been hidden or disabled since
  // the last one.
  std::vector<ElementId> stops;
  if (built.menu && Usable(built, *built.menu)) stops.push_back(*built.menu);
  for (ElementId id : built.chain) {
    if (Usable(built, id)) stops.push_back(id);
  }
  if (stops.empty()) return;
  const auto at = built.focus ? std::find(stops.begin(), stops.end(), *built.focus) : stops.end();
  std::size_t next = 0;
  if (at == stops.end()) {
    next = forward ? 0 : stops.size() - 1;
  } else {
    const auto i = static_cast<std::size_t>(at - stops.begin());
    // Going back adds the size less one, so the unsigned index cannot drop below zero: from 0 of 3
    // stops, (0 + 2) % 3 is 2.
    next = forward ? (i + 1) % stops.size() : (i + stops.size() - 1) % stops.size();
  }
  built.focus = stops[next];
  dom_.Focus(built.model->Name(), NameOf(*built.model, stops[next]));
}

void WebDesktop::Focused(std::string_view window, std::string_view name) {
  Built* built = Find(window);
  if (built == nullptr) return;
  // Records a focus the page has already moved, so nothing is sent back. A focused menu item or
  // label leaves the remembered stop alone.
  if (const std::optional<ElementId> id = built->model->Find(name)) {
    const Kind kind = built->model->At(*id).layout.kind;
    if (kind == Kind::kButton || kind == Kind::kMenu) built->focus = *id;
  }
}

bool WebDesktop::KeyDown(Key key, bool repeat, std::string_view window, std::string_view name) {
  if (session_.Ended()) return false;
  Built* top = Top();
  if (top == nullptr) return false;
  switch (key) {
    case Key::kTab:
    case Key::kBackTab:
      MoveFocus(*top, key == Key::kTab);
      return true;
    // The first cancel button takes the key even when it cannot be used; in that case nothing is
    // clicked.
    case Key::kEscape:
      for (ElementId id : top->chain) {
        if (top->model->At(id).layout.is_cancel) {
          if (Usable(*top, id)) session_.Click(*top->model, id, Now());
          return true;
        }
      }
      return false;
    default:
      break;
  }
  // A held key must not click through into the next window: after Enter has clicked, further downs
  // are ignored until KeyUp or Blur. The key is marked before the lookup, so a press that hit no
  // element counts as held too.
  bool& down = down_[static_cast<std::size_t>(key)];
  const bool real = !repeat && !down;
  down = true;
  Built* built = Find(window);
  if (!real || built == nullptr) return true;
  const std::optional<ElementId> id = built->model->Find(name);
  if (!id) return true;
  const Kind kind = built->model->At(*id).layout.kind;
  // With an interval of 500, a button shown at 1000 ignores a key at 1300 and takes one at 1500.
  // Menu items have no such wait.
  if (kind == Kind::kButton && Now() - built->shown_at[Index(*id)] < kDoubleClickMs) return true;
  if (kind == Kind::kButton || kind == Kind::kMenuItem) session_.Click(*built->model, *id, Now());
  return true;
}

void WebDesktop::KeyUp(Key key) {
  if (key == Key::kReturn || key == Key::kEnter || key == Key::kSpace) {
    down_[static_cast<std::size_t>(key)] = false;
  }
}

// Once the page has lost the focus, a key's release may go elsewhere. Without this the key would
// count as held and its next press would be ignored.
void WebDesktop::Blur() { down_ = {}; }

bool WebDesktop::MouseDown(std::string_view window, std::string_view name) {
  // Forgets the former press first, so a refused one leaves nothing for Activate to match.
  pressed_.reset();
  Built* built = Find(window);
  if (built == nullptr) return false;
  const std::optional<ElementId> id = built->model->Find(name);
  if (!id || built->model->At(*id).layout.kind != Kind::kButton) return false;
  if (Now() - built->shown_at[Index(*id)] < kDoubleClickMs) return false;
  pressed_ = {built->model, *id};
  return true;
}

void WebDesktop::Activate(std::string_view window, std::string_view name, bool by_mouse) {
  Built* built = Find(window);
  if (built == nullptr) return;
  const std::optional<ElementId> id = built->model->Find(name);
  if (!id) return;
  const Kind kind = built->model->At(*id).layout.kind;
  if (kind == Kind::kButton) {
    const bool pressed = pressed_ && pressed_->first == built->model && pressed_->second == *id;
    // A press is good for one click. Mouse clicks had their interval checked when the button went
    // down; activations without a mouse are checked here.
    pressed_.reset();
    if (by_mouse ? !pressed : Now() - built->shown_at[Index(*id)] < kDoubleClickMs) return;
  } else if (kind != Kind::kMenuItem) {
    return;
  }
  session_.Click(*built->model, *id, Now());
}

// The time comes from the clock and not from the alarm, so a timeout that rings late still brings
// the session up to the present.
void WebDesktop::Wake() { session_.AdvanceTo(Now()); }

void WebDesktop::Arm() {
  const std::optional<std::int64_t> due = session_.NextDue();
  if (!due) {
    alarm_(std::nullopt);
    return;
  }
  // Turns a point in time into a wait: due at 5000 and now 5020 gives -20, raised to 0, so an
  // overdue event rings as soon as possible.
  alarm_(std::max<std::int64_t>(*due - Now(), 0));
}

}  // namespace quiz::web
