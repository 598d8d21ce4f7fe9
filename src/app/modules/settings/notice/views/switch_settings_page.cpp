/*
 * Builds one settings page twice from the same content description, once as a compact card and
 * once as a desktop frame, and keeps both in a stacked layout. Each form gets its own switch and
 * tile for every row, and the page's resizeEvent decides by width which form is shown. A tap calls
 * onChange_ with the switch name; the value comes back separately through the controller's
 * observable, to which the switches of both forms subscribe, so the hidden form stays in step. The
 * stored content, controller and callbacks must be set before the two builders run, because they
 * read them.
 */
#include "app/modules/settings/notice/views/switch_settings_page.h"

#include "app/modules/settings/controllers/settings_logic.h"
#include "app/modules/settings/widgets/settings_card_section.h"
#include "app/modules/settings/widgets/settings_card_tile.h"
#include "app/modules/settings/widgets/settings_desktop_action_tile.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/modules/settings/widgets/settings_desktop_shell.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/format/key_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/media/glyph_button.h"
#include "app/widgets/setting_item/settings_switch.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kRowGap = 12;

// A widget around one bold settings text that restyles it with the theme.
class ThemedTextPart : public QWidget {
public:
    // The constructor only creates the text. baseStyle() is pure virtual and cannot be called from
    // here, so each subclass calls applyTheme() at the end of its own constructor.
    ThemedTextPart(const QString &text, int maxLines, QWidget *parent)
        : QWidget(parent), text_(settingsText(text, this, maxLines))
    {
    }

protected:
    // The text style of the current theme, made bold.
    virtual TextStyle baseStyle() const = 0;
    // Runs after the text has its new style, so a subclass can renew other parts that hold a look
    // taken from the theme.
    virtual void restyled() {}

    // Calls virtual methods, so it may first run in a subclass constructor, once the members its
    // restyled() uses are set. The closing update() is for subclasses that paint with theme
    // colours themselves.
    void applyTheme()
    {
        TextStyle style = baseStyle();
        style.fontWeight = 700;
        styleSettingsText(*text_, style, ColorSchemeExtension::onSurfaceColor(this));
        restyled();
        update();
    }
    void changeEvent(QEvent *event) override
    {
        // The text keeps the style it was given, so a theme change reaches it only by applying the
        // style again here.
        if (event->type() == QEvent::StyleChange)
            applyTheme();
        QWidget::changeEvent(event);
    }

    FinancialText *text_;
};

// A label on a faintly filled, rounded box: no state, no action.
class InfoBox final : public ThemedTextPart {
public:
    InfoBox(const QString &label, QWidget *parent) : ThemedTextPart(label, 0, parent)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(14, 12, 14, 12);
        layout->addWidget(text_);
        applyTheme();
    }

protected:
    TextStyle baseStyle() const override { return TextSchemeExtension::bodyMediumTextStyle(this); }
    // The fill colour is read at each paint rather than stored, so after a theme change a repaint
    // is enough.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = ColorSchemeExtension::primaryColor(this);
        fill.setAlphaF(0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

// The compact app bar: back at the start, the title centred.
class CompactAppBar final : public ThemedTextPart {
public:
    // back_ is set before the body runs, which matters because applyTheme() ends in restyled(),
    // and that uses back_. An empty onBack is allowed: the button then does nothing.
    CompactAppBar(const QString &title, std::function<void()> onBack, QWidget *parent)
        : ThemedTextPart(title, 1, parent), back_(new GlyphButton(Icon::back, GlyphButton::titleBarLook(this, 20), this))
    {
        connect(back_, &QAbstractButton::clicked, this, [onBack = std::move(onBack)] {
            if (onBack)
                onBack();
        });
        text_->setAlignment(Qt::AlignCenter);
        applyTheme();
    }

    void setBarHeight(int height) { setFixedHeight(height); }

protected:
    TextStyle baseStyle() const override { return TextSchemeExtension::titleMediumTextStyle(this); }
    void restyled() override { back_->setLook(GlyphButton::titleBarLook(this, 20)); }
    // The bar has no layout and places its parts by hand. The title gets the same margin on both
    // sides, so it is centred in the whole bar and not in the space beside the button. With a
    // button 40 wide, side is 56, and in a bar 400 wide the title runs from 56 for 288 pixels.
    // qMax keeps its width from going negative in a very narrow bar.
    void resizeEvent(QResizeEvent *) override
    {
        back_->move(8, (height() - back_->sizeHint().height()) / 2);
        back_->resize(back_->sizeHint());
        const int side = back_->sizeHint().width() + 16;
        text_->setGeometry(side, 0, qMax(0, width() - 2 * side), height());
    }

private:
    GlyphButton *back_;
};

// Wraps content in a vertical scroll area that takes ownership of it. The content follows the
// viewport's width, which is why no horizontal bar is needed.
QScrollArea *scrolling(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // setWidget() turns on the content's background filling, so it has to come before the loop
    // that turns it off.
    scroll->setWidget(content);
    // The page's own background shows through.
    for (QWidget *layer : {static_cast<QWidget *>(scroll), scroll->viewport(), content}) {
        layer->setAutoFillBackground(false);
        layer->setAttribute(Qt::WA_TranslucentBackground);
        QPalette palette = layer->palette();
        palette.setColor(QPalette::Window, Qt::transparent);
        palette.setColor(QPalette::Base, Qt::transparent);
        layer->setPalette(palette);
    }
    return scroll;
}

// Stacks the children top to bottom in list order. The layout makes box their parent, so they may
// be created without one; with a null parent the box itself must be placed in another widget.
QWidget *column(const QList<QWidget *> &children, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowGap);
    for (QWidget *child : children)
        layout->addWidget(child);
    return box;
}

} // namespace

