#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class QLabel;
class QToolButton;

namespace tavrin {

// The labelled choice field of the quant workbench forms: it shows the
// label of the current value ("请选择" when the value is not a choice) and
// opens a menu under itself with every choice in order, the current one
// checked. Options carry the option key prefix followed by their value as
// object names; the field itself carries the view key.
class QuantWorkbenchSelect : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        QString label;
        QString value;
        // Value and shown label, in order.
        QList<std::pair<QString, QString>> choices;
        std::function<void(const QString &)> onChanged;
        QString key;
        QString optionKeyPrefix;
        bool translateChoices = false;
    };

    explicit QuantWorkbenchSelect(Settings settings, QWidget *parent = nullptr);

    void setValue(const QString &value);
    QString value() const { return settings_.value; }
    QToolButton *field() const noexcept { return field_; }
    // Opens the menu (also what a click on the field does).
    void open();

private:
    QString shown(const QString &label) const;
    void refresh();

    Settings settings_;
    QToolButton *field_ = nullptr;
};

} // namespace tavrin
