/*
 * Shows the current indicators on a button and offers a menu to select, switch or configure them.
 * Clicks in the menu end in choose(), which reports a plain selection straight to the host and
 * starts a detached coroutine for the two slower paths, switching ATR or ADX and editing
 * parameters. The host owns the selection and the parameter set: the picker reports changes
 * through callbacks and shows them once setInputs() brings them back. Its own state is the busy
 * flag and the last error, which rebuild() puts on screen.
 */
#include "app/widgets/chart/financial_indicator_picker.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/chart/indicator_editor_controls.h"
#include "app/widgets/chart/view_models/financial_professional_selection.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace tavrin {

namespace {

// The order of the menu rows. stateNamed() searches the same table, so a state left out here can
// be neither shown nor chosen by name.
constexpr SecondaryState menuStates[] = {SecondaryState::MACD, SecondaryState::KDJ, SecondaryState::RSI,
                                         SecondaryState::WR,   SecondaryState::CCI, SecondaryState::NONE,
                                         SecondaryState::ATR,  SecondaryState::ADX};

std::optional<SecondaryState> stateNamed(const QString &name)
{
    for (const SecondaryState state : menuStates) {
        if (secondaryStateName(state) == name)
            return state;
    }
    return std::nullopt;
}

} // namespace

FinancialIndicatorPicker::FinancialIndicatorPicker(Inputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    face_ = new QToolButton;
    face_->setObjectName(QStringLiteral("chart-indicator-picker"));
    face_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    face_->setMinimumWidth(140);
    connect(face_, &QToolButton::clicked, this, &FinancialIndicatorPicker::openMenu);
    layout->addWidget(face_);
    errorLabel_ = new QLabel;
    // Error text can contain anything, and a label left to detect the format might render part of
    // it as markup.
    errorLabel_->setTextFormat(Qt::PlainText);
    errorLabel_->setWordWrap(true);
    layout->addWidget(errorLabel_);
    rebuild();
}

void FinancialIndicatorPicker::setInputs(SecondaryState selected, FinancialIndicatorParameters::Ptr parameters)
{
    // The callbacks, services and preview candles stay as constructed, and a running switch keeps
    // its busy mark.
    inputs_.selected = selected;
    inputs_.parameters = std::move(parameters);
    rebuild();
}

void FinancialIndicatorPicker::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Texts are translated and the error colour is computed in rebuild(), so both have to be
    // renewed when the language or style changes.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        rebuild();
}

bool FinancialIndicatorPicker::enabled(const QString &kind) const
{
    const auto &instances = inputs_.parameters->professionalInstances();
    // A configured but hidden instance does not count as enabled. The parameter set must not be
    // null here.
    return std::ranges::any_of(instances, [&](const auto &one) { return one.kind() == kind && one.visible(); });
}

QString FinancialIndicatorPicker::faceText() const
{
    QStringList names;
    const SecondaryState selected = inputs_.selected;
    // ATR and ADX are left to the checks below, because they can be on beside the selected
    // indicator. MACD selected with a visible ATR instance reads "MACD / ATR", and ATR that is
    // both selected and visible is still named once.
    if (selected != SecondaryState::NONE && selected != SecondaryState::ATR && selected != SecondaryState::ADX)
        names.append(secondaryStateName(selected));
    if (enabled(QStringLiteral("ATR")) || selected == SecondaryState::ATR)
        names.append(QStringLiteral("ATR"));
    if (enabled(QStringLiteral("ADX")) || selected == SecondaryState::ADX)
        names.append(QStringLiteral("ADX"));
    return names.isEmpty() ? QStringLiteral("无") : names.join(QStringLiteral(" / "));
}

