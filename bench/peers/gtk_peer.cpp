// The same quiz written the plainest way in GTK 3, as a yardstick for the
// benchmark: stock widgets on a GtkFixed at the layout's pixels, the looks
// in one style sheet made at start, the hub a window that hides while a
// ticket window is open, a new ticket window for every ticket, destroyed
// when it is left, and the scores written when the hub comes back. No
// timers: a click on the credits brings the menu.

#include <gtk/gtk.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/peers/quiz_plan.h"
#include "core/palette.h"
#include "core/score_ledger.h"

namespace quiz::bench {
namespace {

// Each pass erases the "\r" of the first "\r\n" found, so "a\r\nb" becomes "a\nb". The search
// restarts at the front, so "\r\r\n" also ends as a single "\n"; a lone "\r" stays.
std::string Text(std::string_view utf8) {
  std::string text(utf8);
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// The class name comes from the resolved face, so fonts that resolve alike share one rule.
// InstallStyle and Elements::Make must both take the name from here or a widget's class finds no
// rule. A bold "DejaVu Sans" at 12 pixels gives "font-DejaVu_Sans-12-bold".
std::string FontClass(const Font& font) {
  const FaceSpec face = FaceOf(font);
  std::string name = "font-" + std::string(face.family) + "-" + std::to_string(face.pixels) +
                     (face.bold ? "-bold" : "") + (face.italic ? "-italic" : "");
  for (char& c : name) {
    // A space in a CSS selector means a descendant, so a family name of two words would break the
    // rule.
    if (c == ' ') c = '_';
  }
  return name;
}

// Drops the leading "#", which has its own meaning in a selector: "fg-" with "#ff0000" gives
// "fg-ff0000".
std::string ColourClass(const char* what, Colour colour) { return what + Hex(colour).substr(1); }

// One style sheet for every look the windows use, keyed by classes.
void InstallStyle() {
  // The set drops the repeats that come from many rows sharing a look. It also sorts the rules by
  // text, so class rules land ahead of those for "button" or "label"; they still win, because a
  // class selector outranks an element name wherever it stands.
  std::set<std::string> rules = {
      "* { transition: none; }",
      "window, menubar, menu, button, entry { font-family: \"DejaVu Sans\"; font-size: 12px; }",
      "label { color: black; }",
      "button { padding: 2px; min-height: 0; min-width: 0; border-radius: 0; }",
      "entry { padding: 0 2px; min-height: 0; min-width: 0; border-radius: 0; }",
  };
  std::vector<const WindowPlan*> plans = {&Hub()};
  for (int k = 1; k <= 13; ++k) plans.push_back(&Ticket(k));
  // Red is seeded by hand because OpenTicket puts it on a button at run time, whether or not a row
  // of the plans uses it.
  std::vector<Colour> backs = {palette::kRed};
  for (const WindowPlan* plan : plans) {
    backs.push_back(plan->window.back_color);
    for (const ElementLayout& row : plan->rows) {
      if (row.back_color) backs.push_back(*row.back_color);
      if (row.fore_color) {
        rules.insert(std::string(".") + ColourClass("fg-", *row.fore_color) +
                     " { color: " + Hex(*row.fore_color) + "; }");
      }
      // Make tests for an empty face in the same way, so a font class is given out only where a
      // rule was written for it.
      if (!row.font.face.empty()) {
        const FaceSpec face = FaceOf(row.font);
        rules.insert(std::string(".") + FontClass(row.font) + " { font-family: \"" +
                     std::string(face.family) + "\"; font-size: " + std::to_string(face.pixels) +
                     "px; font-weight: " + (face.bold ? "bold" : "normal") +
                     "; font-style: " + (face.italic ? "italic" : "normal") + "; }");
      }
    }
  }
  for (Colour colour : backs) {
    // A theme may draw buttons with a background image, which would lie over the plain colour.
    rules.insert(std::string(".") + ColourClass("bg-", colour) +
                 " { background-color: " + Hex(colour) + "; background-image: none; }");
  }
  std::string css;
  for (const std::string& rule : rules) css += rule + "\n";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  // Attached to the screen, the sheet also reaches the ticket windows made later. The screen takes
  // its own reference, so the one held here can be dropped.
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

void AddClass(GtkWidget* widget, const std::string& name) {
  gtk_style_context_add_class(gtk_widget_get_style_context(widget), name.c_str());
}

void RemoveClass(GtkWidget* widget, const std::string& name) {
  gtk_style_context_remove_class(gtk_widget_get_style_context(widget), name.c_str());
}

GtkWidget* MakeLabel(const ElementLayout& row) {
  GtkWidget* label = gtk_label_new(Text(row.caption).c_str());
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  const bool centre = row.alignment == Alignment::kCentre;
  gtk_label_set_justify(GTK_LABEL(label), centre ? GTK_JUSTIFY_CENTER : GTK_JUSTIFY_LEFT);
  // Justification aligns the lines of a text with each other, while xalign places the whole block
  // in the widget; a one-line caption is centred by xalign alone.
  gtk_label_set_xalign(GTK_LABEL(label), centre ? 0.5f : 0.0f);
  gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
  // Wrapped at the width it is given, not at its whole text's.
  gtk_label_set_max_width_chars(GTK_LABEL(label), 1);
  return label;
}

// A window's client area: its widgets by element name on a GtkLayout. The
// elements of a frame lie on the same GtkLayout above it and show and hide
// with it.
class Elements {
 public:
  // Makes the widgets in three passes, because a GtkLayout draws later children over earlier ones.
  // The plan is kept by reference and must outlive this object; an empty credits_click leaves the
  // credits a plain label.
  Elements(const WindowPlan& plan, GtkWidget* client, const std::function<void()>& credits_click)
      : plan_(plan) {
    for (int pass = 0; pass < 3; ++pass) {
      for (const ElementLayout& row : plan.rows) {
        const bool lies_above =
            row.kind == Kind::kButton || row.kind == Kind::kTextBox || row.kind == Kind::kFrame;
        // The container is tested first: a button inside a frame goes to pass 2, after its frame,
        // and not to pass 1 with the free buttons.
        const int row_pass = !row.container.empty() ? 2 : lies_above ? 1 : 0;
        if (row_pass == pass) Make(row, client, credits_click);
      }
    }
  }

  // Throws std::out_of_range for an unknown name, and for the timers and menu rows that Make
  // skips.
  GtkWidget* operator[](std::string_view name) const { return widgets_.at(std::string(name)); }
  // GTK doesn't know that a frame's elements belong to it, as they are its siblings, so they are
  // switched here. Showing a frame brings back only the elements the layout marks visible,
  // whatever was shown or hidden singly before.
  void SetVisible(std::string_view name, bool visible) {
    gtk_widget_set_visible((*this)[name], visible);
    for (const ElementLayout& row : plan_.rows) {
      if (row.container == name) gtk_widget_set_visible((*this)[row.name], visible && row.visible);
    }
  }
  void Show(std::string_view name) { SetVisible(name, true); }
  void Hide(std::string_view name) { SetVisible(name, false); }

 private:
  void Make(const ElementLayout& row, GtkWidget* client,
            const std::function<void()>& credits_click) {
    GtkWidget* widget = nullptr;
    GtkWidget* styled = nullptr;  // the widget that takes the fonts and colours
    switch (row.kind) {
      case Kind::kLabel:
        styled = MakeLabel(row);
        // A GtkLabel has no window of its own to receive mouse events, so the credits sit in an
        // event box.
        if (row.name == Hub().credits && credits_click) {
          widget = gtk_event_box_new();
          gtk_container_add(GTK_CONTAINER(widget), styled);
          gtk_widget_show(styled);
          g_signal_connect_data(widget, "button-release-event",
                                G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                                  (*static_cast<std::function<void()>*>(data))();
                                  return TRUE;
                                }),
                                new std::function<void()>(credits_click), nullptr, GConnectFlags{});
        }
        if (row.back_style == BackStyle::kOpaque && row.back_color) {
          AddClass(styled, ColourClass("bg-", *row.back_color));
        }
        break;
      case Kind::kButton: {
        widget = gtk_button_new();
        GtkWidget* caption = MakeLabel(row);
        gtk_label_set_justify(GTK_LABEL(caption), GTK_JUSTIFY_CENTER);
        gtk_label_set_xalign(GTK_LABEL(caption), 0.5f);
        gtk_label_set_yalign(GTK_LABEL(caption), 0.5f);
        gtk_container_add(GTK_CONTAINER(widget), caption);
        gtk_widget_show(caption);
        if (row.back_color) AddClass(widget, ColourClass("bg-", *row.back_color));
        break;
      }
      case Kind::kTextBox:
        widget = gtk_entry_new();
        gtk_editable_set_editable(GTK_EDITABLE(widget), FALSE);
        // Without this an entry asks for a default width of its own, which could exceed the
        // layout's.
        gtk_entry_set_width_chars(GTK_ENTRY(widget), 0);
        break;
      case Kind::kFrame: {
        widget = gtk_frame_new(nullptr);
        if (!row.caption.empty()) {
          GtkWidget* caption = gtk_label_new(Text(row.caption).c_str());
          AddClass(caption, FontClass(row.font));
          if (row.fore_color) AddClass(caption, ColourClass("fg-", *row.fore_color));
          gtk_frame_set_label_widget(GTK_FRAME(widget), caption);
          gtk_widget_show(caption);
        }
        if (row.back_color) AddClass(widget, ColourClass("bg-", *row.back_color));
        break;
      }
      case Kind::kShape:
        widget = gtk_label_new(nullptr);
        if (row.back_color) AddClass(widget, ColourClass("bg-", *row.back_color));
        break;
      default:
        return;  // timers and the menu rows
    }
    if (styled != nullptr) {
      if (!row.font.face.empty()) AddClass(styled, FontClass(row.font));
      if (row.fore_color) AddClass(styled, ColourClass("fg-", *row.fore_color));
      if (widget == nullptr) widget = styled;
    }
    // An element in a frame is placed relative to that frame: at (8, 16) in a frame whose client
    // area position is (100, 200), it goes to (108, 216) on the layout.
    PixelRect rect = ToPixels(row.rect);
    if (!row.container.empty()) {
      const PixelRect outer = plan_.ClientRect(row.container);
      rect.x += outer.x;
      rect.y += outer.y;
    }
    gtk_widget_set_size_request(widget, rect.width, rect.height);
    gtk_layout_put(GTK_LAYOUT(client), widget, rect.x, rect.y);
    gtk_widget_set_sensitive(widget, row.enabled);
    gtk_widget_set_visible(
        widget, row.visible && (row.container.empty() || plan_.Row(row.container).visible));
    // The outermost widget is stored, for the credits the event box, so hiding it hides the label
    // inside too.
    widgets_[std::string(row.name)] = widget;
  }

  const WindowPlan& plan_;
  std::map<std::string, GtkWidget*> widgets_;
};

GtkWidget* MakeWindow() {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
  gtk_window_set_skip_pager_hint(GTK_WINDOW(window), TRUE);
  gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_UTILITY);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  return window;
}

// A GtkLayout rather than a GtkFixed: a GtkFixed asks its wrapping labels
// for their height at their narrowest and grows to hold it.
GtkWidget* MakeClient(const WindowPlan& plan) {
  GtkWidget* layout = gtk_layout_new(nullptr, nullptr);
  // A GtkLayout does not derive its size from its children, so the request is what gives the
  // fixed-size window its dimensions.
  gtk_widget_set_size_request(layout, plan.ClientWidth(), plan.ClientHeight());
  return layout;
}

// The signal needs a plain function pointer, so the callable is copied to the heap and passed as
// data. The connection owns the copy and frees it once the button is gone and a running call has
// returned, which lets LeaveTicket destroy the window whose button called it.
template <typename Call>
void OnClick(GtkWidget* button, Call call) {
  g_signal_connect_data(
      button, "clicked",
      G_CALLBACK(+[](GtkWidget*, gpointer data) { (*static_cast<Call*>(data))(); }),
      new Call(std::move(call)), +[](gpointer data, GClosure*) { delete static_cast<Call*>(data); },
      GConnectFlags{});
}

// Holds the hub for the whole run and at most one ticket window. Control goes from ShowMenu to
// OpenTicket, through three calls of Answer, to LeaveTicket and back to the hub. The signal
// handlers keep a pointer to this object, so it must stay in place while the event loop runs.
class Quiz {
 public:
  Quiz();

