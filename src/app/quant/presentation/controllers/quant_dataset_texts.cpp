/*
 * Turns failures and raw values into display text. An exception first becomes plain text, which is
 * then searched for known codes; a match gives a Chinese message, and other text passes through
 * with at most one prefix removed. The count and time helpers work on their own.
 */
#include "app/quant/presentation/controllers/quant_dataset_texts.h"

#include "app/quant/host/quant_failure_text.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace tavrin {

namespace {

// In the order they are looked for: the first code found in a text wins.
const std::array<std::pair<const char *, const char *>, 9> kMessages{{
    {"DATA_GAP", "行情存在缺口，请补齐对应周期的 K 线后重新导入。"},
    {"DATA_CONFLICT", "相同时间存在互相冲突的行情，请修正重复记录。"},
    {"DATA_PRICE_STEP", "价格不符合产品最小变动单位，请检查价格精度。"},
    {"DATA_BAR", "行情价格、成交量或时间无效，请检查 CSV 数据。"},
    {"DATA_BINDING", "CSV 产品或周期不一致，一份文件只能包含一个产品和周期。"},
    {"DATA_NOT_CLOSED", "只接受已收盘行情，is_closed 必须为 true。"},
    {"DATA_INTERVAL", "K 线时间与周期或交易时段不一致，请检查 UTC 时间。"},
    {"DATA_SPEC", "产品精度或交易时段配置不符合要求，请检查导入配置。"},
    {"DATA_CSV", "CSV 格式不正确，请按格式模板检查表头、编码和各行列数。"},
}};

} // namespace

QString QuantDatasetTexts::failureText(const std::exception_ptr &failure)
{
    return quantFailureText(failure);
}

QString QuantDatasetTexts::readableError(const QString &text)
{
    static const QRegularExpression row(QStringLiteral("row ([0-9]+)"));
    // Table order decides, not position in the text: when DATA_CSV stands before DATA_GAP, the
    // DATA_GAP message is still the one given.
    for (const auto &[code, message] : kMessages) {
        if (!text.contains(QLatin1String(code)))
            continue;
        const QString readable = QString::fromUtf8(message);
        const QRegularExpressionMatch found = row.match(text);
        // "DATA_BAR at row 12" gives "第 12 行：" and then the DATA_BAR message.
        return found.hasMatch() ? QStringLiteral("第 ") + found.captured(1) + QStringLiteral(" 行：") + readable
                                : readable;
    }
    for (const QLatin1String prefix : {QLatin1String("FormatException: "), QLatin1String("Bad state: ")}) {
        if (text.startsWith(prefix))
            return text.mid(prefix.size());
    }
    return text;
}

QString QuantDatasetTexts::readableError(const std::exception_ptr &failure)
{
    return readableError(failureText(failure));
}

QString QuantDatasetTexts::formatBarCount(qint64 count)
{
    const bool negative = count < 0;
    QString digits = QString::number(negative ? -count : count);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567. Stopping at zero keeps 123 free of a leading comma.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString QuantDatasetTexts::csvImportTime(const QString &time)
{
    static const QRegularExpression fractionAndZone(QStringLiteral("(\\.[0-9]+)?Z\\z"));
    QString text = time;
    const qsizetype t = text.indexOf(QLatin1Char('T'));
    if (t >= 0)
        text[t] = QLatin1Char(' ');
    // "2024-01-02T03:04:05.678Z" ends as "2024-01-02 03:04:05"; without the final Z the fraction
    // stays.
    return text.remove(fractionAndZone);
}

} // namespace tavrin
