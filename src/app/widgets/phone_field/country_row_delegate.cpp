/*
 * Paints one row from its item's data, with the flag at the left, the code at the right and the
 * name in what remains between them. Flag and code are measured first because their widths fix the
 * name's box, and only the name is elided. The text boxes end one pixel above the row's bottom,
 * where the divider goes.
 */
#include "app/widgets/phone_field/country_row_delegate.h"

#include "app/widgets/phone_field/flag_font.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QFontMetrics>
#include <QPainter>

namespace tavrin {

namespace {

constexpr int kPaddingX = 16;
constexpr int kFlagGap = 16;

QFont boldBody(const QWidget *context)
{
    QFont font = TextSchemeExtension::bodyLargeTextStyle(context).toFont();
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

void CountryRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QWidget *view = option.widget;
    const QColor ink = ColorSchemeExtension::onSurfaceColor(view);
    // The view paints its rows with a shared painter, so the font, pen and hint set below must not
    // leak into the next one.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    // Hover and selection share one tint, so a row that is both is no darker.
    if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
        painter->fillRect(row, QColor::fromRgba(withOpacity(ink.rgba(), 0.08)));

    const QString flag = index.data(flagRole).toString();
    const QFont flagText = flagFont(flagSize);
    const int flagWidth = QFontMetrics(flagText).horizontalAdvance(flag);
    painter->setFont(flagText);
    painter->setPen(ink);
    painter->drawText(QRect(row.left() + kPaddingX, row.top(), flagWidth, row.height() - 1), Qt::AlignCenter, flag);

    const QFont bold = boldBody(view);
    const QFontMetrics metrics(bold);
    const QString code = index.data(codeRole).toString();
    const int codeWidth = metrics.horizontalAdvance(code);
    // QRect::right() is left + width - 1: in a row 400 wide from 0, a code 40 wide starts at 399 -
    // 16 - 40 = 343.
    const QRect codeBox(row.right() - kPaddingX - codeWidth, row.top(), codeWidth, row.height() - 1);
    const int nameLeft = row.left() + kPaddingX + flagWidth + kFlagGap;
    // With that code and a flag 22 wide the name starts at 54 and gets 343 - 16 - 54 = 273. A row
    // too narrow for a name gets 0 rather than a negative width.
    const QRect nameBox(nameLeft, row.top(), std::max(0, codeBox.left() - kFlagGap - nameLeft), row.height() - 1);
    painter->setFont(bold);
    painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, nameBox.width()));
    painter->drawText(codeBox, Qt::AlignRight | Qt::AlignVCenter, code);

    painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), ColorSchemeExtension::outlineVariantColor(view));
    painter->restore();
}

QSize CountryRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The same height for each row is what lets the picker turn on uniform item sizes.
    return {option.rect.width(), rowHeight};
}

} // namespace tavrin
