#pragma once

#include <QFont>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace tavrin {

// The workbench controls' text: Inter at 11 pixels.
QFont quantWorkbenchFont();

// The labelled one-line input of the quant workbench forms, as high as the
// workbench controls. The line edit carries the view key as its object
// name; every change of its text is reported.
class QuantWorkbenchInput : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        QString label;
        // A source text, shown translated.
        QString hint;
        QString key;
        bool enabled = true;
        std::function<void(const QString &)> onChanged;
    };

    explicit QuantWorkbenchInput(Settings settings, QWidget *parent = nullptr);

    QLineEdit *edit() const noexcept { return edit_; }

private:
    QLabel *label_ = nullptr;
    QLineEdit *edit_ = nullptr;
};

} // namespace tavrin
