// The conversions from the layout's units, colours and faces.

#include "ui/units.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>

#include "core/palette.h"

namespace quiz::ui {
namespace {

TEST(UnitsTest, TwipsBecomeLogicalPixels) {
  // Fifteen twips make one pixel: 15270 / 15 = 1018 and 10740 / 15 = 716.
  EXPECT_EQ(ClientSize({.client_width = 15270, .client_height = 10740}), QSize(1018, 716));
  EXPECT_EQ(ClientSize({.client_width = 15360, .client_height = 11520}), QSize(1024, 768));
  // The order is left, top, width, height: 8400 / 15 = 560 and 3735 / 15 = 249.
  EXPECT_EQ(PixelRect({8400, 9960, 3735, 1455}), QRect(560, 664, 249, 97));
}

// Scaled to fit 800 pixels: edges are rounded on their own, so the answer
// cells of a row still end where the next begins after the same gap.
TEST(UnitsTest, ScaledRectanglesKeepTheirEdges) {
  constexpr double kScale = 800.0 / 1024;
  const QRect left = PixelRect({3480, 7920, 3735, 1455}, kScale);
  const QRect right = PixelRect({8400, 7920, 3735, 1455}, kScale);
  // 3480 * scale / 15 = 181.25. QRect::right() is the last column inside the rectangle, so the
  // checks below add 1 to get the edge.
  EXPECT_EQ(left.left(), 181);
  EXPECT_EQ(left.right() + 1, 376);   // (3480 + 3735) * scale / 15, rounded
  EXPECT_EQ(right.left(), 438);       // 8400 * scale / 15 = 437.5
  // Rounding the width by itself would miss this: 3735 * scale / 15 = 194.53 becomes 195, and 438
  // + 195 = 633.
  EXPECT_EQ(right.right() + 1, 632);  // 12135 * scale / 15 = 632.03
  EXPECT_EQ(ClientSize({.client_width = 15360, .client_height = 11520}, kScale), QSize(800, 600));
}

struct FitCase {
  const char* name;
  QSize window, available;
  double scale;
};

class FitScaleTest : public ::testing::TestWithParam<FitCase> {};

// The scale is the smaller of the width and height ratios, and never above 1.
TEST_P(FitScaleTest, ShrinksOnlyWhatDoesNotFit) {
  const FitCase& c = GetParam();
  EXPECT_DOUBLE_EQ(FitScale(c.window, c.available), c.scale);
}

// In "TooLow" the width fits and the height decides, 600 / 738 or about 0.81; in "TooNarrow" it is
// the width, 800 / 1024. The {} of "NoScreen" is an invalid QSize of -1 by -1, which must give 1
// and not a negative scale.
INSTANTIATE_TEST_SUITE_P(
    Screens, FitScaleTest,
    ::testing::Values(FitCase{"LargeScreen", {1024, 768}, {1920, 1080}, 1.0},
                      FitCase{"ExactFit", {1024, 768}, {1024, 768}, 1.0},
                      FitCase{"TooLow", {1018, 738}, {1024, 600}, 600.0 / 738},
                      FitCase{"TooNarrow", {1024, 768}, {800, 768}, 800.0 / 1024},
                      FitCase{"NoScreen", {1024, 768}, {}, 1.0}),
    [](const ::testing::TestParamInfo<FitCase>& instance) { return instance.param.name; });

// Scaled fonts round down, so a scaled text never outgrows its scaled label;
// full-size fonts keep their exact pixel sizes.
TEST(UnitsTest, ScaledFontsRoundDown) {
  // Points become pixels at 4/3: 20.25 * 4 / 3 = 27.
  EXPECT_EQ(PixelSize(20.25), 27);
  EXPECT_EQ(PixelSize(24, 800.0 / 1024), 25);  // exactly 25
  // 24 points are 32 pixels, and 32 * 0.8 = 25.6; rounding to nearest would give 26.
  EXPECT_EQ(PixelSize(24, 0.8), 25);           // 25.6
  EXPECT_EQ(PixelSize(56.25, 0.5), 37);        // 37.5
}

struct ColourCase {
  Colour colour;
  int red, green, blue;
};

class ColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourTest, RedIsTheLowByte) {
  const ColourCase& c = GetParam();
  EXPECT_EQ(ToColour(c.colour), QColor(c.red, c.green, c.blue));
}

// Rows whose red and blue differ catch swapped bytes: kDarkBlue would come out as 192, 0, 0.
// kLightGreen has 128 in both and cannot show it.
INSTANTIATE_TEST_SUITE_P(LayoutColours, ColourTest,
                         ::testing::Values(ColourCase{palette::kPaleBlue, 192, 192, 255},
                                           ColourCase{palette::kLightGreen, 128, 255, 128},
                                           ColourCase{palette::kPeach, 255, 224, 192},
                                           ColourCase{palette::kRed, 255, 0, 0},
                                           ColourCase{palette::kDarkBlue, 0, 0, 192}));

// A layout font and the properties of the face it must resolve to, with the size in pixels where
// the layout has points.
struct FontCase {
  Font font;
  const char* family;  // the installed face Qt actually picks
  int pixel_size;
  bool bold;
  bool italic;
};

class FontTest : public ::testing::TestWithParam<FontCase> {};

// The stand-in must really be installed, have Cyrillic and keep the layout's
// size and style.
TEST_P(FontTest, LayoutFaceResolvesToAnInstalledCyrillicFace) {
  const FontCase& c = GetParam();
  const QFont font = ElementFont(c.font);
  // QFont repeats what was requested; QFontInfo tells what was matched, so a missing face shows up
  // here.
  const QFontInfo info(font);
  EXPECT_EQ(info.family().toStdString(), c.family);
  EXPECT_EQ(info.pixelSize(), c.pixel_size);
  EXPECT_EQ(info.bold(), c.bold);
  EXPECT_EQ(info.italic(), c.italic);
  EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x0416))) << "no Cyrillic in " << c.family;
}

// Sizes follow the 4/3 rule without a scale: 56.25 becomes 75 and 9.75 becomes 13. "Arial Black"
// must come out bold even where the layout's bold flag is false, as in its 24 point row.
INSTANTIATE_TEST_SUITE_P(
    LayoutFaces, FontTest,
    ::testing::Values(
        FontCase{{"Arial Narrow", 56.25, true, false}, "Liberation Sans Narrow", 75, true, false},
        FontCase{{"Arial Narrow", 14.25, false, false}, "Liberation Sans Narrow", 19, false, false},
        FontCase{{"Arial Black", 24, false, true}, "DejaVu Sans", 32, true, true},
        FontCase{{"Arial Black", 26.25, true, false}, "DejaVu Sans", 35, true, false},
        FontCase{{"MS Sans Serif", 18, true, false}, "Liberation Sans", 24, true, false},
        FontCase{{"MS Sans Serif", 9.75, false, false}, "Liberation Sans", 13, false, false}));

TEST(UnitsTest, EmptyFaceIsTheApplicationFont) {
  // Compares the resolved families only; the size is not checked.
  EXPECT_EQ(QFontInfo(ElementFont({})).family(), QFontInfo(QApplication::font()).family());
}

TEST(UnitsTest, CarriageReturnLineFeedBreaksTheLine) {
  // Each pair of carriage return and line feed becomes a single line feed, so two pairs in a row
  // still leave one blank line.
  EXPECT_EQ(DisplayText("Тест\r\n\r\nРазработка"), QStringLiteral("Тест\n\nРазработка"));
}

}  // namespace
}  // namespace quiz::ui
