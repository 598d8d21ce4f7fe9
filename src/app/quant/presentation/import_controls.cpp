/*
 * Builds and paints the tabs, boxes, selects, date fields and text inputs of the import forms.
 * Colours come from the workbench palette, read at each paint by the custom-painted buttons and
 * written once into a style sheet or palette for the standard widgets. Values flow one way: a
 * control shows what it was given and reports a choice or an edit through a callback or signal. A
 * select does not take over the chosen value itself, so its owner has to show it, usually by
 * making a new select. That may delete the old one during the callback, which is why callbacks are
 * copied before they run.
 */
#include "app/quant/presentation/import_controls.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/wrapped_text_label.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kBoxHeight = 31;

// Translates the text first, because dataLabel() shows its text exactly as given.
QLabel *mutedLabel(const QString &text, int px, QWidget *parent)
{
    return dataLabel(fullDesktopText(text), px, QuantWorkbenchPalette::of(parent).muted, parent);
}

} // namespace

QLabel *dataLabel(const QString &text, int px, const QColor &color, QWidget *parent, int weight, bool wrap)
{
    // A wrapped label remembers its heights: the nested layouts around it
    // ask the same widths many times in one pass.
    QLabel *label = wrap ? new WrappedTextLabel(text, parent) : new QLabel(text, parent);
    // Without this, QLabel guesses the format, and a text that looks like HTML would be rendered
    // as markup instead of shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setFont(quantContextFont(parent, px, weight));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
    return label;
}

ImportTab::ImportTab(QString label, Icon icon, bool selected, QWidget *parent)
    : QAbstractButton(parent), label_(std::move(label)), icon_(icon), selected_(selected)
{
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(30);
    setAccessibleName(fullDesktopText(label_));
}

QSize ImportTab::sizeHint() const
{
    // Has to use the same font as paintEvent(), or the text would not fit the measured width. The
    // sum is a 14-pixel icon, a 6-pixel gap, the text and 28 pixels of padding: a 40-pixel text
    // gives 88.
    const QFontMetrics metrics(quantContextFont(this, 10, QFont::DemiBold));
    return {metrics.horizontalAdvance(fullDesktopText(label_)) + 14 + 6 + 28, 30};
}

void ImportTab::paintEvent(QPaintEvent *)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    QPainter painter(this);
    if (selected_) {
        QColor tint = palette.accent;
        tint.setAlphaF(0.1);
        painter.fillRect(rect(), tint);
        painter.fillRect(QRect(0, height() - 2, width(), 2), palette.accent);
    }
    const QColor tone = selected_ ? palette.accent : palette.muted;
    const QString text = fullDesktopText(label_);
    painter.setFont(quantContextFont(this, 10, QFont::DemiBold));
    const int textWidth = painter.fontMetrics().horizontalAdvance(text);
    // Centres icon, gap and text as one group. For a tab 88 wide with a 40-pixel text, the icon
    // starts at (88 - 60) / 2 = 14 and the text 20 pixels further, at 34.
    const int left = (width() - (14 + 6 + textWidth)) / 2;
    boxIcon(icon_, tone, 14).paint(&painter, QRect(left, (height() - 14) / 2, 14, 14));
    painter.setPen(selected_ ? palette.text : palette.muted);
    painter.drawText(QRect(left + 20, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
}

// The layout makes the child a child of the row, so the child is deleted together with it. It also
// takes the width left over beside the title.
QWidget *importFormRow(const QString &label, QWidget *child, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    QLabel *title = mutedLabel(label, 10, row);
    title->setFixedWidth(120);
    line->addWidget(title);
    line->addWidget(child, 1);
    return row;
}

ImportBox::ImportBox(Icon trailing, QWidget *parent) : QAbstractButton(parent), trailing_(trailing)
{
    setFixedHeight(kBoxHeight);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QString());
}

// Takes the line as it is to be shown, so callers translate it first. The accessible name gets the
// full line even when the painted one is cut short with an ellipsis.
void ImportBox::setLine(QString line, bool placeholder)
{
    line_ = std::move(line);
    placeholder_ = placeholder;
    setAccessibleName(line_);
    update();
}

