#include "ui/screen_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

#include "ui/accessibility.h"
#include "ui/caption_button.h"
#include "ui/element_widgets.h"
#include "ui/units.h"
#include "ui/window_hints.h"

namespace quiz::ui {

ScreenWindow::ScreenWindow(Screen& screen, InputSink& input)
    // A tool window: no task-bar button of its own, like the windows of the
    // quiz; frameless, since they have no title bar or border.
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), screen_(&screen), input_(input) {
  Build();
  screen_->AddObserver(this);
}

ScreenWindow::~ScreenWindow() {
  if (screen_ != nullptr) screen_->RemoveObserver(this);
}

template <typename Input>
void ScreenWindow::Dispatch(Input input) {
  if (screen_ != nullptr) input(input_, *screen_);
}

// A handler (of an input or a tick) may have hidden the focused button or
// shown the first ones; one that changed nothing here needs no look at the
// focus.
void ScreenWindow::Settle() {
  if (screen_ != nullptr && changed_) EnsureFocus();
  changed_ = false;
}

void ScreenWindow::Build() {
  const WindowLayout& window = screen_->Window();
  setObjectName(ToQString(window.name));
  setWindowTitle(ToQString(window.title));
  setAccessibleName(ToQString(window.accessible_name));

  QPalette palette = OwnPalette();
  palette.setColor(QPalette::Window, ToColour(window.back_color));
  setPalette(palette);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  client_->setPalette(palette);
  client_->setAutoFillBackground(true);

  parts_.resize(static_cast<std::size_t>(screen_->Count()));
  for (ElementId id : screen_->Elements()) {
    BuildElement(id);
    for (Property property : {Property::kEnabled, Property::kBackColor, Property::kText,
                              Property::kCaption, Property::kVisible}) {
      Mirror(id, property);
    }
  }
  // The menu bar's height is known once its captions are in.
  LayOut();
  NameForScreenReaders();
  Stack();
  ChainFocus();
  Mirror(Screen::kWindow, Property::kVisible);
}

void ScreenWindow::BuildElement(ElementId id) {
  const Element& element = screen_->At(id);
  const ElementLayout& row = element.layout;
  Part& part = parts_[static_cast<std::size_t>(id)];
  const QString name = ToQString(row.name);
  const auto click = [this, id] {
    Dispatch([id](InputSink& input, Screen& screen) { input.Click(screen, id); });
  };

  switch (row.kind) {
    case Kind::kTimer:
      // The session keeps the time: a timer has nothing on screen.
      break;
    case Kind::kMenu:
      part.menu = MenuBar()->addMenu(QString());
      part.menu->setObjectName(name);
      part.action = part.menu->menuAction();
      part.action->setObjectName(name);
      break;
    case Kind::kMenuItem:
      part.action = parts_[static_cast<std::size_t>(element.container)].menu->addAction(QString());
      part.action->setObjectName(name);
      connect(part.action, &QAction::triggered, this, click);
      break;
    default:
      part.widget = MakeElementWidget(row, ParentOf(element));
      if (auto* button = qobject_cast<CaptionButton*>(part.widget)) {
        connect(button, &QPushButton::clicked, this, click);
      }
      break;
  }
}

QWidget* ScreenWindow::ParentOf(const Element& element) const {
  if (element.container < 0) return client_;
  return parts_[static_cast<std::size_t>(element.container)].widget;
}

QMenuBar* ScreenWindow::MenuBar() {
  if (menu_bar_ == nullptr) {
    menu_bar_ = new QMenuBar(this);
    menu_bar_->setObjectName(QStringLiteral("menuBar"));
    menu_bar_->setNativeMenuBar(false);
    menu_bar_->setPalette(OwnPalette());
  }
  return menu_bar_;
}

// The menu bar, if any, lies above the client area, which has the layout's
// size. A window larger than the screen's available area is scaled down,
// geometry and fonts together, until it fits with its menu bar; the menu
// bar does not shrink quite in step with its font, so that takes a step or
// two.
void ScreenWindow::LayOut() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize available = screen != nullptr ? screen->availableGeometry().size() : QSize();
  double scale = 1;
  for (int step = 0; step < 5; ++step) {
    Place(scale);
    const QSize size = ClientSize(screen_->Window(), scale) + QSize(0, MenuHeight());
    const double fit = FitScale(size, available);
    if (fit >= 1) break;
    scale *= fit;
  }
  scale_ = scale;
  const QSize client = ClientSize(screen_->Window(), scale_);
  const int menu_height = MenuHeight();
  if (menu_bar_ != nullptr) menu_bar_->setGeometry(0, 0, client.width(), menu_height);
  client_->setGeometry(0, menu_height, client.width(), client.height());
  setFixedSize(client.width(), client.height() + menu_height);
}

void ScreenWindow::Place(double scale) {
  for (ElementId id : screen_->Elements()) {
    QWidget* widget = parts_[static_cast<std::size_t>(id)].widget;
    if (widget != nullptr) PlaceElementWidget(*widget, screen_->At(id).layout, scale);
  }
  if (menu_bar_ != nullptr) menu_bar_->setFont(ElementFont({}, scale));
}

