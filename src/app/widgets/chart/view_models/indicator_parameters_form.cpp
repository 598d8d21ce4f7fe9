/*
 * Holds the editable state of one indicator's parameters and turns it back into a parameter set.
 * The constructor splits the saved RSI periods into ticked presets and custom text, and load fills
 * the text fields from the definition and the saved values. Edits stay plain text until
 * gateMessage judges them. Call apply only after gateMessage returns nothing, because apply checks
 * nothing itself.
 */
#include "app/widgets/chart/view_models/indicator_parameters_form.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavrin {

namespace {

bool isPreset(int period)
{
    return std::ranges::find(IndicatorParametersForm::presetPeriods, period) != IndicatorParametersForm::presetPeriods.end();
}

// An integer text from 1 to 10000 (outer spaces allowed).
bool isPeriodText(const QString &text)
{
    // The flag is needed because toInt also returns 0 for text that is no integer; " 14 " passes,
    // while "14.5", "0" and "10001" do not.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 1 && value <= 10000;
}

} // namespace

IndicatorParametersForm::IndicatorParametersForm(QString kind, const FinancialIndicatorParameters &parameters)
    : kind_(std::move(kind))
{
    QStringList custom;
    // Periods 7, 10, 14, 30 tick 7 and 14 and leave "10, 30" as the custom text.
    for (const int period : parameters.rsiPeriods()) {
        if (isPreset(period))
            setPreset(period, true);
        else
            custom.append(QString::number(period));
    }
    customText_ = custom.join(QStringLiteral(", "));
    custom_ = !customText_.isEmpty();
}

void IndicatorParametersForm::load(const IndicatorTextMap &definition, const FinancialIndicatorParameters &parameters)
{
    const IndicatorTextMap *saved = parameters.valuesOf(kind_);
    // Loading again discards unsaved field edits. Saved names that the definition lacks get no
    // field, so apply does not carry them over.
    fields_ = {};
    for (const auto &[name, fallback] : definition)
        fields_.insert(name, saved && saved->contains(name) ? saved->value(name) : fallback);
    definition_ = definition;
}

void IndicatorParametersForm::setPreset(int period, bool ticked)
{
    // Ticking a period twice keeps one entry, so presets alone cannot trip the duplicate check in
    // gateMessage.
    if (ticked && !presets_.contains(period))
        presets_.append(period);
    else if (!ticked)
        presets_.removeAll(period);
}

QList<int> IndicatorParametersForm::parsedPeriods() const
{
    QList<int> periods = presets_;
    if (!custom_)
        return periods;
    // Commas of either width and white space separate, and a run of them counts as one. With 7
    // ticked, "5, 30" gives 7, 5, 30. A trailing comma leaves an empty piece, which becomes 0 and
    // is refused by the gate.
    static const QRegularExpression separators(QStringLiteral("[,，\\s]+"));
    for (const QString &piece : customText_.trimmed().split(separators)) {
        bool ok = false;
        const int value = piece.toInt(&ok);
        periods.append(ok ? value : 0);
    }
    return periods;
}

std::optional<QString> IndicatorParametersForm::gateMessage() const
{
    std::optional<QString> message;
    if (!loaded())
        message = QStringLiteral("指标参数尚未读取完成");
    if (kind_ == u"rsi") {
        // The range test comes before the duplicate test, so two unreadable pieces, both 0, are
        // reported as out of range and not as repeats.
        const QList<int> periods = parsedPeriods();
        const bool outside = std::ranges::any_of(periods, [](int p) { return p < 1 || p > 10000; });
        if (periods.isEmpty() || periods.size() > maxPeriods || outside)
            message = QStringLiteral("请选择或填写 1 至 10000 的整数周期，最多显示 8 条。");
        else if (QSet<int>(periods.begin(), periods.end()).size() != periods.size())
            message = QStringLiteral("周期不能重复。");
    } else {
        for (const auto &[name, text] : fields_) {
            if (!isPeriodText(text))
                message = QStringLiteral("周期须为 1 至 10000 的整数。");
        }
    }
    return message;
}

FinancialIndicatorParameters::Ptr IndicatorParametersForm::apply(const FinancialIndicatorParameters &parameters) const
{
    IndicatorTextMap values;
    // The gate accepts outer spaces, so they are removed here before the values are stored.
    for (const auto &[name, text] : fields_)
        values.insert(name, text.trimmed());
    // Other kinds hand the set's RSI periods back unchanged.
    QList<int> periods = parameters.rsiPeriods();
    if (kind_ == u"rsi") {
        periods = parsedPeriods();
        std::ranges::sort(periods);
    }
    return parameters.withIndicator(kind_, values, periods);
}

QString IndicatorParametersForm::fieldLabel(const QString &name)
{
    static const QList<std::pair<const char *, const char *>> labels{
        {"period", "指标周期"},       {"fast", "快线周期"},         {"slow", "慢线周期"},
        {"signal", "信号线周期"},     {"smooth_k", "K 平滑周期"}, {"smooth_d", "D 平滑周期"},
    };
    for (const auto &[key, label] : labels) {
        if (name == QLatin1String(key))
            return QString::fromUtf8(label);
    }
    return name;
}

} // namespace tavrin
