#include "app/widgets/other/city_select_list.h"
#include "app/widgets/other/country_select_list.h"

#include "app/widgets/phone_field/rules/phone_country_table.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace tavrin {
namespace {

// The window the sheets open over, with a focused text field.
class SelectListSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(480, 600);
        field = new QLineEdit(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Opens the sheet over the window and waits until it can be tapped.
    void open(SelectListSheet *sheet)
    {
        sheet->openOver(field);
        QApplication::processEvents();
    }

    void tapRow(SelectListSheet *sheet, int row)
    {
        QListView *list = sheet->list();
        list->scrollTo(list->model()->index(row, 0));
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    static int rowOf(const QString &isoCode)
    {
        const QList<PhoneCountry> &table = phoneCountryTable();
        for (int row = 0; row < table.size(); ++row) {
            if (table.at(row).isoCode == isoCode)
                return row;
        }
        return -1;
    }

    QWidget window;
    QLineEdit *field = nullptr;
};

TEST_F(SelectListSheetTest, TheCountryListMarksOnlyTheCountryWithTheOwnersFlag)
{
    const int albania = rowOf(QStringLiteral("AL"));
    ASSERT_GE(albania, 0);
    struct Case {
        QString flag;
        QList<int> checked;
    };
    for (const Case &c : {Case{QString(), {}}, Case{phoneCountryTable().at(albania).flag, {albania}},
                          Case{QStringLiteral("nothing"), {}}}) {
        CountrySelectList list({.selectedFlag = c.flag, .onSelected = {}});
        EXPECT_EQ(list.list()->model()->rowCount(), 243);
        EXPECT_EQ(list.checkedRows(), c.checked) << c.flag.toStdString();
    }
}

TEST_F(SelectListSheetTest, TappingACountryReportsItAndClosesTheSheet)
{
    QList<PhoneCountry> chosen;
    QPointer<CountrySelectList> sheet =
        new CountrySelectList({.selectedFlag = QString(), .onSelected = [&](const PhoneCountry &c) { chosen.append(c); }});
    open(sheet);
    ASSERT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->geometry(), window.rect());
    // 80 % of the height, not the full height.
    EXPECT_EQ(sheet->panelRect().height(), 480);
    EXPECT_EQ(sheet->panelRect().bottom(), window.rect().bottom());

    QSignalSpy dismissed(sheet.data(), &SelectListSheet::dismissed);
    const int row = rowOf(QStringLiteral("JP"));
    tapRow(sheet, row);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.front(), phoneCountryTable().at(row));
    EXPECT_EQ(dismissed.size(), 1);
    EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
}

TEST_F(SelectListSheetTest, TheCityListShowsTheOwnersCitiesAsTheyAreWhenItOpens)
{
    Observable<QList<CityItem>> cities;
    {
        CitySelectList empty(cities, {});
        EXPECT_EQ(empty.rowCount(), 0);
        EXPECT_FALSE(empty.emptyHint()->isHidden());
    }
    cities = QList<CityItem>{{QStringLiteral("Osaka")}, {QStringLiteral("Kyoto")}};
    QList<CityItem> chosen;
    QPointer<CitySelectList> sheet = new CitySelectList(
        cities, {.selectedCity = QString(), .onSelected = [&](const CityItem &city) { chosen.append(city); }});
    // A later change of the list does not reach an open sheet.
    cities = QList<CityItem>{};
    EXPECT_EQ(sheet->rowCount(), 2);
    EXPECT_TRUE(sheet->emptyHint()->isHidden());
    open(sheet);
    tapRow(sheet, 1);
    EXPECT_EQ(chosen, QList<CityItem>{{QStringLiteral("Kyoto")}});
    EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
}

TEST_F(SelectListSheetTest, ATapBesideTheRowsTakesTheFocusAwayAndChoosesNothing)
{
    Observable<QList<CityItem>> cities(QList<CityItem>{{QStringLiteral("Osaka")}});
    QList<CityItem> chosen;
    auto *sheet = new CitySelectList(cities, {.selectedCity = QString(),
                                              .onSelected = [&](const CityItem &city) { chosen.append(city); }});
    open(sheet);
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    QWidget *viewport = sheet->list()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() / 2, viewport->height() - 10));
    EXPECT_FALSE(field->hasFocus());
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(sheet->isVisible());
}

} // namespace
} // namespace tavrin
