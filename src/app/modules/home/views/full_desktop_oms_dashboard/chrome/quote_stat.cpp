/*
 * Puts a muted caption and a number side by side as one figure; setValue passes later text and
 * colour on to the number alone, leaving the caption untouched.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/quote_stat.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QHBoxLayout>

namespace tavrin {

namespace {

constexpr double kSize = 10.5;

} // namespace

QuoteStat::QuoteStat(QString label, QString value, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), label_(new ChromeLabel(std::move(label), kSize, &TradeDeskPalette::muted, this)),
      value_(new ChromeNumber(kSize, Qt::AlignLeading | Qt::AlignVCenter, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The gap is as wide as one space in the font of this size, so caption and number read as a
    // single line of text.
    row->setSpacing(QFontMetrics(chromeFont(kSize)).horizontalAdvance(QLatin1Char(' ')));
    row->addWidget(label_);
    // The stretch hands spare width to the number, so the caption stays next to it.
    row->addWidget(value_, 1);
    value_->setWeight(600);
    value_->setValue(value, std::move(color));
}

void QuoteStat::setValue(const QString &value, std::optional<QColor> color) { value_->setValue(value, std::move(color)); }

} // namespace tavrin