QString FinancialIndicatorPicker::entryLabel(SecondaryState state) const
{
    if (state == SecondaryState::NONE)
        return QStringLiteral("无");
    const QString name = secondaryStateName(state);
    QString summary;
    // These two can have several instances, so their labels are listed, hidden ones included. The
    // other kinds have a ready summary, looked up by the lower-case name.
    if (state == SecondaryState::ATR || state == SecondaryState::ADX) {
        QStringList labels;
        for (const ProfessionalConfiguration &one : inputs_.parameters->professionalInstances()) {
            if (one.kind() == name)
                labels.append(one.label());
        }
        summary = labels.join(QStringLiteral(" · "));
    } else {
        summary = inputs_.parameters->summary(name.toLower());
    }
    return (state == SecondaryState::ADX ? QStringLiteral("ADX / DMI") : name) + QStringLiteral("  ") + summary;
}

void FinancialIndicatorPicker::rebuild()
{
    const QString shown = fullDesktopText(faceText());
    // The mark is added after the text is cut to 220 px, so a long list of names cannot push the
    // arrow or the busy dots out.
    face_->setText(fontMetrics().elidedText(shown, Qt::ElideRight, 220) + (busy_ ? QStringLiteral("  …") : QStringLiteral("  ▾")));
    face_->setToolTip(fullDesktopText(QStringLiteral("技术指标")));
    face_->setEnabled(!busy_);
    errorLabel_->setVisible(error_.has_value());
    errorLabel_->setText(error_ ? fullDesktopText(*error_) : QString());
    QPalette palette = errorLabel_->palette();
    palette.setColor(QPalette::WindowText, IndicatorEditorControls::errorColor(this));
    errorLabel_->setPalette(palette);
}

void FinancialIndicatorPicker::openMenu()
{
    if (menu_)
        menu_->deleteLater();
    // Built anew at each opening, since the ticks, summaries and colours are fixed when the rows
    // are made.
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("chart-indicator-picker-menu"));
    FullDesktopMenuStyle::apply(*menu_);
    // Follows the button's width within limits: 140 px gives 260, 300 stays 300 and 500 gives 360.
    menu_->setMinimumWidth(std::clamp(face_->width(), 260, 360));
    menu_->setMaximumWidth(360);
    for (const SecondaryState state : menuStates) {
        const QString name = secondaryStateName(state);
        // The same rule as in faceText(): ATR and ADX are ticked when visible or selected, the
        // others only when selected, so several rows can carry a tick.
        const bool ticked = (state == SecondaryState::ATR || state == SecondaryState::ADX)
                                ? enabled(name) || inputs_.selected == state
                                : inputs_.selected == state;
        auto *row = new QWidget;
        row->setFixedHeight(36);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(8, 0, 6, 0);
        auto *entry = new QPushButton((ticked ? QStringLiteral("✓  ") : QStringLiteral("    ")) +
                                      fullDesktopText(entryLabel(state)));
        entry->setObjectName(QStringLiteral("indicator-select-") + name);
        entry->setFlat(true);
        entry->setStyleSheet(QStringLiteral("text-align: left; border: none; padding: 0; color: %1;")
                                 .arg((ticked ? FullDesktopPalette::blue(this) : FullDesktopPalette::text(this)).name()));
        connect(entry, &QPushButton::clicked, this, [this, name] {
            // A button inside a widget action does not close the menu by itself. Closing comes
            // first so that the popup is gone before a dialog opens.
            menu_->close();
            choose(name);
        });
        layout->addWidget(entry, 1);
        // The "none" row has no parameters to configure.
        if (state != SecondaryState::NONE) {
            auto *settings = new QToolButton;
            settings->setObjectName(QStringLiteral("indicator-configure-") + name);
            settings->setIcon(singleScaleBoxIcon(Icon::indicatorSpanner, FullDesktopPalette::muted(this)));
            settings->setAutoRaise(true);
            settings->setToolTip(
                fullDesktopText((state == SecondaryState::ADX ? QStringLiteral("ADX / DMI") : name) + QStringLiteral(" 参数")));
            connect(settings, &QToolButton::clicked, this, [this, name] {
                menu_->close();
                choose(QStringLiteral("settings:") + name);
            });
            layout->addWidget(settings);
        }
        auto *action = new QWidgetAction(menu_);
        // The action takes ownership of the row and belongs to the menu, so deleting the menu
        // frees the whole row.
        action->setDefaultWidget(row);
        menu_->addAction(action);
    }
    menu_->popup(face_->mapToGlobal(QPoint(0, face_->height())));
}

