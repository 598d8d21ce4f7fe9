/*
 * Lays out the form inputs in three panels of equal width: phone fields with an open select, the
 * country picker, and a date range with its calendar. The menu and the calendar, which would
 * normally be windows of their own, are placed inside the panels so that one grab of the page
 * contains them. The gallery installs the translator before it builds any field, because the
 * labels are looked up during construction, and it passes each new window size to the shared
 * screen adapter.
 */
#include "screenshots/form_fields_gallery.h"

#include "app/localization/key_translator.h"
#include "app/utils/format/key_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/desktop_kit/desktop_panel.h"
#include "app/widgets/layout/desktop_root_frame.h"
#include "app/widgets/phone_field/country_picker.h"
#include "app/widgets/phone_field/intl_phone_field.h"
#include "app/widgets/phone_field/rules/phone_country_table.h"
#include "app/widgets/select_field/date_picker_range_input.h"
#include "app/widgets/select_field/date_range_picker_dialog.h"
#include "app/widgets/select_field/select_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavrin {

namespace {

const QMargins kPanelPadding(20, 20, 20, 20);

// The caller gives the field a parent by adding it to a layout. Translated texts are read here, so
// the translator must already be installed.
IntlPhoneField *phoneField(const QString &isoCode, const QString &number, bool validated)
{
    IntlPhoneField::Settings settings;
    settings.countries = phoneCountryTable();
    settings.label = keyText(QStringLiteral("phoneField_label"));
    settings.initialIsoCode = isoCode;
    settings.lengthErrorText = keyText(QStringLiteral("phoneField_lengthError"));
    settings.languageCode = QStringLiteral("en");
    settings.onCountryChanged = [](const PhoneCountry &) {};
    auto *field = new IntlPhoneField(std::move(settings));
    // The number goes in before validation; the other way round, the check would run on an empty
    // field.
    field->editor()->setText(number);
    if (validated)
        field->validate();
    return field;
}

// The select field with its menu open inside the panel (a pop-up window
// of its own would not appear in the picture).
class OpenSelectDemo : public QWidget {
public:
    // The field stays at the top, and the minimum height of 220 keeps room below it for the menu,
    // which is drawn inside this widget.
    OpenSelectDemo()
    {
        select_ = new SelectField<bool>({keyText(QStringLiteral("tradeOrder_historySearch_isBuy")),
                                         {{true, keyText(QStringLiteral("buy"))}, {false, keyText(QStringLiteral("sell"))}},
                                         [](const std::optional<bool> &) {},
                                         true});
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(select_);
        column->addStretch(1);
        setMinimumHeight(220);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The queued call runs from the event loop after this show has been handled. With this
        // widget as its context, Qt drops the call if the widget is destroyed first.
        QWidget::showEvent(event);
        // Opened once the button has its place.
        QMetaObject::invokeMethod(this, [this] { select_->openMenu(this); }, Qt::QueuedConnection);
    }

private:
    SelectField<bool> *select_;
};

// Stacks the items and becomes their parent. With the stretch they keep to the top; without it
// they may share the spare height.
QWidget *column(const QList<QWidget *> &items, bool stretch)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    for (QWidget *item : items)
        layout->addWidget(item);
    if (stretch)
        layout->addStretch(1);
    return holder;
}

// Panels share the width evenly, whatever their content asks for.
DesktopPanel *panel(QWidget *content)
{
    // Ignored makes the row disregard the content's width hint, so the equal stretch factors
    // decide. At a window width of 1280, less 32 of margins and 16 of gaps, each of the three
    // panels gets about 410.
    auto *box = new DesktopPanel(content, kPanelPadding);
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return box;
}

class Gallery : public QWidget {
public:
    Gallery()
    {
        // Must stay first, since the fields below fetch their texts as they are made.
        KeyTranslator::install();
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(8);

        row->addWidget(panel(column({phoneField(QStringLiteral("TW"), QStringLiteral("0912345678"), true),
                                                phoneField(QStringLiteral("AF"), QStringLiteral("7001234"), true),
                                                new OpenSelectDemo},
                                     true)),
                       1);
        row->addWidget(panel(new CountryPicker(phoneCountryTable(), QStringLiteral("en"))), 1);

        // A full week, Sunday to Saturday, seven days with both ends counted. The input and the
        // calendar get the same range, so they agree in the picture.
        const DateRange week{QDate(2024, 3, 3), QDate(2024, 3, 9)};
        auto *calendar = new DateRangePickerDialog(week, this);
        // Turns the dialog from a window into an ordinary child, which the column can then lay out
        // in the panel.
        calendar->setWindowFlags(Qt::Widget);
        row->addWidget(panel(column({new DatePickerRangeInput(week, [](const std::optional<DateRange> &) {}), calendar},
                                    false)),
                       1);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // What the application window tells the screen adapter.
        ScreenAdapter::instance().setSize(QSizeF(window()->size()));
        QWidget::resizeEvent(event);
    }
};

} // namespace

std::unique_ptr<QWidget> formFieldsGallery() { return std::make_unique<DesktopRootFrame>(new Gallery); }

} // namespace tavrin
