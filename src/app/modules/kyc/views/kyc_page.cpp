/*
 * Builds the compact and the desktop form from the controller's present records, and builds them
 * anew instead of updating widgets in place. A record change reaches the page through the
 * subscriptions made in buildCompact(), and a style change through changeEvent(); both end in
 * rebuildLater(). Each builder stores the widgets it makes in its own FormParts, and the accessors
 * read the set of the form now shown. A tap on a step runs the controller's task detached from the
 * page, and its result comes back only as a record change.
 */
#include "app/modules/kyc/views/kyc_page.h"

#include "app/modules/kyc/bindings/kyc_binding.h"
#include "app/modules/kyc/controllers/kyc_logic.h"
#include "app/modules/kyc/controllers/kyc_status_config.h"
#include "app/modules/kyc/views/kyc_dot.h"
#include "app/modules/kyc/views/kyc_step_view.h"
#include "app/modules/settings/centre/views/settings_app_bar.h"
#include "app/widgets/icons/svg_icon_catalogue.h"
#include "app/modules/settings/centre/views/settings_page_parts.h"
#include "app/modules/settings/centre/views/settings_scroll_area.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/modules/settings/widgets/settings_desktop_shell.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/network_image/round_network_image.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kCompactCardGap = 24;
constexpr int kDesktopGap = 18;
constexpr int kProgressRowGap = 12;
constexpr int kDotSide = 8;
// Keeps the panels clear of the main area's scroll bar.
constexpr int kScrollBarRoom = 12;

// An outlined pill around one short text.
class OutlinedPill final : public QWidget {
public:
    // The fixed size policy keeps the pill at the size of its label plus margins, so a wide layout
    // does not stretch it.
    OutlinedPill(const QString &label, QColor colour, QWidget *parent = nullptr) : QWidget(parent), colour_(colour)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 2, 10, 2);
        FinancialText *text = settingsText(label, this);
        styleSettingsText(*text, TextSchemeExtension::labelSmallTextStyle(this), colour);
        row->addWidget(text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor border = colour_;
        border.setAlphaF(0.6);
        painter.setPen(QPen(border, 1));
        painter.setBrush(Qt::NoBrush);
        // A one pixel pen is centred on the path, so the box is moved in by half a pixel to keep
        // the outline inside the widget. A 60 by 20 widget gives a 59 by 19 box with a radius of
        // 9.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    QColor colour_;
};

// Shared by the step views and the progress rows, so one status has the same colour in both
// places.
QColor statusColour(StageStatusEnum status, const QWidget *context)
{
    return KycStatusAccent::of(status).resolve(ColorSchemeExtension::primaryColor(context),
                                               ColorSchemeExtension::onSurfaceColor(context));
}

} // namespace

// The forms are built in this constructor's body because the builders are overrides of this class
// and read logic_, which must be set first.
KycPage::KycPage(QWidget *parent) : SettingsFormsPage(parent), logic_(KycBinding::logic(DependencyContainer::instance()))
{
    buildForms();
}

KycPage::~KycPage() = default;

const KycPage::FormParts &KycPage::shown() const
{
    return isDesktopForm() ? desktop_ : compact_;
}

KycStepView *KycPage::step(int index) const
{
    // The index is 0 for identity verification and 1 for the account opening. at() throws
    // std::out_of_range for anything else; a negative index turns into a huge one and throws too.
    return shown().steps.at(static_cast<std::size_t>(index));
}

FinancialText *KycPage::userNameText() const
{
    return shown().name;
}

bool KycPage::showsUnverified() const
{
    // The pointer doubles as the flag: profile() leaves it null when both steps are complete.
    return shown().unverified != nullptr;
}

namespace {

// Holds the controller for the whole step: the page may go while the web
// form is open.
QCoro::Task<void> runStep(std::shared_ptr<KycLogic> logic, int index)
{
    if (index == 0)
        co_await logic->navigateToStep1();
    else
        co_await logic->navigateToStep2();
}

} // namespace

