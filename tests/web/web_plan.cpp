// Prints what the browser walk checks the page against, as JSON: every
// window's rows in CSS pixels at full size (each rectangle in its window's
// client area, containers added) with their colours, and each ticket's
// questions with their answers in tab order and the one that scores.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/end_question.h"
#include "core/hub_layout.h"
#include "core/ticket.h"
#include "core/ticket_layout.h"
#include "web/units.h"

namespace {

using namespace quiz;

// Returns the text as a quoted JSON string. Quotes, backslashes and line breaks are escaped; every
// other byte passes through unchanged, so UTF-8 captions stay readable.
std::string Json(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

// Gives a complete JSON value, either a quoted CSS colour or a bare null, so the format strings
// must not put quotes around it.
std::string Colour(const std::optional<quiz::Colour>& colour) {
  return colour ? Json(web::CssColour(*colour)) : "null";
}

// The pointer points into rows and lasts only as long as that vector. A name that no row has gives
// null, which is what ends the container walk in PrintWindow.
const ElementLayout* Row(const std::vector<ElementLayout>& rows, std::string_view name) {
  for (const ElementLayout& row : rows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// JSON allows no comma after the final item, so the caller passes last for the window that closes
// the array.
void PrintWindow(const WindowLayout& window, const std::vector<ElementLayout>& rows, bool last) {
  std::printf("{\"name\": %s, \"client\": [%d, %d], \"back\": %s, \"elements\": [\n",
              Json(window.name).c_str(), web::Pixels(window.client_width),
              web::Pixels(window.client_height), Colour(window.back_color).c_str());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ElementLayout& row = rows[i];
    web::PixelBox box = web::PixelRect(row.rect);
    // A row's rectangle is relative to its container, so the offsets of all enclosing containers
    // are added, innermost first: left 10 inside 20 inside 5 comes out as 35. Each rectangle is
    // rounded to pixels before the adding, and the width and height stay the row's own.
    for (const ElementLayout* c = Row(rows, row.container); c != nullptr;
         c = Row(rows, c->container)) {
      const web::PixelBox outer = web::PixelRect(c->rect);
      box.left += outer.left;
      box.top += outer.top;
    }
    // A label that is not opaque shows what lies behind it, so its back colour is printed as null
    // even if the row has one.
    const bool painted = row.kind != Kind::kLabel || row.back_style == BackStyle::kOpaque;
    // The temporary strings behind these c_str() pointers live until the whole printf call has
    // ended.
    std::printf(
        "  {\"name\": %s, \"kind\": \"%s\", \"rect\": [%d, %d, %d, %d], \"back\": %s, "
        "\"fore\": %s, \"font\": %s, \"tab\": %d, \"caption\": %s, \"visible\": %s}%s\n",
        Json(row.name).c_str(), std::string(KindName(row.kind)).c_str(), box.left, box.top,
        box.width, box.height, painted ? Colour(row.back_color).c_str() : "null",
        Colour(row.fore_color).c_str(), Json(web::CssFont(row.font)).c_str(), row.tab_index,
        Json(row.caption).c_str(), row.visible ? "true" : "false", i + 1 < rows.size() ? "," : "");
  }
  std::printf("]}%s\n", last ? "" : ",");
}

}  // namespace

int main() {
  std::printf("{\"windows\": [\n");
  PrintWindow(kHubWindow, HubLayout(), false);
  PrintWindow(kEndQuestionWindow, EndQuestionLayout(), false);
  for (int k = 1; k <= kTicketCount; ++k) {
    PrintWindow(TicketWindow(Ticket(k)), TicketLayout(Ticket(k)), k == kTicketCount);
  }
  std::printf("], \"hub_buttons\": [");
  for (int k = 1; k <= kTicketCount; ++k) {
    std::printf("%s%s", Json(HubTicketButton(k)).c_str(), k < kTicketCount ? ", " : "");
  }
  std::printf("], \"tickets\": [\n");
  for (int k = 1; k <= kTicketCount; ++k) {
    const TicketRow& ticket = Ticket(k);
    const std::vector<ElementLayout> rows = TicketLayout(ticket);
    std::printf("{\"window\": %s, \"title\": %s, \"results\": %s, \"questions\": [",
                Json(ticket.window).c_str(), Json(ticket.title).c_str(),
                Json(ticket.results_button).c_str());
    for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
      std::vector<std::pair<int, std::string_view>> chain;
      // The row is used without a null check: each name in kAnswerButtons must be in this ticket's
      // layout.
      for (std::string_view name : kAnswerButtons[q])
        chain.emplace_back(Row(rows, name)->tab_index, name);
      // Pairs compare by tab index first, so indexes 7, 5, 6 come out as 5, 6, 7; the name only
      // breaks ties.
      std::sort(chain.begin(), chain.end());
      std::printf("%s{\"label\": %s, \"text\": %s, \"chain\": [", q > 0 ? ", " : "",
                  Json(kQuestionLabels[q]).c_str(), Json(ticket.questions[q].words.text).c_str());
      for (std::size_t i = 0; i < chain.size(); ++i) {
        std::printf("%s%s", i > 0 ? ", " : "", Json(chain[i].second).c_str());
      }
      // The scoring index counts in kAnswerButtons order, not in the sorted chain, so the answer
      // is printed by name.
      std::printf("], \"scoring\": %s}",
                  Json(kAnswerButtons[q][ticket.questions[q].scoring]).c_str());
    }
    std::printf("]}%s\n", k < kTicketCount ? "," : "");
  }
  std::printf("]}\n");
  return 0;
}
