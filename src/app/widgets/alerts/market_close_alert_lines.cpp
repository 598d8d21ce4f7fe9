/*
 * Picks the banner's headline; bannerHeadline() asks bannerHeadlineIsNotice(), so the text and the
 * flag agree for the same notice.
 */
#include "app/widgets/alerts/market_close_alert_lines.h"

namespace tavrin {

MarketCloseAlertLines::MarketCloseAlertLines(QString notice, QString title)
    : notice_(std::move(notice)), title_(std::move(title))
{
}

bool MarketCloseAlertLines::bannerHeadlineIsNotice() const
{
    return !notice_.trimmed().isEmpty();
}

QString MarketCloseAlertLines::bannerHeadline() const
{
    return bannerHeadlineIsNotice() ? notice_.trimmed() : title_;
}

} // namespace tavrin