// Does not wait for the web page to be left. Nothing is redrawn from here either: the status is
// asked again by the controller, and the watch rebuilds the forms when it changes.
void KycPage::navigate(int index)
{
    startDetached(runStep(logic_, index), QStringLiteral("identity verification step"));
}

// Gathers all a step view needs up front, as the view takes its settings once. The view is made
// without a parent, so the caller must place it in a layout, and it is also noted in parts for
// step().
KycStepView *KycPage::stepView(int index, bool compact, FormParts &parts)
{
    const KycLogic &logic = *logic_;
    const bool first = index == 0;
    const StageStatusEnum status = first ? logic.kycStatus() : logic.accountStatus();
    KycStepView::Settings settings;
    settings.form = compact ? KycStepView::Form::compact : KycStepView::Form::desktop;
    settings.title = settingsKey(first ? "kyc_step1Title" : "kyc_step2Title");
    // The remark is passed whatever the status is; account() uses it only after a failure.
    settings.config = first ? KycStatusConfig::identity(status)
                            : KycStatusConfig::account(status, logic.accountFailureReason());
    settings.items = first ? KycStatusConfig::identityItems() : KycStatusConfig::accountItems();
    if (compact && !first)
        settings.itemsLead = settingsKey("kyc_complianceTip");
    settings.statusColor = statusColour(status, this);
    settings.pendingHintAtEnd = first;
    // The second step stays visible but inactive until the first is approved. With identity
    // pending and the account unsubmitted, its button is drawn in the disabled colours and does
    // not call onTap.
    settings.active = first || logic.kycCompleted();
    // Capturing the bare page pointer relies on the view living inside this page's forms, so it
    // must not be handed to an owner that outlives the page.
    settings.onTap = [this, index] { navigate(index); };
    auto *view = new KycStepView(std::move(settings));
    parts.steps.at(static_cast<std::size_t>(index)) = view;
    return view;
}

QWidget *KycPage::unverifiedPill()
{
    return new OutlinedPill(settingsKey("kyc_unverified"), ColorSchemeExtension::onSurfaceColor(this));
}

// Used by both forms, which differ only in the avatar's size and in the parts that are filled.
QWidget *KycPage::profile(bool compact, FormParts &parts)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto *avatar = new RoundNetworkImage(compact ? 30 : 26, NetworkImageLoader::shared(), box);
    avatar->setLook({ColorSchemeExtension::onSurfaceContainerHigh(this), svgLineIcon(Icon::pagePerson),
                     ColorSchemeExtension::onSurfaceVariantColor(this)});
    avatar->setAddress(logic_->userAvatar());
    row->addWidget(avatar, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    const QString name = logic_->userName();
    // A name is the user's own text: shown as it is.
    parts.name = new FinancialText(name.isEmpty() ? QStringLiteral("User") : name,
                                   {.maxLines = 1, .overflow = TextOverflow::ellipsis, .translate = false}, box);
    TextStyle nameStyle = TextSchemeExtension::titleMediumTextStyle(this);
    nameStyle.fontWeight = 800;
    styleSettingsText(*parts.name, nameStyle, ColorSchemeExtension::onSurfaceColor(this));
    texts->addWidget(parts.name);
    // The same parts are filled again on each rebuild. Without this reset, showsUnverified() would
    // still see the pill of the form before once both steps are complete.
    parts.unverified = nullptr;
    if (!logic_->isFullyVerified()) {
        parts.unverified = unverifiedPill();
        texts->addWidget(parts.unverified, 0, Qt::AlignLeft);
    }
    row->addLayout(texts, 1);
    return box;
}

// Besides returning the row, this adds its label to progressLabels_, so the list follows the order
// of the calls.
QWidget *KycPage::progressRow(const QString &title, StageStatusEnum status)
{
    const QColor colour = statusColour(status, this);
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new KycDot(colour, kDotSide, line), 0, Qt::AlignVCenter);
    FinancialText *name = settingsText(title, line);
    styleSettingsText(*name, TextSchemeExtension::bodyMediumTextStyle(this), ColorSchemeExtension::onSurfaceColor(this));
    row->addWidget(name, 1);
    // The label keeps its whole width; the title wraps beside it.
    FinancialText *label = settingsText(keyText(KycStatusAccent::of(status).labelKey), line);
    label->setWordWrap(false);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    TextStyle labelStyle = TextSchemeExtension::labelMediumTextStyle(this);
    labelStyle.fontWeight = 700;
    styleSettingsText(*label, labelStyle, colour);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    progressLabels_ << label;
    return line;
}