 private:
  void ShowMenu();
  void ShowCredits();
  void OpenTicket(int k);
  void Answer(int k, std::size_t question, std::string_view button);
  void LeaveTicket(int k);
  void SetBoxText(std::string_view box, const std::string& text) {
    gtk_entry_set_text(GTK_ENTRY(elements_[box]), text.c_str());
  }

  ScoreLedger ledger_;
  GtkWidget* hub_ = MakeWindow();
  // The callback captures this before the object is complete, which works because it is not called
  // until the event loop delivers a click.
  Elements elements_{Hub(), MakeClient(Hub()), [this] { ShowMenu(); }};
  GtkWidget* ticket_ = nullptr;
  std::unique_ptr<Elements> ticket_elements_;
  // Tickets left so far, not tickets opened; 13 means the final view is up.
  int taken_ = 0;
};

Quiz::Quiz() {
  const HubPlan& plan = Hub();
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* bar = gtk_menu_bar_new();
  GtkWidget* top = gtk_menu_item_new_with_label("Меню");
  GtkWidget* menu = gtk_menu_new();
  GtkWidget* end = gtk_menu_item_new_with_label("Выход");
  GtkWidget* about = gtk_menu_item_new_with_label("О программе");
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), end);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), about);
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
  g_signal_connect(end, "activate", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect_data(about, "activate", G_CALLBACK(+[](GtkWidget*, gpointer quiz) {
                          static_cast<Quiz*>(quiz)->ShowCredits();
                        }),
                        this, nullptr, GConnectFlags{});
  // The layout made in the member initialiser was not stored, so it is fetched back as the parent
  // of the credits' event box.
  GtkWidget* client = gtk_widget_get_parent(elements_[plan.credits]);
  AddClass(hub_, ColourClass("bg-", plan.window.back_color));
  gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), client, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(hub_), box);
  // Only the menu bar gets show_all. On the client area it would reveal the elements the layout
  // starts hidden.
  gtk_widget_show_all(bar);
  gtk_widget_show(client);
  gtk_widget_show(box);

  OnClick(elements_["Command1"], [this] { ShowMenu(); });
  OnClick(elements_[plan.exit_button], [] { gtk_main_quit(); });
  for (int k = 1; k <= 13; ++k) {
    OnClick(elements_[plan.ticket_buttons[static_cast<std::size_t>(k - 1)]],
            [this, k] { OpenTicket(k); });
    SetBoxText(plan.results_boxes[static_cast<std::size_t>(k - 1)], ledger_.TicketText(k));
  }
  gtk_widget_show(hub_);
}

