#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tavrin {

// A URL-encoded form body ("application/x-www-form-urlencoded"): pairs
// separated by "&", "+" for a space, percent escapes, UTF-8 text.
class FormBody {
public:
    static FormBody parse(const QByteArray &body);

    // The first value of the field, or nothing when it is absent.
    std::optional<QString> value(const QString &name) const;

private:
    QList<QPair<QString, QString>> fields_;
};

} // namespace tavrin
