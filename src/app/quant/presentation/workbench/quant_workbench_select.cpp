/*
 * Shows a choice as a field-like button and opens a popup list of the options below it. The select
 * keeps the settings: refresh turns the current value into the button's text, and open builds a
 * fresh menu from the options. A click on a row closes the menu and reports the value through
 * onChanged, but leaves the shown value alone; the host moves it with setValue. The button's
 * drawing is split into field and text steps that take everything as arguments and share one
 * geometry for arrow and text.
 */
#include "app/quant/presentation/workbench/quant_workbench_select.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/quant/presentation/workbench/quant_shared_look.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/popup_shadow_underlay.h"
#include "theme/desktop_role_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int fieldPaddingX = 9;
constexpr int arrowGap = 8;
constexpr int arrowSize = 16;
constexpr int menuOffset = 4;
constexpr int rowPaddingX = 4;
constexpr int rowPadding = 7;
constexpr int checkSize = 14;

// One menu row: the option's label and, on the selected row only, the
// accent check mark on the selected-row background.
class SelectRow final : public QAbstractButton {
public:
    SelectRow(const QString &text, bool selected, int height, QWidget *parent) : QAbstractButton(parent)
    {
        setText(text);
        setFont(quantWorkbenchFont());
        setFixedHeight(height);
        // The checked state stands for "currently selected" and drives both the background and the
        // tick; a hovered row gets the background only.
        setCheckable(true);
        setChecked(selected);
        setAccessibleName(text);
        setCursor(Qt::PointingHandCursor);
        // A menu is as wide as its field, however narrow: rows shrink to it
        // and elide their labels rather than run past its edge.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return {120, height()}; }
    // Room for the paddings and the tick alone: 2 * (4 + 7) + 14 = 36 px, with nothing reserved
    // for the label.
    QSize minimumSizeHint() const override { return {2 * (rowPaddingX + rowPadding) + checkSize, height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(rowPaddingX, 0, -rowPaddingX, 0);
        if (isChecked() || underMouse()) {
            QPainterPath path;
            path.addRoundedRect(box, 3, 3);
            painter.fillPath(path, palette.selectedRow);
        }
        // In a row 200 px wide the content runs from 11 to 189. On the selected row the tick takes
        // 175 to 189 and the label ends at 167, leaving it 156 px instead of 178.
        QRectF content = box.adjusted(rowPadding, rowPadding, -rowPadding, -rowPadding);
        if (isChecked()) {
            const QRectF mark(content.right() - checkSize, content.center().y() - checkSize / 2.0, checkSize,
                              checkSize);
            paintBoxIcon(painter, mark, Icon::workbenchSelectTick, palette.accent);
            content.setRight(mark.left() - arrowGap);
        }
        painter.setPen(palette.text);
        painter.setFont(font());
        painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, int(content.width())));
    }
};

// Elevation 8: black at 18 %, a little below the menu.
BoxShadow menuShadow()
{
    return {QColor::fromRgba(desktopRoleColors(Brightness::dark).menuShadow), QPointF(0, 4), 12};
}

// The open menu: the desktop menu shape in the menu colour, scrolling
// beyond its height limit.
class SelectMenu final : public QFrame {
public:
    explicit SelectMenu(QWidget *parent) : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint)
    {
        // A menu serves one opening: closing it, by a choice or by a click outside the popup,
        // deletes it.
        setAttribute(Qt::WA_DeleteOnClose);
        // Leaves the corners outside the rounded outline see-through, as paintEvent fills only the
        // inside of the path.
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(parentWidget());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // A pen is centred on its path, so half its width of inset keeps the whole border inside
        // the widget.
        const double inset = FullDesktopMenuStyle::borderWidth / 2.0;
        path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), FullDesktopMenuStyle::radius,
                            FullDesktopMenuStyle::radius);
        painter.fillPath(path, palette.fieldFill);
        painter.setPen(QPen(palette.line, FullDesktopMenuStyle::borderWidth));
        painter.drawPath(path);
    }
};

} // namespace