void Quiz::ShowMenu() {
  const HubPlan& plan = Hub();
  elements_.Hide(plan.credits);
  elements_.Hide("Command1");
  for (std::string_view name : plan.menu_view) elements_.Show(name);
}

void Quiz::ShowCredits() {
  const HubPlan& plan = Hub();
  // Once the last ticket is left the final view stays; without this check the credits, and then
  // the menu, could come up over it.
  if (taken_ == 13) return;
  for (std::string_view name : plan.menu_view) elements_.Hide(name);
  elements_.Show(plan.credits);
  elements_.Show("Command1");
}

// Disabling the button means each ticket can be taken once, which is what lets taken_ reach 13
// exactly when all are done.
void Quiz::OpenTicket(int k) {
  GtkWidget* button = elements_[Hub().ticket_buttons[static_cast<std::size_t>(k - 1)]];
  // Both classes set the background with equal weight, so with both present the order in the sheet
  // would pick the colour.
  RemoveClass(button, ColourClass("bg-", palette::kLightGreen));
  AddClass(button, ColourClass("bg-", palette::kRed));
  gtk_widget_set_sensitive(button, FALSE);
  gtk_widget_hide(hub_);

  const TicketPlan& plan = Ticket(k);
  ticket_ = MakeWindow();
  GtkWidget* client = MakeClient(plan);
  AddClass(ticket_, ColourClass("bg-", plan.window.back_color));
  ticket_elements_ = std::make_unique<Elements>(plan, client, nullptr);
  for (std::size_t q = 0; q < 3; ++q) {
    for (std::string_view answer : plan.answers[q]) {
      OnClick((*ticket_elements_)[answer], [this, k, q, answer] { Answer(k, q, answer); });
    }
  }
  OnClick((*ticket_elements_)[plan.results], [this, k] { LeaveTicket(k); });
  gtk_container_add(GTK_CONTAINER(ticket_), client);
  gtk_widget_show(client);
  gtk_widget_show(ticket_);
}

