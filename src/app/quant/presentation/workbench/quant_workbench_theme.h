#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

namespace tavrin {

// The palette of the quant workbench screens, chosen from the dark or
// light mode of the view at each call.
struct QuantWorkbenchPalette {
    QColor text;
    QColor muted;
    QColor accent;
    QColor line;
    QColor fieldFill;
    QColor selectedRow;
    QColor error;
    QColor positive;
    QColor amber;
    // The filled button, the same in both modes.
    QColor filled;
    QColor filledText;

    static QuantWorkbenchPalette of(const QWidget *context);
    static QuantWorkbenchPalette forMode(bool dark);
};

// The height of every workbench control: 11 x text scale x 1.4 + 14
// logical pixels, at least 32; the whole-pixel forms round it up.
double quantControlLogicalHeight(double textScale);
int quantControlHeight(double textScale);
// At the text scale of the view's subtree.
int quantControlHeight(const QWidget *context);
int quantControlHeight();
// A field's set width grown with the subtree's text scale (never below the
// width itself), so that larger text still fits the fields sized for it.
int quantFieldWidth(int width, const QWidget *context);

// The workbench text: "Inter" at 11 px, falling back to the application's
// own families for the scripts Inter lacks.
QFont quantWorkbenchFont(int pixelSize = 11, int weight = 400);

// The context's own font (the application's without one) at `pixelSize`
// and `weight`.
QFont quantContextFont(const QWidget *context, int pixelSize, int weight = QFont::Normal);

// The quant workbench's look for the widgets below a view: "Inter" 11 px
// texts, dense outlined inputs filled with the field colour, outlined,
// text and filled buttons, in the palette's mode.
QString quantWorkbenchStyleSheet(bool dark, int pixelSize = 11);

// Applies the workbench look to its child, again whenever the theme or the
// text scale changes.
class QuantWorkbenchScope : public QWidget {
    Q_OBJECT

public:
    explicit QuantWorkbenchScope(QWidget *child, QWidget *parent = nullptr);
    // The child made by makeChild inside the scope, under its look already:
    // a finished view moved in is polished a second time, every widget of it.
    explicit QuantWorkbenchScope(const std::function<QWidget *(QWidget *scope)> &makeChild, QWidget *parent = nullptr);

    // Applies the look to any view (the screens that are not wrapped).
    static void apply(QWidget &view);
    // Applies the look to a dialog's body, built before the dialog exists,
    // at the text scale of the view that opens it.
    static void applyToDialogBody(QWidget &body, const QWidget *opener);

protected:
    void changeEvent(QEvent *event) override;
};

} // namespace tavrin
