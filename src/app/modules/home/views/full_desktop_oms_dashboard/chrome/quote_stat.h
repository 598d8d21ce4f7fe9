#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace tavrin {

class ChromeLabel;
class ChromeNumber;

// A compact quote figure: the translated label and a space, muted, then
// the value in the given colour (the strong text colour when none),
// animated over 240 ms.
class QuoteStat : public QWidget {
    Q_OBJECT

public:
    QuoteStat(QString label, QString value, std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);

    void setValue(const QString &value, std::optional<QColor> color = std::nullopt);
    ChromeLabel *label() const noexcept { return label_; }
    ChromeNumber *value() const noexcept { return value_; }

private:
    ChromeLabel *label_;
    ChromeNumber *value_;
};

} // namespace tavrin
