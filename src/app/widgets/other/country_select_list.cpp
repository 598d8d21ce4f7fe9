/*
 * Turns the phone country table into a model with one row per entry and draws those rows with its
 * own delegate. The constructor stores code, flag, name and check state under separate roles, and
 * CountryRow reads them back while painting. Rows are neither sorted nor filtered, so a clicked
 * row number is used directly as an index into the table. The check is worked out once, at
 * construction, and checkedRows reads it from the model.
 */
#include "app/widgets/other/country_select_list.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/phone_field/flag_font.h"
#include "app/widgets/phone_field/rules/phone_country_table.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace tavrin {

namespace {

// Starts at +2 because CountrySelectList::checkedRole already takes Qt::UserRole + 1; a shared
// number would overwrite the stored check state.
constexpr int kFlagRole = Qt::UserRole + 2;
constexpr int kNameRole = Qt::UserRole + 3;
constexpr int kPaddingX = 16;
constexpr double kFlagSize = 32;
constexpr int kNameWidth = 100;
constexpr int kCheckSize = 22;

// Leading flag, the ISO code over the English name, a trailing check.
class CountryRow : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the whole row without calling the base class, so the style's own text and selection
    // background do not appear. Save and restore keep the font, pen and render hint from leaking
    // into the next row.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QWidget *view = option.widget;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect row = option.rect;
        QFont flag = flagFont(kFlagSize);
        painter->setFont(flag);
        // The box is wider than the font size to give the flag glyph room: int(32 * 1.4) = 44
        // pixels.
        const QRect flagBox(row.left() + kPaddingX, row.top(), int(kFlagSize * 1.4), row.height());
        painter->drawText(flagBox, Qt::AlignCenter, index.data(kFlagRole).toString());

        // QRect::right() is left + width - 1, so in a row starting at 0 the flag box ends at 59
        // and the text begins at 75.
        const int textLeft = flagBox.right() + kPaddingX;
        const TextStyle title = TextSchemeExtension::bodyLargeTextStyle(view);
        const TextStyle subtitle = TextSchemeExtension::bodyMediumTextStyle(view);
        const QFontMetrics titleMetrics(title.toFont());
        const QFontMetrics subtitleMetrics(subtitle.toFont());
        // Centres the two text lines as one block: in a 64-pixel row with line heights of 24 and
        // 20, the title starts at 10 and the name at 34.
        const int top = row.top() + (row.height() - titleMetrics.height() - subtitleMetrics.height()) / 2;
        painter->setFont(title.toFont());
        painter->setPen(ColorSchemeExtension::primaryColor(view));
        painter->drawText(QRect(textLeft, top, row.right() - textLeft, titleMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
        painter->setFont(subtitle.toFont());
        painter->setPen(ColorSchemeExtension::onSurfaceColor(view));
        // Shortened to the same fixed width as the rectangle it is drawn in, so a long name ends
        // in an ellipsis instead of being clipped.
        const QString name =
            subtitleMetrics.elidedText(index.data(kNameRole).toString(), Qt::ElideRight, kNameWidth);
        painter->drawText(QRect(textLeft, top + titleMetrics.height(), kNameWidth, subtitleMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, name);

        if (index.data(CountrySelectList::checkedRole).toBool()) {
            const QRectF check(row.right() - kPaddingX - kCheckSize, row.center().y() - kCheckSize / 2.0,
                               kCheckSize, kCheckSize);
            paintBoxIcon(*painter, check, Icon::countryCheck, ColorSchemeExtension::primaryColor(view));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {0, CountrySelectList::rowHeight};
    }
};

} // namespace

CountrySelectList::CountrySelectList(Settings settings, QWidget *parent)
    : SelectListSheet(parent), settings_(std::move(settings)), model_(new QStandardItemModel(this))
{
    for (const PhoneCountry &country : phoneCountryTable()) {
        auto *item = new QStandardItem(country.isoCode);
        item->setData(country.flag, kFlagRole);
        item->setData(country.name, kNameRole);
        // The flag is the key for the mark, not the code or name; entries sharing a flag would all
        // be checked.
        item->setData(country.flag == settings_.selectedFlag, checkedRole);
        model_->appendRow(item);
    }
    // setItemDelegate does not take ownership, so the list is made the delegate's parent to have
    // it deleted along with the list.
    list()->setItemDelegate(new CountryRow(list()));
    list()->setModel(model_);
    connect(list(), &QListView::clicked, this, [this](const QModelIndex &index) {
        // The owner is told first, then the sheet closes; without a callback a tap just closes it.
        if (settings_.onSelected)
            settings_.onSelected(phoneCountryTable().at(index.row()));
        dismiss();
    });
}

QList<int> CountrySelectList::checkedRows() const
{
    QList<int> rows;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->item(row)->data(checkedRole).toBool())
            rows.append(row);
    }
    return rows;
}

} // namespace tavrin
