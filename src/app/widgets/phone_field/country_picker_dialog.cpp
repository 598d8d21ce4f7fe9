/*
 * Wraps a CountryPicker in a frameless dialog that passes on the pick and then closes. openOver
 * sets the geometry before showing it.
 */
#include "app/widgets/phone_field/country_picker_dialog.h"

#include "app/widgets/phone_field/country_picker.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

CountryPickerDialog::CountryPickerDialog(const QList<PhoneCountry> &countries, const QString &languageCode,
                                         QWidget *opener)
    : QDialog(opener ? opener->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      picker_(new CountryPicker(countries, languageCode, this))
{
    // The dialog deletes itself once closed, so whoever keeps a pointer to it needs a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->addWidget(picker_);
    connect(picker_, &CountryPicker::picked, this, [this](const PhoneCountry &country) {
        // Emitted before accept, so listeners know the new country by the time finished arrives.
        emit picked(country);
        accept();
    });
}

void CountryPickerDialog::openOver(QWidget *opener)
{
    if (opener) {
        const QWidget *window = opener->window();
        // The dialog is a top-level window and is placed in global coordinates: a window of 800 by
        // 600 at (100, 100) gives 720 by 552 at (140, 124).
        const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
        setGeometry(area.adjusted(insetX, insetY, -insetX, -insetY));
    }
    open();
    picker_->setFocus();
}

void CountryPickerDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorSchemeExtension::surfaceColor(this));
    painter.setPen(ColorSchemeExtension::outlineVariantColor(this));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tavrin
