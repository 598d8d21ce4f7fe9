/*
 * Builds real dock panel frames, sends them mouse events and checks three things: the geometry and
 * visibility of their controls, the callbacks they make, and what they paint. A Recorder supplies
 * the callbacks and notes each call, so a test can compare both what was called and in which
 * order. The earlier tests show a frame as its own window through frame(); the painting tests put
 * it inside a window and compare that window's pixels after small updates with those after a full
 * repaint. Events must be processed after each show, layout change or update, since sizes and
 * pixels are settled only then.
 */
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/widgets/workspace/dock_drag_strip.h"
#include "app/modules/home/widgets/workspace/dock_icon_button.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include "support/paint_counts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

// Menu requests go to a list of their own because their position matters; the other callbacks
// leave only a word in calls, in the order they came.
struct Recorder {
    QStringList calls;
    QList<QPoint> menuAt;

    // The callbacks hold this, so the Recorder must stay where it is and be alive whenever the
    // frame can still call one of them.
    DockFrameActions actions()
    {
        DockFrameActions actions;
        actions.onClose = [this] { calls.append(QStringLiteral("close")); };
        actions.onToggleFloating = [this] { calls.append(QStringLiteral("toggle")); };
        actions.title.onDragStart = [this] { calls.append(QStringLiteral("drag")); };
        actions.title.onDragEnd = [this](const QPoint &) { calls.append(QStringLiteral("drop")); };
        actions.title.onDoubleTap = [this] { calls.append(QStringLiteral("double")); };
        actions.title.onShowMenu = [this](const QPoint &global) { menuAt.append(global); };
        return actions;
    }
};

// Shows a frame as a top-level window of the given size. The events are run before it returns, so
// callers read settled geometry and visibility.
std::unique_ptr<DockPanelFrame> frame(DockFrameSpec spec, Recorder &recorder, QSize size)
{
    // Tests that look only at the frame may leave the content null and get an empty widget.
    if (!spec.content)
        spec.content = new QWidget;
    auto made = std::make_unique<DockPanelFrame>(std::move(spec), recorder.actions());
    made->resize(size);
    made->show();
    QCoreApplication::processEvents();
    return made;
}

TEST(DockPanelFrameTest, SharedWidthPanelsTurnCompactBelow174)
{
    struct Case {
        int width;
        bool compact;
    };
    // 173 and 174 stand on either side of the limit; 120 and 400 lie well away from it.
    for (const Case c : {Case{173, true}, Case{174, false}, Case{120, true}, Case{400, false}}) {
        Recorder recorder;
        auto made = frame({.title = QStringLiteral("Watchlist"), .compactable = true}, recorder, {c.width, 300});
        EXPECT_EQ(made->isCompact(), c.compact) << c.width;
        // The row of buttons and the single menu button take each other's place, so exactly one of
        // them shows at any width.
        EXPECT_EQ(made->buttonsRow()->isVisible(), !c.compact) << c.width;
        EXPECT_EQ(made->compactMenuButton()->isVisible(), c.compact) << c.width;
        if (c.compact) {
            EXPECT_EQ(made->compactMenuButton()->toolTip(),
                      QStringLiteral("Watchlist · ") + fullDesktopText(QStringLiteral("窗口菜单")));
            made->compactMenuButton()->click();
            ASSERT_EQ(recorder.menuAt.size(), 1);
            // The menu opens at a fixed spot, the frame's left edge and 32 px down, wherever the
            // button was clicked.
            EXPECT_EQ(recorder.menuAt.first(), made->mapToGlobal(QPoint(0, 32)));
        }
    }
    Recorder recorder;
    // 120 px is narrow enough to turn a compactable frame compact, so only the flag, left out
    // here, keeps this one full.
    auto plain = frame({.title = QStringLiteral("Chart")}, recorder, {120, 300});
    EXPECT_FALSE(plain->isCompact()) << "only shared-width panels turn compact";
}

