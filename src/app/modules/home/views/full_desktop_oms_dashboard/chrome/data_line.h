#pragma once

#include <QWidget>

namespace tavrin {

class ChromeLabel;

// A label and value row: the translated label, muted, taking the free
// width, then the translated value in the text colour; both 10.5 px.
class DataLine : public QWidget {
    Q_OBJECT

public:
    DataLine(QString label, QString value, QWidget *parent = nullptr);

    void setValue(QString value);
    ChromeLabel *label() const noexcept { return label_; }
    ChromeLabel *value() const noexcept { return value_; }

private:
    ChromeLabel *label_;
    ChromeLabel *value_;
};

} // namespace tavrin
