/*
 * Shows the overlay families as rows built from the current parameter set and replaces that set
 * when a switch or an editor delivers a new one. The rows hold no state: rebuild() throws them
 * away and makes them again from inputs_, busy_ and error_, so a change to one of these is
 * followed by a rebuild. A click starts select() or configure() as a detached coroutine. Both hold
 * the widget through a QPointer and test it after their wait, then store the new set, tell the
 * owner through onChanged and rebuild.
 */
#include "app/modules/home/widgets/chart/professional_indicator_manager.h"

#include "app/utils/async/detached_task.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/chart/indicator_editor_controls.h"
#include "app/modules/home/widgets/chart/view_models/financial_professional_selection.h"
#include "app/modules/home/widgets/financial_text/financial_text.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The label is for display only; object names and the comparison with kind() use the bare family.
// A family without a case here, such as VWAP, is shown under its own name.
QString familyLabel(const QString &family)
{
    if (family == u"MA")
        return QStringLiteral("均线 MA");
    if (family == u"BOLL")
        return QStringLiteral("布林线 BOLL");
    return family;
}

} // namespace

ProfessionalIndicatorManager::ProfessionalIndicatorManager(Inputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("professional-indicator-library"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(8);
    rebuild();
}

// Takes the set over without calling onChanged, since it comes from the owner. A running switch
// and a shown error stay as they are. The set must not be null, because row() dereferences it.
void ProfessionalIndicatorManager::setParameters(FinancialIndicatorParameters::Ptr parameters)
{
    inputs_.parameters = std::move(parameters);
    rebuild();
}

void ProfessionalIndicatorManager::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Rebuilt after the change has reached every child, never while the
    // children are being told of it.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        QMetaObject::invokeMethod(this, &ProfessionalIndicatorManager::rebuild, Qt::QueuedConnection);
}

// Empties the layout and fills it again with the heading, the three rows and the last error, if
// there is one. Colours and translated texts are read anew here, which is why changeEvent() ends
// up here too.
void ProfessionalIndicatorManager::rebuild()
{
    while (QLayoutItem *item = layout_->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // The rebuild can be running inside the clicked signal of one of these children, so
            // they are hidden at once but deleted only when control is back in the event loop.
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    TextStyle heading;
    heading.fontSize = 13;
    heading.fontWeight = 600;
    heading.color = FullDesktopPalette::text(this).rgba();
    layout_->addWidget(new FinancialText(QStringLiteral("主图叠加"), {.style = heading}));
    for (const char *family : {"MA", "BOLL", "VWAP"})
        layout_->addWidget(row(QString::fromLatin1(family)));
    if (error_)
        layout_->addWidget(IndicatorEditorControls::message(*error_, IndicatorEditorControls::errorColor(this)));
}

// Builds one family's row from the instances whose kind() matches. A family without instances
// still gets its row, with the switch off and no label line.
QWidget *ProfessionalIndicatorManager::row(const QString &family)
{
    QStringList labels;
    bool anyVisible = false;
    for (const ProfessionalConfiguration &instance : inputs_.parameters->professionalInstances()) {
        if (instance.kind() != family)
            continue;
        labels.append(instance.label());
        // One visible instance is enough: with one MA shown and another hidden the switch is on,
        // and the next click asks for MA to be switched off.
        anyVisible = anyVisible || instance.visible();
    }
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *toggle = new QCheckBox;
    toggle->setObjectName(QStringLiteral("professional-toggle-") + family);
    toggle->setChecked(anyVisible);
    toggle->setEnabled(!busy_);
    // Uses clicked, which setChecked() does not emit, so building a row never starts a switch.
    connect(toggle, &QCheckBox::clicked, this, [this, family](bool on) {
        startDetached(select(this, family, on), QStringLiteral("switching an overlay family"));
    });
    layout->addWidget(toggle, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    TextStyle title;
    title.fontSize = 13;
    title.color = FullDesktopPalette::text(this).rgba();
    texts->addWidget(new FinancialText(familyLabel(family), {.style = title}));
    if (!labels.isEmpty()) {
        TextStyle muted;
        muted.fontSize = 12;
        muted.color = FullDesktopPalette::muted(this).rgba();
        texts->addWidget(new FinancialText(labels.join(QStringLiteral(" · ")),
                                           {.style = muted, .maxLines = 1, .overflow = TextOverflow::ellipsis,
                                            .translate = false}));
    }
    layout->addLayout(texts, 1);

    // The row that waits shows a mark in place of its settings button; the other rows keep theirs,
    // disabled.
    if (busy_ == family) {
        auto *spinner = new QLabel(QStringLiteral("…"));
        spinner->setObjectName(QStringLiteral("professional-busy-") + family);
        layout->addWidget(spinner, 0, Qt::AlignVCenter);
    } else {
        auto *settings = new QToolButton;
        settings->setObjectName(QStringLiteral("professional-add-") + family);
        settings->setIcon(IndicatorEditorControls::spannerIcon());
        settings->setAutoRaise(true);
        settings->setToolTip(fullDesktopText(familyLabel(family) + QStringLiteral(" 参数")));
        settings->setEnabled(!busy_);
        connect(settings, &QToolButton::clicked, this, [this, family] {
            startDetached(configure(this, family), QStringLiteral("editing an overlay family"));
        });
        layout->addWidget(settings, 0, Qt::AlignVCenter);
    }
    return box;
}

// Static with a guarded pointer, because the widget may be destroyed while the coroutine is
// suspended.
QCoro::Task<void> ProfessionalIndicatorManager::select(QPointer<ProfessionalIndicatorManager> self, QString family,
                                                       bool enabled)
{
    if (self->busy_)
        co_return;
    // Set before the wait and followed by a rebuild, so that the controls are already disabled
    // while the new set is being worked out.
    self->busy_ = family;
    self->error_.reset();
    self->rebuild();
    FinancialIndicatorParameters::Ptr changed;
    std::optional<QString> failure;
    try {
        QCoro::Task<FinancialIndicatorParameters::Ptr> switching =
            selectFinancialProfessionalIndicator(self->inputs_.parameters, family, enabled, self->inputs_.services.describe);
        changed = co_await std::move(switching);
    } catch (...) {
        // Kept as text until after the handler, so that success and failure share the clean-up
        // below and busy_ is reset in both cases.
        failure = IndicatorEditorRules::failureText(std::current_exception());
    }
    if (!self)
        co_return;
    self->busy_.reset();
    self->error_ = failure;
    // After a failure changed is still null: the old set stays, and the rebuild puts the switch
    // back to the state of that set.
    if (changed) {
        self->inputs_.parameters = changed;
        if (self->inputs_.onChanged)
            self->inputs_.onChanged(changed);
    }
    self->rebuild();
}

QCoro::Task<void> ProfessionalIndicatorManager::configure(QPointer<ProfessionalIndicatorManager> self, QString family)
{
    QCoro::Task<FinancialIndicatorParameters::Ptr> editing = showFinancialIndicatorParameters(
        self, self->inputs_.parameters, family, self->inputs_.previewCandles, self->inputs_.services);
    // A null result leaves the set, the error and the rows untouched.
    const FinancialIndicatorParameters::Ptr changed = co_await std::move(editing);
    if (!self || !changed)
        co_return;
    self->error_.reset();
    self->inputs_.parameters = changed;
    if (self->inputs_.onChanged)
        self->inputs_.onChanged(changed);
    self->rebuild();
}

} // namespace tavrin