// The subscriptions made here serve the desktop form as well, since a rebuild covers both.
// buildDesktop() adds none, or one change would call back twice.
QWidget *KycPage::buildCompact()
{
    // Built first: the records' listeners go with the forms they redraw.
    for (Subscription &subscription : logic_->watch([this] { rebuildLater(); }))
        keep(std::move(subscription));
    auto *bar = new SettingsAppBar(settingsKey("kyc_title"), &settingsGoBack);
    setCompactAppBar(bar);
    FinancialText *description = settingsText(settingsKey("kyc_description"), nullptr);
    styleSettingsText(*description, TextSchemeExtension::bodyMediumTextStyle(this),
                      ColorSchemeExtension::onSurfaceVariantColor(this));
    QWidget *steps = settingsColumn({stepView(0, true, compact_), stepView(1, true, compact_)}, kCompactCardGap);
    return settingsCompactForm(this, bar, {profile(true, compact_), description, steps});
}

QWidget *KycPage::buildDesktop()
{
    // The labels of the last build go away with their form. Without clearing, the list would keep
    // their dangling pointers and grow by two on each rebuild.
    progressLabels_.clear();
    QWidget *main = settingsColumn(
        {new SettingsDesktopPanel(settingsKey("kyc_step1Title"), QStringLiteral("验证个人资料、身份证件与人脸信息"),
                                  stepView(0, false, desktop_)),
         new SettingsDesktopPanel(settingsKey("kyc_step2Title"), QStringLiteral("完成交易账户适当性评估与开户合规审核"),
                                  stepView(1, false, desktop_))},
        kDesktopGap, QMargins(0, 0, kScrollBarRoom, 0), true);
    FinancialText *description = settingsText(settingsKey("kyc_description"), nullptr);
    styleSettingsText(*description, TextSchemeExtension::bodyMediumTextStyle(this),
                      ColorSchemeExtension::onSurfaceVariantColor(this));
    auto *holder = new SettingsDesktopPanel(QStringLiteral("认证资料"), QStringLiteral("账户持有人与认证状态"),
                                            settingsColumn({profile(false, desktop_), description}, 14));
    // A braced list is evaluated from left to right, so progressLabels_ holds the identity label
    // at 0 and the account label at 1.
    auto *progress = new SettingsDesktopPanel(
        QStringLiteral("进度概览"), QStringLiteral("查看两步认证进度"),
        settingsColumn({progressRow(settingsKey("kyc_step1Title"), logic_->kycStatus()),
                        progressRow(settingsKey("kyc_step2Title"), logic_->accountStatus())},
                       kProgressRowGap));
    // The side's panels are narrow: their wrapped texts need more height
    // than the panels' own hint (taken at their wide preferred width).
    for (QWidget *panel : {static_cast<QWidget *>(holder), static_cast<QWidget *>(progress)})
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QWidget *side = settingsColumn({holder, progress}, kDesktopGap, {}, true);
    // Only the main column is put in a scroll area here; the side column is handed to the shell as
    // it is.
    return new SettingsDesktopShell({settingsKey("kyc_title"), QStringLiteral("完成身份验证与账户适当性评估"),
                                     svgLineIcon(Icon::pageShield), new SettingsScrollArea(main), side,
                                     &settingsGoBack},
                                    this);
}

// The base class still gets each event, the style change included, so its own handling is kept.
void KycPage::changeEvent(QEvent *event)
{
    // Colours are read when the forms are built: a new theme builds them again.
    if (event->type() == QEvent::StyleChange)
        rebuildLater();
    SettingsFormsPage::changeEvent(event);
}

} // namespace tavrin
