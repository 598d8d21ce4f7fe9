#include "app/widgets/chart/financial_animated_number.h"
#include "app/widgets/chart/tabular_text.h"

#include "app/widgets/chart/view_models/motion_preference.h"
#include "app/widgets/chart/test_animation_driver.h"
#include "app/utils/clock/motion_frames.h"
#include "support/paint_counts.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Counts the deliveries of one event type to the objects it watches.
class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : type_(type) {}
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

class FinancialAnimatedNumberTest : public ::testing::Test {
protected:
    void TearDown() override { MotionPreference::setReduceMotion(false); }

    FinancialAnimatedNumber &shown(const char *text, QVariant identity = 1)
    {
        number_ = std::make_unique<FinancialAnimatedNumber>(QString::fromUtf8(text), FinancialAnimatedNumberOptions{},
                                                           std::move(identity));
        number_->resize(200, 24);
        number_->show();
        return *number_;
    }

    TestAnimationDriver frames_;
    std::unique_ptr<FinancialAnimatedNumber> number_;
};

TEST_F(FinancialAnimatedNumberTest, RollsThroughIntermediateValuesAndEndsOnTheText)
{
    FinancialAnimatedNumber &number = shown("1,234.50");
    number.setText(QStringLiteral("1,240.00"));
    ASSERT_TRUE(number.isRolling());
    QStringList seen;
    for (int frame = 0; frame < 16; ++frame) {
        frames_.advanceBy(16);
        seen << number.shownText();
    }
    frames_.advanceBy(16);
    EXPECT_FALSE(number.isRolling());
    EXPECT_EQ(number.shownText(), QStringLiteral("1,240.00"));
    seen.removeDuplicates();
    // Its 240 ms step on the frames of a fade: three values on the way.
    EXPECT_GT(seen.size(), 3);
    for (const QString &text : seen)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^1,2[34][0-9]\\.[0-9]{2}$")).match(text).hasMatch())
            << text.toStdString();
}

// A number is painted on every frame of its own roll and whenever its
// neighbours repaint: its pieces are shaped once, not on each paint.
TEST_F(FinancialAnimatedNumberTest, PaintingAgainAndRollingThroughDigitsShapesEachPieceOnce)
{
    FinancialAnimatedNumber &number = shown("1,234.50");
    number.grab();
    const qsizetype first = number.shapedPieces();
    // The ten digits, "," and ".".
    EXPECT_EQ(first, 12);
    for (int paint = 0; paint < 5; ++paint)
        number.grab();
    EXPECT_EQ(number.shapedPieces(), first);

    number.setText(QStringLiteral("9,876.01"));
    for (int frame = 0; frame < 16; ++frame) {
        frames_.advanceBy(16);
        number.grab();
    }
    EXPECT_EQ(number.shapedPieces(), first);
    number.setText(QStringLiteral("-9,876.01%"));
    number.grab();
    EXPECT_EQ(number.shapedPieces(), first + 2) << "\"-\" and \"%\" are new pieces";
}

// A number painted again with the same text (its row flashing under it)
// copies a picture of its line; the frames of a roll, each showing another
// text, draw theirs directly and make no picture.
// A gain or a loss is drawn in the colour its host gives it, on every paint
// and picture, and again in the text colour once the host takes it back.
TEST_F(FinancialAnimatedNumberTest, ANumberIsDrawnInTheInkItsHostGives)
{
    FinancialAnimatedNumber &number = shown("+249.25");
    const auto pixelsOf = [&number](QRgb colour) {
        const QImage image = number.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == colour;
        return count;
    };
    const QColor gain(0, 200, 80);
    const QColor loss(230, 40, 60);
    EXPECT_EQ(pixelsOf(gain.rgb()), 0);
    for (const QColor &ink : {gain, loss}) {
        SCOPED_TRACE(ink.name().toStdString());
        number.setInk(ink);
        // The direct paint, then the kept picture.
        EXPECT_GT(pixelsOf(ink.rgb()), 10);
        EXPECT_GT(pixelsOf(ink.rgb()), 10);
    }
    number.setInk(std::nullopt);
    EXPECT_EQ(pixelsOf(loss.rgb()), 0);
}

