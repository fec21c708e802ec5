#include "tests/ui/mismatches.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <vector>

#include "ui/accessibility.h"
#include "ui/caption_button.h"
#include "ui/choice_group.h"
#include "ui/shape_widget.h"
#include "ui/units.h"

namespace quiz::ui::testing {

namespace {

// Appends a line when the widget's value differs from the model's.
template <typename T>
void Compare(QStringList& out, std::string_view name, const char* what, const T& widget,
             const T& model) {
  // Both values share the type T, so callers bring them to one type first, as the alignment check
  // does with its casts to int.
  if (widget == model) return;
  QString line = ToQString(name) + QLatin1Char('.') + QLatin1String(what) + QStringLiteral(": ");
  // The temporary QDebug writes into the string and is gone at the end of this statement, so the
  // line is complete before it is appended. QDebug also puts strings in quotes, which makes an
  // empty caption or a trailing space visible.
  QDebug(&line).nospace() << "widget " << widget << ", model " << model;
  out << line;
}

// With an invalid QColor as the fallback, an element without a colour matches a widget whose
// colour is also invalid, not one that is black.
QColor Colour(const std::optional<Colour>& colour, const QColor& otherwise) {
  return colour ? ToColour(*colour) : otherwise;
}

// What a font resolves to on this desktop.
QString Resolved(const QFont& font) {
  // QFontInfo tells which font was really matched, not which was asked for, so two requests that
  // end in the same face and size compare equal. A bold 13 pixel match of a family "Sans" gives
  // "Sans 13px bold".
  const QFontInfo info(font);
  return QStringLiteral("%1 %2px%3%4")
      .arg(info.family())
      .arg(info.pixelSize())
      .arg(info.bold() ? QStringLiteral(" bold") : QString())
      .arg(info.italic() ? QStringLiteral(" italic") : QString());
}

// Buttons, text boxes and frames lie above labels and shapes.
bool LiesAbove(Kind kind) {
  return kind == Kind::kButton || kind == Kind::kTextBox || kind == Kind::kFrame;
}

// What a screen reader is to read as the element's name: the reading of
// the label that names it, or its own sentence; for an element read
// differently while disabled, its caption; then what it adds while
// disabled. Empty where it reads as what it shows.
QString ExpectedName(const WindowModel& model, ElementId id) {
  const Element& element = model.At(id);
  const ElementLayout& row = element.layout;
  QString name;
  if (!row.labelled_by.empty()) {
    // A box is named by its label once it shows something.
    const bool blank = row.kind == Kind::kTextBox && element.text.empty();
    name = blank ? QStringLiteral(" ") : Reading(model, model.Id(row.labelled_by));
  } else if (!row.spoken.empty()) {
    name = Reading(model, id);
  } else if (!row.disabled_reading.empty()) {
    name = SpokenText(element.caption);
  }
  if (!row.disabled_reading.empty() && !element.enabled) {
    name += QLatin1Char(' ') + ToQString(row.disabled_reading);
  }
  return name;
}

class Comparison {
 public:
  // Keeps references to both sides, so they must outlive the object. The list of differences is
  // never cleared, so an object serves for one run.
  Comparison(const WindowModel& model, const WindowWidget& window)
      : model_(model), window_(window) {}

  QString Mismatches() {
    CompareWindow();
    for (ElementId id : model_.Elements()) CompareElement(id);
    CompareStacking();
    CompareFocusChain();
    return out_.join(QLatin1Char('\n'));
  }

 private:
  const QWidget* WidgetOf(ElementId id) const {
    // The search goes through all descendants, so elements inside frames and groups are found too.
    // It gives null where no widget bears the name, and callers test for that where it can happen.
    return window_.findChild<const QWidget*>(ToQString(model_.At(id).layout.name));
  }

  // The widget whose place among its siblings stacks the element: the
  // group of choices a button is in, else its own.
  static const QWidget* StackedAs(const QWidget& widget) {
    // A grouped button is a child of its group, so its own index among the group's children says
    // nothing about the labels beside the group.
    const QWidget* parent = widget.parentWidget();
    return qobject_cast<const ChoiceGroup*>(parent) != nullptr ? parent : &widget;
  }

  void CompareWindow() {
    const WindowLayout& layout = model_.Window();
    const std::string_view name = layout.name;
    Compare(out_, name, "visible", window_.isVisible(), model_.Visible(WindowModel::kWindow));
    Compare(out_, name, "name", window_.objectName(), ToQString(layout.name));
    Compare(out_, name, "title", window_.windowTitle(), ToQString(layout.title));
    Compare(out_, name, "reads", window_.accessibleName(), ToQString(layout.accessible_name));
    Compare(out_, name, "modal", window_.isModal(), layout.modal);
    Compare(out_, name, "client size", window_.Client()->size(),
            ClientSize(layout, window_.Scale()));
    Compare(out_, name, "fill", window_.Client()->palette().color(QPalette::Window),
            ToColour(layout.back_color));
  }

