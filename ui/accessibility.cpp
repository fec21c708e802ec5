#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "ui/choice_group.h"
#include "ui/units.h"
#include "ui/window_widget.h"

namespace quiz::ui {

namespace {

// A line that ends in one of these needs no pause of its own; closing quotes
// and brackets after it do not count.
bool EndsInPunctuation(const QString& line) {
  static const QString kClosing = QStringLiteral("\"»)”'");
  static const QString kPunctuation = QStringLiteral(".,;:!?…-–—");
  // For a line ending in yes.” the quote is skipped and the full stop found. A line of closing
  // marks alone runs down to 0 and counts as unpunctuated.
  qsizetype end = line.size();
  while (end > 0 && kClosing.contains(line[end - 1])) --end;
  return end > 0 && kPunctuation.contains(line[end - 1]);
}

// The label a row names for its reading, if it names one.
std::optional<ElementId> Label(const WindowModel& model, std::string_view name) {
  if (name.empty()) return std::nullopt;
  return model.Id(name);
}

std::optional<QString> NameOf(const WindowModel& model, ElementId id) {
  const Element& element = model.At(id);
  const ElementLayout& row = element.layout;
  std::optional<QString> name;
  if (const std::optional<ElementId> label = Label(model, row.labelled_by)) {
    // An empty box would be reviewed by its name, beside the label that
    // gives it ("Итого: Итого:"): it is named once it shows something. Until
    // then its name is a blank, since without one the toolkit names a box
    // after the frame around it.
    const bool blank = row.kind == Kind::kTextBox && element.text.empty();
    name = blank ? QStringLiteral(" ") : Reading(model, *label);
  } else if (!row.spoken.empty()) {
    name = Reading(model, id);
  }
  if (!row.disabled_reading.empty()) {
    if (!name) name = SpokenText(element.caption);
    if (!element.enabled) *name += QLatin1Char(' ') + ToQString(row.disabled_reading);
  }
  return name;
}

// "вариант 2 из 4": where a choice stands in its group, in the order the
// keyboard visits them.
QString PlaceInGroup(const WindowModel& model, ElementId id) {
  const ElementLayout& row = model.At(id).layout;
  int place = 1;
  int count = 0;
  for (ElementId other : model.Elements()) {
    const ElementLayout& o = model.At(other).layout;
    if (o.grouped_by != row.grouped_by) continue;
    ++count;
    if (o.tab_index < row.tab_index) ++place;
  }
  return QStringLiteral("вариант %1 из %2").arg(place).arg(count);
}

std::optional<QString> DescriptionOf(const WindowModel& model, ElementId id) {
  const ElementLayout& row = model.At(id).layout;
  if (const std::optional<ElementId> label = Label(model, row.described_by)) {
    return Reading(model, *label);
  }
  if (!row.grouped_by.empty()) return PlaceInGroup(model, id);
  return std::nullopt;
}

void SetName(QWidget& widget, const QString& name) {
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
}

// An element that names no group gets nullptr from the callback and is passed over, so callers
// need not pick out the labels first.
void NameGroup(const WindowModel& model, ElementId label, const GroupOf& group_of) {
  if (QWidget* group = group_of(label)) SetName(*group, Reading(model, label));
}

constexpr char kIntroduced[] = "quizIntroducedShowing";

// Tells the reader that the widget's object has gone and a new one has
// come in its place, once: a reader that has met the widget showing follows
// its later hiding and showing.
void Reintroduce(QWidget& widget) {
  if (widget.property(kIntroduced).toBool()) return;
  widget.setProperty(kIntroduced, true);
  QAccessibleInterface* old = QAccessible::queryAccessibleInterface(&widget);
  if (old == nullptr) return;
  QAccessibleEvent removed(&widget, QAccessible::ObjectDestroyed);
  QAccessible::updateAccessibility(&removed);
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
  QAccessibleEvent added(&widget, QAccessible::ObjectCreated);
  QAccessible::updateAccessibility(&added);
}

// Only a real change is set: each set is an event that a screen reader hears
// of.
void NameAndDescribe(const WindowModel& model, ElementId id, const WidgetOf& widget_of) {
  QWidget* widget = widget_of(id);
  if (widget == nullptr) return;
  if (const auto name = NameOf(model, id)) SetName(*widget, *name);
  if (const auto description = DescriptionOf(model, id);
      description && widget->accessibleDescription() != *description) {
    widget->setAccessibleDescription(*description);
  }
}

constexpr char kQuiet[] = "quizQuietUntilShown";

// The window of the host hiding or showing now, and the widgets in each
// hidden window that the reader last heard showing.
QWidget* switching = nullptr;
bool switching_shows = false;
std::map<const QObject*, std::vector<QPointer<QWidget>>> heard_showing;
QAccessible::UpdateHandler next_handler = nullptr;

bool Inside(const QWidget& widget, const QWidget& view) {
  return &widget != &view && view.isAncestorOf(&widget);
}

// Inside a window that has not shown yet.
bool Unmet(const QWidget& widget) {
  for (const QWidget* up = widget.parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (up->property(kQuiet).toBool()) return true;
  }
  return false;
}

bool Unheard(QAccessibleEvent* event) {
  auto* widget = qobject_cast<QWidget*>(event->object());
  if (widget == nullptr) return false;
  if (Unmet(*widget)) return true;
  if (switching == nullptr || !Inside(*widget, *switching)) return false;
  const auto heard = heard_showing.find(switching);
  if (heard == heard_showing.end()) return false;
  if (!switching_shows && event->type() == QAccessible::ObjectHide) {
    heard->second.emplace_back(widget);
    return true;
  }
  return switching_shows && event->type() == QAccessible::ObjectShow &&
         std::find(heard->second.begin(), heard->second.end(), widget) != heard->second.end();
}

void ToReader(QAccessibleEvent* event) {
  if (Unheard(event)) return;
  QAccessible::installUpdateHandler(next_handler);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(ToReader);
}

void FilterForReader() {
  static const bool installed = [] {
    next_handler = QAccessible::installUpdateHandler(ToReader);
    return true;
  }();
  (void)installed;
}

}  // namespace

void HideWindowOfHost(QWidget& view) {
  // Hidden already: what the reader heard when it hid still holds.
  if (view.isHidden()) return;
  FilterForReader();
  if (!heard_showing.contains(&view)) {
    QObject::connect(&view, &QObject::destroyed,
                     [key = static_cast<const QObject*>(&view)] { heard_showing.erase(key); });
  }
  heard_showing[&view].clear();
  switching = QAccessible::isActive() ? &view : nullptr;
  switching_shows = false;
  view.hide();
  switching = nullptr;
}

void ShowWindowOfHost(QWidget& view) {
  FilterForReader();
  switching = QAccessible::isActive() ? &view : nullptr;
  switching_shows = true;
  view.show();
  switching = nullptr;
  const auto heard = heard_showing.find(&view);
  if (heard == heard_showing.end()) return;
  // Hidden while the window was: the reader still has it showing.
  for (const QPointer<QWidget>& widget : std::exchange(heard->second, {})) {
    if (widget != nullptr && !widget->isVisibleTo(&view) && QAccessible::isActive()) {
      QAccessibleEvent hidden(widget, QAccessible::ObjectHide);
      QAccessible::updateAccessibility(&hidden);
    }
  }
}

void QuietUntilShown(QWidget& view) {
  FilterForReader();
  view.setProperty(kQuiet, true);
}

void ShownToReader(QWidget& view) { view.setProperty(kQuiet, false); }

// The lines "Ticket 1", "", "Ready?" and "Go" become "Ticket 1. Ready? Go": the blank line is
// dropped, and the question mark needs no extra stop.
QString SpokenText(std::string_view caption) {
  QString spoken;
  for (const QString& part : DisplayText(caption).split(QLatin1Char('\n'))) {
    const QString line = part.trimmed();
    if (line.isEmpty()) continue;
    if (!spoken.isEmpty()) {
      spoken += EndsInPunctuation(spoken) ? QStringLiteral(" ") : QStringLiteral(". ");
    }
    spoken += line;
  }
  return spoken;
}

QString Reading(const WindowModel& model, ElementId id) {
  const Element& element = model.At(id);
  const std::string_view sentence = element.layout.spoken;
  if (sentence.empty()) return SpokenText(element.caption);
  const QString caption = element.caption.empty() ? ToQString(element.layout.spoken_blank)
                                                  : SpokenText(element.caption);
  // With the caption "7", the sentence "Answer {}" reads "Answer 7". A sentence without the braces
  // is read as it stands.
  return ToQString(sentence).replace(QStringLiteral("{}"), caption);
}

void NameAndDescribe(const WindowModel& model, const WidgetOf& widget_of, const GroupOf& group_of) {
  for (ElementId id : model.Elements()) {
    NameAndDescribe(model, id, widget_of);
    NameGroup(model, id, group_of);
  }
}

void NameAndDescribeAfter(const WindowModel& model, ElementId id, Property property,
                          const WidgetOf& widget_of, const GroupOf& group_of) {
  if (id == WindowModel::kWindow ||
      (property != Property::kCaption && property != Property::kEnabled &&
       property != Property::kText)) {
    return;
  }
  NameAndDescribe(model, id, widget_of);
  if (property != Property::kCaption) return;
  NameGroup(model, id, group_of);
  const std::string_view label = model.At(id).layout.name;
  for (ElementId other : model.Elements()) {
    const ElementLayout& row = model.At(other).layout;
    if (row.labelled_by == label || row.described_by == label) {
      NameAndDescribe(model, other, widget_of);
    }
  }
}

// Installed with the first window, after start-up's factory for the
// windows: the newest factory is asked first.
void UseReaderRoles() {
  static const bool installed = [] {
    QAccessible::installFactory([](const QString& key, QObject* object) -> QAccessibleInterface* {
      auto* widget = qobject_cast<QWidget*>(object);
      if (widget == nullptr) return nullptr;
      if (key == QLatin1String(ChoiceGroup::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Form);
      }
      if (key == QLatin1String(WindowWidget::staticMetaObject.className()) &&
          widget->windowModality() != Qt::NonModal) {
        return new QAccessibleWidget(widget, QAccessible::Dialog);
      }
      return nullptr;
    });
    return true;
  }();
  (void)installed;
}

void IntroduceShown(QWidget& widget) {
  if (!QAccessible::isActive() || !widget.isVisible()) return;
  Reintroduce(widget);
  // The search goes through all levels of children. Those still hidden are left out, since the
  // reader would otherwise meet them as hidden objects; separate windows are left out as well.
  for (QWidget* inside : widget.findChildren<QWidget*>()) {
    if (inside->isVisible() && !inside->isWindow()) Reintroduce(*inside);
  }
}

namespace {

class ReaderArrival final : public QAccessible::ActivationObserver {
 public:
  void Add(QObject& owner, std::function<void()> then) {
    std::erase_if(due_, [&owner](const Due& due) { return due.owner == &owner || !due.owner; });
    due_.push_back({&owner, std::move(then)});
  }
  void accessibilityActiveChanged(bool active) override {
    if (!active) return;
    for (Due& due : std::exchange(due_, {})) {
      if (due.owner) due.then();
    }
  }

 private:
  struct Due {
    QPointer<QObject> owner;
    std::function<void()> then;
  };
  std::vector<Due> due_;
};

}  // namespace

void WhenReaderConnects(QObject& owner, std::function<void()> then) {
  if (QAccessible::isActive()) return;
  // Kept for the program's life, as the toolkit's list of observers is.
  static ReaderArrival* const arrival = [] {
    auto* made = new ReaderArrival;
    QAccessible::installActivationObserver(made);
    return made;
  }();
  arrival->Add(owner, std::move(then));
}

}  // namespace quiz::ui
