#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/subscription.h"
#include "theme/kit_role_colors.h"
#include "theme/text_style.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <optional>

namespace tavrin {

class ScreenAdapter;

// A signed change drawn in the colour of its direction: "+" before a rise,
// the "-" of its number for a fall, nothing for zero. Filled, the text is
// white on a background of the direction colour (none for zero). One line,
// cut with an ellipsis when it does not fit.
class UpDownNumWidget : public QWidget {
    Q_OBJECT

public:
    // The direction colours, the same in both schemes.
    static constexpr QRgb riseColor = kitRoleColors(Brightness::dark).rise;
    static constexpr QRgb fallColor = kitRoleColors(Brightness::dark).fall;

    struct Settings {
        Decimal value;
        TextStyle style;
        QString suffix;
        int fractionDigits = 2;
        bool filled = false;
        // Circular corners of 8 when absent.
        std::optional<double> borderRadius;
        // 4 on every side, scaled to the window width, when absent.
        std::optional<QMargins> insets;
        // The amount text (two decimals, cut, grouped) instead of
        // fractionDigits.
        bool asAmount = false;
    };

    explicit UpDownNumWidget(Settings settings, QWidget *parent = nullptr);
    UpDownNumWidget(Settings settings, const ScreenAdapter &screen, QWidget *parent = nullptr);

    void setValue(const Decimal &value);

    // The full text before any cut.
    static QString numberText(const Settings &settings);
    QString text() const { return numberText(settings_); }
    // The text as drawn at the widget's width now.
    QString shownText() const;
    QColor textColor() const;
    // The fill behind the text; none when not filled or for zero.
    std::optional<QColor> backgroundColor() const;
    QMargins insets() const;
    double borderRadius() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont textFont() const;

    Settings settings_;
    const ScreenAdapter &screen_;
    // The default insets follow the window width.
    Subscription sizeSubscription_;
};

} // namespace tavrin
