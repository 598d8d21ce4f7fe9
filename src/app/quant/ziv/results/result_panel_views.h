#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace tavrin {

// The colours of the results panels in the dark and the light theme.
struct ResultPanelColors {
    QColor text;
    QColor muted;
    QColor accent;
    QColor positive;
    QColor negative;
    QColor line;
    QColor header;
    QColor selection;
    QColor stripe;

    static ResultPanelColors forMode(bool dark);
    static ResultPanelColors of(const QWidget *context);
};

// The shared text pieces of every section. Texts pass through the desktop
// catalogue; outside values are plain text.
QLabel *resultTitle(const QString &text, QWidget *parent);
QLabel *resultMuted(const QString &text, QWidget *parent, bool translate = true);
// A muted line set apart by a small gap.
QWidget *resultNotice(const QString &text, QWidget *parent);
// The empty state that replaces a section body: icon, title and detail in
// a scrolling column.
QWidget *resultEmpty(const QString &title, const QString &detail, QWidget *parent);
// A plain-text label of an outside value in a given size and colour.
QLabel *resultValue(const QString &text, int size, const QColor &colour, QWidget *parent, bool selectable = false);
// The translated phase word of a run phase.
QString resultPhaseText(const QString &phase);
// The compact controls of the panels: chips, flat toggles and drop-downs.
QString resultChipStyle(const ResultPanelColors &colours);
QString resultToggleStyle(const ResultPanelColors &colours);
QString resultDropDownStyle(const ResultPanelColors &colours);
// Translation through the desktop catalogue.
QString resultTr(const QString &source);

} // namespace tavrin
