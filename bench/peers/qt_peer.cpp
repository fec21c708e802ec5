// The same quiz written the plainest way in Qt Widgets, as a yardstick for
// the benchmark: stock widgets placed at the layout's pixels, the hub a
// main window that hides while a ticket window is open, a new ticket window
// for every ticket, deleted when it is left, and the scores written when
// the hub comes back. No timers: a click on the credits brings the menu.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bench/peers/quiz_plan.h"
#include "core/palette.h"
#include "core/score_ledger.h"

namespace quiz::bench {
namespace {

// Runs the quiz on signals and slots, with the windows built from the rows of Hub() and Ticket(k).
// Elements makes the widgets and finds them by name, while Qt's parent-child tree owns them, so an
// Elements object may go without taking a widget along. Quiz moves between the views: ShowMenu and
// ShowCredits swap the hub's contents, OpenTicket hides the hub and opens a window, Answer steps
// through its questions, and LeaveTicket returns with the scores. The ledger and the count of
// tickets taken are the state carried from one ticket to the next.
QString Text(std::string_view utf8) {
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QColor ToQColor(Colour colour) {
  const Rgb rgb = ToRgb(colour);
  return {rgb.red, rgb.green, rgb.blue};
}

// Sized in pixels, not points, so the text keeps its proportion to the pixel layout whatever the
// screen's resolution.
QFont ToQFont(const Font& font) {
  const FaceSpec face = FaceOf(font);
  QFont result(QString::fromLatin1(face.family.data(), static_cast<qsizetype>(face.family.size())));
  result.setPixelSize(face.pixels);
  result.setBold(face.bold);
  result.setItalic(face.italic);
  return result;
}

// A child widget does not paint its own background unless auto-fill is on; the palette alone would
// change nothing on a label. Palette colours also pass down to children that set none of their
// own.
void SetBackground(QWidget& widget, Colour colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, ToQColor(colour));
  palette.setColor(QPalette::Button, ToQColor(colour));
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

// A label that reports a click: the credits.
class ClickLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // Empty until someone assigns it, so the release handler checks it first. Every label row
  // becomes a ClickLabel, but the quiz sets this for the credits alone.
  std::function<void()> clicked;

 protected:
  void mouseReleaseEvent(QMouseEvent*) override {
    if (clicked) clicked();
  }
};

// A push button whose caption wraps: a label inside it.
QPushButton* MakeButton(const ElementLayout& row, QWidget* parent) {
  auto* button = new QPushButton(parent);
  auto* caption = new QLabel(Text(row.caption), button);
  caption->setWordWrap(true);
  caption->setAlignment(Qt::AlignCenter);
  // The caption covers most of the button, so without this it would take the mouse events that the
  // button needs for its click.
  caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The layout makes the caption follow the button, whose size is set only later, in
  // Elements::Make.
  auto* layout = new QVBoxLayout(button);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(caption);
  if (row.back_color) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, ToQColor(*row.back_color));
    button->setPalette(palette);
  }
  return button;
}

// The widgets of a window's rows, by element name, placed on the client
// area; buttons, boxes and frames above labels and shapes.
class Elements {
 public:
  Elements(const WindowPlan& plan, QWidget* client) {
    // Later siblings lie above earlier ones; a frame's own elements come
    // once the frame is there.
    for (int pass = 0; pass < 3; ++pass) {
      for (const ElementLayout& row : plan.rows) {
        const bool lies_above =
            row.kind == Kind::kButton || row.kind == Kind::kTextBox || row.kind == Kind::kFrame;
        // Being in a frame decides before the kind does: a button in a frame gets pass 2, a free
        // button pass 1, a free label pass 0.
        const int row_pass = !row.container.empty() ? 2 : lies_above ? 1 : 0;
        if (row_pass == pass) Make(row, client);
      }
    }
  }
  // Throws std::out_of_range if the plan has no such row or the row is of a kind that gets no
  // widget.
  QWidget* operator[](std::string_view name) const { return widgets_.at(std::string(name)); }
  // The cast is unchecked, so the name must belong to a button row.
  QPushButton* Button(std::string_view name) const {
    return static_cast<QPushButton*>((*this)[name]);
  }

