/*
 * Builds a modal question with two buttons and passes the answer to the host. The layout function
 * supplies the element table for the WindowModel base, the constructor looks up both button ids by
 * the names used in that table, and a click is matched against those ids, so the names in the two
 * places must agree.
 */
#include "core/end_question.h"

#include "core/palette.h"

namespace quiz {

// constinit has the values fixed at compile time, so they can be read whatever order other globals
// are initialised in.
constinit const WindowLayout kEndQuestionWindow{.name = "EndQuestion",
                                                .accessible_name = "Выход",
                                                .client_width = 7200,
                                                .client_height = 2880,
                                                .back_color = palette::kPaleBlue,
                                                .modal = true};

std::vector<ElementLayout> EndQuestionLayout() {
  constexpr Font kQuestionFont{"Arial Black", 12, false, false};
  // The buttons share top, width and height. With lefts 1560 and 3945 and width 1695 the pair ends
  // at 5640, which leaves 1560 on either side of the 7200 client width.
  const auto answer = [](std::string_view name, int left, std::string_view caption, int tab_index) {
    return ElementLayout{.name = name,
                         .kind = Kind::kButton,
                         .rect = {left, 1920, 1695, 615},
                         .caption = caption,
                         .back_color = palette::kLightOrange,
                         .tab_index = tab_index};
  };
  ElementLayout yes = answer("Command1", 1560, "Да", 0);
  yes.deliberate = true;
  ElementLayout no = answer("Command2", 3945, "Нет", 1);
  no.is_default = true;
  no.is_cancel = true;
  return {{.name = "Label1",
           .kind = Kind::kLabel,
           .rect = {360, 360, 6480, 1215},
           .caption = "Завершить викторину? Набранные баллы не сохранятся.",
           .fore_color = palette::kNavy,
           .font = kQuestionFont,
           .alignment = Alignment::kCentre,
           .back_style = BackStyle::kTransparent},
          yes,
          no};
}

// The base is constructed before the members, so the element table is already in place when Id()
// looks up the names.
EndQuestion::EndQuestion(EndQuestionHost& host)
    : WindowModel(kEndQuestionWindow, EndQuestionLayout()),
      host_(host),
      yes_(Id("Command1")),
      no_(Id("Command2")) {}

void EndQuestion::OnClick(ElementId id) {
  if (id == yes_) {
    host_.EndRun();
  } else if (id == no_) {
    host_.CloseEndQuestion();
  }
}

}  // namespace quiz
