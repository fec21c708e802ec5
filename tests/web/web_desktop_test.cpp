// The browser's front end without a browser: its unit rules, and the input
// and time rules it keeps over a page that only records what it is told.

#include "web/web_desktop.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "core/hub_layout.h"
#include "core/session.h"
#include "core/ticket.h"
#include "core/ticket_layout.h"

namespace quiz::web {
namespace {

struct RectCase {
  const char* what;
  Rect twips;
  double scale;
  PixelBox pixels;
};

class PixelRectTest : public testing::TestWithParam<RectCase> {};

TEST_P(PixelRectTest, RoundsEachEdgeOnItsOwn) {
  EXPECT_EQ(PixelRect(GetParam().twips, GetParam().scale), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Units, PixelRectTest,
    testing::Values(RectCase{"whole pixels", {4680, 2880, 495, 375}, 1, {312, 192, 33, 25}},
                    // 7 twips wide is less than half a pixel, but its right
                    // edge, at 14 twips, rounds to a pixel of its own.
                    RectCase{"edges round apart", {7, 0, 7, 15}, 1, {0, 0, 1, 1}},
                    RectCase{"scaled", {7200, 7920, 3735, 1455}, 0.5, {240, 264, 125, 49}}),
    [](const auto& test_case) {
      std::string name = test_case.param.what;
      for (char& c : name) {
        if (c == ' ' || c == '+') c = '_';
      }
      return name;
    });

TEST(Units, ColoursFontsAndCaptions) {
  EXPECT_EQ(CssColour(0x0080C0FF), "#ffc080");  // &H00BBGGRR&: red in the low byte
  EXPECT_EQ(CssFont({"Arial Black", 15.75, false, true}), "italic bold 21px \"DejaVu Sans\"");
  EXPECT_EQ(CssFont({"Arial Narrow", 56.25, true, false}, 0.5),
            "bold 37px \"Liberation Sans Narrow\"");
  EXPECT_EQ(CssFont({}), "12px \"DejaVu Sans\"");
  EXPECT_EQ(DisplayText("a\r\nb\rc\nd"), "a\nb\nc\nd");
  EXPECT_DOUBLE_EQ(FitScale(1018, 738, 1000, 600), 600.0 / 738);
  EXPECT_DOUBLE_EQ(FitScale(1018, 738, 1280, 900), 1);
}

// A page that records what it shows and where the focus is, and, as the
// page does, takes a change only for a node it has made.
class RecordingDom final : public Dom {
 public:
  void OpenWindow(std::string_view window, Role, std::string_view) override {
    nodes_.insert({std::string(window), ""});
  }
  void CloseWindow(std::string_view window) override {
    std::erase_if(nodes_, [&](const auto& node) { return node.first == window; });
  }
  void AddNode(std::string_view window, std::string_view name, Node, std::string_view) override {
    nodes_.insert({std::string(window), std::string(name)});
  }
  void PlaceWindow(std::string_view window, const PixelBox&, int, std::string_view) override {
    Known(window, "");
  }
  void PlaceNode(std::string_view window, std::string_view name, const PixelBox&,
                 std::string_view) override {
    Known(window, name);
  }
  void SetVisible(std::string_view window, std::string_view name, bool visible) override {
    Known(window, name);
    visible_[{std::string(window), std::string(name)}] = visible;
  }
  void SetEnabled(std::string_view window, std::string_view name, bool) override {
    Known(window, name);
  }
  void SetColours(std::string_view window, std::string_view name, std::string_view,
                  std::string_view) override {
    Known(window, name);
  }
  void SetText(std::string_view window, std::string_view name, std::string_view) override {
    Known(window, name);
  }
  void SetAria(std::string_view window, std::string_view name, std::string_view,
               std::string_view) override {
    Known(window, name);
  }
  void SetSpoken(std::string_view window, std::string_view name, std::string_view) override {
    Known(window, name);
  }
  void Focus(std::string_view window, std::string_view name) override {
    Known(window, name);
    focus_ = {std::string(window), std::string(name)};
  }
  void Announce(std::string_view) override {}
  void AskBeforeLeaving(bool) override {}
  void End() override {}

  bool Shown(std::string_view window, std::string_view name) const {
    const auto it = visible_.find({std::string(window), std::string(name)});
    return it != visible_.end() && it->second;
  }
  const std::pair<std::string, std::string>& Focus() const { return focus_; }

 private:
  void Known(std::string_view window, std::string_view name) const {
    if (!nodes_.contains({std::string(window), std::string(name)})) {
      ADD_FAILURE() << "no node " << window << "-" << name;
    }
  }

  std::set<std::pair<std::string, std::string>> nodes_;
  std::map<std::pair<std::string, std::string>, bool> visible_;
  std::pair<std::string, std::string> focus_;
};

// A run on a clock the test moves, with the one alarm it would ring.
class WebDesktopTest : public testing::Test {
 protected:
  WebDesktopTest()
      : desktop_(
            session_, dom_, [this] { return now_; },
            [this](std::optional<std::int64_t> wait) {
              alarm_ = wait ? std::optional(now_ + *wait) : std::nullopt;
            }) {
    desktop_.Viewport(1280, 900);
    session_.Start();
  }

  // The clock moves to ms, ringing the alarm on the way as the page would.
  void RunTo(std::int64_t ms) {
    while (alarm_ && *alarm_ <= ms) {
      now_ = *alarm_;
      desktop_.Wake();
    }
    now_ = ms;
  }

  void ClickHub(int k) {
    const std::string_view button = HubTicketButton(k);
    ASSERT_TRUE(desktop_.MouseDown("Form1", button));
    desktop_.Activate("Form1", button, true);
  }

  Session session_;
  RecordingDom dom_;
  std::int64_t now_ = 0;
  std::optional<std::int64_t> alarm_;
  WebDesktop desktop_;
};

TEST_F(WebDesktopTest, TheAlarmGoesQuietOnceTheMenuHasSettled) {
  RunTo(10000);
  EXPECT_TRUE(dom_.Shown("Form1", HubTicketButton(1)));
  EXPECT_EQ(alarm_, std::nullopt);
  // A ticket taken and left brings its score timers back until they have
  // copied the points, and then they park again.
  ClickHub(1);
  desktop_.Activate(Ticket(1).window, Ticket(1).results_button, false);
  EXPECT_NE(alarm_, std::nullopt);
  RunTo(20000);
  EXPECT_EQ(alarm_, std::nullopt);
}

TEST_F(WebDesktopTest, AKeyPressesOnceAndNotWhatHasJustAppeared) {
  RunTo(5000);
  ClickHub(1);
  const TicketRow& row = Ticket(1);
  const TicketForm& ticket = *session_.Ticket();
  // The answer in the top-left cell.
  const auto first = [&](std::size_t q) {
    std::size_t a = 0;
    while (row.questions[q].cells[a] != AnswerCell::kTopLeft) ++a;
    return std::pair<std::string, std::string>(row.window, std::string(kAnswerButtons[q][a]));
  };
  ASSERT_EQ(dom_.Focus(), first(0)) << "the top-left answer";
  const auto press = [&](bool repeat) {
    desktop_.KeyDown(Key::kReturn, repeat, dom_.Focus().first, dom_.Focus().second);
  };

  RunTo(now_ + WebDesktop::kDoubleClickMs - 1);
  press(false);
  desktop_.KeyUp(Key::kReturn);
  EXPECT_EQ(ticket.Answered(), 0U) << "a press on an answer that has just appeared";

  RunTo(now_ + 1);
  press(false);
  EXPECT_EQ(ticket.Answered(), 1U);
  EXPECT_EQ(dom_.Focus(), first(1));

  RunTo(now_ + 1000);
  press(true);
  press(false);  // down all along: the release never came between
  EXPECT_EQ(ticket.Answered(), 1U) << "a held key pressed again";
  desktop_.KeyUp(Key::kReturn);
  press(false);
  EXPECT_EQ(ticket.Answered(), 2U);
  desktop_.KeyUp(Key::kReturn);

  // A page that loses the keyboard hears no release: the keys count as up.
  RunTo(now_ + 1000);
  press(false);
  EXPECT_EQ(ticket.Answered(), 3U);
  desktop_.Blur();
  RunTo(now_ + WebDesktop::kDoubleClickMs);
  press(false);
  EXPECT_EQ(session_.Ticket(), nullptr) << "Результаты after the keyboard came back";
}

}  // namespace
}  // namespace quiz::web
