#pragma once

#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_parameters_form.h"
#include "app/widgets/desktop_kit/elided_text_label.h"

#include <QColor>
#include <QFont>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace tavrin {

// The sample panels' text styles and meaningful colours, read for the
// scheme in effect on every call.
enum class QuantTextStyle { small, muted, title, figure };

QFont quantFont(QuantTextStyle style, const QWidget *context);
QColor quantStyleColor(QuantTextStyle style, const QWidget *context);
QColor quantToneColor(QuantSampleTone tone, const QWidget *context);

// Lays out a bar of that height on the alternate row colour, its row 8 px
// in from either side; the bar is named first.
QHBoxLayout *quantBarRow(QWidget *bar, int height);

// A centred muted message (translated) standing in for missing data.
QLabel *quantMutedNote(const QString &source, const QString &objectName, QWidget *parent);

// One table cell: its text (translated when `translate`) on one line in
// its style, cut with an ellipsis.
class QuantCell : public ElidedTextLabel {
    Q_OBJECT
public:
    QuantCell(const QString &text, QuantTextStyle style, QWidget *parent = nullptr);
    void setColor(const QColor &color) { setTextColor(color); }
};

} // namespace tavrin
