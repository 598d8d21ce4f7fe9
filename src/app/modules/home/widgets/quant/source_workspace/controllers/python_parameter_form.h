#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// The state of the form that adds or edits one Python manifest parameter:
// the inputs as typed and the candidate built from them. The validator
// tries a candidate against the whole manifest and fails with the user's
// text; the form keeps that text until the next failing save.
class PythonParameterForm {
public:
    using Validator = std::function<void(const JsonObject &)>;

    PythonParameterForm(std::optional<JsonObject> initial, Validator validator);

    bool editing() const noexcept { return editing_; }
    QString title() const;
    // Range inputs exist for the numeric types only.
    bool hasRange() const;

    QString id;
    QString label;
    QString value;
    QString minimum;
    QString maximum;
    const QString &type() const noexcept { return type_; }
    const std::optional<QString> &error() const noexcept { return error_; }

    // Both range inputs emptied; a boolean starts as "false".
    void setType(const QString &type);
    JsonObject candidate() const;
    // The candidate when the validator accepts it; none (and the error
    // kept) otherwise.
    std::optional<JsonObject> save();

private:
    bool editing_ = false;
    QString type_ = QStringLiteral("integer");
    std::optional<QString> error_;
    Validator validator_;
};

} // namespace tavrin
