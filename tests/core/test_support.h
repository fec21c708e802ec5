/*
 * Gives the core tests readable failure messages, recordings of what a window model or a session
 * announces, and a way to compare the state of the hub as a set of names. The PrintTo overloads
 * sit in namespace quiz, beside the types they print, because GoogleTest finds them by
 * argument-dependent lookup. Both recorders register on construction and unregister on
 * destruction, so a test sees just what happens after it declares one. HubView observes nothing:
 * it reads the model at the moment of the call, and its result is compared with the sets at the
 * end.
 */
#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/hub_layout.h"
#include "core/session.h"
#include "core/window_model.h"

namespace quiz {

// Every field of a layout row, for test messages.
inline void PrintTo(const ElementLayout& row, std::ostream* out) {
  // An unset colour prints as "default", which keeps it apart from a colour whose value is 0.
  const auto colour = [](const std::optional<Colour>& c) {
    return c ? std::to_string(*c) : std::string("default");
  };
  *out << "{" << row.name << " kind " << static_cast<int>(row.kind) << " in \"" << row.container
       << "\" at " << row.rect.left << "," << row.rect.top << " " << row.rect.width << "x"
       << row.rect.height << " caption \"" << row.caption << "\" back " << colour(row.back_color)
       << " fore " << colour(row.fore_color) << " font \"" << row.font.face << "\" "
       << row.font.points << (row.font.bold ? " bold" : "") << (row.font.italic ? " italic" : "")
       << " align " << static_cast<int>(row.alignment) << " style "
       << static_cast<int>(row.back_style) << " border " << colour(row.border_color) << " tab "
       << row.tab_index << " interval " << row.interval << " labelled by \"" << row.labelled_by
       << "\" described by \"" << row.described_by << "\" grouped by \"" << row.grouped_by
       << "\" disabled \"" << row.disabled_reading << "\" spoken \"" << row.spoken << "\"/\""
       << row.spoken_blank << "\"" << (row.is_default ? " default" : "")
       << (row.is_cancel ? " cancel" : "") << (row.deliberate ? " deliberate" : "")
       << (row.visible ? " visible" : " hidden") << (row.enabled ? " enabled" : " disabled") << "}";
}

inline void PrintTo(const WindowLayout& window, std::ostream* out) {
  *out << "{" << window.name << " title \"" << window.title << "\" reads \""
       << window.accessible_name << "\" " << window.client_width << "x" << window.client_height
       << " back " << window.back_color << (window.modal ? " modal" : "") << "}";
}

}  // namespace quiz

namespace quiz::testing {

// Records every change notice of one window, in order, as
// "Window.Element.Property", from its construction until it goes out of
// scope. The window must outlive it.
class Recorder final : public WindowObserver {
 public:
  explicit Recorder(const WindowModel& model) : model_(model) { model_.AddObserver(this); }
  ~Recorder() { model_.RemoveObserver(this); }
  // A copy would not register itself, yet its destructor would unregister it, so copying is ruled
  // out.
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  void Changed(const WindowModel& model, ElementId id, Property property) override {
    // The name is picked by the number of the enumerator, so this list must follow the order of
    // Property and cover each of its values.
    static constexpr const char* kNames[] = {"Visible", "Enabled", "BackColor", "Text", "Caption"};
    notices.push_back(std::string(model.Name()) + "." + std::string(model.At(id).layout.name) +
                      "." + kNames[static_cast<int>(property)]);
  }
  std::vector<std::string> notices;

 private:
  const WindowModel& model_;
};

// What the session tells its observers, with what the windows show then.
class SessionLog final : public Session::Observer {
 public:
  explicit SessionLog(Session& session) : session_(session) { session_.AddObserver(this); }
  ~SessionLog() { session_.RemoveObserver(this); }
  SessionLog(const SessionLog&) = delete;
  SessionLog& operator=(const SessionLog&) = delete;

  // Visibility is read during the call, so "opened Form2, hidden, hub hidden" means that the
  // window was announced before it was shown and after the hub had gone.
  void Opened(const WindowModel& window) override {
    events.push_back("opened " + std::string(window.Name()) +
                     (window.Visible(WindowModel::kWindow) ? ", shown" : ", hidden") + HubState());
  }
  void Destroyed(const WindowModel& window) override {
    events.push_back("destroyed " + std::string(window.Name()) + HubState());
  }
  void Ended() override { events.push_back("ended"); }
  void Settled() override { events.push_back("settled"); }

  std::vector<std::string> events;

 private:
  // Asks the session anew at each event; a test can therefore tell from the text whether the hub
  // changed before or after a window came or went.
  std::string HubState() {
    return session_.Hub().Visible(WindowModel::kWindow) ? ", hub shown" : ", hub hidden";
  }
  Session& session_;
};

// The names of the visible elements that make up a view of the hub: the
// top-level elements other than timers and menus, with the 13 ticket
// buttons counted as one "Tickets" entry when all are visible.
inline std::set<std::string> HubView(const WindowModel& hub) {
  std::set<std::string> names;
  int tickets_visible = 0;
  for (const HubTicketRow& row : kHubTickets) {
    if (hub.Visible(hub.Id(row.button))) ++tickets_visible;
  }
  if (tickets_visible == kTicketCount) names.insert("Tickets");
  // No view set below has this entry, so a grid with, say, 5 of its 13 buttons visible fails the
  // comparison instead of passing unnoticed.
  if (tickets_visible != 0 && tickets_visible != kTicketCount) names.insert("SomeTickets");
  for (ElementId id : hub.Elements()) {
    const Element& e = hub.At(id);
    // A container index of 0 or more means that the element lies inside another one; the container
    // alone stands for its contents.
    if (e.container >= 0 || !e.visible) continue;
    if (e.layout.kind == Kind::kTimer || e.layout.kind == Kind::kMenu ||
        e.layout.kind == Kind::kMenuItem)
      continue;
    std::string name(e.layout.name);
    bool is_ticket = false;
    // Ticket buttons were counted above; listing them here as well would add names that no
    // expected set has.
    for (const HubTicketRow& row : kHubTickets) is_ticket |= row.button == name;
    if (!is_ticket) names.insert(name);
  }
  return names;
}

inline const std::set<std::string> kCreditsView = {"Label1"};
inline const std::set<std::string> kMenuView = {"Label2", "Label3", "Shape1", "Frame1", "Tickets"};
inline const std::set<std::string> kAboutView = {"Label1", "Command1"};
inline const std::set<std::string> kFinalView = {"Frame2", "Command99"};
// The union of kAboutView and kFinalView.
inline const std::set<std::string> kAboutOverFinalView = {"Label1", "Command1", "Frame2",
                                                          "Command99"};

}  // namespace quiz::testing