 private:
  void Make(const ElementLayout& row, QWidget* client) {
    if (row.kind == Kind::kTimer || row.kind == Kind::kMenu || row.kind == Kind::kMenuItem) return;
    // A contained row becomes a real child of its frame and therefore shows, hides and is disabled
    // with it. The frame must already be in widgets_, which the order of the passes provides.
    QWidget* parent = row.container.empty() ? client : (*this)[row.container];
    QWidget* widget = nullptr;
    switch (row.kind) {
      case Kind::kLabel: {
        auto* label = new ClickLabel(Text(row.caption), parent);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignTop | (row.alignment == Alignment::kCentre ? Qt::AlignHCenter
                                                                                : Qt::AlignLeft));
        QPalette palette = label->palette();
        // Black is set outright when the row names no colour; otherwise a label in a frame would
        // take on the frame's text colour.
        palette.setColor(QPalette::WindowText,
                         row.fore_color ? ToQColor(*row.fore_color) : QColor(Qt::black));
        label->setPalette(palette);
        if (row.back_style == BackStyle::kOpaque && row.back_color) {
          SetBackground(*label, *row.back_color);
        }
        widget = label;
        break;
      }
      case Kind::kButton:
        widget = MakeButton(row, parent);
        break;
      case Kind::kTextBox: {
        auto* box = new QLineEdit(parent);
        box->setReadOnly(true);
        widget = box;
        break;
      }
      case Kind::kFrame: {
        auto* frame = new QGroupBox(Text(row.caption), parent);
        if (row.back_color) SetBackground(*frame, *row.back_color);
        if (row.fore_color) {
          QPalette palette = frame->palette();
          palette.setColor(QPalette::WindowText, ToQColor(*row.fore_color));
          frame->setPalette(palette);
        }
        widget = frame;
        break;
      }
      case Kind::kShape:
        widget = new QWidget(parent);
        if (row.back_color) SetBackground(*widget, *row.back_color);
        break;
      default:
        return;
    }
    const PixelRect rect = ToPixels(row.rect);
    // Relative to the parent, so a contained row needs no offset for its frame.
    widget->setGeometry(rect.x, rect.y, rect.width, rect.height);
    // Reaches a button's caption as well, since a child label takes the font of its parent.
    if (!row.font.face.empty()) widget->setFont(ToQFont(row.font));
    // An explicit hide is remembered: when the window or frame is shown later, this widget stays
    // hidden until it is shown by name.
    widget->setVisible(row.visible);
    widget->setEnabled(row.enabled);
    widgets_[std::string(row.name)] = widget;
  }

  std::map<std::string, QWidget*> widgets_;
};

// The size must be settled before the position is worked out. A window of 400 by 300 on a screen
// of 1920 by 1080 at the origin goes to 760,390.
void Centre(QWidget& window) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  window.adjustSize();
  QRect frame(QPoint(), window.size());
  frame.moveCenter(screen.center());
  window.move(frame.topLeft());
}

constexpr Qt::WindowFlags kWindowFlags = Qt::Tool | Qt::FramelessWindowHint;

class Quiz {
 public:
  Quiz();

 private:
  void ShowMenu();
  void ShowCredits();
  void OpenTicket(int k);
  void Answer(int k, std::size_t question, std::string_view button);
  void LeaveTicket(int k);

  ScoreLedger ledger_;
  QMainWindow hub_{nullptr, kWindowFlags};
  // Must stay declared before elements_, whose initialiser puts widgets on it. It has no parent
  // until the constructor gives it to hub_, which then owns it.
  QWidget* client_ = new QWidget;
  Elements elements_{Hub(), client_};
  QWidget* ticket_ = nullptr;
  std::unique_ptr<Elements> ticket_elements_;
  int taken_ = 0;
};

Quiz::Quiz() {
  const HubPlan& plan = Hub();
  client_->setFixedSize(plan.ClientWidth(), plan.ClientHeight());
  SetBackground(*client_, plan.window.back_color);
  hub_.setCentralWidget(client_);
  QMenu* menu = hub_.menuBar()->addMenu(QStringLiteral("Меню"));
  menu->addAction(QStringLiteral("Выход"), [] { QApplication::exit(0); });
  menu->addAction(QStringLiteral("О программе"), [this] { ShowCredits(); });

  // The cast holds because the credits are a label row, and Make builds each of those as a
  // ClickLabel.
  static_cast<ClickLabel*>(elements_[plan.credits])->clicked = [this] { ShowMenu(); };
  QObject::connect(elements_.Button("Command1"), &QPushButton::clicked, [this] { ShowMenu(); });
  QObject::connect(elements_.Button(plan.exit_button), &QPushButton::clicked,
                   [] { QApplication::exit(0); });
  for (int k = 1; k <= 13; ++k) {
    QObject::connect(elements_.Button(plan.ticket_buttons[static_cast<std::size_t>(k - 1)]),
                     &QPushButton::clicked, [this, k] { OpenTicket(k); });
  }
  // The result boxes get the ledger's text before any ticket is taken; the total box is first
  // written in LeaveTicket.
  for (int k = 1; k <= 13; ++k) {
    static_cast<QLineEdit*>(elements_[plan.results_boxes[static_cast<std::size_t>(k - 1)]])
        ->setText(QString::fromStdString(ledger_.TicketText(k)));
  }
  Centre(hub_);
  hub_.show();
}

