/*
 * Filters a list of countries as the user types and reports the one clicked or activated. Each
 * change of the search text runs showMatches, which replaces shown_ and rebuilds the rows from it
 * in the same order, so a row number is also an index into shown_. The click handler relies on
 * that to turn a row back into its country. Label, text style and icon are set at construction and
 * again when the style or the language changes.
 */
#include "app/widgets/phone_field/country_picker.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/phone_field/country_row_delegate.h"
#include "app/widgets/phone_field/rules/country_search.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/select_field/outlined_field_frame.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

// search_ is created inside searchFrame_, so the frame must stay declared before it.
CountryPicker::CountryPicker(const QList<PhoneCountry> &countries, const QString &languageCode, QWidget *parent)
    : QWidget(parent), countries_(countries), languageCode_(languageCode), searchFrame_(new OutlinedFieldFrame(this)),
      search_(new QLineEdit(searchFrame_)),
      list_(new QListWidget(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    search_->setInputMethodHints(Qt::ImhNone);
    searchFrame_->addEditor(search_);
    column->addWidget(searchFrame_);
    list_->setItemDelegate(new CountryRowDelegate(list_));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true);
    list_->setMouseTracking(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    column->addWidget(list_, 1);

    // Focus given to the picker lands in the search field, which the dialog relies on when it
    // opens.
    setFocusProxy(search_);
    connect(search_, &QLineEdit::textChanged, this, &CountryPicker::showMatches);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int row = list_->row(item);
        if (row >= 0 && row < shown_.size())
            emit picked(shown_.at(row));
    });
    // Activating a row, with Enter for instance, is passed on as a click, so one handler serves
    // both.
    connect(list_, &QListWidget::itemActivated, list_, &QListWidget::itemClicked);
    applyTheme();
    // No textChanged has fired yet, so the first fill is asked for here; the empty query lists
    // every country.
    showMatches(QString());
}

void CountryPicker::showMatches(const QString &query)
{
    shown_ = CountrySearch::search(countries_, query, languageCode_);
    list_->clear();
    for (const PhoneCountry &country : std::as_const(shown_)) {
        // Passing list_ appends the row and hands it to the list, which deletes it at the next
        // clear.
        auto *item = new QListWidgetItem(CountrySearch::localizedName(country, languageCode_), list_);
        item->setData(CountryRowDelegate::flagRole, country.flag);
        item->setData(CountryRowDelegate::codeRole, QString(QLatin1Char('+') + country.dialCode));
    }
}

void CountryPicker::applyTheme()
{
    searchFrame_->setLabel(keyText(QStringLiteral("phoneField_searchCountry")));
    applyTextStyle(*search_, TextSchemeExtension::bodyLargeTextStyle(this));
    // The icon is made in the current theme's colour and has to be replaced; without the removal
    // each change would leave one more icon in the field.
    if (searchIcon_)
        search_->removeAction(searchIcon_);
    searchIcon_ = search_->addAction(boxIcon(Icon::fieldSearch, ColorSchemeExtension::onSurfaceVariantColor(this), 20),
                                     QLineEdit::TrailingPosition);
    // The delegate reads its colours while painting, so the rows need only a repaint.
    list_->viewport()->update();
}

void CountryPicker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void CountryPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorSchemeExtension::surfaceColor(this));
}

} // namespace tavrin
