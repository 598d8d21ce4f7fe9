/*
 * Builds small ready-styled widgets for the account window through static functions that keep no
 * state. The widgets come back without a parent, so the caller owns each one until a layout or a
 * parent takes it over. Colours go from the scheme's packed values into style sheet text, and the
 * larger pieces, such as the notice, are put together from the smaller ones.
 */
#include "app/modules/home/widgets/dialogs/account_dialog_parts.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/dialogs/account_dialog_scheme.h"
#include "app/widgets/desktop_kit/tinted_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

using Scheme = AccountDialogScheme;

// Replaces the alpha of the colour rather than scaling it: a half-transparent input with a share
// of 0.2 comes out at 20 %, not 10 %.
QColor alpha(QRgb rgb, double share)
{
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(float(share));
    return color;
}

// Keeps the alpha in the text; the plain `name()` would drop it and the badge's tints would turn
// opaque.
QString rgba(const QColor &color) { return color.name(QColor::HexArgb); }

} // namespace

QLabel *AccountDialogParts::text(const QString &source, QRgb color, int size, int weight, bool translate)
{
    auto *label = new QLabel(translate ? fullDesktopText(source) : source);
    // Keeps a value with angle brackets, such as a nickname, from being read as rich text, which
    // QLabel would otherwise guess from the content.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
                             .arg(Scheme::sheet(color))
                             .arg(size)
                             .arg(weight));
    return label;
}

QWidget *AccountDialogParts::rule()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(Scheme::sheet(Scheme::border)));
    return line;
}

QLabel *AccountDialogParts::badge(const QString &source, QRgb color)
{
    auto *label = new QLabel(fullDesktopText(source));
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(badgeStyle(color));
    // Maximum stops the badge from growing past its text when the row has room to spare.
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return label;
}

QString AccountDialogParts::badgeStyle(QRgb color)
{
    const QColor base = QColor::fromRgba(color);
    // Moves a channel 55 % of its remaining way to 1: 0.2 becomes 0.2 + 0.8 × 0.55 = 0.64, and 1
    // stays 1, so the result cannot leave the range that `fromRgbF` accepts.
    const auto towardsWhite = [](float channel) { return channel + (1 - channel) * 0.55f; };
    const QColor light = QColor::fromRgbF(towardsWhite(base.redF()), towardsWhite(base.greenF()), towardsWhite(base.blueF()));
    return QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 4px;"
                          " padding: 1px 6px; font-size: 11px; font-weight: 600;")
        .arg(rgba(light), rgba(alpha(color, 0.2)), rgba(alpha(color, 0.55)));
}

QLabel *AccountDialogParts::glyph(Icon glyph, int side, QRgb color)
{
    auto *label = new QLabel;
    label->setFixedSize(side, side);
    label->setPixmap(tintedIcon(svgLineIcon(glyph, side), QSize(side, side), QColor::fromRgba(color),
                                label->devicePixelRatioF()));
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return label;
}

QToolButton *AccountDialogParts::iconButton(Icon glyph, const QString &tooltip, std::function<void()> onPress)
{
    auto *button = new QToolButton;
    button->setIcon(QIcon(tintedIcon(svgLineIcon(glyph, 16), QSize(16, 16), QColor::fromRgba(Scheme::secondary))));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(fullDesktopText(tooltip));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 3px; }"
                                         " QToolButton:hover { background: %1; border-radius: 4px; }")
                              .arg(Scheme::sheet(Scheme::border)));
    // The button is the context as well as the sender, so the connection and the callback stored
    // in it end with the button. An empty callback is allowed and makes a press do nothing, where
    // calling it would throw.
    QObject::connect(button, &QToolButton::clicked, button, [onPress = std::move(onPress)] {
        if (onPress)
            onPress();
    });
    return button;
}

QPushButton *AccountDialogParts::outlinedButton(const QString &source, std::function<void()> onPress)
{
    auto *button = new QPushButton(fullDesktopText(source));
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter typed in an
    // input could then press it.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2;"
                                         " border-radius: 6px; padding: 7px 16px; font-size: 12px; font-weight: 600; }"
                                         " QPushButton:hover { border-color: %3; }")
                              .arg(Scheme::sheet(Scheme::text), Scheme::sheet(Scheme::border),
                                   Scheme::sheet(Scheme::selected)));
    QObject::connect(button, &QPushButton::clicked, button, [onPress = std::move(onPress)] {
        if (onPress)
            onPress();
    });
    return button;
}

QWidget *AccountDialogParts::card()
{
    auto *box = new QWidget;
    // The style sheet selects by this name, so the border and background stay on the card and do
    // not spread to the widgets inside it.
    box->setObjectName(QStringLiteral("accountCard"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("QWidget#accountCard { background: %1; border: 1px solid %2; border-radius: 8px; }")
                           .arg(Scheme::sheet(Scheme::card), Scheme::sheet(Scheme::border)));
    return box;
}

QWidget *AccountDialogParts::centred(QWidget *child, int maxWidth)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    child->setMaximumWidth(maxWidth);
    // Stretches of 1, 100 and 1 give the child nearly the whole width until it reaches `maxWidth`;
    // past that the two sides share the rest. In 1000 px with a limit of 400, each side gets 300
    // px.
    row->addStretch(1);
    row->addWidget(child, 100);
    row->addStretch(1);
    auto *column = new QWidget;
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    // One part of the spare height goes above and two below, so with 300 px to spare the child
    // starts roughly 100 px down, above the true middle.
    rows->addStretch(1);
    rows->addWidget(holder);
    rows->addStretch(2);
    return column;
}

// Title and text are shown untranslated, so the caller passes them ready to read, while the action
// label is a source text that the button translates.
QWidget *AccountDialogParts::notice(const QString &title, const QString &textSource, Icon icon, const QString &actionLabel,
                std::function<void()> action)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(glyph(icon, 34, Scheme::secondary), 0, Qt::AlignHCenter);
    QLabel *heading = text(title, Scheme::text, 15, 700, false);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    QLabel *body = text(textSource, Scheme::secondary, 12, 400, false);
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    column->addWidget(body);
    // Without a label there is no button, and the action is dropped unused.
    if (!actionLabel.isEmpty()) {
        column->addSpacing(6);
        column->addWidget(outlinedButton(actionLabel, std::move(action)), 0, Qt::AlignHCenter);
    }
    return centred(box, 400);
}

} // namespace tavrin
