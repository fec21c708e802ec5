#include "ui/accessibility.h"

#include <QStringList>
#include <optional>

#include "ui/units.h"

namespace quiz::ui {

namespace {

// A line that ends in one of these needs no pause of its own; closing quotes
// and brackets after it do not count.
bool EndsInPunctuation(const QString& line) {
  static const QString kClosing = QStringLiteral("\"»)”'");
  static const QString kPunctuation = QStringLiteral(".,;:!?…-–—");
  qsizetype end = line.size();
  while (end > 0 && kClosing.contains(line[end - 1])) --end;
  return end > 0 && kPunctuation.contains(line[end - 1]);
}

// The label a row names for its reading, if it names one.
std::optional<ElementId> Label(const Screen& screen, std::string_view name) {
  if (name.empty()) return std::nullopt;
  return screen.Id(name);
}

std::optional<QString> NameOf(const Screen& screen, ElementId id) {
  const ElementLayout& row = screen.At(id).layout;
  if (const std::optional<ElementId> label = Label(screen, row.labelled_by)) {
    return Reading(screen, *label);
  }
  if (!row.spoken.empty()) return Reading(screen, id);
  return std::nullopt;
}

std::optional<QString> DescriptionOf(const Screen& screen, ElementId id) {
  const Element& element = screen.At(id);
  const ElementLayout& row = element.layout;
  if (!element.enabled && !row.disabled_description.empty()) {
    return ToQString(row.disabled_description);
  }
  if (const std::optional<ElementId> label = Label(screen, row.described_by)) {
    return Reading(screen, *label);
  }
  if (!row.disabled_description.empty()) return QString();
  return std::nullopt;
}

// Only a real change is set: each set is an event that a screen reader hears
// of.
void NameAndDescribe(const Screen& screen, ElementId id, const WidgetOf& widget_of) {
  QWidget* widget = widget_of(id);
  if (widget == nullptr) return;
  if (const auto name = NameOf(screen, id); name && widget->accessibleName() != *name) {
    widget->setAccessibleName(*name);
  }
  if (const auto description = DescriptionOf(screen, id);
      description && widget->accessibleDescription() != *description) {
    widget->setAccessibleDescription(*description);
  }
}

}  // namespace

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

QString Reading(const Screen& screen, ElementId id) {
  const Element& element = screen.At(id);
  const std::string_view sentence = element.layout.spoken;
  if (sentence.empty()) return SpokenText(element.caption);
  const QString caption = element.caption.empty() ? ToQString(element.layout.spoken_blank)
                                                  : SpokenText(element.caption);
  return ToQString(sentence).replace(QStringLiteral("{}"), caption);
}

void NameAndDescribe(const Screen& screen, const WidgetOf& widget_of) {
  for (ElementId id : screen.Elements()) NameAndDescribe(screen, id, widget_of);
}

void NameAndDescribeAfter(const Screen& screen, ElementId id, Property property,
                          const WidgetOf& widget_of) {
  if (id == Screen::kWindow || (property != Property::kCaption && property != Property::kEnabled)) {
    return;
  }
  NameAndDescribe(screen, id, widget_of);
  if (property != Property::kCaption) return;
  const std::string_view label = screen.At(id).layout.name;
  for (ElementId other : screen.Elements()) {
    const ElementLayout& row = screen.At(other).layout;
    if (row.labelled_by == label || row.described_by == label) {
      NameAndDescribe(screen, other, widget_of);
    }
  }
}

}  // namespace quiz::ui
