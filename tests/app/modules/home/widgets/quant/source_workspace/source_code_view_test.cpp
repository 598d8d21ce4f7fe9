#include "app/modules/home/widgets/quant/source_workspace/source_code_view.h"

#include "app/modules/home/widgets/quant/source_workspace/source_editor_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/theme_scope.h"
#include "support/clock_steps.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QBackingStore>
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

// Keys that scroll the text sideways, each followed by the window's paint:
// what the window then shows against a repaint of the whole view.
class SourceCodeViewSidewaysScroll : public ::testing::Test {
protected:
    void SetUp() override
    {
        ThemeScope::setTheme(&view, buildAppTheme(Brightness::dark));
        view.resize(520, 300);
        // Long lines around the typed one, so that moved rows hold text.
        QString text;
        for (int line = 0; line < 30; ++line)
            text += u"row_%1 = \"%2\"  # note\n"_s.arg(line).arg(QString(40 + line * 3, QChar(u'a' + line % 26)));
        view.setText(text);
        styleSourceEditor(view, u"strategy.py"_s, 13);
        // A caret that blinks would differ between the two pictures.
        view.SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 0UL);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
        view.setCursorPosition(typed, view.text(typed).size() - 1);
        settle();
    }
    void settle() { test::settlePaints(3); }
    QImage &windowPixels() { return *dynamic_cast<QImage *>(view.backingStore()->paintDevice()); }
    QRect viewportArea() const { return view.viewport()->rect().translated(view.viewport()->mapTo(&view, QPoint())); }
    // A pixel of a gutter row the keys leave alone: painting the whole view
    // paints it over, a move of the text's rows keeps it.
    QPoint marker() const { return view.numberRect(1).topLeft() + QPoint(1, 1) + view.viewport()->mapTo(&view, QPoint()); }
    int xOffset() const { return int(view.SendScintilla(QsciScintillaBase::SCI_GETXOFFSET)); }

    struct Outcome {
        int scrolls = 0;
        int kept = 0;
    };
    // Presses each key; after each paint, the window must show what a
    // repaint of the whole view shows.
    Outcome press(const QList<QKeyCombination> &keys)
    {
        Outcome outcome;
        const QRgb mark = qRgb(255, 0, 255);
        for (const QKeyCombination key : keys) {
            windowPixels().setPixel(marker(), mark);
            const int before = xOffset();
            QTest::keyClick(&view, key.key(), key.keyboardModifiers());
            settle();
            const bool scrolled = xOffset() != before;
            QImage shown = windowPixels().copy(viewportArea());
            const bool kept = windowPixels().pixel(marker()) == mark;
            view.viewport()->repaint();
            const QImage whole = windowPixels().copy(viewportArea());
            const QPoint inside = marker() - viewportArea().topLeft();
            if (kept)
                shown.setPixel(inside, whole.pixel(inside));
            EXPECT_EQ(shown, whole) << "after a key that " << (scrolled ? "scrolled" : "did not scroll");
            outcome.scrolls += scrolled ? 1 : 0;
            outcome.kept += kept ? 1 : 0;
        }
        return outcome;
    }
    static QList<QKeyCombination> repeated(QKeyCombination key, int count) { return QList<QKeyCombination>(count, key); }

    static constexpr int typed = 4;
    SourceCodeView view;
};

TEST_F(SourceCodeViewSidewaysScroll, TypingAtTheRightEdgeShowsWhatAWholeRepaintShows)
{
    struct Case {
        const char *name;
        QList<QKeyCombination> keys;
        bool scrolls;
    };
    const Case cases[] = {
        {"letters", repeated(Qt::Key_X, 24), true},
        // The third quote opens a string over every line below.
        {"quotes", repeated(Qt::Key_QuoteDbl, 24), true},
        // Towards the left edge: the text moves right.
        {"left over the line", repeated(Qt::Key_Left, 70), true},
        {"down to other lines and to their ends", {Qt::Key_Down, Qt::Key_End, Qt::Key_Up, Qt::Key_End}, false},
        {"home", {Qt::Key_Home}, true},
    };
    int kept = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = press(c.keys);
        if (c.scrolls) {
            EXPECT_GT(outcome.scrolls, 0) << "the keys scroll sideways";
        }
        kept += outcome.kept;
    }
    EXPECT_GT(kept, 0) << "some scrolls moved the rows instead of repainting them";
}

TEST_F(SourceCodeViewSidewaysScroll, WithTextSelectedTheWholeViewIsRepainted)
{
    view.setCursorPosition(typed, 0);
    settle();
    const Outcome outcome = press({QKeyCombination(Qt::ShiftModifier, Qt::Key_End)});
    EXPECT_EQ(outcome.scrolls, 1);
    EXPECT_EQ(outcome.kept, 0);
}

} // namespace
} // namespace tavrin
