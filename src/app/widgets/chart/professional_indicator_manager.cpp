/*
 * Shows one settings row per overlay family and lets the user switch a family or edit its
 * parameters. The set in inputs_.parameters is what the rows are drawn from: refresh() derives
 * every label and switch from it, together with busy_ and error_. Clicks start detached
 * coroutines, which await a new set, store it, hand it to onChanged and refresh again. The widget
 * may be destroyed while they wait, so they hold it through a QPointer and test that after each
 * wait and each callback.
 */
#include "app/widgets/chart/professional_indicator_manager.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/chart/indicator_editor_controls.h"
#include "app/widgets/chart/view_models/financial_professional_selection.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A family without a case here, such as VWAP, is shown by its own name.
QString familyLabel(const QString &family)
{
    if (family == u"MA")
        return QStringLiteral("均线 MA");
    if (family == u"BOLL")
        return QStringLiteral("布林线 BOLL");
    return family;
}

// Sets colour and font on the label itself, so refresh() has to call it again after a style
// change. A fractional size is cut, not rounded: 12.8 gives 12 pixels.
void paint(QLabel &label, const QColor &color, double size, int weight = 400)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
    QFont font = label.font();
    font.setPixelSize(int(size));
    font.setWeight(QFont::Weight(weight));
    label.setFont(font);
}

} // namespace

ProfessionalIndicatorManager::ProfessionalIndicatorManager(Inputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("professional-indicator-library"));
    build();
    refresh();
}

void ProfessionalIndicatorManager::setParameters(FinancialIndicatorParameters::Ptr parameters)
{
    inputs_.parameters = std::move(parameters);
    refresh();
}

void ProfessionalIndicatorManager::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        refresh();
}

void ProfessionalIndicatorManager::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    heading_ = new QLabel;
    heading_->setTextFormat(Qt::PlainText);
    layout->addWidget(heading_);
    // These strings are matched against kind() in refresh() and also end the object names of the
    // controls, so they are keys and not display text.
    for (const char *family : {"MA", "BOLL", "VWAP"})
        rows_.append(row(QString::fromLatin1(family), layout));
    error_label_ = new QLabel;
    error_label_->setTextFormat(Qt::PlainText);
    error_label_->setWordWrap(true);
    layout->addWidget(error_label_);
}