// Question counts from 0. A click on 0 or 1 hides that question with its answers and shows the
// next; a click on 2 shows the results button instead. A point is added only if the clicked name
// is the scoring one.
void Quiz::Answer(int k, std::size_t question, std::string_view button) {
  const TicketPlan& plan = Ticket(k);
  if (button == plan.scoring[question]) ledger_.AddPoint(k);
  for (std::string_view answer : plan.answers[question]) ticket_elements_->Hide(answer);
  ticket_elements_->Hide(plan.questions[question]);
  if (question < 2) {
    for (std::string_view answer : plan.answers[question + 1]) ticket_elements_->Show(answer);
    ticket_elements_->Show(plan.questions[question + 1]);
  } else {
    ticket_elements_->Show(plan.results);
  }
}

// After the destroy, ticket_elements_ still holds pointers to dead widgets until the next
// OpenTicket replaces it, so nothing may use it in between.
void Quiz::LeaveTicket(int k) {
  gtk_widget_destroy(ticket_);
  ticket_ = nullptr;
  ++taken_;
  const HubPlan& plan = Hub();
  SetBoxText(plan.results_boxes[static_cast<std::size_t>(k - 1)], ledger_.TicketText(k));
  SetBoxText(plan.total_box, ledger_.TotalText());
  if (taken_ == 13) {
    for (std::string_view name : plan.menu_view) elements_.Hide(name);
    gtk_label_set_text(GTK_LABEL(elements_[plan.final_total]), ledger_.TotalText().c_str());
    elements_.Show(plan.final_panel);
    elements_.Show(plan.exit_button);
  }
  // The hub is shown last, so it appears with its scores and, after the thirteenth ticket, its
  // final view already in place.
  gtk_widget_show(hub_);
}

}  // namespace
}  // namespace quiz::bench

// GTK must be initialised first: the style sheet needs the default screen and the Quiz constructor
// creates widgets.
int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  quiz::bench::InstallStyle();
  quiz::bench::Quiz quiz;
  gtk_main();
  return 0;
}