  void CompareElement(ElementId id) {
    const Element& element = model_.At(id);
    const ElementLayout& row = element.layout;
    // Timers are the session's; they have nothing on screen.
    if (row.kind == Kind::kTimer) return;
    if (row.kind == Kind::kMenu || row.kind == Kind::kMenuItem) {
      CompareAction(element);
      return;
    }
    const QWidget* widget = WidgetOf(id);
    if (widget == nullptr) {
      out_ << ToQString(row.name) + ": no widget";
      return;
    }
    const std::string_view name = row.name;
    Compare(out_, name, "visible", !widget->isHidden(), element.visible);
    Compare(out_, name, "enabled", widget->isEnabled(), element.enabled);
    ComparePlace(element, *widget);
    Compare(out_, name, "font", Resolved(widget->font()),
            Resolved(ElementFont(row.font, window_.Scale())));
    Compare(out_, name, "reads", widget->accessibleName(), ExpectedName(model_, id));
    Compare(out_, name, "described as", widget->accessibleDescription(), ExpectedDescription(id));
    const QColor back = Colour(element.back_color, QColor());
    switch (row.kind) {
      case Kind::kButton: {
        const auto* button = qobject_cast<const CaptionButton*>(widget);
        Compare(out_, name, "face", button->Face(), back);
        Compare(out_, name, "caption", button->text(), DisplayText(element.caption));
        Compare(out_, name, "takes the focus", (button->focusPolicy() & Qt::TabFocus) != 0,
                row.tab_index >= 0);
        break;
      }
      case Kind::kLabel: {
        const auto* label = qobject_cast<const QLabel*>(widget);
        Compare(out_, name, "caption", label->text(), DisplayText(element.caption));
        const bool opaque = row.back_style == BackStyle::kOpaque;
        Compare(out_, name, "opaque", label->autoFillBackground(), opaque);
        if (opaque) Compare(out_, name, "fill", label->palette().color(QPalette::Window), back);
        Compare(out_, name, "ink", label->palette().color(QPalette::WindowText),
                Colour(row.fore_color, Qt::black));
        // A label wraps at its width, starts at its top edge and cuts what
        // does not fit at the bottom.
        Compare(out_, name, "wraps", label->wordWrap(), true);
        Compare(
            out_, name, "alignment", static_cast<int>(label->alignment()),
            static_cast<int>(Qt::AlignTop | (row.alignment == Alignment::kCentre ? Qt::AlignHCenter
                                                                                 : Qt::AlignLeft)));
        Compare(out_, name, "takes the focus", label->focusPolicy() != Qt::NoFocus, false);
        break;
      }
      case Kind::kTextBox: {
        const auto* box = qobject_cast<const QLineEdit*>(widget);
        Compare(out_, name, "text", box->text(), ToQString(element.text));
        Compare(out_, name, "read only", box->isReadOnly(), true);
        break;
      }
      case Kind::kFrame: {
        const auto* frame = qobject_cast<const QGroupBox*>(widget);
        Compare(out_, name, "caption", frame->title(), DisplayText(element.caption));
        Compare(out_, name, "fill", frame->palette().color(QPalette::Window), back);
        if (row.fore_color) {
          Compare(out_, name, "ink", frame->palette().color(QPalette::WindowText),
                  ToColour(*row.fore_color));
        }
        break;
      }
      case Kind::kShape: {
        const auto* shape = qobject_cast<const ShapeWidget*>(widget);
        Compare(out_, name, "fill", shape->Fill(), back);
        if (row.border_color) {
          Compare(out_, name, "border", shape->Border(), ToColour(*row.border_color));
        }
        break;
      }
      default:
        break;
    }
  }

  // The reading of its described_by label; for an answer, its place among
  // the answers of its question in tab order.
  QString ExpectedDescription(ElementId id) const {
    const ElementLayout& row = model_.At(id).layout;
    if (!row.described_by.empty()) return Reading(model_, model_.Id(row.described_by));
    if (row.grouped_by.empty()) return {};
    std::vector<int> order;
    for (ElementId other : model_.Elements()) {
      if (model_.At(other).layout.grouped_by == row.grouped_by) {
        order.push_back(model_.At(other).layout.tab_index);
      }
    }
    std::sort(order.begin(), order.end());
    const auto place = std::find(order.begin(), order.end(), row.tab_index) - order.begin() + 1;
    return QStringLiteral("вариант %1 из %2").arg(place).arg(order.size());
  }

