/*
 * Converts between a field's number and its text, and decides when a new value may replace what
 * the user is typing.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_number_field_text.h"

#include <cmath>

namespace tavrin {

QString QuantNumberFieldText::displayText(double value)
{
    return QString::number(value, 'f', std::fmod(value, 1.0) == 0 ? 0 : 1);
}

std::optional<double> QuantNumberFieldText::parse(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

qint64 QuantNumberFieldText::rounded(double value)
{
    return static_cast<qint64>(std::llround(value));
}

std::optional<double> QuantNumberFieldText::edit(const QString &typed)
{
    text_ = typed;
    return parse(typed);
}

void QuantNumberFieldText::rebuild(double value, bool focused)
{
    if (value == value_)
        return;
    // Stored even while focused, so that complete() later shows the new value and not the old one.
    value_ = value;
    if (!focused)
        text_ = displayText(value);
}

QString quantTextOnRebuild(const QString &shown, const QString &value, bool focused)
{
    return focused ? shown : value;
}

} // namespace tavrin