// The first widget added to a stacked layout becomes its current one, so the compact form is shown
// until a resize picks by width.
SwitchSettingsPage::SwitchSettingsPage(SwitchSettingsContent content, std::shared_ptr<SettingsLogic> logic,
                                       std::function<void(QString)> onChange, std::function<void()> onBack,
                                       QWidget *parent)
    : QWidget(parent), content_(std::move(content)), logic_(std::move(logic)), onChange_(std::move(onChange)),
      onBack_(std::move(onBack))
{
    forms_ = new QStackedLayout(this);
    compact_ = buildCompact();
    desktop_ = buildDesktop();
    forms_->addWidget(compact_);
    forms_->addWidget(desktop_);
}

SwitchSettingsPage::~SwitchSettingsPage() = default;

// Makes one switch and ties it to the controller in both directions: clicks go out through
// onChange_, values come in through the observable. It is called once per row and form, so one row
// ends up with two independent switches.
SettingsSwitch *SwitchSettingsPage::switchFor(const SwitchSettingsRow &row, QWidget *parent)
{
    auto *toggle = new SettingsSwitch(parent);
    // The name is copied into the lambda, which outlives the row reference. onChange_ is called
    // unchecked, so the page needs a callable one.
    connect(toggle, &QAbstractButton::clicked, this, [this, name = row.switchName] { onChange_(name); });
    // A name the controller does not know gives null. The switch then keeps its initial state and
    // follows nothing, though a click still reports the name.
    if (const Observable<bool> *value = logic_->switchNamed(row.switchName)) {
        toggle->setOn((*value)());
        subscriptions_.push_back(value->subscribe([toggle](const bool &on) { toggle->setOn(on); }));
    }
    return toggle;
}

QWidget *SwitchSettingsPage::buildCompact()
{
    auto *form = new QWidget(this);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    appBar_ = new CompactAppBar(keyText(content_.titleKey), onBack_, form);
    layout->addWidget(appBar_);
    QList<QWidget *> tiles;
    for (const SwitchSettingsRow &row : content_.rows) {
        SettingsSwitch *toggle = switchFor(row, form);
        // The tile's own action does the same as the switch's click handler, so a tap beside the
        // switch has the same effect as one on it.
        auto *tile = new SettingsCardTile({keyText(row.titleKey), lineIcon(row.glyph),
                                           [this, name = row.switchName] { onChange_(name); }, toggle,
                                           std::nullopt, std::nullopt, false});
        // Both lists grow in the order of content_.rows, so index i in switches() and in rows()
        // means the same row.
        compactSwitches_ << toggle;
        compactRows_ << tile;
        tiles << tile;
    }
    auto *section = new SettingsCardSection(keyText(content_.titleKey), lineIcon(content_.sectionGlyph), tiles);
    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(16, 16, 16, 16);
    bodyLayout->addWidget(section);
    // Takes up the spare height, so the card stays at the top when the window is taller than the
    // content.
    bodyLayout->addStretch(1);
    layout->addWidget(scrolling(body, form), 1);
    return form;
}

QWidget *SwitchSettingsPage::buildDesktop()
{
    QList<QWidget *> boxes;
    // The boxes start without a parent and get one when column() adds them to its layout.
    for (const QString &key : content_.infoKeys)
        boxes << new InfoBox(keyText(key), nullptr);
    auto *side = new SettingsDesktopPanel(content_.sideTitle, content_.sideDescription, column(boxes, nullptr));
    QList<QWidget *> tiles;
    for (const SwitchSettingsRow &row : content_.rows) {
        SettingsSwitch *toggle = switchFor(row, this);
        auto *tile = new SettingsDesktopActionTile({keyText(row.titleKey), row.desktopSubtitle,
                                                    lineIcon(row.glyph), toggle, false, std::nullopt,
                                                    [this, name = row.switchName] { onChange_(name); }});
        desktopSwitches_ << toggle;
        desktopRows_ << tile;
        tiles << tile;
    }
    auto *panel = new SettingsDesktopPanel(keyText(content_.titleKey), content_.contentDescription,
                                           column(tiles, nullptr));
    auto *main = new QWidget;
    auto *mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(panel);
    mainLayout->addStretch(1);
    // The shell puts the scrolling main area and the side panel together. Only the main area is
    // wrapped in scrolling().
    return new SettingsDesktopShell({keyText(content_.titleKey), content_.shellSubtitle,
                                     lineIcon(content_.shellGlyph), scrolling(main, nullptr), side, onBack_},
                                    this);
}

// Asks the layout and not the width, so switches() and rows() match the form really on screen.
bool SwitchSettingsPage::isDesktopForm() const
{
    return forms_->currentWidget() == desktop_;
}

QList<SettingsSwitch *> SwitchSettingsPage::switches() const
{
    return isDesktopForm() ? desktopSwitches_ : compactSwitches_;
}

QList<QWidget *> SwitchSettingsPage::rows() const
{
    return isDesktopForm() ? desktopRows_ : compactRows_;
}

void SwitchSettingsPage::resizeEvent(QResizeEvent *event)
{
    const qreal width = event->size().width();
    forms_->setCurrentWidget(DesktopLayoutContext::isDesktopFrame(width) ? desktop_ : compact_);
    // The header knows appBar_ only as a QWidget, since CompactAppBar is local to this source
    // file. The cast holds because buildCompact() sets it to nothing else. The height is renewed
    // on each resize, even while the desktop form is shown.
    static_cast<CompactAppBar *>(appBar_)->setBarHeight(
        withPad(width, 56, qRound(ScreenAdapter::instance().scaledHeight(80))));
    QWidget::resizeEvent(event);
}

} // namespace tavrin