  void CompareAction(const Element& element) {
    const std::string_view name = element.layout.name;
    const auto* action = window_.findChild<const QAction*>(ToQString(name));
    if (action == nullptr) {
      out_ << ToQString(name) + ": no menu action";
      return;
    }
    Compare(out_, name, "visible", action->isVisible(), element.visible);
    Compare(out_, name, "enabled", action->isEnabled(), element.enabled);
    // A menu's caption carries its mnemonic mark, which is not drawn.
    QString caption = action->text();
    if (element.layout.kind == Kind::kMenu) {
      caption = caption.startsWith(QLatin1Char('&'))
                    ? caption.mid(1).replace(QLatin1String("&&"), QLatin1String("&"))
                    : QStringLiteral("(no mnemonic) ") + caption;
    }
    Compare(out_, name, "caption", caption, DisplayText(element.caption));
  }

  // Where the row puts the element at the window's scale, in the client
  // area, inside its container; a button of a group of choices lies in the
  // group, which is in the container and reads as the group's label.
  void ComparePlace(const Element& element, const QWidget& widget) {
    const ElementLayout& row = element.layout;
    const double scale = window_.Scale();
    QRect expected = PixelRect(row.rect, scale);
    const QWidget* container = window_.Client();
    if (element.container >= 0) {
      // Rows give places relative to their container, while the comparison is made in client
      // coordinates. An element at pixel (8, 12) in a container at (100, 40) is expected at (108,
      // 52). A negative container index means that it lies directly in the client area.
      expected.translate(PixelRect(model_.At(element.container).layout.rect, scale).topLeft());
      container = WidgetOf(element.container);
    }
    Compare(out_, row.name, "geometry",
            QRect(widget.mapTo(window_.Client(), QPoint(0, 0)), widget.size()), expected);
    const QWidget* parent = widget.parentWidget();
    if (!row.grouped_by.empty()) {
      Compare(out_, row.name, "in a group", qobject_cast<const ChoiceGroup*>(parent) != nullptr,
              true);
      Compare(out_, row.name, "group reads", parent->accessibleName(),
              Reading(model_, model_.Id(row.grouped_by)));
      // Steps over the group, so that the last check compares the container for grouped and
      // ungrouped elements alike.
      parent = parent->parentWidget();
    }
    Compare(out_, row.name, "in", parent->objectName(), container->objectName());
  }

  // Every element that lies above another kind lies above every element of
  // that kind beside it.
  void CompareStacking() {
    for (ElementId above : model_.Elements()) {
      const Kind kind = model_.At(above).layout.kind;
      const QWidget* top = WidgetOf(above);
      if (top == nullptr || !LiesAbove(kind)) continue;
      top = StackedAs(*top);
      // Qt keeps child widgets in stacking order, the topmost last, so a higher index lies above.
      // A button at index 1 beside a label at index 2 is reported.
      const QObjectList& siblings = top->parentWidget()->children();
      for (ElementId below : model_.Elements()) {
        const Kind other = model_.At(below).layout.kind;
        const QWidget* under = WidgetOf(below);
        if (under == nullptr || (other != Kind::kLabel && other != Kind::kShape)) continue;
        // Indexes are comparable only within one parent's list of children.
        if (under->parentWidget() != top->parentWidget()) continue;
        if (siblings.indexOf(top) < siblings.indexOf(under)) {
          out_ << ToQString(model_.At(above).layout.name) + ": lies below " +
                      ToQString(model_.At(below).layout.name);
        }
      }
    }
  }

  // Tab goes through the buttons and text boxes in the order of their tab
  // indexes, and round again.
  void CompareFocusChain() {
    std::vector<ElementId> expected;
    for (ElementId id : model_.Elements()) {
      const ElementLayout& row = model_.At(id).layout;
      if ((row.kind == Kind::kButton || row.kind == Kind::kTextBox) && row.tab_index >= 0) {
        expected.push_back(id);
      }
    }
    // The stable sort keeps elements with equal tab indexes in the model's order.
    std::stable_sort(expected.begin(), expected.end(), [this](ElementId a, ElementId b) {
      return model_.At(a).layout.tab_index < model_.At(b).layout.tab_index;
    });
    if (expected.empty()) return;
    QStringList want;
    for (ElementId id : expected) want << ToQString(model_.At(id).layout.name);
    QStringList chain;
    const QWidget* first = WidgetOf(expected.front());
    const QWidget* at = first;
    do {
      // Qt's chain also holds labels, containers and hidden widgets, so other names are passed
      // over. Visibility is not tested on either side, so hidden buttons keep their place in both
      // lists.
      if (want.contains(at->objectName()) && window_.isAncestorOf(at)) chain << at->objectName();
      at = at->nextInFocusChain();
    } while (at != first && chain.size() <= want.size());
    Compare(out_, model_.Window().name, "keyboard order", chain.join(QLatin1Char(' ')),
            want.join(QLatin1Char(' ')));
  }

  const WindowModel& model_;
  const WindowWidget& window_;
  QStringList out_;
};

}  // namespace

QString Mismatches(const WindowModel& model, const WindowWidget& window) {
  return Comparison(model, window).Mismatches();
}

}  // namespace quiz::ui::testing
