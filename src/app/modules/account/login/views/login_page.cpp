/*
 * Lays out the sign-in page as one card in a scroll area, with three coloured orbs behind it.
 * Nothing is built in the constructor beyond the orbs and the empty scroll area: the first resize
 * event calls build, and later ones call it again only when the size crosses between the compact
 * and the wide layout. Each build throws away the old panes and makes new ones on the same
 * controller, which therefore carries the state that must survive. The orbs are placed after that,
 * since their sizes depend on the layout chosen.
 */
#include "app/modules/account/login/views/login_page.h"

#include "app/modules/account/login/controllers/login_logic.h"
#include "app/modules/account/login/views/login_auth_pane.h"
#include "app/modules/account/login/views/login_page_dialogs.h"
#include "app/modules/account/login/views/login_themed_frame.h"
#include "app/modules/account/login/views/login_workspace_pane.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/layout/ambient_orb.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "theme/sign_in_role_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kCompactMaxWidth = 560;
constexpr int kWideMaxWidth = 1220;
// At the greatest card width the workspace gets 1220 - 448 - 1 = 771, the 1 being the divider.
constexpr int kAuthPaneWidth = 448;

// The rounded, bordered card that holds both panes.
class LoginCard : public LoginThemedFrame {
public:
    // Called from this constructor because a call made in the base class's constructor would not
    // reach the override.
    explicit LoginCard(QWidget *parent) : LoginThemedFrame(parent) { applyTheme(); }

protected:
    void applyTheme() override
    {
        setBox(ColorSchemeExtension::surfaceColor(this), ColorSchemeExtension::outlineVariantColor(this), 28);
    }
};

// The 1-pixel line between the two panes.
class LoginDivider : public LoginThemedFrame {
public:
    explicit LoginDivider(QWidget *parent) : LoginThemedFrame(parent)
    {
        setFixedWidth(1);
        applyTheme();
    }

protected:
    void applyTheme() override { setBox(ColorSchemeExtension::outlineVariantColor(this), QColor(), 0); }
};

// The orbs' colours, in the order top left, top right, bottom.
QColor orbColor(const QWidget *context, int index)
{
    QColor color = index == 0 ? ColorSchemeExtension::primaryColor(context)
                   : index == 1 ? QColor::fromRgba(signInRoleColors(schemeBrightness(context)).previewGreen)
                                : QColor(Qt::white);
    color.setAlphaF(index == 2 ? 0.10 : 0.16);
    return color;
}

} // namespace

// researchEntry_ is copied from flows in the initialiser list, before the body moves flows into
// the dialogs.
LoginPage::LoginPage(LoginFlowPages flows, DependencyContainer &container)
    : logic_(container.find<LoginLogic>()), researchEntry_(flows.offlineResearchEntry), scroll_(new QScrollArea(this))
{
    dialogs_ = std::make_shared<LoginPageDialogs>(this, std::move(flows));
    logic_->setFlowDialogs(dialogs_);
    // The orbs start at diameter 0, so that applyTheme has objects to colour; 0 matches none of
    // the sizes in placeOrbs, which replaces them on its first run.
    for (std::size_t index = 0; index < orbs_.size(); ++index)
        orbs_[index] = new AmbientOrb(0, this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    // The viewport and the holder inside it stay unfilled so that the orbs show through; the page
    // itself paints the background.
    scroll_->viewport()->setAutoFillBackground(false);
    setAutoFillBackground(true);
    applyTheme();
}

// The controller holds the dialogs weakly: they end with the page.
LoginPage::~LoginPage() = default;

bool LoginPage::isCompactFor(QSize available)
{
    // One short side is enough for the compact layout: a wide but low window gets it too.
    return available.width() < wideMinimum.width() || available.height() < wideMinimum.height();
}

// On the first call takeWidget returns null, and deleting null does nothing. Later, deleting the
// holder also deletes the card and both panes, so card_, workspace_ and auth_ point at freed
// objects until they are set again below; nothing may use them in between.
void LoginPage::build(bool compact)
{
    compact_ = compact;
    built_ = true;
    // The old panes go first: the new form must not be detached by them.
    delete scroll_->takeWidget();
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *outer = new QHBoxLayout(holder);
    const int margin = compact ? 24 : 32;
    outer->setContentsMargins(margin, margin, margin, margin);
    card_ = new LoginCard(holder);
    card_->setMaximumWidth(compact ? kCompactMaxWidth : kWideMaxWidth);
    workspace_ = new LoginWorkspacePane(compact, card_);
    auth_ = new LoginAuthPane(logic_, compact, card_, researchEntry_);
    if (compact) {
        auto *column = new QVBoxLayout(card_);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(workspace_);
        column->addWidget(auth_);
    } else {
        auto *row = new QHBoxLayout(card_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(workspace_, 1);
        row->addWidget(new LoginDivider(card_));
        auth_->setFixedWidth(kAuthPaneWidth);
        row->addWidget(auth_);
    }
    // Vertical centring leaves the card at its own height, while its width grows up to the maximum
    // set above.
    outer->addWidget(card_, 1, Qt::AlignVCenter);
    // The scroll area takes ownership of the holder, whose layout is complete by now.
    scroll_->setWidget(holder);
}

void LoginPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scroll_->setGeometry(rect());
    // The page's own size decides, not the viewport's, so a scroll bar that appears cannot flip
    // the layout back and forth.
    const bool compact = isCompactFor(event->size());
    if (!built_ || compact != compact_)
        build(compact);
    placeOrbs();
}

void LoginPage::placeOrbs()
{
    const double sizes[3] = {compact_ ? 260.0 : 360.0, compact_ ? 240.0 : 320.0, compact_ ? 280.0 : 420.0};
    for (std::size_t index = 0; index < orbs_.size(); ++index) {
        // A reference to the array slot, so that the new orb assigned below replaces the deleted
        // one for applyTheme as well.
        AmbientOrb *&orb = orbs_[index];
        if (orb->diameter() != sizes[index]) {
            delete orb;
            orb = new AmbientOrb(sizes[index], this);
            orb->setColor(orbColor(this, int(index)));
            // A child created after its parent is visible stays hidden until it is shown.
            orb->show();
        }
        // An orb with a side of 360 at index 0 goes to -120, -120. At index 1 a side of 320 on a
        // page 1300 wide gives 1300 - 213 = 1087 across and -80 down. The last one has half its
        // height below the page.
        const int side = orb->width();
        // Partly outside the page, behind the card.
        const QPoint place = index == 0   ? QPoint(-side / 3, -side / 3)
                             : index == 1 ? QPoint(width() - side * 2 / 3, -side / 4)
                                          : QPoint(width() / 2 - side / 2, height() - side / 2);
        orb->move(place);
        // A new child lands on top of its siblings, so without this the orb would cover the scroll
        // area.
        orb->lower();
    }
}

void LoginPage::applyTheme()
{
    for (std::size_t index = 0; index < orbs_.size(); ++index)
        orbs_[index]->setColor(orbColor(this, int(index)));
}

void LoginPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
