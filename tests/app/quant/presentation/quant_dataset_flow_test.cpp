/*
 * Drives the market-data panel through its real widgets, from an empty list through imports,
 * export, selection and deletion to an empty list again, and checks the column fitting by
 * arithmetic alone. The flow test clicks and types on widgets found by object name, then pumps
 * frames until the dataset repository or the table shows the outcome. File dialogs are answered
 * from a queue that must be filled before the click that opens one. The steps share one repository
 * and one table, so each relies on the rows left by the step before it.
 */
#include "app/quant/presentation/quant_flow_fixture.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/import_controls.h"
#include "app/quant/presentation/quant_dataset_table.h"
#include "app/quant/presentation/controllers/quant_test_service.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// The flow's bars close before the virtual clock's start (2024-01-01), as
// bars that the import acquires now must.
const QDateTime kFlowBars(QDate(2023, 12, 30), QTime(0, 0), QTimeZone::utc());

class QuantDatasetFlowTest : public test::QuantFlowFixture {
protected:
    // Fetched through the host at each call, so no reference to the repository is kept between
    // steps.
    QuantDatasetRepository &datasets() { return host->service()->datasets(); }

    // A missing label gives "(none)" instead of a crash, which lets a test assert that a line is
    // absent as well as what it says.
    QString text(const char *name) const
    {
        const auto *label = named<QLabel>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("(none)");
    }

    // Waits for the button to appear, so a click may directly follow the step that opens its
    // dialog. A failed ASSERT here leaves only this helper: the test is marked failed but goes on
    // with its next line.
    void click(const char *name)
    {
        auto *button = waitFor<QAbstractButton>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // True at once when nothing is running, so it only proves an operation has ended if that
    // operation had already begun.
    bool idle() { return frameUntil([&] { return !datasets().busy(); }); }

    // Opens the import dialog on its CSV tab and chooses the file.
    void importCsvFile(const QString &path)
    {
        // The answer is queued first because the click on "dataset-import" asks the picker for a
        // path.
        picker->answers.push_back(path);
        click("dataset-open-import");
        click("dataset-import-tab-csv");
        click("dataset-import");
        ASSERT_NE(waitFor(QStringLiteral("dataset-csv-form")), nullptr);
    }

    // Points into the table's current rows. Call it anew after anything that changes the list
    // instead of keeping the pointer.
    const QuantMarketDataset *row(int at) { return &panel()->table()->rows().rowAt(at); }

    // The row controls are reached by geometry, not by object name: the caller passes the table
    // method that gives the control's rectangle, and the click lands at its centre in viewport
    // coordinates.
    void clickRow(int at, QRect (QuantDatasetTable::*control)(int) const)
    {
        QuantDatasetTable *table = panel()->table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, (table->*control)(at).center());
    }
};

// A table narrower than the set widths takes the difference from the
// instrument, source and range columns, down to their floors, so that the
// state and the actions stay in sight; narrower still, it scrolls.
TEST(QuantDatasetColumnsTest, ANarrowTableNarrowsItsTextColumnsDownToTheirFloors)
{
    const QList<int> &set = QuantDatasetColumns::setWidths();
    const int full = QuantDatasetColumns().totalWidth();
    ASSERT_EQ(full, 1202);
    struct Case {
        int room;
        int total;
    };
    // Room 0 and room 1400 both keep the full 1202: no room means no fitting, and spare room isn't
    // spread over the columns. From 1202 down the total follows the room, so 1170 takes 32 off. At
    // 900 it stops at 1067, having given up 135, and the rest is left to scrolling.
    for (const Case c : {Case{0, 1202}, Case{1400, 1202}, Case{1202, 1202}, Case{1170, 1170}, Case{1100, 1100},
                         Case{900, 1067}}) {
        SCOPED_TRACE(c.room);
        const QuantDatasetColumns columns = QuantDatasetColumns::fitted(c.room);
        EXPECT_EQ(columns.totalWidth(), c.total);
        // These columns keep their set width in every case; only 1, 2 and 4 may give way.
        for (const int kept : {0, 3, 5, 6, 7, 8})
            EXPECT_EQ(columns.widths().at(kept), set.at(kept)) << kept;
        for (const auto &[column, floor] : {std::pair{1, 130}, std::pair{2, 110}, std::pair{4, 185}}) {
            EXPECT_GE(columns.widths().at(column), floor) << column;
            EXPECT_LE(columns.widths().at(column), set.at(column)) << column;
        }
        // The last column must end exactly at the total, so the left edges have to be computed
        // from the fitted widths and not from the set ones.
        EXPECT_EQ(columns.left(8) + columns.widths().at(8), columns.totalWidth());
    }
}

