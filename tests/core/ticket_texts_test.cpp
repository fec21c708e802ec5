#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/ticket.h"

namespace quiz {
namespace {

// The length of every question's text, in characters, by ticket: about
// what its label holds at its font size.
constexpr std::array<std::array<int, kQuestionsPerTicket>, kTicketCount> kTextLengths = {{
    {67, 229, 139},
    {92, 172, 224},
    {449, 106, 271},
    {89, 178, 48},
    {229, 51, 223},
    {141, 226, 215},
    {89, 147, 167},
    {438, 115, 133},
    {388, 193, 266},
    {440, 101, 65},
    {194, 364, 87},
    {301, 62, 220},
    {100, 151, 317},
}};

// Decodes UTF-8 into code points; an invalid sequence yields 0xFFFD.
std::u32string CodePoints(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int j = 1; j <= extra; ++j)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The characters a text may use: printable ASCII, Cyrillic and the
// typography of the Windows-1251 code page that the fonts' character set
// draws: the no-break space, «» and „“ quotes, the dash, the ellipsis and
// the numero sign.
bool Allowed(char32_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451 ||
         c == 0xA0 || c == 0xAB || c == 0xBB || c == 0x2014 || c == 0x201E || c == 0x201C ||
         c == 0x2026 || c == 0x2116;
}

// What breaks Russian typography in one text: a hyphen standing for a dash
// (with a space on either side), a dash that may start a line (an ordinary
// space before it), straight quotes, quotes that do not nest as «… „…“ …»,
// and a line break.
std::vector<std::string> TypographyFaults(std::string_view text) {
  std::vector<std::string> faults;
  const std::u32string s = CodePoints(text);
  auto is_space = [](char32_t c) { return c == U' ' || c == U'\u00A0'; };
  int depth = 0;  // 1 inside «», 2 inside „“ within them
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    const bool space_before = i > 0 && is_space(s[i - 1]);
    const bool space_after = i + 1 < s.size() && is_space(s[i + 1]);
    if (c == U'-' && (space_before || space_after)) faults.emplace_back("hyphen as a dash");
    if (c == U'\u2014' && i > 0 && s[i - 1] == U' ') {
      faults.emplace_back("dash after a breaking space");
    }
    if (c == U'"' || c == U'\'') faults.emplace_back("straight quote");
    if (c == U'\r' || c == U'\n') faults.emplace_back("line break");
    if (c == U'«' && depth++ != 0) faults.emplace_back("« inside quotes");
    if (c == U'„' && depth++ != 1) faults.emplace_back("„ outside «»");
    if (c == U'“' && depth-- != 2) faults.emplace_back("“ without „");
    if (c == U'»' && depth-- != 1) faults.emplace_back("» without «");
  }
  if (depth != 0) faults.emplace_back("quote left open");
  return faults;
}

TEST(Typography, FindsEachFault) {
  struct Case {
    const char* text;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"Башня\u00A0— сырая, «Ласточка» и «баржа „Ласточка“», тёмно-синий, Г.\u00A0Л.", {}},
      {"Башня - сырая", {"hyphen as a dash"}},
      {"Башня -сырая", {"hyphen as a dash"}},
      {"Башня — сырая", {"dash after a breaking space"}},
      {"сходни \"Ласточки\"", {"straight quote", "straight quote"}},
      {"Кто?\r\nОн", {"line break", "line break"}},
      {"«баржа «Ласточка»»", {"« inside quotes", "» without «"}},
      {"„Ласточка“", {"„ outside «»", "“ without „"}},
      {"«Ласточка", {"quote left open"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TypographyFaults(c.text), c.faults) << c.text;
}

class TicketTextsTest : public ::testing::TestWithParam<int> {};

TEST_P(TicketTextsTest, TextsKeepTheirLengthCharacterSetAndTypography) {
  const int k = GetParam();
  for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
    const QuestionTexts& question = Ticket(k).questions[q].words;
    SCOPED_TRACE("question " + std::to_string(q + 1));
    const std::u32string text = CodePoints(question.text);
    const int target = kTextLengths[static_cast<std::size_t>(k - 1)][q];
    const auto length = static_cast<int>(text.size());
    EXPECT_GE(length * 10, target * 9) << question.text;
    EXPECT_LE(length * 10, target * 11) << question.text;
    for (char32_t c : text) EXPECT_TRUE(Allowed(c)) << "U+" << std::hex << int(c);
    EXPECT_EQ(TypographyFaults(question.text), std::vector<std::string>{}) << question.text;
    for (std::string_view answer : question.answers) {
      const std::u32string caption = CodePoints(answer);
      EXPECT_GE(caption.size(), 4u) << answer;
      EXPECT_LE(caption.size(), 132u) << answer;
      for (char32_t c : caption) EXPECT_TRUE(Allowed(c)) << answer;
      EXPECT_EQ(TypographyFaults(answer), std::vector<std::string>{}) << answer;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tickets, TicketTextsTest, ::testing::Range(1, 14),
                         [](const auto& instance) {
                           return "Ticket" + std::to_string(instance.param);
                         });

TEST(TicketRows, EveryCellHoldsTheScoringAnswerSomewhere) {
  std::set<AnswerCell> cells;
  for (int k = 1; k <= kTicketCount; ++k) {
    for (const QuestionRow& question : Ticket(k).questions) {
      cells.insert(question.cells[question.scoring]);
    }
  }
  EXPECT_EQ(cells.size(), kAnswersPerQuestion);
}

// One question as the content checks see it: a scoring caption must not be
// readable anywhere else in the quiz, nor guessable from the form of the
// answers.
struct Words {
  std::string id;  // "ticket.question"
  std::string_view text;
  std::array<std::string_view, 4> answers;
  std::size_t scoring;  // index of the scoring answer
};

std::vector<Words> Content() {
  std::vector<Words> all;
  for (int k = 1; k <= kTicketCount; ++k) {
    for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
      const QuestionRow& question = Ticket(k).questions[q];
      all.push_back({std::to_string(k) + "." + std::to_string(q + 1), question.words.text,
                     question.words.answers, question.scoring});
    }
  }
  return all;
}

bool IsUpper(char32_t c) {
  return (c >= U'А' && c <= U'Я') || c == U'Ё' || (c >= U'A' && c <= U'Z');
}

bool IsWordChar(char32_t c) {
  return IsUpper(c) || (c >= U'а' && c <= U'я') || c == U'ё' || (c >= U'a' && c <= U'z') ||
         (c >= U'0' && c <= U'9');
}

// Lower case, with ё read as е.
char32_t Folded(char32_t c) {
  if (c == U'Ё' || c == U'ё') return U'е';
  return IsUpper(c) ? c + 0x20 : c;
}

// Lower case, ё read as е, and every run of characters other than letters
// and digits turned into one space, with a space at both ends, so that a
// caption is found in a text only as whole words, whatever its case,
// punctuation or quotes.
std::u32string Normalised(std::string_view text) {
  std::u32string out = U" ";
  for (char32_t c : CodePoints(text)) {
    if (IsWordChar(c)) {
      out.push_back(Folded(c));
    } else if (out.back() != U' ') {
      out.push_back(U' ');
    }
  }
  if (out.back() != U' ') out.push_back(U' ');
  return out;
}

// One word of a text, folded as above. A capital that does not begin a
// sentence marks a name: a sentence begins at the start of the text and
// after . ! ? or a line break, opening quotes and spaces in between.
struct Word {
  std::u32string text;
  bool capital = false;
  bool starts_sentence = false;
};

std::vector<Word> WordsOf(std::string_view text) {
  std::vector<Word> words;
  bool in_word = false;
  bool sentence_start = true;
  for (char32_t c : CodePoints(text)) {
    if (IsWordChar(c)) {
      if (!in_word) words.push_back({{}, IsUpper(c), sentence_start});
      in_word = true;
      sentence_start = false;
      words.back().text.push_back(Folded(c));
    } else {
      in_word = false;
      if (c == U'.' || c == U'!' || c == U'?' || c == U'\n') {
        sentence_start = true;
      } else if (c != U' ' && c != U'\u00A0' && c != U'"' && c != U'«' && c != U'„' && c != U'\r') {
        sentence_start = false;
      }
    }
  }
  return words;
}

// The words the form checks weigh: four letters or more.
constexpr std::size_t kShortestWord = 4;

// A crude Russian stem: the word without the last letters that may be its
// ending, at most three and at most a third of the word, and never fewer
// than four letters left.
std::u32string Stem(const std::u32string& word) {
  const std::size_t n = word.size();
  const std::size_t keep = std::max({kShortestWord, n < 3 ? 0 : n - 3, (2 * n + 2) / 3});
  return word.substr(0, std::min(n, keep));
}

// Two words are taken as forms of one word when each begins with the
// other's stem: "пуговицу" and "пуговицей", but not "паром" and "парус".
bool SameWord(const std::u32string& a, const std::u32string& b) {
  return a.starts_with(Stem(b)) && b.starts_with(Stem(a));
}

bool HasForm(const std::vector<Word>& words, const std::u32string& word) {
  return std::ranges::any_of(words, [&](const Word& w) { return SameWord(w.text, word); });
}

// The names of a quiz: words that it writes with a capital inside a
// sentence and never in lower case, in any form.
class Names {
 public:
  explicit Names(const std::vector<Words>& quiz) {
    auto add = [this](std::string_view text) {
      for (Word& word : WordsOf(text)) {
        if (!word.capital) {
          lower_.push_back(std::move(word));
        } else if (!word.starts_sentence) {
          capital_.push_back(std::move(word));
        }
      }
    };
    for (const Words& question : quiz) {
      add(question.text);
      for (std::string_view answer : question.answers) add(answer);
    }
  }

  bool Contains(const std::u32string& word) const {
    return HasForm(capital_, word) && !HasForm(lower_, word);
  }

 private:
  std::vector<Word> capital_, lower_;
};

// A word back in UTF-8, for messages; its letters all lie below U+0800.
std::string Utf8(const std::u32string& word) {
  std::string out;
  for (char32_t c : word) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// The main content word of a scoring caption: its longest word (the first
// of equals) that is no name and that no other answer of the question has
// in any form, for a word the answers share tells none of them apart.
// Empty when there is none, as in a caption of names alone.
std::u32string MainWord(const Words& question, const Names& names) {
  std::vector<Word> others;
  for (std::size_t a = 0; a < 4; ++a) {
    if (a == question.scoring) continue;
    for (Word& word : WordsOf(question.answers[a])) others.push_back(std::move(word));
  }
  std::u32string main;
  for (const Word& word : WordsOf(question.answers[question.scoring])) {
    if (word.text.size() < kShortestWord || word.text.size() <= main.size()) continue;
    if (names.Contains(word.text) || HasForm(others, word.text)) continue;
    main = word.text;
  }
  return main;
}

// Every place where the scoring caption of one question can be read
// elsewhere: in any question's text (its own included), as the scoring
// caption of another question, or inside another question's answer; and,
// where the whole caption is not there, its main content word in any form.
std::vector<std::string> Giveaways(const std::vector<Words>& questions) {
  const Names names(questions);
  std::vector<std::string> found;
  for (const Words& scorer : questions) {
    const std::string_view caption = scorer.answers[scorer.scoring];
    const std::u32string key = Normalised(caption);
    const std::u32string main = MainWord(scorer, names);
    const std::string what = scorer.id + " \"" + std::string(caption) + "\"";
    const std::string main_what = what + " has its main word \"" + Utf8(main) + "\" in ";
    auto has_main = [&](std::string_view text) {
      return !main.empty() && HasForm(WordsOf(text), main);
    };
    for (const Words& other : questions) {
      if (Normalised(other.text).find(key) != std::u32string::npos) {
        found.push_back(what + " is in the text of " + other.id);
      } else if (has_main(other.text)) {
        found.push_back(main_what + "the text of " + other.id);
      }
      if (&other == &scorer) continue;
      for (std::size_t a = 0; a < 4; ++a) {
        if (Normalised(other.answers[a]).find(key) != std::u32string::npos) {
          found.push_back(what + (a == other.scoring ? " also scores in " : " is an answer of ") +
                          other.id);
        } else if (has_main(other.answers[a])) {
          found.push_back(main_what + "an answer of " + other.id);
        }
      }
    }
  }
  return found;
}

TEST(ContentGiveaways, FindsEveryWayACaptionIsGivenAway) {
  // Two clean questions, and one change to them per case.
  const Words mill{"1.1", "Где стояла мельница?", {"У моста", "На холме", "В роще", "У реки"}, 3};
  const Words miller{"1.2", "Кто был мельником?", {"Ёрш", "Лис", "Пётр Иванов", "Сом"}, 1};
  // A caption with a main word: "пуговицу", its longest word.
  const Words find{"1.2", "Что нашли в муке?", {"Ключ", "Медную пуговицу", "Гвоздь", "Подкову"}, 1};
  struct Case {
    const char* name;
    Words first, second;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"clean", mill, miller, {}},
      {"another text, in other case and punctuation",
       mill,
       {"1.2", "Кто молол \"у РЕКИ\"?", miller.answers, 1},
       {"1.1 \"У реки\" is in the text of 1.2"}},
      {"ё written as е",
       {"1.1", "Где жил Петр Иванов?", mill.answers, 3},
       {"1.2", miller.text, miller.answers, 2},
       {"1.2 \"Пётр Иванов\" is in the text of 1.1"}},
      {"its own text",
       {"1.1", "Мельница у реки: где она?", mill.answers, 3},
       miller,
       {"1.1 \"У реки\" is in the text of 1.1"}},
      {"a distractor of another question",
       mill,
       {"1.2", "Кто был мельником?", {"Ёрш", "Лис", "Тот, что у реки", "Сом"}, 1},
       {"1.1 \"У реки\" is an answer of 1.2"}},
      {"the same caption scores twice",
       mill,
       {"1.2", "Где стоял мельник?", {"Ёрш", "у реки", "В роще", "Сом"}, 1},
       {"1.1 \"У реки\" also scores in 1.2", "1.2 \"у реки\" also scores in 1.1"}},
      {"part of a word is no giveaway", {"1.1", "Где жила лисица?", mill.answers, 3}, miller, {}},
      {"the main word in another form, in another text",
       {"1.1", "Где мельник обронил пуговицы?", mill.answers, 3},
       find,
       {"1.2 \"Медную пуговицу\" has its main word \"пуговицу\" in the text of 1.1"}},
      {"the main word in another question's answer",
       {"1.1", mill.text, {"У моста", "У лавки с пуговицами", "В роще", "У реки"}, 3},
       find,
       {"1.2 \"Медную пуговицу\" has its main word \"пуговицу\" in an answer of 1.1"}},
      {"a shorter word of the caption is not its main word",
       {"1.1", "Где лежал медный ключ?", mill.answers, 3},
       find,
       {}},
      {"a word that begins alike is no form of it",
       {"1.1", "Где стояло пугало?", mill.answers, 3},
       find,
       {}},
      {"a name is no main word",
       {"1.1", "Где жил Иванов?", mill.answers, 3},
       {"1.2", miller.text, miller.answers, 2},
       {}},
      {"a word the answers share is no main word",
       {"1.1", "Кто стоял на пристани?", {"Ёрш", "Лис", "Пётр", "Сом"}, 1},
       {"1.2", "Где пристали?", {"У Узкой пристани", "У Кривой пристани", "У моста", "У реки"}, 1},
       {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Giveaways({c.first, c.second}), c.found) << c.name;
  }
}

TEST(ContentGiveaways, NoScoringCaptionCanBeReadElsewhere) {
  const std::vector<Words> content = Content();
  ASSERT_EQ(content.size(), 39u);
  for (const std::string& finding : Giveaways(content)) ADD_FAILURE() << finding;
}

TEST(ContentGiveaways, FourDifferentAnswersPerQuestion) {
  for (const Words& question : Content()) {
    std::set<std::u32string> distinct;
    for (std::string_view answer : question.answers) distinct.insert(Normalised(answer));
    EXPECT_EQ(distinct.size(), 4u) << question.id;
  }
}

TEST(ContentGiveaways, FormsOfOneWord) {
  struct Case {
    std::u32string a, b;
    bool same;
  };
  for (const Case& c : {Case{U"пуговицу", U"пуговица", true}, Case{U"пуговицей", U"пуговицу", true},
                        Case{U"переправу", U"переправой", true}, Case{U"паром", U"парома", true},
                        Case{U"паром", U"парус", false}, Case{U"горобец", U"города", false},
                        Case{U"мельник", U"мельницу", true}, Case{U"десять", U"десятого", false},
                        // Four letters are never cut: "река" and "реки" stay apart.
                        Case{U"река", U"реки", false}}) {
    EXPECT_EQ(SameWord(c.a, c.b), c.same) << Utf8(c.a) << " " << Utf8(c.b);
    EXPECT_EQ(SameWord(c.b, c.a), c.same) << Utf8(c.b) << " " << Utf8(c.a);
  }
}

// A reader who has not read the novel and goes by the form of the answers
// alone. In every question the strategy gives each answer a mark and the
// reader takes the answer with the highest; when n answers share the
// highest mark and the scoring one is among them, the question scores 1/n.
using Mark = std::function<double(const std::vector<Words>& quiz, const Words& question,
                                  std::size_t answer)>;

double Scored(const std::vector<Words>& quiz, const Mark& mark) {
  double total = 0;
  for (const Words& question : quiz) {
    std::array<double, 4> marks{};
    for (std::size_t a = 0; a < 4; ++a) marks[a] = mark(quiz, question, a);
    const double best = *std::ranges::max_element(marks);
    const auto tied = std::ranges::count(marks, best);
    if (marks[question.scoring] == best) total += 1.0 / static_cast<double>(tied);
  }
  return total;
}

double Length(const Words& question, std::size_t answer) {
  return static_cast<double>(CodePoints(question.answers[answer]).size());
}

// How many words of an answer (four letters or more, forms of one word
// counted once) the rest of the quiz has in some form: any question's
// text, its own included, and the answers of the other questions.
double SharedWords(const std::vector<Words>& quiz, const Words& question, std::size_t answer) {
  std::vector<Word> rest;
  for (const Words& other : quiz) {
    for (Word& word : WordsOf(other.text)) rest.push_back(std::move(word));
    if (&other == &question) continue;
    for (std::string_view caption : other.answers) {
      for (Word& word : WordsOf(caption)) rest.push_back(std::move(word));
    }
  }
  std::vector<Word> counted;
  for (Word& word : WordsOf(question.answers[answer])) {
    if (word.text.size() < kShortestWord || HasForm(counted, word.text)) continue;
    if (HasForm(rest, word.text)) counted.push_back(std::move(word));
  }
  return static_cast<double>(counted.size());
}

struct Strategy {
  const char* name;
  Mark mark;
};

const Strategy kStrategies[] = {
    {"always the shortest",
     [](const auto&, const Words& q, std::size_t a) { return -Length(q, a); }},
    {"always the longest", [](const auto&, const Words& q, std::size_t a) { return Length(q, a); }},
    {"the most words shared with the rest of the quiz", SharedWords},
    // The giveaway check keeps a scoring caption's main word out of the rest
    // of the quiz, which can leave the scoring answer the one that echoes
    // nothing.
    {"the fewest words shared with the rest of the quiz",
     [](const auto& quiz, const Words& q, std::size_t a) { return -SharedWords(quiz, q, a); }},
};

TEST(FormCues, EachStrategyScoresWhatTheFormGivesAway) {
  struct Case {
    const char* name;
    std::vector<Words> quiz;
    std::array<double, std::size(kStrategies)> scores;  // in the order of kStrategies
  };
  const Case cases[] = {
      {"the scoring answer is the shortest of one question, the longest of the other, and "
       "the only one that repeats a word of the quiz",
       {{"1.1", "Где сохли сети?", {"На заборе", "У колодца", "На крыше", "В сарае"}, 3},
        {"1.2", "Кто ночевал в сарае?", {"Мельник", "Пастух", "Кузнец", "Рыбак"}, 0}},
       // 1.2: no answer repeats a word, so all four tie for the most and
       // for the fewest shared.
       {1, 1, 1.25, 0.25}},
      {"ties split the point, and other forms of a word count as the word",
       {{"1.1", "Что везли на мельницу?", {"Рожь", "Овёс", "Ячмень", "Пшеницу"}, 3},
        {"1.2", "Кто молол пшеницу?", {"Мельник", "Его сын", "Батрак", "Сосед"}, 0}},
       // 1.2: "Мельник" and "Его сын" tie for the longest; "Мельник" shares
       // the word of "мельницу", "Пшеницу" that of "пшеницу".
       {0, 1.5, 2, 0}},
  };
  for (const Case& c : cases) {
    for (std::size_t s = 0; s < std::size(kStrategies); ++s) {
      EXPECT_DOUBLE_EQ(Scored(c.quiz, kStrategies[s].mark), c.scores[s])
          << c.name << ": " << kStrategies[s].name;
    }
  }
}

// Chance over the 39 questions is 9.75; a strategy that scores more than
// 12 reads the scoring answers from their form.
TEST(FormCues, NoStrategyReadsTheQuizFromTheFormOfItsAnswers) {
  const std::vector<Words> content = Content();
  for (const Strategy& strategy : kStrategies) {
    EXPECT_LE(Scored(content, strategy.mark), 12.0) << strategy.name;
  }
}

}  // namespace
}  // namespace quiz
