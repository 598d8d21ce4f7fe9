#include "app/widgets/desktop_kit/eliding_header_view.h"

#include <QFontMetrics>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

constexpr int padding = 10;

struct PaddedTable {
    QTableView view;
    QStandardItemModel model{1, 2};
    ElidingHeaderView *header = new ElidingHeaderView(Qt::Horizontal, padding);

    PaddedTable()
    {
        view.setHorizontalHeader(header);
        view.setModel(&model);
        model.setHorizontalHeaderLabels({QStringLiteral("Take-profit price"), QStringLiteral("Side")});
        header->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
        view.setStyleSheet(QStringLiteral("QHeaderView { font-size: 12px; }"
                                          "QHeaderView::section { padding-left: 10px; padding-right: 10px;"
                                          " font-size: 12px; }"));
        view.ensurePolished();
        header->ensurePolished();
    }
};

// A right-aligned title wider than its padded box used to lose its first
// letters ("ake-profit price"); it now ends in an ellipsis inside the box.
TEST(ElidingHeaderView, ATitleWiderThanItsPaddedSectionEndsInAnEllipsisInsideIt)
{
    PaddedTable table;
    const QFontMetrics metrics(table.header->font());
    const QString title = QStringLiteral("Take-profit price");
    const int section = metrics.horizontalAdvance(title) + padding; // fits the section, not its padded box
    table.header->resizeSection(0, section);

    const QString shown = table.header->shownTitle(0);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Take"))) << shown.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(shown), section - 2 * padding);
    EXPECT_EQ(table.header->font().pixelSize(), 12);
}

TEST(ElidingHeaderView, ATitleThatFitsItsPaddedSectionShowsWhole)
{
    PaddedTable table;
    const QFontMetrics metrics(table.header->font());
    // A pixel to spare: the advance is rounded, the text is laid out in fractions.
    table.header->resizeSection(0, metrics.horizontalAdvance(QStringLiteral("Take-profit price")) + 2 * padding + 1);
    table.header->resizeSection(1, 200);

    EXPECT_EQ(table.header->shownTitle(0), QStringLiteral("Take-profit price"));
    EXPECT_EQ(table.header->shownTitle(1), QStringLiteral("Side"));
}

} // namespace
} // namespace tavrin
