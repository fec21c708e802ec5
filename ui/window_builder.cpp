#include "ui/window_builder.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

#include "ui/accessibility.h"
#include "ui/caption_button.h"
#include "ui/choice_group.h"
#include "ui/element_widgets.h"
#include "ui/frame_box.h"
#include "ui/mirror.h"
#include "ui/shape_widget.h"
#include "ui/units.h"

namespace quiz::ui {

const ChoiceGroupView* GroupOfButton(const BuiltWindow& built, ElementId id) {
  for (const ChoiceGroupView& group : built.groups) {
    if (std::find(group.buttons.begin(), group.buttons.end(), id) != group.buttons.end()) {
      return &group;
    }
  }
  return nullptr;
}

const ChoiceGroupView* GroupNamedBy(const BuiltWindow& built, ElementId label) {
  for (const ChoiceGroupView& group : built.groups) {
    if (group.label == label) return &group;
  }
  return nullptr;
}

namespace {

class Builder {
 public:
  Builder(QWidget& window, const WindowModel& model, const std::function<void(ElementId)>& click)
      : window_(window), model_(model), click_(click) {}

  BuiltWindow Build();

 private:
  void BuildGroups();
  void BuildElement(ElementId id);
  QWidget* ParentOf(ElementId id) const;
  Rect GroupRect(const ChoiceGroupView& group) const;
  QMenuBar* MenuBar();
  void LayOut();
  void Place(double scale);
  int MenuHeight() const;
  void Stack();
  void ChainFocus();
  QWidget* Widget(ElementId id) const {
    return ViewWidget(built_.views[static_cast<std::size_t>(id)]);
  }

