#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>

#include "core/screen.h"

// What a screen reader reads for the elements of a window, from the layout's
// labelled_by, described_by, disabled_description and spoken values. The
// windows look the same with or without it.
namespace quiz::ui {

// A caption as a screen reader reads it: a line break is a pause (". "), or
// a plain space where punctuation already ends the line.
QString SpokenText(std::string_view caption);

// What a screen reader reads for the element: its spoken sentence if it has
// one, else its caption.
QString Reading(const Screen& screen, ElementId id);

// The widget of an element, or nullptr for the elements that have none.
using WidgetOf = std::function<QWidget*(ElementId)>;

// Gives every widget its name and description for screen readers.
void NameAndDescribe(const Screen& screen, const WidgetOf& widget_of);
// Brings them up to date after element id's property changed: its own, and
// those of the elements that a label names or describes.
void NameAndDescribeAfter(const Screen& screen, ElementId id, Property property,
                          const WidgetOf& widget_of);

}  // namespace quiz::ui
