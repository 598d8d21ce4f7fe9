/*
 * Pins the texts that QuantDatasetTexts makes for the screen: errors as readable Chinese
 * sentences, bar counts with separators and CSV times without their zone mark. Errors go in both
 * as plain text and as exception pointers, and both ways must end in the same sentences. One of
 * these sentences is then passed on to the desktop translation, which has to carry its row number
 * over. The checks share no state and can run in any order.
 */
#include "app/quant/presentation/controllers/quant_dataset_texts.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/market/quant_data_error.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(QuantDatasetTextsTest, ReadableErrorsMapEveryCodeAndNameTheRow)
{
    // A row number is taken from the "(row N)" form and moves to the front: "(row 12)" gives "第 12
    // 行：". In the header case "(row 1)" counts and the bare "row 7" does not. A text without a
    // known code keeps its wording, less one leading prefix.
    const struct {
        const char *text;
        const char *readable;
    } cases[] = {
        {"DATA_GAP: missing bar (row 12)", "第 12 行：行情存在缺口，请补齐对应周期的 K 线后重新导入。"},
        {"DATA_CONFLICT: two bars", "相同时间存在互相冲突的行情，请修正重复记录。"},
        {"DATA_PRICE_STEP: off the step (row 3)", "第 3 行：价格不符合产品最小变动单位，请检查价格精度。"},
        {"DATA_BAR: bad volume", "行情价格、成交量或时间无效，请检查 CSV 数据。"},
        {"DATA_BINDING: two products", "CSV 产品或周期不一致，一份文件只能包含一个产品和周期。"},
        {"DATA_NOT_CLOSED: open bar", "只接受已收盘行情，is_closed 必须为 true。"},
        {"DATA_INTERVAL: not aligned", "K 线时间与周期或交易时段不一致，请检查 UTC 时间。"},
        {"DATA_SPEC: bad step", "产品精度或交易时段配置不符合要求，请检查导入配置。"},
        {"DATA_CSV: header (row 1) and row 7", "第 1 行：CSV 格式不正确，请按格式模板检查表头、编码和各行列数。"},
        // The first code of the table found anywhere wins.
        {"DATA_CSV then DATA_GAP", "行情存在缺口，请补齐对应周期的 K 线后重新导入。"},
        {"Bad state: 下载已取消", "下载已取消"},
        {"FormatException: 数据目录出现未知文件；保留现场", "数据目录出现未知文件；保留现场"},
        // One prefix, only at the start.
        {"Bad state: Bad state: twice", "Bad state: twice"},
        {"note: Bad state: inside", "note: Bad state: inside"},
        {"数据集不存在", "数据集不存在"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(QuantDatasetTexts::readableError(QString::fromUtf8(row.text)), QString::fromUtf8(row.readable));
    }
}

TEST(QuantDatasetTextsTest, ReadableErrorsOfFailuresUseTheirTextForms)
{
    // The generic parameter keeps the concrete exception type, so the pointer holds a
    // QuantDataError, StateError or FormatException and not a sliced base.
    const auto readable = [](auto failure) {
        return QuantDatasetTexts::readableError(std::make_exception_ptr(failure));
    };
    // The row given as the number 12 must read just like "(row 12)" in a plain text.
    EXPECT_EQ(readable(QuantDataError(QStringLiteral("DATA_GAP"), QStringLiteral("gap"), 12)),
              QStringLiteral("第 12 行：行情存在缺口，请补齐对应周期的 K 线后重新导入。"));
    EXPECT_EQ(readable(StateError(QStringLiteral("下载已取消"))), QStringLiteral("下载已取消"));
    EXPECT_EQ(readable(FormatException(QStringLiteral("数据集不存在"))), QStringLiteral("数据集不存在"));
}

TEST(QuantDatasetTextsTest, ARowNumberedErrorReadsWhollyInTheShownLanguage)
{
    const QString readable = QuantDatasetTexts::readableError(QStringLiteral("DATA_GAP: missing bar (row 12)"));
    EXPECT_EQ(desktopTextForLanguage(readable, QStringLiteral("en")),
              QStringLiteral("Row 12: The data has gaps. Fill in the missing candles of the timeframe and import again."));
    EXPECT_EQ(desktopTextForLanguage(readable, QStringLiteral("ko")),
              QStringLiteral("12행: 시세에 누락이 있습니다. 해당 주기의 캔들을 보충한 후 다시 가져오세요."));
}

TEST(QuantDatasetTextsTest, BarCountsGroupThousands)
{
    // 999 and 1000 stand on both sides of the first separator, and 1000000000 needs three of them.
    const std::pair<qint64, const char *> cases[] = {
        {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {200000, "200,000"}, {1234567, "1,234,567"},
        {1000000000, "1,000,000,000"}};
    for (const auto &[count, text] : cases)
        EXPECT_EQ(QuantDatasetTexts::formatBarCount(count), QString::fromLatin1(text)) << count;
}

TEST(QuantDatasetTextsTest, CsvImportTimesDropTheFractionWithTheZone)
{
    // The fraction goes only together with a final Z: ".000Z" vanishes, while ".5" without a zone
    // stays. The first T alone becomes a space, so "TZ" at the end leaves a T.
    const std::pair<const char *, const char *> cases[] = {
        {"2026-01-01T00:00:00.000Z", "2026-01-01 00:00:00"},
        {"2026-01-01T00:00:00Z", "2026-01-01 00:00:00"},
        {"2026-01-01T00:00:00.5", "2026-01-01 00:00:00.5"},
        {"2026-01-01T00:00:00TZ", "2026-01-01 00:00:00T"},
        {"", ""},
    };
    for (const auto &[time, shown] : cases)
        EXPECT_EQ(QuantDatasetTexts::csvImportTime(QString::fromLatin1(time)), QString::fromLatin1(shown)) << time;
}

} // namespace
} // namespace tavrin
