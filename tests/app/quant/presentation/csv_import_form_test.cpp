/*
 * Drives the CSV import form and its template saving without real dialogs: a scripted picker,
 * registered in the dependency container, hands out the paths that a user would choose. The form
 * gets a ready-made preview and a quant service over a temporary folder, and the tests find its
 * fields by object name. They cover the bytes written to disk, the refusal of unusable settings
 * files and the grid's layout at different widths. Answers must be queued before the call that
 * asks for them.
 */
#include "app/quant/presentation/csv_import_form.h"

#include "app/quant/presentation/import_controls.h"
#include "app/quant/presentation/scripted_file_picker.h"
#include "app/quant/presentation/controllers/quant_test_service.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tavrin {
namespace {

class CsvImportFormTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the picker already exists when it is registered.
    CsvImportFormTest() { DependencyContainer::instance().put<QuantFilePicker>(picker); }
    // The container is shared by the whole process, so the entry has to go before another test
    // registers its own picker.
    ~CsvImportFormTest() override { DependencyContainer::instance().remove<QuantFilePicker>(); }

    std::unique_ptr<CsvImportForm> form()
    {
        // The preview is written by hand, so bars.csv need not exist: the form takes its name from
        // the path. Two one-minute bars from 00:00 end at 00:02.
        const JsonObject preview{{QStringLiteral("instrument_id"), "BTCUSDT"},
                                 {QStringLiteral("timeframe"), "1m"},
                                 {QStringLiteral("first_open"), "2026-01-01T00:00:00Z"},
                                 {QStringLiteral("last_close"), "2026-01-01T00:02:00Z"},
                                 {QStringLiteral("row_count"), 2}};
        return std::make_unique<CsvImportForm>(service, service->folder.filePath(QStringLiteral("bars.csv")), preview);
    }

    VirtualClock clock;
    // Declared after the clock it is given, so it is destroyed first and does not outlive it.
    Clock::Override useClock{clock};
    std::shared_ptr<test::ScriptedFilePicker> picker = std::make_shared<test::ScriptedFilePicker>();
    std::shared_ptr<test::TestQuantService> service = std::make_shared<test::TestQuantService>();
};

TEST_F(CsvImportFormTest, TheTemplateSavedTwiceIsExactlyItsThreeLines)
{
    const QString path = service->folder.filePath(QStringLiteral("market-data-template.csv"));
    // Two answers serve three calls: the last call finds the list used up, which counts as a
    // cancelled dialog.
    picker->answers = {path, path};
    test::runTask(saveCsvTemplate(nullptr));
    test::runTask(saveCsvTemplate(nullptr));
    // Comparing the whole file shows that the second save replaced the first; appended bytes would
    // make it twice as long.
    EXPECT_EQ(test::readFile(path), CsvImportSpecification::templateBytes());
    EXPECT_EQ(picker->asked, (QStringList{QStringLiteral("save 保存 CSV 格式模板 market-data-template.csv"),
                                          QStringLiteral("save 保存 CSV 格式模板 market-data-template.csv")}));
    // A cancelled dialog writes nothing.
    test::runTask(saveCsvTemplate(nullptr));
    EXPECT_EQ(test::readFile(path), CsvImportSpecification::templateBytes());
}

TEST_F(CsvImportFormTest, ASettingsFileTooLargeOrNotUtf8LeavesTheFieldUnchanged)
{
    std::unique_ptr<CsvImportForm> shown = form();
    // The box is ticked before the JSON field is looked up, and the settings are later read from
    // that field.
    shown->findChild<QCheckBox *>(QStringLiteral("dataset-csv-advanced"))->setChecked(true);
    auto *json = shown->findChild<QPlainTextEdit *>(QStringLiteral("csv-import-交易时段与产品规格 JSON"));
    ASSERT_NE(json, nullptr);
    json->setPlainText(QStringLiteral("typed"));
    const struct {
        // 1048577 is 1024 * 1024 + 1, one byte above the limit. In the other case 0xC3 opens a
        // two-byte UTF-8 sequence, but 0x28 is no continuation byte.
        QByteArray bytes;
        const char *error;
    } cases[] = {{QByteArray(1048577, ' '), "源码超过 1 MiB"}, {QByteArray("\xc3\x28"), "FormatException: "}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.error);
        // Both cases reuse one file name; the helper truncates the file, so nothing of the large
        // one remains in the two-byte one.
        picker->answers = {test::writeFile(service->folder, QStringLiteral("settings.json"), row.bytes)};
        test::runTask(shown->loadJson());
        EXPECT_EQ(json->toPlainText(), QStringLiteral("typed"));
        ASSERT_TRUE(shown->errorText().has_value());
        EXPECT_TRUE(shown->errorText()->contains(QString::fromUtf8(row.error))) << shown->errorText()->toStdString();
    }
    picker->answers = {test::writeFile(service->folder, QStringLiteral("settings.json"), "{\"a\":1}")};
    test::runTask(shown->loadJson());
    // After two refusals a good file still loads, and the specification is the field's text as it
    // stands.
    EXPECT_EQ(json->toPlainText(), QStringLiteral("{\"a\":1}"));
    EXPECT_EQ(shown->specification(), QStringLiteral("{\"a\":1}"));
}

TEST_F(CsvImportFormTest, TheSixFieldsStandInOneTwoOrThreeColumns)
{
    std::unique_ptr<CsvImportForm> shown = form();
    // Gives the row and column of a field's box. The field lies inside a box and the box in the
    // grid, so the grid is found two parents up.
    const auto columnOf = [&](const char *label) {
        auto *field = shown->findChild<QLineEdit *>(QStringLiteral("csv-import-") + QString::fromUtf8(label));
        QWidget *box = field->parentWidget();
        auto *grid = qobject_cast<QGridLayout *>(box->parentWidget()->layout());
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(box), &row, &column, &rowSpan, &columnSpan);
        return std::pair{row, column};
    };
    // The last of six fields has index 5. One column puts it at row 5, column 0; two columns at 5
    // / 2 = 2 and 5 % 2 = 1; three columns at 5 / 3 = 1 and 5 % 3 = 2.
    for (const auto &[width, last] : {std::pair{300, std::pair{5, 0}}, std::pair{400, std::pair{2, 1}},
                                      std::pair{560, std::pair{1, 2}}}) {
        SCOPED_TRACE(width);
        shown->resize(width, 600);
        shown->show();
        // The new width takes effect through events, so they are handled before the position is
        // read.
        QCoreApplication::processEvents();
        EXPECT_EQ(columnOf("最小成交金额"), last);
    }
    // The source starts as the file name, the steps as their defaults.
    EXPECT_EQ(shown->findChild<QLineEdit *>(QStringLiteral("csv-import-数据来源"))->text(), QStringLiteral("bars.csv"));
    EXPECT_EQ(shown->findChild<QLineEdit *>(QStringLiteral("csv-import-最小成交金额"))->text(), QStringLiteral("0"));
    // The quote currency has no default and stays empty until it is typed.
    EXPECT_EQ(shown->findChild<QLineEdit *>(QStringLiteral("csv-import-计价币种"))->text(), QString());
}

} // namespace
} // namespace tavrin
