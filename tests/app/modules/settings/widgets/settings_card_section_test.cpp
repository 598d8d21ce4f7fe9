#include "app/modules/settings/widgets/settings_card_section.h"

#include "app/widgets/financial_text/financial_text.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(SettingsCardSectionTest, DividersStandOnlyBetweenRows)
{
    struct Case {
        int rows, items, dividers;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 3, 1}, {3, 5, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        QList<QWidget *> rows;
        for (int index = 0; index < c.rows; ++index)
            rows << new QWidget;
        SettingsCardSection section(QStringLiteral("Security"), QIcon(), rows);
        const QList<QWidget *> &items = section.items();
        ASSERT_EQ(items.size(), c.items);
        int dividers = 0;
        for (int index = 0; index < items.size(); ++index) {
            if (index % 2 == 0) {
                EXPECT_EQ(items[index], rows[index / 2]);
                EXPECT_EQ(items[index]->parentWidget(), &section);
            } else {
                EXPECT_EQ(items[index]->minimumHeight(), 1);
                EXPECT_EQ(items[index]->maximumHeight(), 1);
                ++dividers;
            }
        }
        EXPECT_EQ(dividers, c.dividers);
    }
}

TEST(SettingsCardSectionTest, HeaderShowsTheTitleThroughTheCatalogue)
{
    SettingsCardSection section(QStringLiteral("取消"), QIcon(), {});
    EXPECT_EQ(section.titleText()->shownText(), QStringLiteral("Cancel"));
}

} // namespace
} // namespace tavrin
