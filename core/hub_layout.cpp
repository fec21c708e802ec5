#include "core/hub_layout.h"

#include "core/palette.h"
#include "core/quiz.h"

namespace quiz {

namespace {

constexpr Font kArialBlackBold{"Arial Black", 26.25, true, false};
constexpr Font kArialBlackItalic{"Arial Black", 15.75, false, true};
constexpr Font kSansSerifBold{"MS Sans Serif", 18, true, false};
constexpr Font kSansSerif{"MS Sans Serif", 9.75, false, false};
constexpr Font kNarrowSmall{"Arial Narrow", 14.25, false, false};
constexpr Font kNarrowLarge{"Arial Narrow", 41.25, false, false};

ElementLayout Label(std::string_view name, std::string_view container, Rect rect,
                    std::string_view caption, Font font, int tab_index) {
  return {.name = name,
          .kind = Kind::kLabel,
          .container = container,
          .rect = rect,
          .caption = caption,
          .font = font,
          .back_style = BackStyle::kTransparent,
          .tab_index = tab_index};
}

ElementLayout ResultsRow(int k);

// The button of ticket k shows only the number; a screen reader reads it by
// the ticket's results row, "Билет k".
ElementLayout TicketButton(std::string_view name, int k, int left, int top, int tab_index) {
  static constexpr std::array<std::string_view, kTicketCount> kNumbers = {
      "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
  return {.name = name,
          .kind = Kind::kButton,
          .rect = {left, top, 495, 375},
          .caption = kNumbers[static_cast<std::size_t>(k - 1)],
          .back_color = palette::kLightGreen,
          .tab_index = tab_index,
          .labelled_by = ResultsRow(k).name,
          .disabled_description = "пройден",
          .visible = false};
}

ElementLayout ResultsRow(int k) {
  static constexpr std::array<std::string_view, kTicketCount> kLabels = {
      "Label4",  "Label5",  "Label6",  "Label7",  "Label8",  "Label9", "Label10",
      "Label11", "Label12", "Label13", "Label14", "Label15", "Label16"};
  static constexpr std::array<std::string_view, kTicketCount> kCaptions = {
      "Билет 1", "Билет 2", "Билет 3",  "Билет 4",  "Билет 5",  "Билет 6", "Билет 7",
      "Билет 8", "Билет 9", "Билет 10", "Билет 11", "Билет 12", "Билет 13"};
  const auto i = static_cast<std::size_t>(k - 1);
  return Label(kLabels[i], "Frame1", {120, 600 + 360 * (k - 1), 855, 255}, kCaptions[i], kSansSerif,
               30 + k);
}

ElementLayout ResultsBox(std::string_view name, Rect rect, int tab_index,
                         std::string_view label) {
  return {.name = name,
          .kind = Kind::kTextBox,
          .container = "Frame1",
          .rect = rect,
          .tab_index = tab_index,
          .labelled_by = label,
          .enabled = false};
}

ElementLayout ResultsBox(int k) {
  static constexpr std::array<std::string_view, kTicketCount> kBoxes = {
      "Text1", "Text2", "Text3",  "Text4",  "Text5",  "Text6", "Text7",
      "Text8", "Text9", "Text10", "Text11", "Text12", "Text13"};
  const auto i = static_cast<std::size_t>(k - 1);
  return ResultsBox(kBoxes[i], {1200, 600 + 360 * (k - 1), 255, 285}, 16 + k,
                    ResultsRow(k).name);
}

ElementLayout Timer(std::string_view name, int interval, bool enabled = true) {
  return {.name = name, .kind = Kind::kTimer, .interval = interval, .enabled = enabled};
}

std::vector<ElementLayout> BuildHubLayout() {
  std::vector<ElementLayout> rows = {
      {.name = "Label1",
       .kind = Kind::kLabel,
       .rect = {4080, 2520, 7215, 4215},
       .caption = "Тест-Викторина по роману Велдран\r\n\r\nРазработка: школьный кружок "
                  "программирования",
       .back_color = palette::kPaleYellow,
       .fore_color = palette::kDarkBlue,
       .font = kArialBlackBold,
       .alignment = Alignment::kCentre,
       .tab_index = 0},
      {.name = "Label2",
       .kind = Kind::kLabel,
       .rect = {4440, 720, 6015, 1935},
       .caption = kAppTitle,
       .back_color = palette::kOrange,
       .fore_color = palette::kDarkBlue,
       .font = kArialBlackBold,
       .alignment = Alignment::kCentre,
       .tab_index = 1,
       .visible = false},
      {.name = "Label3",
       .kind = Kind::kLabel,
       .rect = {3480, 7200, 8055, 1695},
       .caption = "Что бы начать викторину, выберите один из 13 билетов. Вам будут предложены "
                  "три вопроса и четыре варианта ответа.  Удачи!",
       .back_color = palette::kLightOrange,
       .fore_color = palette::kNavy,
       .font = kArialBlackItalic,
       .alignment = Alignment::kCentre,
       .tab_index = 15,
       .visible = false},
      {.name = "Shape1",
       .kind = Kind::kShape,
       .rect = {4560, 2760, 5775, 4215},
       .back_color = palette::kPaleYellow,
       .border_color = palette::kPaleYellow,
       .visible = false},
      {.name = "Frame1",
       .kind = Kind::kFrame,
       .rect = {12120, 960, 3015, 6135},
       .caption = " РЕЗУЛЬТАТЫ",
       .back_color = palette::kPeach,
       .fore_color = palette::kBlue,
       .font = kSansSerifBold,
       .tab_index = 16,
       .visible = false},
      {.name = "Frame2",
       .kind = Kind::kFrame,
       .rect = {6000, 3120, 2895, 2175},
       .back_color = palette::kLightOrange,
       .tab_index = 45,
       .visible = false},
      {.name = "Command1",
       .kind = Kind::kButton,
       .rect = {10320, 6720, 975, 495},
       .caption = "Скрыть",
       .back_color = palette::kLightOrange,
       .tab_index = 50,
       .visible = false},
      {.name = "Command99",
       .kind = Kind::kButton,
       .rect = {6120, 5400, 2655, 735},
       .caption = "ВЫХОД",
       .back_color = palette::kLightBlue,
       .tab_index = 49,
       // The focus lands here when the final view appears: the total is
       // heard with it.
       .described_by = "Label23",
       .visible = false},
      TicketButton("Command2", 1, 4680, 2880, 2),
      TicketButton("Command15", 2, 7200, 2880, 10),
      TicketButton("Command3", 3, 9720, 2880, 3),
      TicketButton("Command19", 4, 4680, 3600, 14),
      TicketButton("Command18", 5, 7200, 3600, 13),
      TicketButton("Command9", 6, 9720, 3600, 5),
      TicketButton("Command11", 7, 4680, 4320, 6),
      TicketButton("Command12", 8, 7200, 4320, 7),
      TicketButton("Command17", 9, 9720, 4320, 12),
      TicketButton("Command13", 10, 4680, 5040, 8),
      TicketButton("Command14", 11, 7200, 5040, 9),
      TicketButton("Command16", 12, 9720, 5040, 11),
      TicketButton("Command7", 13, 7200, 5760, 4),
  };
  for (int k = 1; k <= kTicketCount; ++k) rows.push_back(ResultsRow(k));
  for (int k = 1; k <= kTicketCount; ++k) rows.push_back(ResultsBox(k));
  rows.push_back(Label("Label22", "Frame1", {600, 5520, 855, 255}, "Итого:", kSansSerif, 44));
  rows.push_back(ResultsBox("Text19", {1560, 5520, 375, 285}, 30, "Label22"));

  ElementLayout label25 = Label("Label25", "Frame2", {240, 120, 2535, 975},
                                "Оканчательный результат", kNarrowSmall, 48);
  label25.alignment = Alignment::kCentre;
  label25.fore_color = palette::kDarkBlue;
  rows.push_back(label25);
  // The total reads as the sentence the final view shows around it.
  ElementLayout label23 = Label("Label23", "Frame2", {360, 840, 855, 975}, "", kNarrowLarge, 46);
  label23.spoken = "Оканчательный результат: {} из 39";
  label23.spoken_blank = "0";
  rows.push_back(label23);
  rows.push_back(Label("Label24", "Frame2", {1320, 840, 1095, 975}, "/39", kNarrowLarge, 47));

  rows.push_back(Timer("Timer1", 4000));
  rows.push_back(Timer("Timer2", 4000));
  for (std::string_view name :
       {"Timer3", "Timer4", "Timer5", "Timer6", "Timer7", "Timer8", "Timer9", "Timer10", "Timer11",
        "Timer12", "Timer13", "Timer14", "Timer15", "Timer21"}) {
    rows.push_back(Timer(name, 1000));
  }
  rows.push_back(Timer("Timer22", 1, false));

  rows.push_back({.name = "Menu", .kind = Kind::kMenu, .caption = "Меню"});
  rows.push_back({.name = "end", .kind = Kind::kMenuItem, .container = "Menu", .caption = "Выход"});
  rows.push_back(
      {.name = "About", .kind = Kind::kMenuItem, .container = "Menu", .caption = "О программе"});
  return rows;
}

}  // namespace

const WindowLayout kHubWindow{.name = "Form1",
                              .title = "",
                              .accessible_name = kAppTitle,
                              .client_width = 15270,
                              .client_height = 10740,
                              .back_color = palette::kPaleBlue};

const std::vector<ElementLayout>& HubLayout() {
  static const std::vector<ElementLayout> rows = BuildHubLayout();
  return rows;
}

}  // namespace quiz
