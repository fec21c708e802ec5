#include "ui/mirror.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

#include "ui/caption_button.h"
#include "ui/choice_group.h"
#include "ui/frame_box.h"
#include "ui/shape_widget.h"
#include "ui/units.h"

namespace quiz::ui {

namespace {

// Joins several lambdas into one visitor, from which std::visit picks a call operator by the type
// held.
template <typename... Visits>
struct Overloaded : Visits... {
  using Visits::operator()...;
};
// Clang before 17 does not deduce an aggregate's arguments by itself.
template <typename... Visits>
Overloaded(Visits...) -> Overloaded<Visits...>;

// The fallback comes from the application's palette, because the widget's own may still hold a
// colour from an earlier call.
QColor BackColour(const Element& element, QPalette::ColorRole fallback) {
  return element.back_color ? ToColour(*element.back_color)
                            : QApplication::palette().color(fallback);
}

// The back colour of a label or a frame is its palette's window colour,
// painted only where the element is opaque.
void FillBackground(QWidget& widget, const QColor& colour, bool opaque) {
  // Starting from the widget's present palette keeps the text colour it was given when it was
  // made.
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, colour);
  widget.setPalette(palette);
  widget.setAutoFillBackground(opaque);
}

// Calls set with the widget or the action that shows the view: a menu by
// its own action, never its popup.
template <typename Set>
void ForWidgetOrAction(const ElementView& view, const Set& set) {
  // The pointer overload covers the widgets and QAction alike, so set has to compile for both.
  std::visit(Overloaded{[&](MenuView v) { set(*v.menu->menuAction()); },
                        [&](auto* target) { set(*target); }, [](std::monostate) {}},
             view);
}

}  // namespace

void Mirror(const ElementView& view, const Element& element, Property property) {
  const auto nothing = [](const auto&) {};
  switch (property) {
    case Property::kVisible:
      ForWidgetOrAction(view, [&](auto& target) { target.setVisible(element.visible); });
      break;
    case Property::kEnabled:
      ForWidgetOrAction(view, [&](auto& target) { target.setEnabled(element.enabled); });
      break;
    case Property::kBackColor:
      std::visit(
          Overloaded{
              [&](CaptionButton* v) { v->SetFace(BackColour(element, QPalette::Button)); },
              [&](ShapeWidget* v) { v->SetFill(BackColour(element, QPalette::Window)); },
              [&](QLabel* v) {
                FillBackground(*v, BackColour(element, QPalette::Window),
                               element.layout.back_style == BackStyle::kOpaque);
              },
              [&](FrameBox* v) { FillBackground(*v, BackColour(element, QPalette::Window), true); },
              nothing},
          view);
      break;
    case Property::kText:
      std::visit(Overloaded{[&](QLineEdit* v) { v->setText(ToQString(element.text)); }, nothing},
                 view);
      break;
    case Property::kCaption: {
      const QString caption = DisplayText(element.caption);
      std::visit(
          Overloaded{[&](CaptionButton* v) { v->setText(caption); },
                     [&](QLabel* v) { v->setText(caption); },
                     [&](FrameBox* v) { v->SetCaption(caption); },
                     // A menu's caption is its mnemonic too (Alt and
                     // the first letter); the mark is not drawn.
                     [&](MenuView v) {
                       QString text = caption;
                       v.menu->menuAction()->setText(
                           QLatin1Char('&') + text.replace(QLatin1Char('&'), QLatin1String("&&")));
                     },
                     [&](QAction* v) { v->setText(caption); }, nothing},
          view);
      break;
    }
  }
}

// One visible button is enough to show the group, and an empty list hides it. The model is asked
// rather than the widgets: a button inside a hidden group reports itself as not visible, so the
// group could never come back.
void MirrorGroup(const ChoiceGroupView& group, const WindowModel& model) {
  group.widget->setVisible(std::any_of(group.buttons.begin(), group.buttons.end(),
                                       [&](ElementId id) { return model.Visible(id); }));
}

}  // namespace quiz::ui