TEST_F(FinancialAnimatedNumberTest, OnlyATextPaintedAgainIsKeptAsAPicture)
{
    FinancialAnimatedNumber &number = shown("1,234.50");
    const QImage first = number.grab().toImage();
    EXPECT_EQ(number.picturesDrawn(), 0);
    for (int paint = 0; paint < 4; ++paint)
        EXPECT_EQ(number.grab().toImage(), first);
    EXPECT_EQ(number.picturesDrawn(), 1);

    number.setText(QStringLiteral("9,876.01"));
    QString last = number.shownText();
    for (int frame = 0; frame < 16; ++frame) {
        frames_.advanceBy(16);
        if (number.shownText() == last)
            continue;
        last = number.shownText();
        number.grab();
    }
    frames_.advanceBy(16);
    ASSERT_FALSE(number.isRolling());
    EXPECT_EQ(number.picturesDrawn(), 1) << "a roll makes no pictures";
    const QImage direct = number.grab().toImage();
    EXPECT_EQ(number.grab().toImage(), direct) << "the picture shows what the direct paint did";
    EXPECT_EQ(number.picturesDrawn(), 2);
}

// A ticking number in a row: a roll runs on every display frame but has new
// pixels only when a shown digit changes, and a text of the same size must
// not lay the row and all its ancestors out again.
TEST_F(FinancialAnimatedNumberTest, ARollRepaintsOnlyWhenItsTextChangesAndOnlyANewSizeAsksForALayout)
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *number = new FinancialAnimatedNumber(QStringLiteral("1.00"), {}, 1, &row);
    layout->addWidget(number);
    row.resize(200, 24);
    row.show();
    QCoreApplication::processEvents();
    EventCounter paints(QEvent::Paint);
    number->installEventFilter(&paints);
    EventCounter layouts(QEvent::LayoutRequest);
    row.installEventFilter(&layouts);

    struct Case {
        const char *to;
        int mostPaints;
        bool relayout;
    };
    // "1.00" to "1.01" shows two texts; "1.01" to "1.09" shows at most nine.
    const Case cases[] = {{"1.01", 2, false}, {"1.09", 9, false}, {"10.09", 32, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        paints.count = 0;
        layouts.count = 0;
        number->setText(QString::fromLatin1(c.to));
        for (int frame = 0; frame < 20; ++frame) {
            frames_.advanceBy(16);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(number->shownText(), QString::fromLatin1(c.to));
        EXPECT_GE(paints.count, 1);
        EXPECT_LE(paints.count, c.mostPaints);
        EXPECT_EQ(layouts.count > 0, c.relayout);
    }
}

// A roll's frame that turns only the last digits repaints those digits
// cells (and a digit's width either side for glyphs reaching past them),
// not the whole line and everything beneath it.
TEST_F(FinancialAnimatedNumberTest, ARollRepaintsOnlyTheDigitsItTurns)
{
    struct Case {
        const char *from;
        const char *to;
        int firstTurned;
        int lastTurned;
    };
    const Case cases[] = {{"1,234.50", "1,234.58", 7, 7}, {"1,234.50", "1,240.00", 3, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        FinancialAnimatedNumber &number = shown(c.from);
        QCoreApplication::processEvents();
        test::PaintedRegions regions(&number);
        number.setText(QString::fromLatin1(c.to));
        int frames = 0;
        for (; frames < 30 && number.isRolling(); ++frames) {
            frames_.advanceBy(16);
            QCoreApplication::processEvents();
        }
        ASSERT_FALSE(number.isRolling());
        ASSERT_EQ(number.shownText(), QString::fromLatin1(c.to));
        ASSERT_FALSE(regions.painted.isEmpty());
        const TabularText line(number.font());
        const QRect painted = regions.painted.boundingRect();
        EXPECT_GE(painted.left(), int(line.prefixWidth(u"1,234.50", c.firstTurned) - line.digitWidth()) - 1);
        EXPECT_LE(painted.right(), int(line.prefixWidth(u"1,234.50", c.lastTurned + 1) + line.digitWidth()) + 1);
        // What the screen holds after the frames painted in part is the
        // number drawn whole: no piece of an old digit is left behind.
        const QImage onScreen = number.screen()->grabWindow(number.winId()).toImage();
        EXPECT_EQ(onScreen.convertToFormat(QImage::Format_RGB32),
                  number.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

QColor panelGround(const QWidget *) { return QColor(0x13243A); }
QColor selectionTint(const QWidget *) { return QColor(255, 255, 255, 40); }
QColor veiledGround(const QWidget *) { return QColor(0x13, 0x24, 0x3A, 128); }

// A number whose host says what it stands on paints that ground itself and
// covers its area: the frames of its roll repaint the number alone, none
// of the widgets beneath it, and the window shows what it shows when the
// host paints that ground beneath a see-through number. A ground that lets
// what lies beneath show through keeps the number see-through.
TEST_F(FinancialAnimatedNumberTest, ANumberOnTheGroundItsHostGivesRollsAloneAndLooksTheSame)
{
    using Ground = QList<FinancialAnimatedNumber::GroundColor>;
    struct Host : QWidget {
        using QWidget::QWidget;
        Ground ground;
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            for (const FinancialAnimatedNumber::GroundColor color : ground)
                painter.fillRect(rect(), color(this));
        }
    };
    struct Case {
        const char *name;
        Ground ground;
        bool alone;
    };
    const Case cases[] = {
        {"an opaque ground", {&panelGround}, true},
        {"an opaque ground under a tint", {&panelGround, &selectionTint}, true},
        {"a ground that lets the window show through", {&veiledGround}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(200, 40);
        auto *host = new Host(&window);
        host->ground = c.ground;
        host->setGeometry(window.rect());
        auto *cell = new QWidget(host);
        cell->setGeometry(10, 4, 180, 32);
        auto *number = new FinancialAnimatedNumber(QStringLiteral("1,234.50"), {}, 1, cell);
        number->setGeometry(0, 8, 180, 16);
        number->setGround(c.ground);
        window.show();
        QCoreApplication::processEvents();
        test::PaintCounts paints;
        for (QWidget *widget : {static_cast<QWidget *>(host), cell, static_cast<QWidget *>(number)})
            paints.watch(widget);
        number->setText(QStringLiteral("1,240.00"));
        for (int frame = 0; frame < 30 && number->isRolling(); ++frame) {
            frames_.advanceBy(16);
            QCoreApplication::processEvents();
        }
        ASSERT_FALSE(number->isRolling());
        EXPECT_GT(paints.of(number), 2);
        EXPECT_EQ(paints.of(host) + paints.of(cell) == 0, c.alone);
        const auto onScreen = [&] { return static_cast<QImage *>(window.backingStore()->paintDevice())->copy(); };
        const QImage rolled = onScreen();
        number->setGround({});
        window.repaint();
        EXPECT_EQ(rolled, onScreen()) << "the number's own ground shows otherwise than the host's";
    }
}

// Numbers that tick apart roll on the same frames, those of a fade (every
// fourth), with the rows' tints and the chart's easing candle, so that the
// window is not kept painting on the frames between; the end comes on time.
TEST_F(FinancialAnimatedNumberTest, RollsStepOnTheFramesOfAFadeAndEndOnTime)
{
    FinancialAnimatedNumber &number = shown("0.00");
    FinancialAnimatedNumber other(QStringLiteral("0.00"), {}, 1);
    other.resize(200, 24);
    other.show();
    number.setText(QStringLiteral("900.00"));
    frames_.advanceBy(16);
    other.setText(QStringLiteral("-900.00"));
    QList<int> steps;
    QString shown[] = {number.shownText(), other.shownText()};
    // Whether each roll's end came on a frame of a fade too: the rolls
    // began a frame apart, so one of them would end between two.
    const auto fadeStride = qint64(DisplayFrames::strideOf(FramePace::fade));
    const auto isFadeFrame = [&] { return Clock::current().displayFrame() % fadeStride == 0; };
    QList<bool> endsOnMotionFrames;
    for (int frame = 1; frame < 17; ++frame) {
        frames_.advanceBy(16);
        bool stepped = false;
        for (auto [at, view] : {std::pair{0, &number}, std::pair{1, &other}}) {
            if (view->shownText() != shown[at]) {
                if (view->isRolling())
                    stepped = true;
                else
                    endsOnMotionFrames.append(isFadeFrame());
            }
            shown[at] = view->shownText();
        }
        if (stepped)
            steps.append(frame);
    }
    EXPECT_GE(steps.size(), 2);
    for (qsizetype i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i] - steps[i - 1], fadeStride) << "frame " << steps[i];
    EXPECT_EQ(endsOnMotionFrames, (QList<bool>{true, true}));
    EXPECT_FALSE(number.isRolling());
    EXPECT_EQ(number.shownText(), QStringLiteral("900.00")) << "240 ms after its start";
    EXPECT_EQ(other.shownText(), QStringLiteral("-900.00")) << "240 ms after its start";
}

// A roll starts from the value on screen, so its start has nothing new to
// paint: its first paint is its first step, on a frame of slow motion with
// the other views' steps. A change that shows at once paints at once.
TEST_F(FinancialAnimatedNumberTest, ARollPaintsFirstAtItsFirstStepAndAChangeShownAtOncePaintsAtOnce)
{
    struct Case {
        const char *name;
        const char *from;
        const char *to;
        int identity;
        bool paintsAtOnce;
    };
    const Case cases[] = {
        {"a roll", "1,234.50", "1,240.00", 1, false},
        {"a roll in a new form", "1,234.5", "1,240.00", 1, true},
        {"another instrument", "1,234.50", "1,240.00", 2, true},
        {"no number", "1,234.50", "—", 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FinancialAnimatedNumber &number = shown(c.from);
        QCoreApplication::processEvents();
        test::PaintCounts paints;
        paints.watch(&number);
        number.setValue(QString::fromUtf8(c.to), c.identity);
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.of(&number) > 0, c.paintsAtOnce);
        if (c.paintsAtOnce)
            continue;
        EXPECT_EQ(number.shownText(), QString::fromUtf8(c.from));
        for (int frame = 0; frame < 20 && paints.of(&number) == 0; ++frame) {
            frames_.advanceBy(16);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(paints.of(&number), 1);
        EXPECT_TRUE(isMotionFrame());
        EXPECT_NE(number.shownText(), QString::fromUtf8(c.from)) << "the first paint shows the first step";
    }
}

// A number without a style of its own draws in its widget's font, kept
// between paints: a new font, its own or its parent's, shows at once.
TEST_F(FinancialAnimatedNumberTest, ANewFontOfItsOwnOrItsParentsShowsAtOnce)
{
    for (const bool onParent : {false, true}) {
        SCOPED_TRACE(onParent ? "the parent's font" : "its own font");
        QWidget parent;
        QFont small = parent.font();
        small.setPixelSize(11);
        parent.setFont(small);
        auto *number = new FinancialAnimatedNumber(QStringLiteral("1,234.50"), {}, 1, &parent);
        number->resize(200, 40);
        parent.resize(200, 40);
        parent.show();
        const QImage before = number->grab().toImage();
        const int widthBefore = number->sizeHint().width();
        QFont large = small;
        large.setPixelSize(22);
        (onParent ? static_cast<QWidget *>(&parent) : number)->setFont(large);
        QCoreApplication::processEvents();
        EXPECT_GT(number->sizeHint().width(), widthBefore);
        EXPECT_NE(number->grab().toImage(), before);
    }
}

TEST_F(FinancialAnimatedNumberTest, ASecondChangeContinuesFromTheValueOnScreen)
{
    FinancialAnimatedNumber &number = shown("0.00");
    number.setText(QStringLiteral("10.00"));
    frames_.advanceBy(120);
    const QString midway = number.shownText();
    ASSERT_NE(midway, QStringLiteral("0.00"));
    ASSERT_NE(midway, QStringLiteral("10.00"));
    number.setText(QStringLiteral("-10.00"));
    EXPECT_EQ(number.shownText(), midway);
    // The first frame after its 240 ms (the clock stood between frames).
    frames_.advanceBy(256);
    EXPECT_EQ(number.shownText(), QStringLiteral("-10.00"));
}

TEST_F(FinancialAnimatedNumberTest, WholeNumbersSlideAndOtherChangesShowAtOnce)
{
    FinancialAnimatedNumber &number = shown("12");
    number.setText(QStringLiteral("13"));
    EXPECT_FALSE(number.isRolling());
    EXPECT_TRUE(number.isSliding());
    EXPECT_EQ(number.shownText(), QStringLiteral("13"));
    EXPECT_EQ(number.leavingText(), QStringLiteral("12"));
    frames_.advanceBy(260);
    EXPECT_FALSE(number.isSliding());

    struct Case {
        const char *from;
        const char *to;
        int identity;
    };
    const Case atOnce[] = {{"12.5%", "12.50%", 1}, {"1.00", "2.00", 2}, {"1.00", "N/A", 1}};
    for (const Case &c : atOnce) {
        FinancialAnimatedNumber &other = shown(c.from);
        other.setValue(QString::fromUtf8(c.to), c.identity);
        EXPECT_FALSE(other.isRolling()) << c.from << " -> " << c.to;
        EXPECT_FALSE(other.isSliding()) << c.from << " -> " << c.to;
        EXPECT_EQ(other.shownText(), QString::fromUtf8(c.to));
    }
}

TEST_F(FinancialAnimatedNumberTest, ReducedMotionHiddenViewsAndSelectableNumbersNeverAnimate)
{
    MotionPreference::setReduceMotion(true);
    FinancialAnimatedNumber &reduced = shown("1.00");
    reduced.setText(QStringLiteral("2.00"));
    EXPECT_FALSE(reduced.isRolling());
    EXPECT_EQ(reduced.shownText(), QStringLiteral("2.00"));
    MotionPreference::setReduceMotion(false);
    reduced.setText(QStringLiteral("3.00"));
    EXPECT_TRUE(reduced.isRolling());
    // Switching motion off mid-roll shows the text at once.
    MotionPreference::setReduceMotion(true);
    EXPECT_FALSE(reduced.isRolling());
    EXPECT_EQ(reduced.shownText(), QStringLiteral("3.00"));
    MotionPreference::setReduceMotion(false);

    FinancialAnimatedNumber &hidden = shown("1.00");
    hidden.hide();
    hidden.setText(QStringLiteral("2.00"));
    EXPECT_FALSE(hidden.isRolling());

    FinancialAnimatedNumber selectable(QStringLiteral("1.00"), {.selectable = true}, 1);
    selectable.show();
    selectable.setText(QStringLiteral("2.00"));
    EXPECT_FALSE(selectable.isRolling());
    EXPECT_EQ(selectable.shownText(), QStringLiteral("2.00"));
}

TEST_F(FinancialAnimatedNumberTest, LongTextsAndMinusZeroShowAsGiven)
{
    const QString longText = QString(129, QLatin1Char('1'));
    FinancialAnimatedNumber &number = shown("1.00");
    number.setText(longText);
    EXPECT_FALSE(number.isRolling());
    EXPECT_EQ(number.shownText(), longText);
    EXPECT_EQ(shown("-0.00").shownText(), QStringLiteral("-0.00"));
}

} // namespace
} // namespace tavrin
