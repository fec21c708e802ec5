/*
 * Builds the hub's element table once and hands out the same vector on every call. Single elements
 * are written out by hand; the ticket buttons, results rows and timers are generated from the
 * constexpr tables in the header by small row builders. Elements refer to each other by name
 * (container, labelled_by, described_by), and Form1 finds them by name too, so a rename has to be
 * made in all these places. The rows hold string views, not strings, so whatever a caption points
 * to must outlive the table; the composed captions are kept in a static for that reason.
 */
#include "core/hub_layout.h"

#include <string>

#include "core/palette.h"
#include "core/quiz.h"
#include "core/ticket.h"

namespace quiz {

namespace {

constexpr Font kArialBlackBold{"Arial Black", 26.25, true, false};
constexpr Font kArialBlackItalic{"Arial Black", 15.75, false, true};
constexpr Font kSansSerifBold{"MS Sans Serif", 18, true, false};
constexpr Font kSansSerif{"MS Sans Serif", 9.75, false, false};
constexpr Font kNarrowSmall{"Arial Narrow", 14.25, false, false};
constexpr Font kNarrowLarge{"Arial Narrow", 41.25, false, false};

// The label is transparent, so its container's colour shows behind the text. Fields that have no
// parameter here are set on the returned row, as is done for Label23.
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

// The button of ticket k shows only the number; a screen reader reads it by
// the ticket's results row, "Билет k", and "Билет k пройден" once taken.
ElementLayout TicketButton(const HubTicketRow& row) {
  // Indexed by ticket number less one: ticket 13 stands third in kHubTickets but takes entry 12,
  // "13". A larger kTicketCount would leave the added captions empty, a smaller one would not
  // compile.
  static constexpr std::array<std::string_view, kTicketCount> kNumbers = {
      "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
  // kHubResults can be indexed by ticket number because its rows are in ticket order, which those
  // of kHubTickets are not. Ticket 4 has the button Command19 and entry 3 of kHubResults, so it is
  // read by Label7. The button starts hidden until the hub's menu is shown.
  return {.name = row.button,
          .kind = Kind::kButton,
          .rect = {row.left, row.top, 495, 375},
          .caption = kNumbers[static_cast<std::size_t>(row.ticket - 1)],
          .back_color = palette::kLightGreen,
          .tab_index = row.tab_index,
          .labelled_by = kHubResults[static_cast<std::size_t>(row.ticket - 1)].label,
          .disabled_reading = "пройден",
          .visible = false};
}

// Tab indexes run from 31 to 43, between Text19's 30 and Label22's 44.
ElementLayout ResultsLabel(const HubResultsRow& row) {
  return Label(row.label, "Frame1", {120, row.top, 855, 255}, Ticket(row.ticket).title, kSansSerif,
               30 + row.ticket);
}

// The box is disabled from the start because it only displays: Form1's timer handler writes its
// text.
ElementLayout ResultsBox(std::string_view name, Rect rect, int tab_index, std::string_view label) {
  return {.name = name,
          .kind = Kind::kTextBox,
          .container = "Frame1",
          .rect = rect,
          .tab_index = tab_index,
          .labelled_by = label,
          .enabled = false};
}

ElementLayout Timer(const HubTimerRow& row) {
  return {.name = row.name, .kind = Kind::kTimer, .interval = row.interval, .enabled = row.enabled};
}

// Used both as Label25's caption on screen and as the start of the sentence read for Label23, so
// the two cannot drift apart.
constexpr std::string_view kFinalCaption = "Окончательный результат";

// The captions that repeat a fact of the quiz: its title, its most points.
// They are appended piece by piece: GCC 12 at -O3 gives a false -Wrestrict
// warning for the same strings joined with +.
struct Captions {
  Captions() {
    credits.append(kAppTitle).append("\r\n\r\nРазработка: школьный кружок программирования");
    out_of.append("/").append(std::to_string(kMaxScore));
    // Only the maximum is filled in here. The "{}" stays in the string as the place of the total,
    // which changes during the run.
    total_spoken.append(kFinalCaption).append(": {} из ").append(std::to_string(kMaxScore));
  }
  std::string credits;
  std::string out_of;
  // The total reads as the sentence the final view shows around it.
  std::string total_spoken;
};

// The static lives until the program exits, so views into its strings stay valid in the table.
// Returning a Captions by value would leave them dangling.
const Captions& DerivedCaptions() {
  static const Captions captions;
  return captions;
}

// The credits in Label1 are visible at the start, while the other elements listed first begin
// hidden and are shown by Form1's handlers. Elements inside Frame1 and Frame2 keep the default
// visible = true, since the handlers show and hide the frame and not its contents.
std::vector<ElementLayout> BuildHubLayout() {
  std::vector<ElementLayout> rows = {
      {.name = "Label1",
       .kind = Kind::kLabel,
       .rect = {4080, 2520, 7215, 4215},
       .caption = DerivedCaptions().credits,
       .back_color = palette::kPaleYellow,
       .fore_color = palette::kDarkBlue,
       .font = kArialBlackBold,
       .alignment = Alignment::kCentre,
       .tab_index = 0,
       .announced = true},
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
       .caption = "Чтобы начать викторину, выберите один из 13 билетов. Вам будут предложены "
                  "три вопроса и четыре варианта ответа. Удачи!",
       .back_color = palette::kLightOrange,
       .fore_color = palette::kNavy,
       .font = kArialBlackItalic,
       .alignment = Alignment::kCentre,
       .tab_index = 15,
       // A reader hears the rules, and the keys that only it needs, once
       // the grid is there; the screen shows the caption alone.
       .spoken = "{} Ответ засчитывается сразу, как только вы его выберете, и изменить его "
                 "нельзя. Клавиша F5 повторяет вопрос, F10 открывает меню.",
       .announced = true,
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
  };
  // Goes by ticket number and not by the order of kHubTickets, so the rows begin Command2,
  // Command15, Command3, as the grid is seen.
  for (int k = 1; k <= kTicketCount; ++k) rows.push_back(TicketButton(HubTicket(k)));
  for (const HubResultsRow& row : kHubResults) rows.push_back(ResultsLabel(row));
  for (const HubResultsRow& row : kHubResults) {
    // The box takes its row's top, level with its label. Tab indexes run from 17 to 29, after the
    // frame's 16 and before Text19's 30.
    rows.push_back(ResultsBox(row.box, {1200, row.top, 255, 285}, 16 + row.ticket, row.label));
  }
  // The total stands apart from the tickets: its top is 600 below ticket 13's row at 4920, where
  // ticket rows are 360 apart.
  rows.push_back(Label("Label22", "Frame1", {600, 5520, 855, 255}, "Итого:", kSansSerif, 44));
  rows.push_back(ResultsBox("Text19", {1560, 5520, 375, 285}, 30, "Label22"));

  rows.push_back({.name = "Label25",
                  .kind = Kind::kLabel,
                  .container = "Frame2",
                  .rect = {240, 120, 2535, 975},
                  .caption = kFinalCaption,
                  .fore_color = palette::kDarkBlue,
                  .font = kNarrowSmall,
                  .alignment = Alignment::kCentre,
                  .back_style = BackStyle::kTransparent,
                  .tab_index = 48});
  // The caption is empty until Form1 writes the ledger's total into it; until then spoken_blank
  // puts "0" in the sentence. Label24 has the same top and starts at 1320, just past this label's
  // right edge at 1215, so the total and the maximum stand on one line.
  ElementLayout label23 = Label("Label23", "Frame2", {360, 840, 855, 975}, "", kNarrowLarge, 46);
  label23.spoken = DerivedCaptions().total_spoken;
  label23.spoken_blank = "0";
  rows.push_back(label23);
  rows.push_back(Label("Label24", "Frame2", {1320, 840, 1095, 975}, DerivedCaptions().out_of,
                       kNarrowLarge, 47));

  // Timer3 to Timer15 must match the timer column of kHubResults, because Form1 looks them up by
  // those names.
  for (const HubTimerRow& row : kHubTimers) rows.push_back(Timer(row));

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

// Built on the first call. Later calls return the same vector, so the reference stays valid for
// the rest of the run.
const std::vector<ElementLayout>& HubLayout() {
  static const std::vector<ElementLayout> rows = BuildHubLayout();
  return rows;
}

}  // namespace quiz
