/*
 * A flat button that keeps its untranslated source text and derives caption, font and style sheet
 * from it in restyle(), which runs at construction, at a new source and when style, language or
 * palette changes.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_notice_button.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QEvent>

namespace tavrin {

MarketNoticeButton::MarketNoticeButton(QString source, QWidget *parent) : QPushButton(parent), source_(std::move(source))
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    restyle();
}

void MarketNoticeButton::setSource(QString source)
{
    source_ = std::move(source);
    restyle();
}

void MarketNoticeButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange
        || event->type() == QEvent::PaletteChange)
        restyle();
    QPushButton::changeEvent(event);
}

// Setting a style sheet itself sends a StyleChange, which comes back here through changeEvent().
// The nested call finds the sheet equal and stops; without that comparison the two would call each
// other endlessly.
void MarketNoticeButton::restyle()
{
    // Translated anew from source_ each time, so a language change never translates an already
    // translated caption.
    const QString text = QStringLiteral("\u21BB  ") + fullDesktopText(source_);
    if (text != this->text())
        setText(text);
    setFont(chromeFont(11));
    const QString sheet = QStringLiteral("QPushButton { border: none; background: transparent; %1 padding: 4px 8px; }")
                              .arg(TradeDeskPalette::colorRule(TradeDeskPalette::muted(this)));
    if (sheet != styleSheet())
        setStyleSheet(sheet);
}

} // namespace tavrin