TEST_F(QuantDatasetFlowTest, ImportsExportsUsesDeletesAndCleansUpDatasets)
{
    openAlgoTrade();
    ASSERT_TRUE(frameUntil([&] { return datasets().loaded(); }));
    EXPECT_EQ(text("dataset-empty"), fullDesktopText(QStringLiteral("暂无行情数据，点击“导入行情”添加数据集。")));

    // A CSV import: the preview line, then the row with its count.
    const QByteArray csv = test::barsCsv(QStringLiteral("BTCUSDT"), 2, 10000, kFlowBars);
    const QString bars = dir.filePath(QStringLiteral("bars.csv"));
    {
        // The block closes the file, which flushes it to disk before the import reads it.
        QFile file(bars);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(csv);
    }
    importCsvFile(bars);
    EXPECT_EQ(text("dataset-csv-preview"), QStringLiteral("BTCUSDT · 1m · 2") + fullDesktopText(QStringLiteral(" 行")));
    // Two one-minute bars run from the first one's open at 00:00 to the second one's close at
    // 00:02.
    EXPECT_EQ(text("dataset-csv-times"), QStringLiteral("2023-12-30 00:00:00 → 2023-12-30 00:02:00 UTC"));
    auto *quote = waitFor<QLineEdit>(QStringLiteral("csv-import-计价币种"));
    ASSERT_NE(quote, nullptr);
    QTest::keyClicks(quote, QStringLiteral("usdt"));
    click("dataset-confirm-import");
    // Both conditions matter: the row shows that the import was stored, and the closed dialog
    // leaves the panel free for the next click.
    ASSERT_TRUE(frameUntil([&] { return panel()->table()->rows().rowCount() == 1 && !openDialog(); }));
    EXPECT_EQ(row(0)->instrumentId, QStringLiteral("BTCUSDT"));
    EXPECT_EQ(row(0)->source, QStringLiteral("bars.csv"));
    EXPECT_EQ(row(0)->barCount, 2);
    EXPECT_EQ(row(0)->statusText(), QStringLiteral("可用"));
    EXPECT_EQ(text("dataset-totals"), fullDesktopText(QStringLiteral("共 1 条数据   |   合计：2 根 K 线   |   占用空间：按本地保存文件计")));

    // A CSV whose bars leave a gap: the form shows the mapped text and
    // stays open; nothing is stored.
    QByteArray gap = test::barsCsv(QStringLiteral("ETHUSDT"), 1, 10000, kFlowBars);
    // One bar followed by the bar of index 2 leaves index 1 out, a gap of a single minute.
    gap += test::barLine(QStringLiteral("ETHUSDT"), 2, 10000, kFlowBars).toUtf8() + '\n';
    const QString gapPath = dir.filePath(QStringLiteral("gap.csv"));
    {
        QFile file(gapPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gap);
    }
    importCsvFile(gapPath);
    QTest::keyClicks(waitFor<QLineEdit>(QStringLiteral("csv-import-计价币种")), QStringLiteral("USDT"));
    click("dataset-confirm-import");
    ASSERT_NE(waitFor(QStringLiteral("dataset-csv-import-error")), nullptr);
    EXPECT_TRUE(named<QWidget>(QStringLiteral("dataset-csv-import-error"))
                    ->findChildren<QLabel *>()
                    .last()
                    ->text()
                    .contains(fullDesktopText(QStringLiteral("行情存在缺口，请补齐对应周期的 K 线后重新导入。"))));
    // The failed import keeps its dialog open, so it has to be cancelled before the next step can
    // use the panel.
    click("dataset-cancel-import");
    ASSERT_TRUE(frameUntil([&] { return !openDialog(); }));
    EXPECT_EQ(panel()->table()->rows().rowCount(), 1);

    // A broker import: markets, type-ahead, calendar, quote currency.
    click("dataset-open-import");
    auto *market = waitFor<ImportSelect>(QStringLiteral("dataset-api-market"));
    // The select is looked up again on every poll, because it is only usable once enabled and a
    // pointer from an earlier frame might no longer be the one on screen.
    ASSERT_TRUE(frameUntil([&] {
        market = named<ImportSelect>(QStringLiteral("dataset-api-market"));
        return market && market->isEnabled();
    }));
    EXPECT_TRUE(market->options().options.contains(QStringLiteral("crypto")));
    market->choose(QStringLiteral("crypto"));
    QLineEdit *symbol = nullptr;
    ASSERT_TRUE(frameUntil([&] {
        symbol = named<QLineEdit>(QStringLiteral("dataset-api-symbol"));
        return symbol && symbol->isEnabled();
    }));
    QTest::keyClicks(symbol, QStringLiteral("btc"));
    QCompleter *completer = symbol->completer();
    ASSERT_TRUE(frameUntil([&] { return completer->popup()->isVisible(); }));
    EXPECT_EQ(completer->completionCount(), 1);
    // Down makes the single match current, and Return then accepts it.
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    ASSERT_TRUE(frameUntil([&] { return symbol->text() == QStringLiteral("BTCUSDT · BTC/USDT"); }));
    auto *import = named<QPushButton>(QStringLiteral("dataset-broker-import"));
    // An instrument alone isn't enough; the button is enabled further down, after the start date
    // and quote currency are filled in.
    EXPECT_FALSE(import->isEnabled());
    click("dataset-api-start");
    ASSERT_NE(waitFor(QStringLiteral("import-calendar")), nullptr);
    click("import-day-31");
    ASSERT_TRUE(frameUntil([&] {
        auto *start = named<ImportDateField>(QStringLiteral("dataset-api-start"));
        return start && start->line() == QStringLiteral("2023-12-31");
    }));
    QTest::keyClicks(named<QLineEdit>(QStringLiteral("dataset-api-quote-unit")), QStringLiteral("usdt"));
    // Typed in lower case, the currency is shown in upper case.
    EXPECT_TRUE(text("dataset-import-info").endsWith(QStringLiteral("USDT") + fullDesktopText(QStringLiteral("。"))));
    import = named<QPushButton>(QStringLiteral("dataset-broker-import"));
    ASSERT_TRUE(import->isEnabled());
    EXPECT_EQ(import->text(), fullDesktopText(QStringLiteral("获取并导入")));
    QTest::mouseClick(import, Qt::LeftButton);
    ASSERT_TRUE(frameUntil([&] { return datasets().downloading(); }));
    ASSERT_TRUE(frameUntil([&] { return text("dataset-status").endsWith(fullDesktopText(QStringLiteral("正在下载 Broker API 行情"))); }));
    EXPECT_NE(named<QProgressBar>(QStringLiteral("dataset-progress")), nullptr);
    EXPECT_FALSE(named<QPushButton>(QStringLiteral("dataset-open-import"))->isEnabled());
    EXPECT_FALSE(named<QPushButton>(QStringLiteral("dataset-clean-up"))->isEnabled());
    // One cancel: the download sees it at its next stop check, after the
    // answer in flight, and ends with its own failure; nothing is stored.
    click("dataset-cancel-download");
    // The repository goes idle first; the error line is then awaited separately, since the panel
    // may show it in a later frame.
    ASSERT_TRUE(idle());
    ASSERT_TRUE(frameUntil([&] { return text("dataset-error") == fullDesktopText(QStringLiteral("行情下载已停止")); }))
        << text("dataset-error").toStdString();
    EXPECT_EQ(panel()->table()->rows().rowCount(), 1);

    // The retry completes.
    click("dataset-open-import");
    ASSERT_TRUE(frameUntil([&] {
        market = named<ImportSelect>(QStringLiteral("dataset-api-market"));
        return market && market->isEnabled();
    }));
    market->choose(QStringLiteral("crypto"));
    ASSERT_TRUE(frameUntil([&] {
        symbol = named<QLineEdit>(QStringLiteral("dataset-api-symbol"));
        return symbol && symbol->isEnabled();
    }));
    QTest::keyClicks(symbol, QStringLiteral("eth"));
    completer = symbol->completer();
    ASSERT_TRUE(frameUntil([&] { return completer->popup()->isVisible(); }));
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    click("dataset-api-start");
    click("import-day-31");
    ASSERT_TRUE(frameUntil([&] { return named<ImportDateField>(QStringLiteral("dataset-api-start"))->line() ==
                                        QStringLiteral("2023-12-31"); }));
    QTest::keyClicks(named<QLineEdit>(QStringLiteral("dataset-api-quote-unit")), QStringLiteral("USDT"));
    click("dataset-broker-import");
    ASSERT_TRUE(frameUntil([&] { return panel()->table()->rows().rowCount() == 2 && !datasets().busy(); }));
    // The stopped message of the cancelled attempt must be gone after a successful one.
    EXPECT_EQ(text("dataset-error"), QStringLiteral("(none)"));
    EXPECT_EQ(row(1)->source, QStringLiteral("Broker API"));
    EXPECT_EQ(row(1)->instrumentId, QStringLiteral("ETHUSDT"));
    // One day from 2023-12-31 to the clock's start is 24 × 60 = 1440 one-minute bars.
    EXPECT_EQ(row(1)->barCount, 1440);

    // An export equal to the imported bytes.
    const QString exported = dir.filePath(QStringLiteral("exported.csv"));
    picker->answers.push_back(exported);
    clickRow(0, &QuantDatasetTable::viewButtonRect);
    click("dataset-export");
    ASSERT_TRUE(idle());
    ASSERT_TRUE(frameUntil([&] { return QFile::exists(exported); }));
    // Compared byte for byte, so header, column order, number format and line ends must all
    // survive the round trip.
    EXPECT_EQ(test::readFile(exported), csv);
    EXPECT_EQ(picker->asked.last(), QStringLiteral("save 导出行情 CSV BTCUSDT-1m.csv"));

    // "用于回测" marks the row.
    clickRow(0, &QuantDatasetTable::viewButtonRect);
    // The button's name carries the dataset id. The temporary string lives until the call returns,
    // so the pointer stays valid throughout the click.
    click(("use-" + row(0)->datasetId.toStdString()).c_str());
    ASSERT_TRUE(frameUntil([&] { return row(0)->statusText() == QStringLiteral("已选用"); }));
    EXPECT_EQ(datasets().selectedDatasetId(), row(0)->datasetId);

    // A single delete, then a bulk one of the ticked row.
    clickRow(1, &QuantDatasetTable::deleteButtonRect);
    click("dataset-confirm-delete");
    ASSERT_TRUE(frameUntil([&] { return panel()->table()->rows().rowCount() == 1 && !datasets().busy(); }));
    EXPECT_EQ(row(0)->instrumentId, QStringLiteral("BTCUSDT"));
    clickRow(0, &QuantDatasetTable::checkRect);
    ASSERT_TRUE(frameUntil([&] { return text("dataset-selection-count") == fullDesktopText(QStringLiteral("全选（已选 1 项）")); }));
    // The remaining row is the one marked for backtests, so being in use doesn't keep a dataset
    // from being deleted.
    click("dataset-delete-selected");
    ASSERT_NE(waitFor(QStringLiteral("dataset-confirm-delete")), nullptr);
    click("dataset-confirm-delete");
    ASSERT_TRUE(frameUntil([&] { return panel()->table()->rows().rowCount() == 0 && !datasets().busy(); }));
    // Deleting a ticked row must also drop it from the selection count.
    EXPECT_EQ(text("dataset-selection-count"), fullDesktopText(QStringLiteral("全选（已选 0 项）")));

    // An empty clean-up: its notice goes after 4 virtual seconds.
    click("dataset-clean-up");
    ASSERT_NE(waitFor(QStringLiteral("dataset-notice")), nullptr);
    // 3900 ms is just short of the limit and the next 200 ms reach 4100, so the two checks bracket
    // the 4 seconds.
    clock.advanceBy(3900ms);
    EXPECT_NE(named(QStringLiteral("dataset-notice")), nullptr);
    clock.advanceBy(200ms);
    EXPECT_EQ(named(QStringLiteral("dataset-notice")), nullptr);
}

} // namespace
} // namespace tavrin