  QWidget& window_;
  const WindowModel& model_;
  const std::function<void(ElementId)>& click_;
  BuiltWindow built_;
};

BuiltWindow Builder::Build() {
  const WindowLayout& window = model_.Window();
  window_.setObjectName(ToQString(window.name));
  window_.setWindowTitle(ToQString(window.title));
  window_.setAccessibleName(ToQString(window.accessible_name));

  QPalette palette = OwnPalette();
  palette.setColor(QPalette::Window, ToColour(window.back_color));
  window_.setPalette(palette);
  built_.client = new QWidget(&window_);
  built_.client->setObjectName(QStringLiteral("client"));
  built_.client->setPalette(palette);
  built_.client->setAutoFillBackground(true);

  built_.views.resize(static_cast<std::size_t>(model_.Count()));
  BuildGroups();
  for (ElementId id : model_.Elements()) {
    BuildElement(id);
    const ElementView& view = built_.views[static_cast<std::size_t>(id)];
    for (Property property :
         {Property::kEnabled, Property::kBackColor, Property::kText, Property::kCaption}) {
      Mirror(view, model_.At(id), property);
    }
    if (ViewWidget(view) == nullptr) Mirror(view, model_.At(id), Property::kVisible);
  }
  // The menu bar's height is known once its captions and visible menus are in.
  LayOut();
  // Widgets are shown once they have their geometry: Qt sizes a widget shown
  // before that to its contents first, which lays out every wrapping label.
  for (ElementId id : model_.Elements()) {
    const ElementView& view = built_.views[static_cast<std::size_t>(id)];
    if (ViewWidget(view) != nullptr) Mirror(view, model_.At(id), Property::kVisible);
  }
  for (const ChoiceGroupView& group : built_.groups) MirrorGroup(group, model_);
  NameAndDescribe(
      model_, [this](ElementId id) { return Widget(id); },
      [this](ElementId label) -> QWidget* {
        const ChoiceGroupView* group = GroupNamedBy(built_, label);
        return group != nullptr ? group->widget : nullptr;
      });
  Stack();
  ChainFocus();
  return std::move(built_);
}

// One group for each label that buttons name as their group, in the
// container of its first button.
void Builder::BuildGroups() {
  for (ElementId id : model_.Elements()) {
    const ElementLayout& row = model_.At(id).layout;
    if (row.kind != Kind::kButton || row.grouped_by.empty()) continue;
    const ElementId label = model_.Id(row.grouped_by);
    if (GroupNamedBy(built_, label) == nullptr) {
      const int container = model_.At(id).container;
      auto* widget = new ChoiceGroup(container < 0 ? built_.client : Widget(container));
      widget->setObjectName(ToQString(row.grouped_by) + QStringLiteral("Group"));
      built_.groups.push_back({label, widget, {}});
    }
    built_.groups.back().buttons.push_back(id);
  }
}

// The smallest rectangle that holds every button of the group.
Rect Builder::GroupRect(const ChoiceGroupView& group) const {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool first = true;
  for (ElementId id : group.buttons) {
    const Rect& r = model_.At(id).layout.rect;
    left = first ? r.left : std::min(left, r.left);
    top = first ? r.top : std::min(top, r.top);
    right = first ? r.left + r.width : std::max(right, r.left + r.width);
    bottom = first ? r.top + r.height : std::max(bottom, r.top + r.height);
    first = false;
  }
  return {left, top, right - left, bottom - top};
}

void Builder::BuildElement(ElementId id) {
  const Element& element = model_.At(id);
  const ElementLayout& row = element.layout;
  ElementView& view = built_.views[static_cast<std::size_t>(id)];
  const QString name = ToQString(row.name);
  const auto click = [click = click_, id] { click(id); };

  switch (row.kind) {
    case Kind::kTimer:
      // The session keeps the time: a timer has nothing on screen.
      break;
    case Kind::kMenu: {
      QMenu* menu = MenuBar()->addMenu(QString());
      menu->setObjectName(name);
      menu->menuAction()->setObjectName(name);
      view = MenuView{menu};
      break;
    }
    case Kind::kMenuItem: {
      QMenu* menu =
          std::get<MenuView>(built_.views[static_cast<std::size_t>(element.container)]).menu;
      QAction* action = menu->addAction(QString());
      action->setObjectName(name);
      QObject::connect(action, &QAction::triggered, &window_, click);
      view = action;
      break;
    }
    default:
      view = MakeElementWidget(row, ParentOf(id));
      if (auto* const* button = std::get_if<CaptionButton*>(&view)) {
        QObject::connect(*button, &QPushButton::clicked, &window_, click);
      }
      break;
  }
}

QWidget* Builder::ParentOf(ElementId id) const {
  if (const ChoiceGroupView* group = GroupOfButton(built_, id)) return group->widget;
  const Element& element = model_.At(id);
  if (element.container < 0) return built_.client;
  return Widget(element.container);
}

QMenuBar* Builder::MenuBar() {
  if (built_.menu_bar == nullptr) {
    built_.menu_bar = new QMenuBar(&window_);
    built_.menu_bar->setObjectName(QStringLiteral("menuBar"));
    built_.menu_bar->setNativeMenuBar(false);
    built_.menu_bar->setPalette(OwnPalette());
  }
  return built_.menu_bar;
}

// The menu bar, if any, lies above the client area, which has the layout's
// size. A window larger than the screen's available area is scaled down,
// geometry and fonts together, until it fits with its menu bar; the menu
// bar does not shrink quite in step with its font, so that takes a step or
// two.
void Builder::LayOut() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize available = screen != nullptr ? screen->availableGeometry().size() : QSize();
  double scale = 1;
  for (int step = 0; step < 5; ++step) {
    Place(scale);
    const QSize size = ClientSize(model_.Window(), scale) + QSize(0, MenuHeight());
    const double fit = FitScale(size, available);
    if (fit >= 1) break;
    scale *= fit;
  }
  built_.scale = scale;
  const QSize client = ClientSize(model_.Window(), scale);
  const int menu_height = MenuHeight();
  if (built_.menu_bar != nullptr) built_.menu_bar->setGeometry(0, 0, client.width(), menu_height);
  built_.client->setGeometry(0, menu_height, client.width(), client.height());
  window_.setFixedSize(client.width(), client.height() + menu_height);
}

// A grouped button sits where its row says in the group's container: its
// place in the group is taken from the pixel rectangles of both, so that it
// lands on the same pixels as it would without the group.
void Builder::Place(double scale) {
  for (const ChoiceGroupView& group : built_.groups) {
    group.widget->setGeometry(PixelRect(GroupRect(group), scale));
  }
  for (ElementId id : model_.Elements()) {
    QWidget* widget = Widget(id);
    if (widget == nullptr) continue;
    PlaceElementWidget(*widget, model_.At(id).layout, scale);
    if (const ChoiceGroupView* group = GroupOfButton(built_, id)) {
      widget->move(widget->pos() - group->widget->pos());
    }
  }
  if (built_.menu_bar != nullptr) built_.menu_bar->setFont(ElementFont({}, scale));
}

int Builder::MenuHeight() const {
  return built_.menu_bar != nullptr ? built_.menu_bar->sizeHint().height() : 0;
}

// Buttons, text boxes and frames lie above labels and shapes, whatever the
// order of the rows. Raising also sets the order of a parent's children,
// which is the order a screen reader walks: the buttons of a group are
// raised last, in tab order, so that a reader meets them as Tab does (in a
// ticket, the reading order of their cells), not in the order of their
// rows, which would give the scoring answer the same place every time.
void Builder::Stack() {
  for (const ChoiceGroupView& group : built_.groups) group.widget->raise();
  for (ElementId id : model_.Elements()) {
    QWidget* widget = Widget(id);
    if (widget != nullptr && LiesAbove(model_.At(id).layout.kind)) widget->raise();
  }
  for (const ChoiceGroupView& group : built_.groups) {
    std::vector<ElementId> by_tab = group.buttons;
    std::stable_sort(by_tab.begin(), by_tab.end(), [this](ElementId a, ElementId b) {
      return model_.At(a).layout.tab_index < model_.At(b).layout.tab_index;
    });
    for (ElementId id : by_tab) Widget(id)->raise();
  }
}

void Builder::ChainFocus() {
  std::vector<ElementId> chain;
  for (ElementId id : model_.Elements()) {
    const ElementLayout& row = model_.At(id).layout;
    if ((row.kind == Kind::kButton || row.kind == Kind::kTextBox) && row.tab_index >= 0) {
      chain.push_back(id);
    }
  }
  std::stable_sort(chain.begin(), chain.end(), [this](ElementId a, ElementId b) {
    return model_.At(a).layout.tab_index < model_.At(b).layout.tab_index;
  });
  for (std::size_t i = 1; i < chain.size(); ++i)
    QWidget::setTabOrder(Widget(chain[i - 1]), Widget(chain[i]));
  for (ElementId id : chain) {
    if (model_.At(id).layout.kind == Kind::kButton) built_.buttons_in_tab_order.push_back(id);
  }
}

}  // namespace

BuiltWindow BuildWindow(QWidget& window, const WindowModel& model,
                        const std::function<void(ElementId)>& click) {
  return Builder(window, model, click).Build();
}

}  // namespace quiz::ui