TEST(DockPanelFrameTest, DragHandleIsAStripOrAGripAndClicksGoThroughToTheContent)
{
    struct Case {
        bool embedded;
        QRect handle;
    };
    // With the title bar lent, the handle is a strip along the top, 522 px wide, ending just short
    // of x 523, where the buttons of a docked 600 px frame begin. Otherwise it is a 32 by 30 grip
    // at x 448.
    for (const Case c : {Case{true, QRect(0, 0, 522, 32)}, Case{false, QRect(448, 0, 32, 30)}}) {
        Recorder recorder;
        auto *content = new QWidget;
        auto *button = new QPushButton(QStringLiteral("x"), content);
        // Lies under the point (10, 10) of the handle that is clicked below: x 2 to 21 for the
        // strip, 450 to 469 for the grip.
        button->setGeometry(c.handle.left() + 2, 2, 20, 20);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        auto made = frame({.title = QStringLiteral("Chart"), .content = content, .embeddedTitleBars = c.embedded},
                          recorder, {600, 300});
        ASSERT_TRUE(made->dragHandle());
        EXPECT_EQ(made->dragHandle()->geometry(), c.handle);
        // The click is sent to the handle, not to the button, so a count of 1 means the handle
        // passed it on to the content beneath.
        QTest::mouseClick(made->dragHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_EQ(clicks, 1);
        QTest::mouseClick(made->dragHandle(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
        ASSERT_EQ(recorder.menuAt.size(), 1);
        // A right click opens the menu at the pointer itself, unlike the buttons, which open it at
        // a fixed place in the frame.
        EXPECT_EQ(recorder.menuAt.first(), made->dragHandle()->mapToGlobal(QPoint(10, 10)));
        // Neither click may be taken for the start of a drag or for a double tap.
        EXPECT_TRUE(recorder.calls.isEmpty());
    }
}

TEST(DockPanelFrameTest, ButtonsFloatOrDockOpenTheMenuAndClose)
{
    for (const bool floating : {false, true}) {
        Recorder recorder;
        auto made = frame({.title = QStringLiteral("Chart"), .floating = floating, .dockable = floating}, recorder,
                          {600, 300});
        // The tooltip names what a click will do, so a floating frame offers to dock and a docked
        // one to float. The glyph shows the present state instead, filled while floating.
        EXPECT_EQ(made->floatButton()->toolTip(),
                  fullDesktopText(floating ? QStringLiteral("停靠窗口") : QStringLiteral("浮动窗口")));
        EXPECT_EQ(made->floatButton()->glyph(), floating ? Icon::pinFilled : Icon::pin);
        made->floatButton()->click();
        made->menuButton()->click();
        made->closeButton()->click();
        // The menu click between the other two leaves no word here; it shows up in menuAt alone.
        EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("toggle"), QStringLiteral("close")}));
        ASSERT_EQ(recorder.menuAt.size(), 1);
        // This is the frame's point (510, 32), so the menu hangs below the title row near the
        // buttons.
        EXPECT_EQ(recorder.menuAt.first(), made->mapToGlobal(QPoint(600 - 90, 32)));
        if (!floating) {
            // 600 - 2 - 75 puts the row at x 523, with 2 px left free at the frame's right edge.
            EXPECT_EQ(made->buttonsRow()->geometry(), QRect(600 - 2 - 75, 1, 75, 28));
        }
    }
}

TEST(DockPanelFrameTest, PanelContentTitleDragsOnlyInsideAnEmbeddedFrame)
{
    for (const bool embedded : {false, true}) {
        Recorder recorder;
        auto *content = new FullDesktopPanelContent({.title = QStringLiteral("Chart"), .body = new QWidget,
                                                     .toolbar = new QWidget});
        auto made = frame({.title = QStringLiteral("Chart"), .content = content, .embeddedTitleBars = embedded,
                           .hasTitleBar = true},
                          recorder, {600, 300});
        // Has the content look again at the frame that now surrounds it, so that the checks below
        // see whether the title bar is lent.
        FullDesktopPanelTitleBarScope::notifyChanged(content);
        EXPECT_EQ(content->hasDragRegions(), embedded);
        // Exactly one of the two offers dragging: the content's own title when the title bar is
        // lent, the frame's handle when it is not. With both, they would compete for the same
        // mouse press.
        EXPECT_EQ(made->dragHandle() != nullptr, !embedded);
        if (!embedded)
            continue;
        QWidget *title = content->titleBox();
        // The 35 px move is long enough to count as a drag and not as a click, so the release is
        // reported as a drop.
        QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(title, QPoint(40, 5));
        QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, QPoint(40, 5));
        EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("drag"), QStringLiteral("drop")}));
    }
    // Outside any frame the content shows a plain header.
    FullDesktopPanelContent alone({.title = QStringLiteral("Chart")});
    alone.refreshScope();
    EXPECT_FALSE(alone.hasDragRegions());
}