int ScreenWindow::MenuHeight() const {
  return menu_bar_ != nullptr ? menu_bar_->sizeHint().height() : 0;
}

void ScreenWindow::NameForScreenReaders() {
  NameAndDescribe(*screen_,
                  [this](ElementId id) { return parts_[static_cast<std::size_t>(id)].widget; });
}

// Buttons, text boxes and frames lie above labels and shapes, whatever the
// order of the rows.
void ScreenWindow::Stack() {
  for (ElementId id : screen_->Elements()) {
    QWidget* widget = parts_[static_cast<std::size_t>(id)].widget;
    if (widget != nullptr && LiesAbove(screen_->At(id).layout.kind)) widget->raise();
  }
}

void ScreenWindow::ChainFocus() {
  std::vector<ElementId> chain;
  for (ElementId id : screen_->Elements()) {
    const ElementLayout& row = screen_->At(id).layout;
    if ((row.kind == Kind::kButton || row.kind == Kind::kTextBox) && row.tab_index >= 0) {
      chain.push_back(id);
    }
  }
  std::stable_sort(chain.begin(), chain.end(), [this](ElementId a, ElementId b) {
    return screen_->At(a).layout.tab_index < screen_->At(b).layout.tab_index;
  });
  for (std::size_t i = 1; i < chain.size(); ++i) {
    setTabOrder(parts_[static_cast<std::size_t>(chain[i - 1])].widget,
                parts_[static_cast<std::size_t>(chain[i])].widget);
  }
  for (ElementId id : chain) {
    if (screen_->At(id).layout.kind == Kind::kButton) buttons_in_tab_order_.push_back(id);
  }
}

void ScreenWindow::Changed(const Screen& screen, ElementId id, Property property) {
  if (&screen != screen_) return;
  changed_ = true;
  Mirror(id, property);
  NameAndDescribeAfter(*screen_, id, property,
                       [this](ElementId e) { return parts_[static_cast<std::size_t>(e)].widget; });
}

void ScreenWindow::Mirror(ElementId id, Property property) {
  const Element& element = screen_->At(id);
  const Part& part = parts_[static_cast<std::size_t>(id)];
  switch (property) {
    case Property::kVisible:
      if (id == Screen::kWindow) {
        ShowWindow(element.visible);
      } else if (part.widget != nullptr) {
        part.widget->setVisible(element.visible);
      } else if (part.action != nullptr) {
        part.action->setVisible(element.visible);
      }
      break;
    case Property::kEnabled:
      if (part.widget != nullptr) {
        part.widget->setEnabled(element.enabled);
      } else if (part.action != nullptr) {
        part.action->setEnabled(element.enabled);
      }
      break;
    case Property::kBackColor:
      if (part.widget != nullptr) ShowBackColor(*part.widget, element);
      break;
    case Property::kText:
      if (auto* box = qobject_cast<QLineEdit*>(part.widget)) box->setText(ToQString(element.text));
      break;
    case Property::kCaption:
      if (part.widget != nullptr) {
        ShowCaption(*part.widget, element);
      } else if (part.action != nullptr) {
        part.action->setText(DisplayText(element.caption));
      }
      break;
  }
}

void ScreenWindow::ShowWindow(bool visible) {
  if (!visible) {
    hide();
    // A hidden window gives its native window and pixel buffer back; the
    // widgets and their state stay, and showing it again makes new ones.
    destroy(true, true);
    return;
  }
  if (!placed_) {
    Centre();
    placed_ = true;
  }
  // The native window is made anew after every hide.
  AskToStayOffTaskBar(*this);
  show();
  // A tool window is not activated by showing it; without this the keys
  // would still go to the window that hid, or nowhere.
  activateWindow();
  EnsureFocus();
}

void ScreenWindow::Centre() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  QRect frame(QPoint(), size());
  frame.moveCenter(available.center());
  // Never above or left of the available area: the menu stays reachable.
  move(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()));
}

void ScreenWindow::EnsureFocus() {
  if (!isVisible()) return;
  const QWidget* current = focusWidget();
  if (current != nullptr && current->isVisible() && current->isEnabled()) return;
  // The search starts after the button that kept the focus while it hid or
  // was disabled, as Tab would go on from it.
  const std::size_t count = buttons_in_tab_order_.size();
  std::size_t start = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (parts_[static_cast<std::size_t>(buttons_in_tab_order_[i])].widget == current) start = i + 1;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const ElementId id = buttons_in_tab_order_[(start + i) % count];
    QWidget* button = parts_[static_cast<std::size_t>(id)].widget;
    if (button->isVisible() && button->isEnabled()) {
      button->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void ScreenWindow::Detach() {
  if (screen_ != nullptr) screen_->RemoveObserver(this);
  screen_ = nullptr;
  hide();
}

// A close request from the desktop is the model's to decide; the widget
// itself never closes.
void ScreenWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  Dispatch([](InputSink& input, Screen& screen) { input.RequestClose(screen); });
}

}  // namespace quiz::ui
