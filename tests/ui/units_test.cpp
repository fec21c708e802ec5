// The conversions from the layout's units, colours and faces.

#include "ui/units.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>

namespace quiz::ui {
namespace {

TEST(UnitsTest, TwipsBecomeLogicalPixels) {
  EXPECT_EQ(ClientSize({.client_width = 15270, .client_height = 10740}), QSize(1018, 716));
  EXPECT_EQ(ClientSize({.client_width = 15360, .client_height = 11520}), QSize(1024, 768));
  EXPECT_EQ(PixelRect({8400, 9960, 3735, 1455}), QRect(560, 664, 249, 97));
}

struct ColourCase {
  Colour colour;
  int red, green, blue;
};

class ColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourTest, RedIsTheLowByte) {
  const ColourCase& c = GetParam();
  EXPECT_EQ(ToColor(c.colour), QColor(c.red, c.green, c.blue));
}

INSTANTIATE_TEST_SUITE_P(LayoutColours, ColourTest,
                         ::testing::Values(ColourCase{0x00FFC0C0, 192, 192, 255},
                                           ColourCase{0x0080FF80, 128, 255, 128},
                                           ColourCase{0x00C0E0FF, 255, 224, 192},
                                           ColourCase{0x000000FF, 255, 0, 0},
                                           ColourCase{0x00C00000, 0, 0, 192}));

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
  const QFontInfo info(font);
  EXPECT_EQ(info.family().toStdString(), c.family);
  EXPECT_EQ(info.pixelSize(), c.pixel_size);
  EXPECT_EQ(info.bold(), c.bold);
  EXPECT_EQ(info.italic(), c.italic);
  EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x0416))) << "no Cyrillic in " << c.family;
}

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
  EXPECT_EQ(QFontInfo(ElementFont({})).family(), QFontInfo(QApplication::font()).family());
}

TEST(UnitsTest, CarriageReturnLineFeedBreaksTheLine) {
  EXPECT_EQ(DisplayText("Тест\r\n\r\nРазработка"), QStringLiteral("Тест\n\nРазработка"));
}

}  // namespace
}  // namespace quiz::ui