QuantSelectButton::QuantSelectButton(QWidget *parent) : QAbstractButton(parent)
{
    setFont(quantWorkbenchFont());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

QSize QuantSelectButton::sizeHint() const
{
    // The text's width plus 42 px (two paddings of 9, a gap of 8, an arrow of 16). The height is
    // whatever was fixed on the button, so setFixedHeight has to come before the hint means
    // anything.
    return {fontMetrics().horizontalAdvance(text()) + 2 * fieldPaddingX + arrowGap + arrowSize, height()};
}

QSize QuantSelectButton::minimumSizeHint() const
{
    return {2 * fieldPaddingX + arrowSize, height()};
}

void QuantSelectButton::paintEvent(QPaintEvent *)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    // The first number packs two flags, focus as 1 and enabled as 2: an enabled button with focus
    // gives 3, an enabled one without it 2.
    const QString key = QStringLiteral("quant-select|") + QString::number(int(hasFocus()) | int(isEnabled()) << 1) + u'|'
                        + QString::number(palette.text.rgba(), 16) + u'|' + QString::number(palette.fieldFill.rgba(), 16)
                        + u'|' + font().key() + u'|' + text();
    QPainter painter(this);
    paintSharedLook(painter, rect(), key, Qt::transparent, devicePixelRatioF(), [this](QPainter &into, const QRect &box) {
        paint(into, box, text(), font(), hasFocus(), isEnabled(), this);
    });
}

namespace {

// The text cut with an ellipsis at the width. Eliding shapes the whole
// text, and a choice's label can run to hundreds of characters: a head
// that already overflows the width is cut instead, to the same result.
// The first head is as long as the width could show at four pixels a
// character, so a wide field is usually cut from one shaping; a head
// that still fits is grown.
QString elided(const QFontMetrics &metrics, const QString &text, int width)
{
    // For a width of 200 and 300 characters, heads of 64 and then 256 are tried; the next step,
    // 1024, passes the end and the whole text is elided below. Texts of up to 64 characters skip
    // the loop.
    for (qsizetype take = std::max<qsizetype>(64, width / 4); take < text.size(); take *= 4) {
        QString head = text.left(take);
        // A head may end between the two halves of a surrogate pair; dropping the lone first half
        // avoids shaping a broken character.
        if (head.back().isHighSurrogate())
            head.chop(1);
        QString cut = metrics.elidedText(head, Qt::ElideRight, width);
        // An unchanged head fitted the width, so it says nothing about where the full text
        // overflows, and a longer one is needed.
        if (cut != head)
            return cut;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

} // namespace

void QuantSelectButton::paint(QPainter &painter, const QRect &box, const QString &text, const QFont &font, bool focused,
                              bool enabled, const QWidget *context)
{
    // The field goes first because its fill covers the box and would hide the text.
    paintField(painter, box, focused, context);
    paintText(painter, box, text, font, enabled, context);
}

namespace {

QRect selectButtonContent(const QRect &box)
{
    return box.adjusted(fieldPaddingX, 0, -fieldPaddingX, 0);
}

QRect selectButtonArrow(const QRect &box)
{
    const QRect content = selectButtonContent(box);
    // QRect::right() is the last pixel inside, hence the + 1. In a box 200 px wide and 32 high at
    // the origin, the content ends at pixel 190 and the arrow starts at x 175, y 8.
    return {content.right() - arrowSize + 1, box.top() + (box.height() - arrowSize) / 2, arrowSize, arrowSize};
}

} // namespace

void QuantSelectButton::paintField(QPainter &painter, const QRect &box, bool focused, const QWidget *context)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(context);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Half a pixel of inset puts the 1 px border on pixel centres, so its straight edges stay
    // sharp under antialiasing.
    path.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.fillPath(path, palette.fieldFill);
    painter.setPen(QPen(focused ? palette.accent : palette.line, 1));
    painter.drawPath(path);
    boxIcon(Icon::expandMore, palette.muted, arrowSize).paint(&painter, selectButtonArrow(box));
    painter.restore();
}

QRect QuantSelectButton::textArea(const QRect &box)
{
    QRect area = selectButtonContent(box);
    // Continuing the 200 px box, the text area spans pixels 9 to 167, 159 px in all. It depends on
    // the arrow's place, so a change to the arrow's size or padding moves the text limit with it.
    area.setRight(selectButtonArrow(box).left() - arrowGap);
    return area;
}

void QuantSelectButton::paintText(QPainter &painter, const QRect &box, const QString &text, const QFont &font, bool enabled,
                                  const QWidget *context)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(context);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect textArea = QuantSelectButton::textArea(box);
    painter.setPen(enabled ? palette.text : palette.muted);
    painter.setFont(font);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, elided(QFontMetrics(font), text, textArea.width()));
    painter.restore();
}

