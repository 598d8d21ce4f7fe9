/*
 * Builds the dashboard's small chrome widgets one at a time and checks what they report, show and
 * ask for. Input widgets get plain lambdas as their owner, so a test sees the call that goes out
 * separately from the value that is shown. The tests that depend on geometry show the widget, let
 * the event loop settle the layout and only then measure or count.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/compact_checkbox.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_header.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/stepper_button.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/number_field.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/table_text.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(TradePanelChromeTest, TerminalPanelPrefersTheGivenHeaderThenTheTitle)
{
    // A given header wins over the title, even though the title here is not empty.
    auto *given = new QLabel;
    TerminalPanel withHeader(new QWidget, QStringLiteral("深度"), given);
    EXPECT_EQ(withHeader.header(), given);

    TerminalPanel titled(new QWidget, QStringLiteral("深度"));
    // The cast gives null both for no header and for a header of another type, so the ASSERT below
    // has to stop the test before the height is read.
    auto *header = qobject_cast<PanelHeader *>(titled.header());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->height, 36);

    TerminalPanel bare(new QWidget);
    EXPECT_EQ(bare.header(), nullptr);
}

// A docked frame draws its buttons over the end of the panel's title row:
// the title stops before them, in a narrow panel and a wide one.
TEST(TradePanelChromeTest, ThePanelTitleStopsBeforeTheFramesButtons)
{
    // The narrow width is where title and buttons compete for room; the wide one shows that the
    // limit does not depend on the title being squeezed.
    for (const int width : {155, 400}) {
        SCOPED_TRACE(width);
        auto *panel = new TerminalPanel(new QWidget, QStringLiteral("Latest Trades"));
        DockPanelFrame frame({.title = QStringLiteral("Latest Trades"), .content = panel}, {});
        // Lets show() run the real layout without putting a window on the screen.
        frame.setAttribute(Qt::WA_DontShowOnScreen);
        frame.resize(width, 300);
        frame.show();
        // Layout work is posted, so the widths below are settled only after the event loop has
        // run.
        QCoreApplication::processEvents();
        const auto *header = panel->findChild<PanelHeader *>();
        ASSERT_NE(header, nullptr);
        const QWidget *title = header->titleLabel();
        // The title's right edge is mapped into the frame, because its own x is relative to its
        // parent and could not be compared with the buttons' row.
        const int titleEnd = title->mapTo(&frame, QPoint(title->width(), 0)).x();
        EXPECT_LE(titleEnd, frame.buttonsRow()->x());
    }
}

TEST(TradePanelChromeTest, CheckboxReportsToItsOwnerAndShowsTheOwnersValue)
{
    QList<bool> reported;
    // The callback records the value and deliberately does not hand it back through setValue, so
    // the box must stay unchecked after the first click.
    CompactCheckbox row(QStringLiteral("止盈"), false, [&reported](bool value) { reported.append(value); });
    row.resize(160, 24);
    row.show();

    row.box()->click();
    EXPECT_EQ(reported, QList<bool>{true});
    EXPECT_FALSE(row.box()->isChecked()) << "the owner has not set the value yet";

    row.setValue(true);
    EXPECT_TRUE(row.box()->isChecked());
    // The point is (156, 12) in a 160 by 24 row, far right of the box. The owner's value is true
    // by now, so the row reports false.
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(row.width() - 4, row.height() / 2));
    EXPECT_EQ(reported, (QList<bool>{true, false})) << "a click beside the box negates the value";
}

TEST(TradePanelChromeTest, SteppersRunTheirActions)
{
    int value = 0;
    // The decrement action comes first, the increment second: two up and one down give 1, while
    // swapped arguments would give -1.
    NumberField field([&value] { --value; }, [&value] { ++value; });
    field.resize(200, NumberField::height);
    field.show();
    QTest::mouseClick(field.incrementButton(), Qt::LeftButton);
    QTest::mouseClick(field.incrementButton(), Qt::LeftButton);
    QTest::mouseClick(field.decrementButton(), Qt::LeftButton);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(field.field()->validator() == nullptr) << "no input filter";
}

TEST(TradePanelChromeTest, TableTextTakesTheGivenColourElseTheTextColour)
{
    TableText cell({.text = QStringLiteral("1.2345")});
    // Without a colour of its own the cell falls back to the palette's text colour for this
    // widget.
    EXPECT_EQ(cell.shownColor(), TradeDeskPalette::text(&cell));
    const QColor gain = TradeDeskPalette::gain(&cell);
    // Even with animate set, the new text and colour must be readable at once; no events run
    // before the checks.
    cell.setCell({.text = QStringLiteral("1.2346"), .color = gain, .animate = true, .identity = 1});
    EXPECT_EQ(cell.shownColor(), gain);
    EXPECT_EQ(cell.text(), QStringLiteral("1.2346"));
}

// A live value in a label (a quote on the ticket's price card, on every
// tick) lays its panel out again only when its size changes.
TEST(TradePanelChromeTest, ALabelsNewValueAsksForALayoutOnlyWhenItsSizeChanges)
{
    struct Case {
        const char *next;
        bool layout;
    };
    // "43.21" has the same characters as "12.34" and so the same size, while the added " USDT"
    // makes the label wider.
    const Case cases[] = {{"43.21", false}, {"12.34 USDT", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.next);
        QWidget panel;
        auto *column = new QVBoxLayout(&panel);
        auto *label = new ChromeLabel(QStringLiteral("12.34"), 11, &TradeDeskPalette::text, &panel);
        label->setTranslated(false);
        column->addWidget(label);
        panel.show();
        // Uses up the layout requests caused by showing the panel, so that the counter sees those
        // of the new value alone.
        QCoreApplication::processEvents();
        int layouts = 0;
        // The counter is declared after the panel and is destroyed before it; Qt then drops it
        // from the panel's filters.
        struct LayoutCounter : QObject {
            int *count;
            explicit LayoutCounter(int *counter) : count(counter) {}
            bool eventFilter(QObject *, QEvent *event) override
            {
                *count += event->type() == QEvent::LayoutRequest ? 1 : 0;
                // False passes the event on, so the panel still lays itself out while it is being
                // counted.
                return false;
            }
        } counter(&layouts);
        // Qt posts a child's LayoutRequest to its parent widget, which is why the filter sits on
        // the panel and not on the label.
        panel.installEventFilter(&counter);
        label->setSource(QString::fromUtf8(c.next));
        QCoreApplication::processEvents();
        EXPECT_EQ(layouts > 0, c.layout);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.next));
    }
}

} // namespace
} // namespace tavrin
