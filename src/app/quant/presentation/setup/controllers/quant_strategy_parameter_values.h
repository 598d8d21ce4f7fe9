#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tavrin {

class QuantReplayWorkflow;

// The run parameters of a saved strategy record: the defaults its Python
// source reads through its parameters object, in the order found (a name
// found again takes the later default), overridden in place and extended
// by the record's stored "parameters". A whole-number default beyond a
// signed 64-bit integer is kept as its exact text.
JsonObject quantStrategyParameterValues(const JsonObject &record);

// A parameter value in its text form: texts unchanged, anything else as
// its compact JSON.
QString quantParameterText(const JsonValue &value);

// The parameters dialog's state while it is open: one field text per
// parameter, or the whole map as JSON once switched (for good) to JSON
// mode, and the failure shown at the bottom.
class QuantStrategyParametersDraft {
public:
    QuantStrategyParametersDraft(const JsonObject &record, std::optional<QString> strategyId);

    const JsonObject &values() const noexcept { return values_; }
    const QList<std::pair<QString, QString>> &fields() const noexcept { return fields_; }
    const QString &json() const noexcept { return json_; }
    bool jsonMode() const noexcept { return jsonMode_; }
    const std::optional<QString> &message() const noexcept { return message_; }

    void setField(const QString &name, const QString &text);
    void setJson(const QString &text) { json_ = text; }
    // "高级参数 JSON": the fields as one JSON object (texts untrimmed), or
    // the decoder's failure with the dialog left in field mode.
    void switchToJson();
    // "保存参数": true once the workflow stored the map; false with the
    // message set, nothing stored.
    bool confirm(QuantReplayWorkflow &workflow);

private:
    JsonObject collect(bool trimTexts) const;
    static void checkQuantity(const JsonObject &parameters, const std::optional<JsonObject> &dataset);

    JsonObject values_;
    QList<std::pair<QString, QString>> fields_;
    QString json_;
    bool jsonMode_ = false;
    std::optional<QString> message_;
    std::optional<QString> strategyId_;
};

} // namespace tavrin
