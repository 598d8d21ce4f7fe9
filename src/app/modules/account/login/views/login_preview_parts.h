#pragma once

#include "app/modules/account/login/views/login_glyph.h"
#include "app/modules/account/login/views/login_themed_frame.h"
#include "theme/sign_in_role_colors.h"

#include <QColor>
#include <QStringList>

class QLabel;

namespace tavrin {

class FinancialText;

// The small pieces of the sign-in page's workspace preview. Their texts
// and figures are fixed: only the catalogue titles follow the language.

// Three window-title dots: red, amber and green, 10 across.
class DesktopWindowDots : public QWidget {
    Q_OBJECT

public:
    static constexpr int dot = 10;

    explicit DesktopWindowDots(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A capsule with a symbol in the primary colour and a label.
class DesktopPill : public LoginThemedFrame {
    Q_OBJECT

public:
    DesktopPill(const QString &label, Icon symbol, QWidget *parent = nullptr);

protected:
    void applyTheme() override;

private:
    LoginGlyph *symbol_;
    QLabel *label_;
};

// A capsule tinted with its colour: an 8 by 8 dot of the colour, then the label.
class DesktopLiveChip : public LoginThemedFrame {
    Q_OBJECT

public:
    DesktopLiveChip(const QString &label, QColor color, QWidget *parent = nullptr);

    QString label() const;

protected:
    void applyTheme() override;

private:
    QColor color_;
    QLabel *label_;
};

// A tile with a bold label over a small caption; the active one is tinted
// with the primary colour and its label is in that colour.
class DesktopRailItem : public LoginThemedFrame {
    Q_OBJECT

public:
    DesktopRailItem(const QString &label, const QString &caption, bool active, QWidget *parent = nullptr);

protected:
    void applyTheme() override;

private:
    bool active_;
    QLabel *label_;
    FinancialText *caption_;
};

// A figure: a small label, the value (19 point, heavy) and the change, green
// when rising, else red.
class DesktopMetricTile : public LoginThemedFrame {
    Q_OBJECT

public:
    static constexpr QRgb risingColor = signInRoleColors(Brightness::dark).previewGreen;
    static constexpr QRgb fallingColor = signInRoleColors(Brightness::dark).previewFall;

    DesktopMetricTile(const QString &label, const QString &value, const QString &change, bool rising,
                      QWidget *parent = nullptr);

    QString valueText() const;
    QString changeText() const;

protected:
    void applyTheme() override;

private:
    bool rising_;
    QLabel *label_;
    QLabel *value_;
    QLabel *change_;
};

// A title in an 82-wide first column, then its items as capsules that wrap.
class DesktopPreviewStrip : public LoginThemedFrame {
    Q_OBJECT

public:
    static constexpr int titleWidth = 82;

    DesktopPreviewStrip(const QString &title, const QStringList &items, QWidget *parent = nullptr);

protected:
    void applyTheme() override;

private:
    FinancialText *title_;
    QList<QLabel *> items_;
};

} // namespace tavrin
