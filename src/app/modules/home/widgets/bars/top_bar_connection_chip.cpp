/*
 * Shows the trading connection as a coloured dot with a status text, followed by the latency. The
 * setters store their value and call restyle(), which rebuilds the texts and colours from the
 * stored state. Style, palette and language changes take the same path, so no caller has to set
 * the state again after them.
 */
#include "app/modules/home/widgets/bars/top_bar_connection_chip.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/text_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace tavrin {

namespace {

// fromRgba() keeps the alpha that QColor's plain QRgb constructor ignores.
QString sheetColour(QRgb color) { return QColor::fromRgba(color).name(QColor::HexArgb); }

} // namespace

TopBarConnectionChip::TopBarConnectionChip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("topBarConnectionChip"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    dot_ = new QWidget(this);
    dot_->setFixedSize(8, 8);
    row->addWidget(dot_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("topBarConnectionStatus"));
    status_->setTextFormat(Qt::PlainText);
    row->addWidget(status_);
    row->addSpacing(2);
    latency_ = new QLabel(this);
    latency_->setObjectName(QStringLiteral("topBarLatency"));
    latency_->setTextFormat(Qt::PlainText);
    row->addWidget(latency_);
    // Gives the labels their first texts, those of a closed connection and a default reading,
    // before any setter is called.
    restyle();
}

void TopBarConnectionChip::setConnected(bool connected)
{
    connected_ = connected;
    restyle();
}

void TopBarConnectionChip::setLatency(const LatencyReading &reading, const QString &tooltip)
{
    reading_ = reading;
    // Set here and not in restyle(), so the tool tip stays as given through theme and language
    // changes.
    latency_->setToolTip(tooltip);
    restyle();
}

// The style sheets go on the children, not on the chip itself, so setting them doesn't send the
// chip a StyleChange that would call this again. Font sizes follow the text scale: at 1.25 the 12
// px become 15.
void TopBarConnectionChip::restyle()
{
    const double scale = textScaleOf(this);
    const QRgb state = connected_ ? connectedColor : disconnectedColor;
    status_->setText(fullDesktopText(connected_ ? QStringLiteral("交易已连接") : QStringLiteral("交易未连接")));
    status_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 700;")
                               .arg(sheetColour(state))
                               .arg(qRound(12 * scale)));
    // A radius of 4 px, half the dot's fixed 8 px side, makes it a circle.
    dot_->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(sheetColour(state)));
    latency_->setText(TopNavigationState::latencyText(reading_));
    // Unlike the status colours, which are the same in both schemes, the latency colour depends on
    // whether the palette is dark.
    latency_->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px; font-weight: 600;")
            .arg(sheetColour(TopNavigationState::latencyColor(reading_, FullDesktopPalette::isDark(this))))
            .arg(qRound(12 * scale)));
}

void TopBarConnectionChip::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::LanguageChange)
        restyle();
}

} // namespace tavrin
