/*
 * Lays out the market closing notices and account opening tips in their different states on one
 * scrolling page. The banner and card columns show the same four texts, from an ordinary one to an
 * empty, a blank and a very long one, so the two forms can be compared. A third row shows the
 * account states. All texts come from translation keys, so the translator is installed before any
 * widget is made.
 */
#include "screenshots/market_alerts_gallery.h"

#include "app/localization/key_translator.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/kyc_alert_widget.h"
#include "app/widgets/alerts/market_close_alert_widget.h"
#include "app/widgets/alerts/market_close_card.h"
#include "app/widgets/alerts/open_account_info_widget.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "app/utils/screen/screen_adapter.h"
#include "screenshots/gallery_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QString text(const char *key) { return keyText(QString::fromLatin1(key)); }

// Fills the translated notice's start and end placeholders with fixed times, so the picture does
// not change with the date.
QString closedPeriod()
{
    return keyText(QStringLiteral("marketPage_closedNotice"),
                   {{QStringLiteral("start"), QStringLiteral("2026-12-24 16:00")},
                    {QStringLiteral("end"), QStringLiteral("12-28 09:30")}});
}

// Joins two closing periods and a tip with dots to get a text much longer than the usual notice,
// which shows how each widget copes with overflow.
QString longPeriod()
{
    return closedPeriod() + QStringLiteral(" · ") +
           keyText(QStringLiteral("marketPage_closedNotice"),
                   {{QStringLiteral("start"), QStringLiteral("2026-12-31 16:00")},
                    {QStringLiteral("end"), QStringLiteral("2027-01-02 09:30")}}) +
           QStringLiteral(" · ") + text("openAccount_processTip");
}

// Stands in where a widget takes a callback. Passing {} instead gives the widget an empty
// callback, so the columns below show both cases.
void nothing() {}

QWidget *bannerColumn(QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new MarketCloseAlertWidget(closedPeriod(), &nothing, column));
    layout->addWidget(new MarketCloseAlertWidget(QString(), {}, column));
    // Three spaces are not an empty string, so this case is separate from the one above and shows
    // what the widget does with blank text.
    layout->addWidget(new MarketCloseAlertWidget(QStringLiteral("   "), &nothing, column));
    layout->addWidget(new MarketCloseAlertWidget(longPeriod(), {}, column));
    layout->addStretch(1);
    return column;
}

// The compact cards as a phone-wide page shows them.
GalleryCard *cardColumn(QWidget *parent)
{
    auto *card = new GalleryCard(parent);
    // A fixed width keeps the cards phone-wide however wide the window is; the banners beside them
    // take the remaining space.
    card->setFixedWidth(393);
    card->add(new MarketCloseCard(closedPeriod(), &nothing, card));
    card->add(new MarketCloseCard(QString(), {}, card));
    card->add(new MarketCloseCard(QStringLiteral("   "), &nothing, card));
    card->add(new MarketCloseCard(longPeriod(), {}, card));
    return card;
}

// The wallet card's tips, then the progress page's failed state at its
// width.
QWidget *infoColumn(QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *layout = new QHBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    const auto tip = [](const char *key) { return QStringLiteral("*") + text(key); };
    // Each row pairs a tip with the key of its button label. The empty tip marks the failed state,
    // which the loop below detects by isEmpty, so a new row without a tip would also get the error
    // text.
    const struct {
        QString tip;
        const char *label;
    } states[] = {
        {tip("openAccount_bindTip"), "openAccount_bind"},
        {tip("openAccount_openTip"), "openAccount_open"},
        {QString(), "kyc_goVerify"},
        {tip("openAccount_processTip"), "openAccount_process"},
    };
    for (const auto &state : states) {
        auto *card = new GalleryCard(column);
        if (state.tip.isEmpty()) {
            // The failed state shows its reason as a separate red-flagged text above the widget,
            // in the theme's error colour: an asterisk, the translated tip, two spaces and the
            // remark. The widget itself then gets the empty tip.
            TextStyle error = TextSchemeExtension::bodyLargeTextStyle(card);
            error.color = ColorSchemeExtension::errorColor(card).rgba();
            card->add(galleryText(tip("openAccount_failTip") + QStringLiteral("  ") +
                                      QStringLiteral("The bank statement is older than three months."),
                                  error, card));
        }
        card->add(new OpenAccountInfoWidget(state.tip, text(state.label), &nothing, card));
        // The four cards share the width equally through their stretch of 1, while the progress
        // card added after the loop has 0 and keeps its own width.
        layout->addWidget(card, 1, Qt::AlignTop);
    }
    auto *progress = new GalleryCard(column);
    auto *failed = new OpenAccountInfoWidget(QString(), text("kyc_goVerify"), &nothing, progress);
    failed->setFixedWidth(240);
    progress->add(failed);
    layout->addWidget(progress, 0, Qt::AlignTop);
    return column;
}

} // namespace

std::unique_ptr<QWidget> marketAlertsGallery()
{
    KeyTranslator::install();
    // The compact cards belong to narrow windows: lengths adapted as on
    // the design size, whatever size an earlier screen left behind.
    ScreenAdapter::instance().setSize(QSizeF(ScreenAdapter::designWidth, ScreenAdapter::designHeight));
    auto page = std::make_unique<GalleryPage>();
    auto *column = new QVBoxLayout(page.get());
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(16);
    column->addWidget(new KYCAlertWidget(30, &nothing, page.get()));
    auto *alerts = new QHBoxLayout;
    alerts->setContentsMargins(24, 0, 24, 0);
    alerts->setSpacing(24);
    alerts->addWidget(bannerColumn(page.get()), 1);
    alerts->addWidget(cardColumn(page.get()), 0, Qt::AlignTop);
    column->addLayout(alerts);
    auto *info = new QHBoxLayout;
    info->setContentsMargins(24, 0, 24, 0);
    info->addWidget(infoColumn(page.get()));
    column->addLayout(info);
    column->addStretch(1);
    // Taller content than the window scrolls rather than refusing the size.
    auto area = std::make_unique<QScrollArea>();
    area->setFrameShape(QFrame::NoFrame);
    // The page grows with the viewport but does not shrink below its minimum size, and from that
    // point the area scrolls.
    area->setWidgetResizable(true);
    // The scroll area takes ownership, hence the release. The page is handed over only after its
    // layout is complete, as a scroll area needs the layout in place to size its widget.
    area->setWidget(page.release());
    return area;
}

} // namespace tavrin
