#include "app/widgets/desktop_kit/keyed_layout_rows.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The rows of the layout, in order.
QList<QWidget *> rowsOf(QVBoxLayout &layout)
{
    QList<QWidget *> rows;
    for (int i = 0; i < layout.count(); ++i)
        rows << layout.itemAt(i)->widget();
    return rows;
}

QStringList textsOf(QVBoxLayout &layout)
{
    QStringList texts;
    for (QWidget *row : rowsOf(layout))
        texts << static_cast<QLabel *>(row)->text();
    return texts;
}

TEST(KeyedLayoutRowsTest, OnlyRowsWhoseKeyChangedAreMadeAgainInPlace)
{
    QWidget host;
    QVBoxLayout layout(&host);
    KeyedLayoutRows rows(&layout);
    int made = 0;
    const auto show = [&](const QStringList &keys) {
        rows.show(keys, [&](qsizetype i) {
            ++made;
            return new QLabel(keys.at(i), &host);
        });
    };

    show({u"a"_s, u"b"_s, u"c"_s});
    ASSERT_EQ(made, 3);
    const QList<QWidget *> first = rowsOf(layout);

    // The same keys: nothing is made.
    show({u"a"_s, u"b"_s, u"c"_s});
    EXPECT_EQ(made, 3);
    EXPECT_EQ(rowsOf(layout), first);

    // One key changed: that row alone, in its place.
    show({u"a"_s, u"b•"_s, u"c"_s});
    EXPECT_EQ(made, 4);
    const QList<QWidget *> second = rowsOf(layout);
    EXPECT_EQ(second.at(0), first.at(0));
    EXPECT_NE(second.at(1), first.at(1));
    EXPECT_EQ(second.at(2), first.at(2));
    EXPECT_EQ(textsOf(layout), (QStringList{u"a"_s, u"b•"_s, u"c"_s}));
    EXPECT_EQ(host.findChildren<QLabel *>().size(), 3) << "the replaced row is gone";

    // Another number of rows, or a change of look the keys do not hold:
    // every row is made again.
    show({u"a"_s, u"c"_s});
    EXPECT_EQ(made, 6);
    EXPECT_EQ(textsOf(layout), (QStringList{u"a"_s, u"c"_s}));
    rows.invalidate();
    show({u"a"_s, u"c"_s});
    EXPECT_EQ(made, 8);
    show({});
    EXPECT_EQ(layout.count(), 0);
    EXPECT_TRUE(host.findChildren<QLabel *>().isEmpty());
}

} // namespace
} // namespace tavrin