QSize ImportBox::sizeHint() const
{
    return {160, kBoxHeight};
}

void ImportBox::paintEvent(QPaintEvent *)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hasFocus() ? palette.accent : palette.line, 1));
    painter.setBrush(palette.fieldFill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    painter.setFont(quantContextFont(this, 11));
    painter.setPen(placeholder_ || !isEnabled() ? palette.muted : palette.text);
    // Leaves room for the icon on the right. In a box 160 wide, the text may run from 9 to 130 and
    // the icon from 135 to 151, which leaves 9 pixels at both outer edges.
    const QRect textBox = rect().adjusted(9, 0, -30, 0);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(line_, Qt::ElideRight, textBox.width()));
    boxIcon(trailing_, palette.muted, 16).paint(&painter, QRect(width() - 25, (height() - 16) / 2, 16, 16));
}

ImportSelect::ImportSelect(Options options, QWidget *parent)
    : ImportBox(Icon::expandMore, parent), options_(std::move(options))
{
    // A set value is shown even if it is not among the options; the placeholder appears only when
    // there is no value at all.
    if (options_.value)
        setLine(labelOf(*options_.value), false);
    else
        setLine(fullDesktopText(options_.placeholder), true);
    setEnabled(options_.onSelected && !options_.options.isEmpty());
    connect(this, &QAbstractButton::clicked, this, &ImportSelect::openMenu);
}

// Falls back in steps: labelFor's text if it gives one, else the value itself, and then the
// catalogue if translate is set. A labelFor that already translates should leave translate off, as
// the calendar's month select does.
QString ImportSelect::labelOf(const QString &value) const
{
    std::optional<QString> label = options_.labelFor ? options_.labelFor(value) : std::nullopt;
    const QString shown = label.value_or(value);
    return options_.translate ? fullDesktopText(shown) : shown;
}

void ImportSelect::choose(const QString &option)
{
    // A disabled select or an unknown option is ignored without a callback. Choosing the current
    // value again is not filtered out and does call back.
    if (!isEnabled() || !options_.options.contains(option))
        return;
    // The choice may rebuild the form and delete this select.
    const std::function<void(const QString &)> chosen = options_.onSelected;
    chosen(option);
}

void ImportSelect::openMenu()
{
    if (!isEnabled())
        return;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The names are built when the menu opens because owners set the object name after
    // construction. A select named "import-calendar-month" gives "import-calendar-month-menu" and,
    // for option "3", "import-calendar-month-3".
    menu->setObjectName(objectName() + QStringLiteral("-menu"));
    menu->setFixedWidth(width());
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    menu->setStyleSheet(QStringLiteral("QMenu { background: %1; border: 1px solid %2; }"
                                       "QMenu::item { height: 30px; padding: 0px 9px; color: %3; font-size: 10px; }"
                                       "QMenu::item:selected { background: %4; }")
                            .arg(palette.fieldFill.name(), palette.line.name(), palette.text.name(),
                                 palette.selectedRow.name()));
    for (const QString &option : options_.options) {
        QAction *item = menu->addAction(labelOf(option));
        item->setObjectName(objectName() + QStringLiteral("-") + option);
        const std::function<void(const QString &)> chosen = options_.onSelected;
        // After the menu has closed: the choice may delete this select.
        connect(item, &QAction::triggered, this, [chosen, option] {
            // The queued call is bound to qApp rather than to this select, so it is still
            // delivered if the select is deleted in the meantime. For the same reason it holds its
            // own copies of the callback and the option.
            QMetaObject::invokeMethod(qApp, [chosen, option] { chosen(option); }, Qt::QueuedConnection);
        });
    }
    menu->popup(mapToGlobal(QPoint(0, height())));
}

