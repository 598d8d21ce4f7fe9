/*
 * Holds the stateless helpers behind the indicator editors: the timeframe choice, the texts for
 * options, colours and widths, the reading of the engine's catalogue, and new ids. A malformed
 * catalogue or a missing definition is reported by throwing, and failureText() turns such a
 * failure into the message to show; a refused timeframe choice is an empty result instead.
 */
#include "app/widgets/chart/view_models/indicator_editor_rules.h"

#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

const QStringList &IndicatorEditorRules::timeframeCodes()
{
    static const QStringList codes{QStringLiteral("rt"), QStringLiteral("1m"),  QStringLiteral("5m"),
                                   QStringLiteral("15m"), QStringLiteral("30m"), QStringLiteral("1h"),
                                   QStringLiteral("2h"), QStringLiteral("4h"),  QStringLiteral("1d"),
                                   QStringLiteral("1w"), QStringLiteral("1mo"), QStringLiteral("1y")};
    return codes;
}

std::optional<QStringList> IndicatorEditorRules::toggledTimeframes(const QStringList &timeframes, const QString &code,
                                                                   bool ticked)
{
    // An empty list stands for all timeframes, so it is written out before one can be taken away:
    // unticking "1d" on an empty list leaves the other eleven codes.
    QStringList next = timeframes.isEmpty() ? timeframeCodes() : timeframes;
    if (ticked)
        next.append(code);
    else
        next.removeOne(code);
    // Unticking the last code is refused, because an empty result would be read as all timeframes.
    if (next.isEmpty())
        return std::nullopt;
    // A ticked code that was already listed was appended a second time; the first place is kept.
    next.removeDuplicates();
    return next;
}

QString IndicatorEditorRules::optionLabel(QStringView name, const QString &label)
{
    // Only the comparison ignores case; a label without a match is returned as it was given.
    const QString lower = label.toLower();
    if (name == u"source") {
        if (lower == u"open")
            return QStringLiteral("开盘价");
        if (lower == u"high")
            return QStringLiteral("最高价");
        if (lower == u"low")
            return QStringLiteral("最低价");
        if (lower == u"close")
            return QStringLiteral("收盘价");
    } else if (name == u"volume_type") {
        if (lower == u"real")
            return QStringLiteral("Real Volume");
        if (lower == u"tick")
            return QStringLiteral("Tick Volume");
    } else if (name == u"anchor") {
        if (lower == u"session")
            return QStringLiteral("Session");
        if (lower == u"week" || lower == u"weekly")
            return QStringLiteral("Weekly");
        if (lower == u"month" || lower == u"monthly")
            return QStringLiteral("Monthly");
    }
    return label;
}

QList<quint32> IndicatorEditorRules::colorOptions(quint32 current, std::span<const quint32> presets)
{
    // The current colour comes first even when no preset has it, so the list always contains the
    // selected value, and a preset equal to it is not repeated.
    QList<quint32> options{current};
    for (const quint32 preset : presets) {
        if (!options.contains(preset))
            options.append(preset);
    }
    return options;
}

QString IndicatorEditorRules::colorLabel(quint32 color)
{
    // Padding to eight digits keeps the alpha in the first two, which mid(2) drops: 0xFF00AA1B
    // gives "#00AA1B". Without the padding, a colour with zero alpha would lose digits of its red
    // part.
    return QLatin1Char('#') + QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper().mid(2);
}

QString IndicatorEditorRules::lineWidthValue(double width)
{
    // Whole widths gain ".0" so that they match the values in lineWidthOptions(): 2 becomes "2.0",
    // and 1.5 stays. The "n" test leaves "nan" and "inf" alone, and the "e" test leaves exponents
    // alone.
    QString text = QString::number(width, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

const IndicatorOptions &IndicatorEditorRules::lineWidthOptions()
{
    static const IndicatorOptions options{{QStringLiteral("0.5"), QStringLiteral("0.5")},
                                          {QStringLiteral("1.0"), QStringLiteral("1")},
                                          {QStringLiteral("1.5"), QStringLiteral("1.5")},
                                          {QStringLiteral("2.0"), QStringLiteral("2")},
                                          {QStringLiteral("3.0"), QStringLiteral("3")},
                                          {QStringLiteral("4.0"), QStringLiteral("4")}};
    return options;
}

// Rethrows to find out the type, so the pointer must not be null. Anything that is neither a
// TavrinException nor a std::exception ends at the fixed text.
QString IndicatorEditorRules::failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const TavrinException &known) {
        return known.toString();
    } catch (const std::exception &other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}

// Reads the list in order and stops at the first definition of the kind. A malformed entry before
// it throws even though it belongs to another kind, while one after it is never looked at.
IndicatorTextMap IndicatorEditorRules::definitionParameters(const JsonObject &catalogue, QStringView kind,
                                                            const QStringList &requiredNames,
                                                            const QString &missingMessage)
{
    const JsonValue definitions = catalogue.value(u"definitions");
    if (!definitions.isArray())
        throw FormatException(QStringLiteral("definitions is not a list"));
    for (const JsonValue &definition : definitions.asArray()) {
        if (!definition.isObject())
            throw FormatException(QStringLiteral("a definition is not a map"));
        const JsonValue definitionKind = definition.asObject().value(u"kind");
        if (!definitionKind.isString())
            throw FormatException(QStringLiteral("a definition's kind is not a text"));
        if (definitionKind.asString() != kind)
            continue;
        const JsonValue parameters = definition.asObject().value(u"parameters");
        // Ends up empty both when the parameters are no object and when the conversion refuses
        // them, so one check covers the two.
        std::optional<IndicatorTextMap> texts =
            parameters.isObject() ? IndicatorTextMap::fromJson(parameters.asObject()) : std::nullopt;
        if (!texts)
            throw FormatException(QStringLiteral("the parameters of %1 are not a map of texts").arg(kind));
        for (const QString &name : requiredNames) {
            if (!texts->contains(name))
                throw StateError(missingMessage);
        }
        return *texts;
    }
    // Reached when no entry has the kind, an empty list included.
    throw StateError(QStringLiteral("No element"));
}

// The clock gives milliseconds, so two ids made within the same one would be equal; counting up
// resolves that: if 5000 is taken, 5001 is used. Only the ids in the given list are avoided.
QString IndicatorEditorRules::freshId(const QString &prefix, const QStringList &taken)
{
    qint64 micros = Clock::current().nowMs() * 1000;
    while (taken.contains(prefix + QString::number(micros)))
        ++micros;
    return prefix + QString::number(micros);
}

} // namespace tavrin
