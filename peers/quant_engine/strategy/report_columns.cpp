#include "quant_engine/strategy/report_columns.h"

namespace tavrin {

void appendKey(QByteArray &out, QByteArrayView key)
{
    out.append('"');
    out.append(key);
    out.append("\":", 2);
}

void appendJsonString(QByteArray &out, QStringView value)
{
    out.append('"');
    const QByteArray bytes = value.toUtf8();
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.append('\\');
            out.append(c);
        } else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            const char escape[6] = {'\\', 'u', '0', '0', hex[u >> 4], hex[u & 15]};
            out.append(escape, 6);
        } else {
            out.append(c);
        }
    }
    out.append('"');
}

void appendDecimalString(QByteArray &out, const mpz_class &value)
{
    out.append('"');
    FixedDecimal::appendText(out, value);
    out.append('"');
}

void ReportColumn::decimal(const mpz_class &value)
{
    if (!values_.isEmpty())
        values_.append(',');
    appendDecimalString(values_, value);
}

void ReportColumn::text(QByteArrayView value)
{
    if (!values_.isEmpty())
        values_.append(',');
    values_.append('"');
    values_.append(value);
    values_.append('"');
}

void ReportColumn::null()
{
    if (!values_.isEmpty())
        values_.append(',');
    values_.append("null", 4);
}

void ReportColumn::beginChange(qsizetype row)
{
    changes_ = true;
    hasLast_ = true;
    if (!values_.isEmpty())
        values_.append(',');
    values_.append('[');
    values_.append(QByteArray::number(row));
    values_.append(',');
}

void ReportColumn::changedDecimal(qsizetype row, const mpz_class &value)
{
    if (hasLast_ && lastDecimal_ == value)
        return;
    beginChange(row);
    lastDecimal_ = value;
    appendDecimalString(values_, value);
    values_.append(']');
}

void ReportColumn::changedState(qsizetype row, int state)
{
    if (hasLast_ && lastState_ == state)
        return;
    beginChange(row);
    lastState_ = state;
    values_.append(state == 0 ? QByteArrayView("null") : state == 1 ? QByteArrayView("false") : QByteArrayView("true"));
    values_.append(']');
}

void ReportColumn::appendJson(QByteArray &out) const
{
    out.append(changes_ ? QByteArrayView("{\"changes\":[") : QByteArrayView("["));
    out.append(values_);
    out.append(changes_ ? QByteArrayView("]}") : QByteArrayView("]"));
}

} // namespace tavrin
