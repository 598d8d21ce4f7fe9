/*
 * Supplies what sets the two kinds of calendar page apart, their accent and texts, and the
 * painting they share. of() picks the set for a type, and its accent is meant to be handed on to
 * paintTintedCard() and paintKindIcon(). Grounds and surfaces are read from the widget's colour
 * scheme at the time of the call.
 */
#include "app/modules/market/stock/financial_calendar/views/calendar_page_look.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "theme/market_role_colors.h"

#include <QPainter>

namespace tavrin {

CalendarPageLook CalendarPageLook::of(FinancialCalendarType type)
{
    // The values are matched by position, so both branches must list them in the same order. A
    // type other than economic gets the financial set.
    if (type == FinancialCalendarType::economic) {
        return {QColor::fromRgba(kMarketRoleColors.economicAccent), QStringLiteral("economicCalendars"),
                QStringLiteral("Macro events grouped by day, with impact and released values kept in one timeline."),
                QStringLiteral("Macro events, impact and released values arranged into a desktop timeline."),
                QStringLiteral("Impact"), QStringLiteral("Review released, forecast and previous values together.")};
    }
    return {QColor::fromRgba(kMarketRoleColors.financialAccent), QStringLiteral("financialCalendars"),
            QStringLiteral("Earnings and revenue releases grouped by day, with prior values kept inline for quick "
                           "comparison."),
            QStringLiteral("Earnings and revenue releases arranged into a compact desktop calendar."),
            QStringLiteral("Release comparison"), QStringLiteral("Compare EPS and revenue with previous release values.")};
}

QString CalendarPageLook::title() const
{
    // The look stores a key and looks the text up here, so the title follows the language even
    // when the look is kept.
    return keyText(titleKey);
}

QColor CalendarPageLook::pageGround(const QWidget *context)
{
    QColor ground = ColorSchemeExtension::backgroundColor(context);
    // Forces the ground opaque; timelineCardGround() mixes plain channels and relies on there
    // being nothing underneath.
    ground.setAlpha(255);
    return ground;
}

QColor CalendarPageLook::timelineCardGround(const QWidget *context)
{
    // The surface variant at 45 % over the page's ground.
    const QColor ground = pageGround(context);
    const QColor tint = ColorSchemeExtension::surfaceVariantColor(context);
    // Adding 50 rounds to the nearest whole: 20 under 31 gives (1100 + 1395 + 50) / 100 = 25,
    // where plain division would give 24. The weights add up to 100, so results stay within 0 to
    // 255.
    const auto mix = [](int under, int over) { return (under * 55 + over * 45 + 50) / 100; };
    return QColor(mix(ground.red(), tint.red()), mix(ground.green(), tint.green()), mix(ground.blue(), tint.blue()));
}

void CalendarPageLook::paintTintedCard(QPainter &painter, const QRectF &box, const QColor &accent,
                                       const QWidget *context)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The surface goes down first, because the tint above it is only 10 % opaque and the page
    // would show through.
    painter.setBrush(ColorSchemeExtension::surfaceColor(context));
    painter.drawRoundedRect(box, 18, 18);
    QColor tint = accent;
    tint.setAlphaF(0.1f);
    painter.setBrush(tint);
    QColor border = accent;
    border.setAlphaF(0.25f);
    painter.setPen(QPen(border, 1));
    // Draws tint and border in one go, moved in by half the pen's width so that the line stays
    // inside the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    painter.restore();
}

void CalendarPageLook::paintKindIcon(QPainter &painter, const QRectF &box, FinancialCalendarType type,
                                     const QColor &accent)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = accent;
    fill.setAlphaF(0.16f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 12, 12);
    // A margin of 22 % on all sides: a box of 40 leaves a glyph of about 22.
    const QRect glyph = box.adjusted(box.width() * 0.22, box.height() * 0.22, -box.width() * 0.22, -box.height() * 0.22).toRect();
    if (type == FinancialCalendarType::financial) {
        singleScaleBoxIcon(Icon::chartCandlestick, accent).paint(&painter, glyph);
    } else {
        // The globe line glyph is drawn in black: tinted to the accent.
        QPixmap globe = singleScaleBoxIcon(Icon::globe, Qt::black, glyph.width()).pixmap(glyph.size());
        QPainter tint(&globe);
        // SourceIn keeps the glyph's own transparency and replaces its colour, so the fill lands
        // only on the drawn lines.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(globe.rect(), accent);
        // The painter has to let go of the pixmap before it is drawn from.
        tint.end();
        painter.drawPixmap(glyph, globe);
    }
    painter.restore();
}

} // namespace tavrin