ImportDateField::ImportDateField(QDate date, std::function<void()> onTap, QWidget *parent)
    : ImportBox(Icon::calendar, parent)
{
    // An invalid date formats to an empty string, so the box is then blank rather than showing a
    // placeholder.
    setLine(date.toString(QStringLiteral("yyyy-MM-dd")), false);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

// Creates exactly one of the two inputs, and the other pointer stays null for the widget's
// lifetime. The other methods choose their branch by testing line_.
CsvImportField::CsvImportField(const QString &label, const QString &text, bool multiline, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(mutedLabel(label, 10, this));
    // The name uses the untranslated label, so it stays the same in every language.
    const QString key = QStringLiteral("csv-import-") + label;
    if (multiline) {
        block_ = new QPlainTextEdit(this);
        block_->setObjectName(key);
        block_->setPlainText(text);
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(10);
        block_->setFont(mono);
        const int lineHeight = QFontMetrics(mono).lineSpacing();
        // Lets the block grow from four to eight lines, with 14 pixels for the surroundings. At a
        // line spacing of 13, that is 66 to 118 pixels.
        block_->setMinimumHeight(lineHeight * 4 + 14);
        block_->setMaximumHeight(lineHeight * 8 + 14);
        // textChanged also fires for changes made by code, so setText() on a block emits edited().
        // The first text does not, as it is set before this connection.
        connect(block_, &QPlainTextEdit::textChanged, this, [this] { emit edited(block_->toPlainText()); });
        column->addWidget(block_);
    } else {
        line_ = new QLineEdit(text, this);
        line_->setObjectName(key);
        line_->setFont(quantContextFont(this, 11));
        styleImportInput(*line_, QString());
        // textEdited fires for the user's edits alone, so setText() on a single line does not emit
        // edited().
        connect(line_, &QLineEdit::textEdited, this, &CsvImportField::edited);
        column->addWidget(line_);
    }
}

QString CsvImportField::text() const
{
    return line_ ? line_->text() : block_->toPlainText();
}

void CsvImportField::setText(const QString &text)
{
    if (line_)
        line_->setText(text);
    else
        block_->setPlainText(text);
}

void CsvImportField::setInputEnabled(bool enabled)
{
    if (line_)
        line_->setReadOnly(!enabled);
    else
        block_->setReadOnly(!enabled);
    input()->setEnabled(enabled);
}

QWidget *CsvImportField::input() const
{
    // The casts give both branches one type, since the two input classes are unrelated pointers to
    // the conditional operator.
    return line_ ? static_cast<QWidget *>(line_) : static_cast<QWidget *>(block_);
}

void styleImportInput(QLineEdit &input, const QString &hint)
{
    input.setPlaceholderText(fullDesktopText(hint));
    input.setFixedHeight(kBoxHeight);
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(&input);
    input.setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                       " border-radius: 5px; padding: 0px 8px; }"
                                       "QLineEdit:focus { border-color: %4; }")
                            .arg(palette.fieldFill.name(), palette.text.name(), palette.line.name(),
                                 palette.accent.name()));
    // The style sheet sets no colour for the hint, so that goes through the palette's placeholder
    // role.
    QPalette colours = input.palette();
    colours.setColor(QPalette::PlaceholderText, palette.muted);
    input.setPalette(colours);
}

// The colours are written into the sheet as fixed values at the call, so the button keeps them
// until it is styled again. The disabled state has its own pair, which makes it look flat instead
// of filled.
void styleCsvPrimary(QPushButton &button)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(&button);
    button.setMinimumHeight(30);
    button.setCursor(Qt::PointingHandCursor);
    button.setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 5px;"
                                        " font-size: 11px; font-weight: 600; padding: 0px 14px; }"
                                        "QPushButton:disabled { background: %3; color: %4; }")
                             .arg(palette.filled.name(), palette.filledText.name(), palette.line.name(),
                                  palette.muted.name()));
}

// Without the outline, the button has no border and uses the muted colour even when enabled, so
// its text looks the same enabled and disabled. Height and padding match the primary button, so
// the two line up in a row.
void styleCsvSecondary(QPushButton &button, bool outlined)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(&button);
    button.setMinimumHeight(30);
    button.setCursor(Qt::PointingHandCursor);
    button.setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: %2;"
                                        " border-radius: 5px; font-size: 11px; padding: 0px 14px; }"
                                        "QPushButton:disabled { color: %3; }")
                             .arg(outlined ? palette.text.name() : palette.muted.name(),
                                  outlined ? QStringLiteral("1px solid ") + palette.line.name() : QStringLiteral("none"),
                                  palette.muted.name()));
}

} // namespace tavrin