// The base class is initialised first, so the label is read before the settings are moved into the
// member; the body must use settings_ from then on.
QuantWorkbenchSelect::QuantWorkbenchSelect(Settings settings, QWidget *parent)
    : QuantWorkbenchField(settings.label, new QuantSelectButton(parent), parent), settings_(std::move(settings))
{
    QuantWorkbenchScope::apply(*this);
    button_ = static_cast<QuantSelectButton *>(control());
    button_->setObjectName(settings_.key);
    button_->setFixedHeight(quantControlHeight(parent));
    // Decided once, here: without a handler or with an empty initial list the button is disabled,
    // and open returns at once.
    button_->setEnabled(settings_.onChanged && !settings_.options.isEmpty());
    button_->setToolTip(fullDesktopText(settings_.label.isEmpty() ? QStringLiteral("选择") : settings_.label));
    connect(button_, &QAbstractButton::clicked, this, &QuantWorkbenchSelect::open);
    refresh();
}

QString QuantWorkbenchSelect::rowText(const QString &value, const QString &label) const
{
    // The || binds tighter than the ?:, so an option with an empty value is translated even when
    // translateOptions is off, while other labels are then shown as given.
    return settings_.translateOptions || value.isEmpty() ? fullDesktopText(label) : label;
}

void QuantWorkbenchSelect::refresh()
{
    QString text = fullDesktopText(QStringLiteral("请选择"));
    // With no value, or one that matches no option, the prompt stays. If values repeat, the first
    // match supplies the text.
    if (settings_.value) {
        for (const auto &[value, label] : settings_.options)
            if (value == *settings_.value) {
                text = rowText(value, label);
                break;
            }
    }
    button_->setText(text);
    button_->update();
}

void QuantWorkbenchSelect::setValue(const std::optional<QString> &value)
{
    // Does not call onChanged, so a host can set the value from inside its handler without a loop.
    settings_.value = value;
    refresh();
}

void QuantWorkbenchSelect::open()
{
    if (!button_->isEnabled() || menu_)
        return;
    // The new list replaces the stored one, so a later refresh looks the value up in it too.
    if (settings_.optionsOnOpen)
        settings_.options = settings_.optionsOnOpen();
    auto *menu = new SelectMenu(this);
    menu->setObjectName(settings_.key.isEmpty() ? QString() : settings_.key + QStringLiteral("-menu"));
    menu_ = menu;
    auto *frame = new QVBoxLayout(menu);
    frame->setContentsMargins(1, 4, 1, 4);
    auto *scroll = new QScrollArea(menu);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the viewport and the rows widget unfilled, the menu's own rounded background shows
    // through behind the rows.
    scroll->viewport()->setAutoFillBackground(false);
    auto *rows = new QWidget(scroll);
    rows->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const int rowHeight = quantControlHeight(this);
    for (const auto &[value, label] : settings_.options) {
        // An unset value equals no option, so no row is ticked then.
        auto *row = new SelectRow(rowText(value, label), settings_.value == value, rowHeight, rows);
        if (!settings_.itemKeyPrefix.isEmpty())
            row->setObjectName(settings_.itemKeyPrefix + value);
        // The value is captured by copy because the option list can be replaced later. Closing
        // first means the handler runs with the popup gone; deletion on close is deferred to the
        // event loop, so the clicked row survives its own signal.
        connect(row, &QAbstractButton::clicked, this, [this, menu, chosen = value] {
            menu->close();
            if (settings_.onChanged)
                settings_.onChanged(chosen);
        });
        column->addWidget(row);
    }
    scroll->setWidget(rows);
    frame->addWidget(scroll);
    const int width = std::min(button_->width(), menuWidthLimit);
    // The 8 is the frame's top and bottom margin of 4 each: five rows of 32 px need 168. Past the
    // limit the height stops growing and the rows scroll.
    const int height = std::min(int(settings_.options.size()) * rowHeight + 8, menuHeightLimit);
    menu->setFixedSize(width, height);
    // A popup is a top-level window, so its position has to be given in screen coordinates.
    menu->move(button_->mapToGlobal(QPoint(0, button_->height() + menuOffset)));
    menu->show();
    PopupShadowUnderlay::cast(*menu, *this, menuShadow(), FullDesktopMenuStyle::radius);
}

} // namespace tavrin