// In a narrow docked frame, the panel's own title stops before the frame's
// buttons and elides there, whether or not the frame lends its title bar.
TEST(DockPanelFrameTest, APanelTitleElidesBeforeTheFramesButtons)
{
    for (const bool embedded : {false, true}) {
        SCOPED_TRACE(embedded ? "title bar lent" : "no title bar lent");
        Recorder recorder;
        auto *content = new FullDesktopPanelContent(
            {.title = QStringLiteral("A panel title longer than its narrow frame"), .body = new QWidget});
        // 180 px leaves the long title no room beside the buttons. The frame is not compactable,
        // so its full row of buttons stays.
        auto made = frame({.title = QStringLiteral("Panel"), .content = content, .embeddedTitleBars = embedded,
                           .hasTitleBar = embedded},
                          recorder, {180, 300});
        FullDesktopPanelTitleBarScope::notifyChanged(content);
        QCoreApplication::processEvents();
        // A hidden row would make the comparison of positions below meaningless, so the test stops
        // here if it does not show.
        ASSERT_TRUE(made->buttonsRow()->isVisible());
        const auto *title = content->titleBox()->findChild<ElidedTextLabel *>();
        ASSERT_NE(title, nullptr);
        // The label sits several widgets deep; its right end is mapped into the frame so that it
        // can be compared with the position of the buttons.
        const int titleEnd = title->mapTo(made.get(), QPoint(title->width(), 0)).x();
        EXPECT_LE(titleEnd, made->buttonsRow()->x()) << "the title runs under the frame's buttons";
        ASSERT_EQ(title->shownLines().size(), 1);
        // 0x2026 is the ellipsis character, which shows that the text was shortened and not merely
        // cut off by the label's edge.
        EXPECT_TRUE(title->shownLines().front().endsWith(QChar(0x2026))) << title->shownLines().front().toStdString();
    }
}

// A panel content that joins a frame's content after the frame last told
// its contents keeps the row's end free for the frame's buttons too.
TEST(DockPanelFrameTest, AContentAddedLaterKeepsItsTrailingViewsClearOfTheButtons)
{
    for (const bool embedded : {false, true}) {
        SCOPED_TRACE(embedded ? "title bar lent" : "no title bar lent");
        Recorder recorder;
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        // Without margins the content added later reaches the full width of the holder, so its
        // trailing views would run under the buttons if nothing kept that end free.
        column->setContentsMargins(0, 0, 0, 0);
        auto made = frame({.title = QStringLiteral("Panel"), .content = holder, .embeddedTitleBars = embedded,
                           .hasTitleBar = embedded},
                          recorder, {600, 300});
        auto *trailing = new QWidget;
        // The fixed size keeps the layout from passing the test by squeezing the trailing view.
        trailing->setFixedSize(200, 20);
        // No notifyChanged() follows, unlike in the tests above: the new content has to find out
        // by itself that it is inside a frame.
        column->addWidget(new FullDesktopPanelContent({.title = QStringLiteral("Log"), .body = new QWidget, .trailing = trailing}));
        QCoreApplication::processEvents();
        ASSERT_TRUE(made->buttonsRow()->isVisible());
        const int trailingEnd = trailing->mapTo(made.get(), QPoint(trailing->width(), 0)).x();
        EXPECT_LE(trailingEnd, made->buttonsRow()->x()) << "the trailing views run under the frame's buttons";
    }
}

