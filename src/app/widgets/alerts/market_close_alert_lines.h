#pragma once

#include <QString>

namespace tavrin {

// What the two layouts of the market-closed notice print, from the notice
// passed in and the translated "MarketClose". The compact card prints the
// notice exactly as given (blanks too); the desktop banner leads with the
// trimmed notice and falls back to the title when nothing is left of it.
class MarketCloseAlertLines {
public:
    MarketCloseAlertLines(QString notice, QString title);

    const QString &cardTitle() const { return title_; }
    const QString &cardNotice() const { return notice_; }
    // The trimmed notice, or the title when the notice is blank.
    QString bannerHeadline() const;
    // Whether the banner's headline is the notice (a wrapping text) rather
    // than the title (one line).
    bool bannerHeadlineIsNotice() const;
    const QString &bannerStatus() const { return title_; }

private:
    QString notice_;
    QString title_;
};

} // namespace tavrin
