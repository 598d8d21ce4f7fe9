#include "app/modules/home/widgets/quant/source_workspace/source_code_view.h"

#include "app/modules/home/widgets/quant/source_workspace/source_editor_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The gutter as the window shows it, after the repaints a caret move asks
// for: only the caret line's number is in the accent.
class SourceCodeViewGutter : public ::testing::TestWithParam<Brightness> {
protected:
    void SetUp() override
    {
        ThemeScope::setTheme(&view, buildAppTheme(GetParam()));
        view.resize(420, 320);
        view.setText(u"a = 1\nb = 2\nc = 3\nd = 4\ne = 5\n"_s);
        styleSourceEditor(view, u"strategy.py"_s, 13);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QImage shown() const { return view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32); }
    // The number area of a line, in the window's pixels.
    QRect numberOf(int line) const { return view.numberRect(line).translated(view.viewport()->mapTo(&view, QPoint())); }
    // The ink's first row and last column inside the area.
    static QPoint inkCorner(const QImage &image, const QRect &place, QColor ground)
    {
        int top = -1;
        int right = -1;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                if (image.pixelColor(x, y) == ground)
                    continue;
                if (top < 0)
                    top = y - place.top();
                right = std::max(right, x - place.left());
            }
        }
        return {right, top};
    }
    // Pixels of the area near the colour, and pixels not of the ground.
    static std::pair<int, int> inked(const QImage &image, const QRect &place, QColor color, QColor ground)
    {
        const auto near = [](QColor a, QColor b, int tolerance) {
            return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
                   && std::abs(a.blue() - b.blue()) <= tolerance;
        };
        int colored = 0;
        int drawn = 0;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                colored += near(pixel, color, 24) ? 1 : 0;
                drawn += near(pixel, ground, 2) ? 0 : 1;
            }
        }
        return {colored, drawn};
    }

    SourceCodeView view;
};

TEST_P(SourceCodeViewGutter, OnlyTheCaretLineNumberIsInTheAccentAsTheCaretMoves)
{
    const QColor accent = FullDesktopPalette::blue(&view);
    const QColor muted = FullDesktopPalette::muted(&view);
    const QColor ground = view.paper();
    const QRect lines[] = {numberOf(0), numberOf(1), numberOf(2), numberOf(3)};
    for (const QRect &place : lines)
        ASSERT_FALSE(place.isEmpty());

    // Each number's ink where the caret is on none of them.
    view.setCursorPosition(4, 0);
    settle();
    const QImage plain = shown();
    QPoint corners[4];
    for (int line = 0; line < 4; ++line)
        corners[line] = inkCorner(plain, lines[line], ground);

    struct Step {
        int caret;
        int accented;
    };
    // Down a line, down two, then back up past the first number.
    for (const Step step : {Step{1, 1}, Step{3, 3}, Step{0, 0}}) {
        SCOPED_TRACE(step.caret);
        view.setCursorPosition(step.caret, 0);
        settle();
        const QImage image = shown();
        for (int line = 0; line < 4; ++line) {
            SCOPED_TRACE(line);
            const auto [blue, drawn] = inked(image, lines[line], accent, ground);
            const auto [grey, unused] = inked(image, lines[line], muted, ground);
            EXPECT_GT(drawn, 0) << "every line shows its number";
            // Where the component sets the number, in either colour.
            EXPECT_EQ(inkCorner(image, lines[line], ground), corners[line]);
            if (line == step.accented) {
                EXPECT_GT(blue, 3);
                EXPECT_EQ(grey, 0);
            } else {
                EXPECT_EQ(blue, 0);
                EXPECT_GT(grey, 3);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothSchemes, SourceCodeViewGutter, ::testing::Values(Brightness::light, Brightness::dark));

} // namespace
} // namespace tavrin
