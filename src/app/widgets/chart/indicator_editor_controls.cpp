/*
 * Builds the controls of the editors and wires each one to a function of its caller. Nothing is
 * kept between calls: a control starts from the value passed in and hands the user's choice out
 * through its signal. The connected signals (activated, textEdited, clicked) are those Qt sends
 * for user input, so filling a control from code calls nobody back. The widgets are made without a
 * parent, and the caller has to place them where something owns them.
 */
#include "app/widgets/chart/indicator_editor_controls.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "theme/desktop_role_colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// fromRgba keeps the alpha byte, so a translucent colour looks translucent. The square covers 12
// of the 14 pixels, which leaves its smoothed edges a pixel of room on each side.
QIcon swatch(quint32 color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(color));
    painter.drawRoundedRect(QRectF(1, 1, 12, 12), 3, 3);
    return QIcon(pixmap);
}

void useMenuFont(QComboBox &combo)
{
    TextStyle style;
    style.fontSize = 13;
    combo.setFont(FullDesktopMenuStyle::withFont(style).toFont());
}

} // namespace

QColor IndicatorEditorControls::errorColor(const QWidget *context)
{
    return FullDesktopPalette::role(&DesktopRoleColors::loss, context);
}

QWidget *IndicatorEditorControls::labelled(const QString &label, QWidget *control, const QWidget *context)
{
    // The text and the control become children of box, so deleting box deletes the control too.
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    TextStyle style;
    style.fontFamily = FullDesktopMenuStyle::fontFamily();
    style.fontSize = 12;
    style.color = FullDesktopPalette::muted(context).rgba();
    layout->addWidget(new FinancialText(label, {.style = style}));
    layout->addWidget(control);
    return box;
}

QLabel *IndicatorEditorControls::message(const QString &text, const QColor &color, bool translate)
{
    TextStyle style;
    style.fontFamily = FullDesktopMenuStyle::fontFamily();
    style.fontSize = 12;
    style.color = color.rgba();
    auto *label = new FinancialText(text, {.style = style, .softWrap = true, .translate = translate});
    label->setTextFormat(Qt::PlainText);
    return label;
}

QComboBox *IndicatorEditorControls::select(const QString &key, const QString &name, const IndicatorOptions &options,
                                           const QString &current, std::function<void(const QString &)> chosen)
{
    auto *combo = new QComboBox;
    combo->setObjectName(key);
    useMenuFont(*combo);
    // Stays -1, an empty box, when current is none of the options. Otherwise it is the count
    // before the matching item is added: a match on the third option finds two items and gives 2.
    int currentIndex = -1;
    for (const auto &[value, label] : options) {
        if (value == current)
            currentIndex = combo->count();
        combo->addItem(fullDesktopText(IndicatorEditorRules::optionLabel(name, label)), value);
    }
    // Needed even for -1, because the first item added to an empty box becomes current by itself.
    combo->setCurrentIndex(currentIndex);
    QObject::connect(combo, &QComboBox::activated, combo, [combo, chosen = std::move(chosen)](int index) {
        if (index >= 0)
            chosen(combo->itemData(index).toString());
    });
    return combo;
}

QLineEdit *IndicatorEditorControls::textField(const QString &key, const QString &text,
                                              std::function<void(const QString &)> edited)
{
    auto *field = new QLineEdit(text);
    field->setObjectName(key);
    // The hint only guides input methods. There is no validator, so letters or an empty text reach
    // edited as well.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QObject::connect(field, &QLineEdit::textEdited, field, std::move(edited));
    return field;
}

QComboBox *IndicatorEditorControls::colorSelect(const QString &key, quint32 current, std::span<const quint32> presets,
                                                std::function<void(quint32)> chosen)
{
    auto *combo = new QComboBox;
    combo->setObjectName(key);
    useMenuFont(*combo);
    for (const quint32 color : IndicatorEditorRules::colorOptions(current, presets))
        combo->addItem(swatch(color), IndicatorEditorRules::colorLabel(color), QString::number(color));
    // Relies on colorOptions putting the current colour first.
    combo->setCurrentIndex(0);
    QObject::connect(combo, &QComboBox::activated, combo, [combo, chosen = std::move(chosen)](int index) {
        // The data is the colour in decimal and must be read as unsigned: 0xFF000000 is stored as
        // 4278190080, too large for a signed 32-bit integer.
        if (index >= 0)
            chosen(combo->itemData(index).toString().toUInt());
    });
    return combo;
}

QCheckBox *IndicatorEditorControls::checkBox(const QString &key, const QString &title, bool checked,
                                             std::function<void(bool)> toggled)
{
    auto *box = new QCheckBox(fullDesktopText(title));
    box->setObjectName(key);
    box->setChecked(checked);
    QObject::connect(box, &QCheckBox::clicked, box, std::move(toggled));
    return box;
}

QScrollArea *IndicatorEditorControls::scroll(const QList<QWidget *> &views)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 16, 8, 8);
    layout->setSpacing(12);
    for (QWidget *view : views)
        layout->addWidget(view);
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    layout->addStretch(1);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    return area;
}

// An empty list stands for all timeframes and ticks every box; a list with one code ticks just
// that code's box. The boxes don't change one another: a click is only reported, and bringing the
// others in line is up to the caller.
QList<QWidget *> IndicatorEditorControls::timeframeControls(const QString &keyPrefix, const QStringList &timeframes,
                                                            std::function<void(bool)> all,
                                                            std::function<void(const QString &, bool)> code)
{
    QList<QWidget *> controls{
        checkBox(keyPrefix + QStringLiteral("timeframe-all"), QStringLiteral("All Timeframes"), timeframes.isEmpty(),
                 std::move(all))};
    for (const QString &one : IndicatorEditorRules::timeframeCodes()) {
        // Built directly, because checkBox would translate the code.
        auto *box = new QCheckBox(one);
        box->setObjectName(keyPrefix + QStringLiteral("timeframe-") + one);
        box->setChecked(timeframes.isEmpty() || timeframes.contains(one));
        QObject::connect(box, &QCheckBox::clicked, box, [code, one](bool ticked) { code(one, ticked); });
        controls.append(box);
    }
    return controls;
}

} // namespace tavrin