// A live view in a panel (a rolling number, a flashing row) repaints several
// times a second. Only the panel's own surface under it paints again: not
// the frame's outline over the content, the frame or the window under it;
// and what shows is what a full repaint shows.
TEST(DockPanelFrameTest, AViewRepaintingInsideAPanelPaintsNothingOutsideThePanel)
{
    // It fills no background and does not claim to be opaque, so Qt has to paint what lies under
    // it first. How far down that goes is what the test measures.
    struct Ticker : QWidget {
        using QWidget::QWidget;
        QString text = QStringLiteral("1.0850");
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.setPen(Qt::red);
            painter.drawText(rect(), Qt::AlignCenter, text);
        }
    };
    struct Counter : QObject {
        QHash<QObject *, int> paints;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints[watched];
            // Returning false lets the event go on to the widget; true would swallow the paint and
            // change the very picture under test.
            return false;
        }
    } counter;
    QWidget window;
    window.setStyleSheet(QStringLiteral("QWidget#ground { background: #203040; }"));
    window.setObjectName(QStringLiteral("ground"));
    window.resize(400, 300);
    auto *body = new QWidget;
    auto *ticker = new Ticker(body);
    ticker->setGeometry(40, 60, 80, 20);
    auto *panel = new TerminalPanel(body, QStringLiteral("Quotes"));
    Recorder recorder;
    auto *made = new DockPanelFrame({.title = QStringLiteral("Quotes"), .content = panel}, recorder.actions(), &window);
    made->setGeometry(10, 10, 380, 280);
    window.show();
    QCoreApplication::processEvents();
    // The cast relies on a backing store that paints into a QImage, as on raster platforms. copy()
    // makes a deep copy, so a picture taken earlier does not change with later paints.
    const auto onScreen = [&] {
        auto *frame = static_cast<QImage *>(window.backingStore()->paintDevice());
        return frame->copy(window.rect());
    };
    // Gathers the window, the frame and each direct child of the frame except the panel, the
    // outline among them.
    QList<QWidget *> outside{&window, made};
    for (QWidget *child : made->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child != panel)
            outside.append(child);
    }
    // The filters go in after the first show has been painted, so the counts start from zero with
    // the updates below.
    for (QWidget *widget : outside)
        widget->installEventFilter(&counter);
    panel->installEventFilter(&counter);
    for (const char *text : {"1.0851", "1.0849", "1.0852"}) {
        ticker->text = QString::fromLatin1(text);
        ticker->update();
        // Events run once per text, because updates waiting together would merge into one paint
        // and the count of 3 would not hold.
        QCoreApplication::processEvents();
    }
    for (QWidget *widget : outside)
        EXPECT_EQ(counter.paints.value(widget), 0) << widget->metaObject()->className();
    EXPECT_EQ(counter.paints.value(panel), 3) << "the panel's surface is painted under the view";
    const QImage partly = onScreen();
    // repaint() paints the whole window at once, without waiting for events, and so gives the
    // picture to compare with.
    window.repaint();
    EXPECT_EQ(partly, onScreen()) << "the frame's outline and the panel look as a full repaint paints them";
}

// Shows a window with a docked or floating panel whose content holds the
// row (made on the content) across its width, 28 px tall, at rowTop (-1:
// the content's last 28 px).
template <typename MakeRow>
DockPanelFrame *showRowInAPanel(QWidget &window, MakeRow &&makeRow, bool floating, int rowTop, Recorder &recorder)
{
    window.resize(400, 300);
    auto *body = new QWidget;
    QWidget *row = makeRow(body);
    auto *made = new DockPanelFrame({.title = QStringLiteral("Quotes"), .content = body, .floating = floating},
                                    recorder.actions(), &window);
    made->setGeometry(10, 10, 380, 280);
    window.show();
    QCoreApplication::processEvents();
    // The row is placed only now because the content gets its real size when the window is shown;
    // before that, height() - 28 would not be its bottom.
    row->setGeometry(0, rowTop < 0 ? body->height() - 28 : rowTop, body->width(), 28);
    QCoreApplication::processEvents();
    return made;
}

