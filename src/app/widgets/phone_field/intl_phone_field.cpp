/*
 * Joins a country button, a line edit and two note labels into one field. Its state is the
 * selected country, the editor's text and whether the field was touched; edits, picks, validation
 * and language changes all lead to refresh, which works out the length limit, counter and error
 * from that state. The picker is a child of the window rather than of the field, so the field
 * follows it through a guarded pointer and takes it down itself.
 */
#include "app/widgets/phone_field/intl_phone_field.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/phone_field/country_button.h"
#include "app/widgets/phone_field/country_picker_dialog.h"
#include "app/widgets/phone_field/rules/phone_number_check.h"
#include "app/widgets/select_field/outlined_field_frame.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrin {

// selected_ is looked up in settings_, not in the moved-from parameter, so settings_ must stay
// declared before it.
IntlPhoneField::IntlPhoneField(Settings settings, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings)),
      selected_(PhoneCountry::initial(settings_.countries, settings_.initialIsoCode)),
      frame_(new OutlinedFieldFrame(this)), button_(new CountryButton(frame_)), editor_(new QLineEdit(frame_)),
      error_(new QLabel(this)), counter_(new QLabel(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    frame_->setLabel(settings_.label);
    frame_->row()->addWidget(button_);
    frame_->addEditor(editor_);
    column->addWidget(frame_);

    addFieldNotes(*column, *error_, *counter_);

    editor_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    editor_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    editor_->setCursorMoveStyle(Qt::LogicalMoveStyle);
    editor_->setAccessibleName(settings_.label);
    connect(button_, &QAbstractButton::clicked, this, &IntlPhoneField::changeCountry);
    // textChanged also fires for text set by code, which therefore counts as touching the field.
    // refresh comes first, so onChanged finds the error and counter up to date.
    connect(editor_, &QLineEdit::textChanged, this, [this](const QString &text) {
        interacted_ = true;
        refresh();
        if (settings_.onChanged)
            settings_.onChanged(PhoneEntry::of(selected_, text));
    });
    applyTheme();
    refresh();
}

IntlPhoneField::~IntlPhoneField()
{
    // The picker belongs to the window, which outlives the field.
    if (picker_) {
        // Disconnecting first keeps anything the dialog still emits from reaching a field that is
        // being destroyed.
        picker_->disconnect(this);
        picker_->hide();
        picker_->deleteLater();
    }
}

QString IntlPhoneField::message() const
{
    // Judges the current text whether or not the field was touched; refresh decides if the message
    // is shown.
    switch (PhoneNumberCheck::verdict(editor_->text(), selected_)) {
    case PhoneNumberVerdict::required: return keyText(QStringLiteral("errorTip_required"));
    case PhoneNumberVerdict::length: return settings_.lengthErrorText;
    case PhoneNumberVerdict::valid: break;
    }
    return QString();
}

bool IntlPhoneField::validate()
{
    // Makes a field that was never edited show its message from here on.
    interacted_ = true;
    refresh();
    return message().isEmpty();
}

void IntlPhoneField::save()
{
    if (settings_.onSaved)
        settings_.onSaved(PhoneEntry::of(selected_, editor_->text()));
}

CountryPickerDialog *IntlPhoneField::picker() const { return picker_; }

QString IntlPhoneField::errorText() const { return error_->text(); }

QString IntlPhoneField::counterText() const { return counter_->text(); }

void IntlPhoneField::changeCountry()
{
    if (picker_)
        return;
    picker_ = new CountryPickerDialog(settings_.countries, settings_.languageCode, this);
    // picked comes before finished, so selected_ is already new when the refresh below runs.
    // onCountryChanged is called ahead of that refresh, and also when the same country is picked
    // again.
    connect(picker_, &CountryPickerDialog::picked, this, [this](const PhoneCountry &country) {
        selected_ = country;
        if (settings_.onCountryChanged)
            settings_.onCountryChanged(country);
    });
    // Picked or dismissed, the button shows what is selected now.
    connect(picker_, &QDialog::finished, this, [this] {
        // Cleared at once, without waiting for the dialog's deletion, so that changeCountry can
        // open a new one.
        picker_ = nullptr;
        refresh();
    });
    picker_->openOver(this);
}

void IntlPhoneField::refresh()
{
    button_->setCountry(selected_);
    // A shorter maximum cuts the text; QLineEdit then reports the edit.
    editor_->setMaxLength(selected_.maxDigits);
    // Counted after the limit is applied: 12 characters under a maximum of 10 show as 10/10. The
    // refresh started by that cut finds the text within the limit and cuts no further.
    counter_->setText(QStringLiteral("%1/%2").arg(editor_->text().size()).arg(selected_.maxDigits));
    const QString shown = interacted_ ? message() : QString();
    error_->setText(shown);
    error_->setVisible(!shown.isEmpty());
    frame_->setError(!shown.isEmpty());
}

void IntlPhoneField::applyTheme()
{
    applyTextStyle(*editor_, TextSchemeExtension::bodyLargeTextStyle(this));
    styleFieldNotes(*error_, *counter_, this);
}

void IntlPhoneField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    // The message is looked up by key, so a new language needs it fetched again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

} // namespace tavrin