void FinancialIndicatorPicker::choose(const QString &value)
{
    // An error lasts until the next choice, whichever that is.
    error_.reset();
    rebuild();
    if (value.startsWith(QStringLiteral("settings:"))) {
        // The prefix is nine characters long, so "settings:MACD" becomes "macd", the lower-case
        // form that showFinancialIndicatorParameters() compares against.
        startDetached(configure(this, value.mid(9).toLower()), QStringLiteral("editing an indicator"));
        return;
    }
    // ATR and ADX are switched on and off in the parameter set, which leaves room for another
    // selected indicator; the remaining names replace the selection.
    if (value == u"ATR" || value == u"ADX") {
        startDetached(toggle(this, value), QStringLiteral("switching an indicator pane"));
        return;
    }
    // A name outside the menu table is ignored, as is a choice when the host gave no callback.
    if (const std::optional<SecondaryState> state = stateNamed(value); state && inputs_.onSelected)
        inputs_.onSelected(*state);
}

QCoro::Task<void> FinancialIndicatorPicker::configure(QPointer<FinancialIndicatorPicker> self, QString kind)
{
    QCoro::Task<FinancialIndicatorParameters::Ptr> editing = showFinancialIndicatorParameters(
        self, self->inputs_.parameters, kind, self->inputs_.previewCandles, self->inputs_.services);
    // The picker may be destroyed while the editor is open, so it is checked again before use. A
    // null result means the user cancelled, and the host is not told.
    const FinancialIndicatorParameters::Ptr changed = co_await std::move(editing);
    if (self && changed && self->inputs_.onParametersChanged)
        self->inputs_.onParametersChanged(changed);
}

QCoro::Task<void> FinancialIndicatorPicker::toggle(QPointer<FinancialIndicatorPicker> self, QString kind)
{
    // The busy flag disables the button, which keeps a second switch from starting out of the menu
    // while this one waits.
    self->busy_ = true;
    self->rebuild();
    const SecondaryState state = kind == u"ATR" ? SecondaryState::ATR : SecondaryState::ADX;
    // On by either route counts as on, so a selected ATR without a visible instance is switched
    // off by this click, matching the tick the user saw.
    const bool on = self->enabled(kind) || self->inputs_.selected == state;
    FinancialIndicatorParameters::Ptr changed;
    std::optional<QString> failure;
    try {
        QCoro::Task<FinancialIndicatorParameters::Ptr> switching =
            selectFinancialProfessionalIndicator(self->inputs_.parameters, kind, !on, self->inputs_.services.describe);
        changed = co_await std::move(switching);
    } catch (...) {
        failure = IndicatorEditorRules::failureText(std::current_exception());
    }
    if (!self)
        co_return;
    if (changed) {
        // Hiding the instances would not be enough while the state is also the selected one,
        // because the face and the tick look at both. The selection is therefore dropped to NONE
        // before the new set is reported.
        if (self->inputs_.selected == state && self->inputs_.onSelected)
            self->inputs_.onSelected(SecondaryState::NONE);
        if (self->inputs_.onParametersChanged)
            self->inputs_.onParametersChanged(changed);
    }
    // The callbacks run the host's code, which may have deleted the picker.
    if (!self)
        co_return;
    // Without a failure this leaves the error empty. A failed switch reports nothing to the host,
    // so the old set stays in force and only the message appears.
    self->error_ = failure;
    self->busy_ = false;
    self->rebuild();
}

} // namespace tavrin