void Quiz::ShowMenu() {
  const HubPlan& plan = Hub();
  elements_[plan.credits]->hide();
  elements_["Command1"]->hide();
  for (std::string_view name : plan.menu_view) elements_[name]->show();
}

void Quiz::ShowCredits() {
  const HubPlan& plan = Hub();
  // In the final view the menu entry has no effect, so it cannot cover the result or lead back to
  // the tickets.
  if (taken_ == 13) return;
  for (std::string_view name : plan.menu_view) elements_[name]->hide();
  elements_[plan.credits]->show();
  elements_["Command1"]->show();
}

void Quiz::OpenTicket(int k) {
  QPushButton* button = elements_.Button(Hub().ticket_buttons[static_cast<std::size_t>(k - 1)]);
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, ToQColor(palette::kRed));
  button->setPalette(palette);
  // A ticket can be opened once. That keeps its points from being added twice and lets taken_
  // reach 13 exactly when all are done.
  button->setEnabled(false);
  hub_.hide();

  const TicketPlan& plan = Ticket(k);
  // Has no parent, so nothing deletes it with the hub's widgets; LeaveTicket has to.
  ticket_ = new QWidget(nullptr, kWindowFlags);
  ticket_->setFixedSize(plan.ClientWidth(), plan.ClientHeight());
  SetBackground(*ticket_, plan.window.back_color);
  // Comes before the connections below, which look up the buttons in the new table.
  ticket_elements_ = std::make_unique<Elements>(plan, ticket_);
  for (std::size_t q = 0; q < 3; ++q) {
    for (std::string_view answer : plan.answers[q]) {
      QObject::connect(ticket_elements_->Button(answer), &QPushButton::clicked,
                       [this, k, q, answer] { Answer(k, q, answer); });
    }
  }
  QObject::connect(ticket_elements_->Button(plan.results), &QPushButton::clicked,
                   [this, k] { LeaveTicket(k); });
  Centre(*ticket_);
  ticket_->show();
}

void Quiz::Answer(int k, std::size_t question, std::string_view button) {
  const TicketPlan& plan = Ticket(k);
  // Compares names, not widgets. The hiding below takes the question's buttons away, so it cannot
  // score again.
  if (button == plan.scoring[question]) ledger_.AddPoint(k);
  for (std::string_view answer : plan.answers[question]) (*ticket_elements_)[answer]->hide();
  (*ticket_elements_)[plan.questions[question]]->hide();
  if (question < 2) {
    for (std::string_view answer : plan.answers[question + 1]) (*ticket_elements_)[answer]->show();
    (*ticket_elements_)[plan.questions[question + 1]]->show();
  } else {
    (*ticket_elements_)[plan.results]->show();
  }
}

void Quiz::LeaveTicket(int k) {
  // The call comes from a button inside this window, and deleting it now would destroy the sender
  // during its own signal. Qt deletes it once control is back in the event loop.
  ticket_->deleteLater();
  ticket_ = nullptr;
  ++taken_;
  const HubPlan& plan = Hub();
  static_cast<QLineEdit*>(elements_[plan.results_boxes[static_cast<std::size_t>(k - 1)]])
      ->setText(QString::fromStdString(ledger_.TicketText(k)));
  static_cast<QLineEdit*>(elements_[plan.total_box])
      ->setText(QString::fromStdString(ledger_.TotalText()));
  // The count already includes the ticket just left, so the final view replaces the menu before
  // the hub is shown again.
  if (taken_ == 13) {
    for (std::string_view name : plan.menu_view) elements_[name]->hide();
    static_cast<QLabel*>(elements_[plan.final_total])
        ->setText(QString::fromStdString(ledger_.TotalText()));
    elements_[plan.final_panel]->show();
    elements_[plan.exit_button]->show();
  }
  hub_.show();
}

}  // namespace
}  // namespace quiz::bench

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Set before the widgets are built. This style draws buttons from the palette, which the button
  // colours rely on.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  // Declared after app and so destroyed before it, as widgets must not outlive the QApplication.
  quiz::bench::Quiz quiz;
  return QApplication::exec();
}
