#pragma once

#include "app/quant/presentation/workbench/quant_workbench_field.h"

#include <QAbstractButton>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QPainter;

namespace tavrin {

// The closed drop-down: the shown text, cut with an ellipsis, and the
// muted arrow, in the field's box.
class QuantSelectButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit QuantSelectButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The closed field's picture in a box, for views that paint many
    // fields and make a real one only where it is opened.
    static void paint(QPainter &painter, const QRect &box, const QString &text, const QFont &font, bool focused,
                      bool enabled, const QWidget *context);
    // The two layers of that picture: the field with its arrow, which
    // every field of a size shares, and its text drawn over it.
    static void paintField(QPainter &painter, const QRect &box, bool focused, const QWidget *context);
    static void paintText(QPainter &painter, const QRect &box, const QString &text, const QFont &font, bool enabled,
                          const QWidget *context);
    // Where a field of that box draws its text, left of the arrow.
    static QRect textArea(const QRect &box);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The labelled choice of one value from an ordered map of values to
// labels. It keeps no state: it shows the label of the value it was given
// ("请选择" when the value is none or not an option) and opens a menu under
// itself; choosing a row reports its value, and the caller rebuilds the
// control (or calls setValue) to show it. Without onChanged or options the
// control is disabled.
class QuantWorkbenchSelect : public QuantWorkbenchField {
    Q_OBJECT

public:
    struct Settings {
        QString label = {};
        std::optional<QString> value = {};
        // Value and source label, in order.
        QList<std::pair<QString, QString>> options = {};
        std::function<void(const QString &)> onChanged = {};
        // The drop-down button's key.
        QString key = {};
        // When given, each menu row's key is the prefix and its value.
        QString itemKeyPrefix = {};
        bool translateOptions = false;
        // When given, the full options are asked for when the menu opens
        // (the options above need hold only the current value's row).
        std::function<QList<std::pair<QString, QString>>()> optionsOnOpen = {};
    };

    explicit QuantWorkbenchSelect(Settings settings, QWidget *parent = nullptr);

    void setValue(const std::optional<QString> &value);
    const std::optional<QString> &value() const noexcept { return settings_.value; }
    QuantSelectButton *field() const noexcept { return button_; }
    // The open menu, or none.
    QFrame *menu() const noexcept { return menu_; }
    // Opens the menu (what a click on the enabled field does).
    void open();

    static constexpr int menuWidthLimit = 600;
    static constexpr int menuHeightLimit = 300;

private:
    QString rowText(const QString &value, const QString &label) const;
    void refresh();

    Settings settings_;
    QuantSelectButton *button_ = nullptr;
    QPointer<QFrame> menu_;
};

} // namespace tavrin
