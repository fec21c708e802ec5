#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>

#include "core/window_model.h"

// What a screen reader reads for the elements of a window, from the layout's
// labelled_by, described_by, grouped_by, disabled_reading and spoken
// values, and what keeps a reader's picture of a window true. The windows
// look the same with or without it.
namespace quiz::ui {

// A caption as a screen reader reads it: a line break is a pause (". "), or
// a plain space where punctuation already ends the line.
QString SpokenText(std::string_view caption);

// What a screen reader reads for the element: its spoken sentence if it has
// one, else its caption.
QString Reading(const WindowModel& model, ElementId id);

// The widget of an element, or nullptr for the elements that have none.
using WidgetOf = std::function<QWidget*(ElementId)>;
// The widget of the group of choices that a label names, or nullptr.
using GroupOf = std::function<QWidget*(ElementId label)>;

// Gives every widget its name and description for screen readers, and
// every group of choices the reading of its label.
void NameAndDescribe(const WindowModel& model, const WidgetOf& widget_of, const GroupOf& group_of);
// Brings them up to date after element id's property changed: its own, and
// those of the elements and the group that a label names or describes.
void NameAndDescribeAfter(const WindowModel& model, ElementId id, Property property,
                          const WidgetOf& widget_of, const GroupOf& group_of);

// The roles a reader announces for the quiz's own widgets: the answers of a
// question are a form (a container of controls) named by the question: the
// toolkit's grouping reaches the reader as a "panel", and a section is
// passed over without its name. A modal window is a dialog, whose text the
// reader says before its focused button. Installed once.
void UseReaderRoles();

// A screen reader keeps the states of an object from the moment it first
// meets it, and the toolkit tells it only "showing" when a widget appears,
// never "visible": an object met while hidden stays hidden to the reader's
// flat review for good. So each widget that has just appeared (widget, and
// those inside it that show with it) is handed to the reader as a new
// object, the old one removed from its parent and the new one added, which
// the reader meets showing; only the first time it shows. Does nothing
// while no reader listens.
void IntroduceShown(QWidget& widget);

// What a reader hears of a window that gives way to the next in one native
// window: the window itself hiding and showing, not each widget in it (a
// whole window of widgets is as many events, which the reader handles
// before it answers the key that changed windows). The reader keeps the
// states it has heard: a widget it heard showing when the window hid is
// told again only if it hid meanwhile.
void HideWindowOfHost(QWidget& view);
void ShowWindowOfHost(QWidget& view);

// Until view first shows (IntroduceShown's call for it), a reader hears
// nothing of the widgets in it: the objects it would hear of are replaced
// when they are introduced. view itself it hears of.
void QuietUntilShown(QWidget& view);
void ShownToReader(QWidget& view);

// The toolkit's bridge to a screen reader comes up on a later turn of the
// event loop than the first window's showing (when the accessibility bus
// answers, later on a loaded machine): what that window said meanwhile
// reached no reader. Calls then when the bridge comes up, if it is not up
// now; only the latest call for an owner is kept, and none once the owner
// is gone.
void WhenReaderConnects(QObject& owner, std::function<void()> then);

}  // namespace quiz::ui