// The controls are created without a parent; adding them to layouts puts them under this widget,
// which then owns them. The returned Row only points at them.
ProfessionalIndicatorManager::Row ProfessionalIndicatorManager::row(const QString &family, QVBoxLayout *parentLayout)
{
    Row row{.family = family};
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    row.toggle = new QCheckBox;
    row.toggle->setObjectName(QStringLiteral("professional-toggle-") + family);
    // Listens to clicked, which setChecked() doesn't emit, so refresh() can set the switch without
    // starting another change. The family is captured by value because the reference ends with
    // this call.
    connect(row.toggle, &QCheckBox::clicked, this, [this, family](bool on) {
        startDetached(select(this, family, on), QStringLiteral("switching an overlay family"));
    });
    layout->addWidget(row.toggle, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    row.title = new QLabel;
    row.title->setTextFormat(Qt::PlainText);
    texts->addWidget(row.title);
    row.labels = new QLabel;
    row.labels->setTextFormat(Qt::PlainText);
    texts->addWidget(row.labels);
    layout->addLayout(texts, 1);
    row.spinner = new QLabel(QStringLiteral("…"));
    row.spinner->setObjectName(QStringLiteral("professional-busy-") + family);
    layout->addWidget(row.spinner, 0, Qt::AlignVCenter);
    row.settings = new QToolButton;
    row.settings->setObjectName(QStringLiteral("professional-add-") + family);
    row.settings->setAutoRaise(true);
    connect(row.settings, &QToolButton::clicked, this, [this, family] {
        startDetached(configure(this, family), QStringLiteral("editing an overlay family"));
    });
    layout->addWidget(row.settings, 0, Qt::AlignVCenter);
    parentLayout->addWidget(box);
    return row;
}

// Can be repeated at any time after build(), as it only updates existing controls. It dereferences
// inputs_.parameters, so a set must be present by then.
void ProfessionalIndicatorManager::refresh()
{
    // Change events can arrive before build() has made the labels.
    if (!heading_)
        return;
    heading_->setText(fullDesktopText(QStringLiteral("主图叠加")));
    paint(*heading_, FullDesktopPalette::text(this), 13, 600);
    for (const Row &row : rows_) {
        QStringList labels;
        bool anyVisible = false;
        for (const ProfessionalConfiguration &instance : inputs_.parameters->professionalInstances()) {
            if (instance.kind() != row.family)
                continue;
            labels.append(instance.label());
            // One visible instance is enough to show the switch on: with one MA shown and another
            // hidden, both labels are listed and the switch is checked.
            anyVisible = anyVisible || instance.visible();
        }
        row.toggle->setChecked(anyVisible);
        row.toggle->setEnabled(!busy_);
        row.title->setText(fullDesktopText(familyLabel(row.family)));
        paint(*row.title, FullDesktopPalette::text(this), 13);
        row.labels->setVisible(!labels.isEmpty());
        paint(*row.labels, FullDesktopPalette::muted(this), 12);
        // The font must be set before this, since the text is cut by the label's own metrics. The
        // room is the panel's width less 90, but at least 120: a width of 300 leaves 210, a width
        // of 180 leaves 120.
        row.labels->setText(row.labels->fontMetrics().elidedText(labels.join(QStringLiteral(" · ")), Qt::ElideRight,
                                                                 std::max(120, width() - 90)));
        // The spinner stands in for the settings button in the waiting row; the other rows keep
        // their button, disabled.
        row.spinner->setVisible(busy_ == row.family);
        row.settings->setVisible(busy_ != row.family);
        row.settings->setEnabled(!busy_);
        row.settings->setIcon(singleScaleBoxIcon(Icon::indicatorSpanner, FullDesktopPalette::muted(this)));
        // The catalogue is asked for the joined text as a whole, not for its two parts.
        row.settings->setToolTip(fullDesktopText(familyLabel(row.family) + QStringLiteral(" 参数")));
    }
    error_label_->setVisible(error_.has_value());
    error_label_->setText(error_ ? fullDesktopText(*error_) : QString());
    paint(*error_label_, IndicatorEditorControls::errorColor(this), 12);
}

// Static, with its arguments taken by value, so that nothing in the coroutine depends on the
// widget once it is suspended.
QCoro::Task<void> ProfessionalIndicatorManager::select(QPointer<ProfessionalIndicatorManager> self, QString family,
                                                       bool enabled)
{
    if (self->busy_)
        co_return;
    self->busy_ = family;
    self->error_.reset();
    // Besides disabling the controls, this puts the clicked switch back to the state of the
    // current set; it moves only once a new set has been stored.
    self->refresh();
    FinancialIndicatorParameters::Ptr changed;
    std::optional<QString> failure;
    try {
        // Created inside the try so that an error thrown while starting is caught like one thrown
        // while waiting.
        QCoro::Task<FinancialIndicatorParameters::Ptr> switching =
            selectFinancialProfessionalIndicator(self->inputs_.parameters, family, enabled, self->inputs_.services.describe);
        changed = co_await std::move(switching);
    } catch (...) {
        failure = IndicatorEditorRules::failureText(std::current_exception());
    }
    if (!self)
        co_return;
    // Cleared before onChanged runs, so a refresh caused by the callback, for instance through
    // setParameters(), already shows the controls enabled. After a failure changed is null: the
    // old set stays and only the error is shown.
    self->busy_.reset();
    self->error_ = failure;
    if (changed) {
        self->inputs_.parameters = changed;
        if (self->inputs_.onChanged)
            self->inputs_.onChanged(changed);
    }
    // The callback may have destroyed the widget.
    if (self)
        self->refresh();
}

// Leaves busy_ alone, so the rows stay enabled while the editor is awaited. It catches nothing
// itself: an exception ends the task given to startDetached().
QCoro::Task<void> ProfessionalIndicatorManager::configure(QPointer<ProfessionalIndicatorManager> self, QString family)
{
    QCoro::Task<FinancialIndicatorParameters::Ptr> editing = showFinancialIndicatorParameters(
        self, self->inputs_.parameters, family, self->inputs_.previewCandles, self->inputs_.services);
    const FinancialIndicatorParameters::Ptr changed = co_await std::move(editing);
    // Without a new set, the current one and any error on display stay as they are.
    if (!self || !changed)
        co_return;
    self->error_.reset();
    self->inputs_.parameters = changed;
    if (self->inputs_.onChanged)
        self->inputs_.onChanged(changed);
    if (self)
        self->refresh();
}

} // namespace tavrin
