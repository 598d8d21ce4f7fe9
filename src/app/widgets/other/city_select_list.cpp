/*
 * Fills a sheet's list from a copy of the cities taken at construction, so later changes to the
 * observable do not reach it. Model row and index in that copy are the same number, and both the
 * click handler and the colouring rely on this. The constructor builds the rows once; applyTheme
 * then sets fonts, colours and the hint text, and runs again when style, palette or language
 * changes.
 */
#include "app/widgets/other/city_select_list.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>

namespace tavrin {

CitySelectList::CitySelectList(const Observable<QList<CityItem>> &cities, Settings settings, QWidget *parent)
    : SelectListSheet(parent), cities_(cities()), settings_(std::move(settings)),
      model_(new QStandardItemModel(this)), empty_(new QLabel(this))
{
    for (const CityItem &city : cities_) {
        auto *item = new QStandardItem(city.name);
        // Only the height of 52 matters here; the width of 0 makes no demand on the list.
        item->setSizeHint(QSize(0, 52));
        model_->appendRow(item);
    }
    list()->setModel(model_);
    connect(list(), &QListView::clicked, this, [this](const QModelIndex &index) {
        // The callback runs before dismiss, so the owner has the city before the sheet starts to
        // close.
        if (settings_.onSelected)
            settings_.onSelected(cities_.at(index.row()));
        dismiss();
    });
    empty_->setTextFormat(Qt::PlainText);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    // Decided once, because the copied list never changes afterwards.
    empty_->setVisible(cities_.isEmpty());
    applyTheme();
}

int CitySelectList::rowCount() const { return model_->rowCount(); }

void CitySelectList::applyTheme()
{
    empty_->setText(keyText(QStringLiteral("citySelect_empty")));
    TextStyle hint = TextSchemeExtension::bodyMediumTextStyle(this);
    hint.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
    applyTextStyle(*empty_, hint);
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    const QColor text = ColorSchemeExtension::onSurfaceColor(this);
    const QFont font = TextSchemeExtension::bodyLargeTextStyle(this).toFont();
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStandardItem *item = model_->item(row);
        item->setFont(font);
        // Matching is by name, so cities sharing the selected name are all marked, and an unknown
        // name marks none.
        item->setForeground(cities_.at(row).name == settings_.selectedCity ? primary : text);
    }
}

void CitySelectList::changeEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::StyleChange || type == QEvent::PaletteChange || type == QEvent::LanguageChange)
        applyTheme();
    SelectListSheet::changeEvent(event);
}

void CitySelectList::resizeEvent(QResizeEvent *event)
{
    SelectListSheet::resizeEvent(event);
    // The hint is not in a layout: it is laid over the list by hand, 24 pixels in from each side,
    // after the base class has handled the resize.
    empty_->setGeometry(list()->geometry().adjusted(24, 0, -24, 0));
}

} // namespace tavrin
