#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/indicator_text_map.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <utility>

namespace tavrin {

// The rules the indicator parameter editors share, free of any widget.

// Resolves to the quant engine's chart catalogue; the editors read only its
// "definitions".
using IndicatorCatalogueLoader = std::function<QCoro::Task<JsonObject>()>;

// Options of a drop-down: value -> label, in order.
using IndicatorOptions = QList<std::pair<QString, QString>>;

class IndicatorEditorRules {
public:
    // The timeframe codes an instance can be limited to, in order.
    static const QStringList &timeframeCodes();

    // The timeframes after ticking or unticking one code, starting from every
    // code when the list is empty (every timeframe); repeats dropped, first
    // kept. Nothing when the result would be empty: an instance always shows
    // somewhere.
    static std::optional<QStringList> toggledTimeframes(const QStringList &timeframes, const QString &code,
                                                        bool ticked);

    // The text shown for an option of the named parameter (price sources,
    // volume types and anchors get their display names).
    static QString optionLabel(QStringView name, const QString &label);

    // The current colour first, then each preset not equal to it.
    static QList<quint32> colorOptions(quint32 current, std::span<const quint32> presets);
    // "#" and the six hexadecimal digits after the alpha byte: #55B8F3.
    static QString colorLabel(quint32 color);

    // The width as a decimal with at least one fractional digit: "1.0", "2.5".
    static QString lineWidthValue(double width);
    static const IndicatorOptions &lineWidthOptions();

    // A failure's text form ("Bad state: ..." for a state failure).
    static QString failureText(std::exception_ptr failure);

    // The parameters of the first definition of the kind in the catalogue's
    // "definitions". A catalogue of another shape or a parameter that is not
    // a text fails with a format failure, a missing definition with the
    // state failure "No element", a definition without one of the required
    // names with the state failure `missingMessage`.
    static IndicatorTextMap definitionParameters(const JsonObject &catalogue, QStringView kind,
                                                 const QStringList &requiredNames, const QString &missingMessage);

    // prefix + the clock's time in microseconds since the epoch, moved on
    // by one microsecond while an id of `taken` already has it.
    static QString freshId(const QString &prefix, const QStringList &taken);

    IndicatorEditorRules() = delete;
};

} // namespace tavrin