// A row of the content that reaches under the outline (a watchlist row's
// flash) repaints the outline's parts above it, copied from its kept
// picture: the line must show in its place and colour over the row, and as
// a full repaint paints it, at the bottom corners and along the edges,
// docked and floating (another colour).
TEST(DockPanelFrameTest, AnOutlineRepaintedInPartsLooksAsAFullRepaintPaintsIt)
{
    struct Case {
        const char *name;
        bool floating;
        int rowTop; // -1: the content's last 28 px
    };
    const Case cases[] = {
        {"docked, under the bottom corners", false, -1},
        {"docked, along the edges", false, 120},
        {"floating, along the edges", true, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        QWidget *row = nullptr;
        Recorder recorder;
        DockPanelFrame *made = showRowInAPanel(
            window,
            [&row](QWidget *body) {
                row = new QWidget(body);
                // Makes Qt fill the row with its palette's Window colour, so that changing the
                // palette is enough to repaint it.
                row->setAutoFillBackground(true);
                return row;
            },
            c.floating, c.rowTop, recorder);
        QWidget *body = row->parentWidget();
        const auto onScreen = [&] {
            auto *frame = static_cast<QImage *>(window.backingStore()->paintDevice());
            return frame->copy(window.rect());
        };
        // The colour in the middle differs from its neighbours, so each step really repaints the
        // row. The last one, 0x13243A, is the ground expected in the pixels below.
        for (const QColor ground : {QColor(0x13243A), QColor(0x2A4A6A), QColor(0x13243A)}) {
            QPalette palette = row->palette();
            palette.setColor(QPalette::Window, ground);
            row->setPalette(palette);
            QCoreApplication::processEvents();
        }
        const QImage partly = onScreen();
        // The outline's 1 px line over the row's ground, on both sides.
        const QColor line = c.floating ? FullDesktopPalette::blue(made) : FullDesktopPalette::line(made);
        // Half of the row's 28 px, added to the offsets of frame, content and row, gives the
        // window's y through the middle of the row.
        const int middle = made->y() + body->y() + row->y() + 14;
        // With the frame at x 10 and 380 wide, these are the columns 10 and 389, its outermost on
        // each side.
        for (const int x : {made->x(), made->x() + made->width() - 1})
            EXPECT_EQ(QColor(partly.pixel(x, middle)), line) << x;
        // Two pixels in from the left the line has ended and the row's own ground must show, which
        // also proves that the row reaches this far.
        EXPECT_EQ(QColor(partly.pixel(made->x() + 2, middle)), QColor(0x13243A));
        window.repaint();
        EXPECT_EQ(partly, onScreen());
    }
}

// A row that repaints on every frame (a watchlist row's flash) and leaves
// out what the outline's opaque ink hides shows what a full repaint shows:
// along a docked panel's straight edges the outline is then not painted
// again; under the rounded corners, or in a floating panel (drawn through
// its shadow, whole), nothing is left out and the outline is repainted.
TEST(DockPanelFrameTest, ARepaintLeavingOutTheOutlinesCoverShowsAsAFullRepaint)
{
    struct Row : QWidget {
        using QWidget::QWidget;
        QColor ground = QColor(0x13243A);
        void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), ground); }
    };
    struct Case {
        const char *name;
        bool floating;
        int rowTop; // -1: the content's last 28 px
        bool outlineRepainted;
    };
    const Case cases[] = {
        {"docked, along the edges", false, 120, false},
        {"docked, under the bottom corners", false, -1, true},
        {"floating, along the edges", true, 40, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        Row *row = nullptr;
        Recorder recorder;
        DockPanelFrame *made = showRowInAPanel(
            window,
            [&row](QWidget *body) {
                row = new Row(body);
                // Promises that the row paints all of its area, so Qt need not paint the content
                // beneath it first.
                row->setAttribute(Qt::WA_OpaquePaintEvent);
                return row;
            },
            c.floating, c.rowTop, recorder);
        auto *outline = made->outline();
        ASSERT_NE(outline, nullptr);
        // The part of the row hidden by opaque ink, in the row's own coordinates, so that it can
        // be taken from row->rect() directly.
        const QRegion cover = DockPanelFrame::outlineCover(row);
        test::PaintCounts counter;
        counter.watch(outline);
        counter.watch(row);
        for (const QColor ground : {QColor(0x2A4A6A), QColor(0x3A5A7A)}) {
            row->ground = ground;
            // With the cover left out, the update along a docked edge touches no ink of the
            // outline, which can then stay as it is. Where the cover is empty the whole row is
            // updated, and the outline above it too.
            row->update(QRegion(row->rect()).subtracted(cover));
            QCoreApplication::processEvents();
        }
        // One paint for each colour: the row is repainted in each case, whether or not the outline
        // is.
        EXPECT_EQ(counter.of(row), 2);
        EXPECT_EQ(counter.of(outline) > 0, c.outlineRepainted);
        const auto onScreen = [&] {
            auto *frame = static_cast<QImage *>(window.backingStore()->paintDevice());
            return frame->copy(window.rect());
        };
        const QImage partly = onScreen();
        window.repaint();
        // If any ink of the cover let the ground through, the full repaint would mix in the new
        // colour there and the pictures would differ.
        EXPECT_EQ(partly, onScreen()) << "the row and the outline look as a full repaint paints them";
    }
}

} // namespace
} // namespace tavrin
