/*
 * Builds two sample settings pages from the real settings widgets: the desktop shell with panels
 * and a side box, and the compact cards beside a painted confirmation dialog. Small factories make
 * the icons, switches, tiles and cards, and column() stacks them. The factories return widgets
 * without a parent, which belong to nobody until a layout or an enclosing widget takes them.
 * Callbacks are empty, so the pages look complete but clicking a row runs no action. Both entry
 * points install the translator before they make any text.
 */
#include "app/widgets/setting_item/settings_switch.h"
#include "screenshots/settings_frame_gallery.h"

#include "app/widgets/financial_text/financial_text.h"
#include "app/modules/settings/widgets/settings_card_section.h"
#include "app/modules/settings/widgets/settings_card_tile.h"
#include "app/modules/settings/widgets/settings_desktop_action_tile.h"
#include "app/modules/settings/widgets/settings_desktop_confirm_dialog.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/modules/settings/widgets/settings_desktop_shell.h"
#include "app/localization/key_translator.h"
#include "app/utils/format/key_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "screenshots/gallery_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace tavrin {

namespace {

// Takes a translation key in Latin-1, while source() below takes literal UTF-8 text that does not
// go through keyText(). Mixing them up would show a raw key or look up a sentence as a key.
QString key(const char *name) { return keyText(QString::fromLatin1(name)); }

QString source(const char *text) { return QString::fromUtf8(text); }

// A stroked outline on a 48-point canvas; the views tint it.
using Stroke = QList<QPointF>;

// Strokes and boxes on a 48-point canvas, drawn as outlines; the views
// tint them.
QIcon outlineIcon(const QList<Stroke> &strokes, const std::function<void(QPainterPath &)> &extra = {})
{
    // The strokes and whatever extra adds end up in one path, so a single pen draws the whole icon
    // with the same width and round ends.
    QPainterPath path;
    for (const Stroke &stroke : strokes) {
        // first() needs at least one point, so a stroke must not be empty. A stroke of one point
        // only moves the pen and adds no line.
        path.moveTo(stroke.first());
        for (const QPointF &point : stroke.mid(1))
            path.lineTo(point);
    }
    if (extra)
        extra(path);
    QPixmap canvas(96, 96);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 48-point canvas onto 96 pixels: point (24, 6) lands on pixel (48, 12), and the 3.6
    // pen becomes 7.2 pixels wide.
    painter.scale(2, 2);
    painter.setPen(QPen(Qt::black, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    return QIcon(canvas);
}

QIcon lockIcon()
{
    // The first stroke is the shackle, rising from y 21 to its top at (24, 6) and back down; the
    // second is the keyhole. The box added by the lambda starts at y 21, so the shackle's ends
    // meet its upper edge.
    return outlineIcon({{{16, 21}, {16, 14}, {19, 8}, {24, 6}, {29, 8}, {32, 14}, {32, 21}}, {{24, 29}, {24, 34}}},
                       [](QPainterPath &path) { path.addRoundedRect(QRectF(10, 21, 28, 21), 4, 4); });
}

QIcon keyIcon()
{
    return outlineIcon({{{22, 24}, {42, 24}, {42, 30}}, {{36, 24}, {36, 31}}},
                       [](QPainterPath &path) { path.addEllipse(QRectF(6, 16, 16, 16)); });
}

QIcon bellIcon()
{
    return outlineIcon({{{20, 40}, {28, 40}}}, [](QPainterPath &path) {
        // The bell's two curves meet at the top, (24, 8), and closeSubpath() draws the rim from
        // (37, 35) back to (11, 35). The separate stroke at y 40 is the clapper.
        path.moveTo(11, 35);
        path.cubicTo(15, 30, 12, 9, 24, 8);
        path.cubicTo(36, 9, 33, 30, 37, 35);
        path.closeSubpath();
    });
}

QIcon loginIcon()
{
    return outlineIcon({{{26, 8}, {38, 8}, {38, 40}, {26, 40}}, {{8, 24}, {28, 24}}, {{21, 17}, {28, 24}, {21, 31}}});
}

QIcon chartIcon() { return outlineIcon({{{8, 36}, {18, 24}, {26, 30}, {40, 12}}, {{8, 41}, {40, 41}}}); }

QIcon candleIcon()
{
    // The wicks stop where the bodies begin: the left body covers y 16 to 32 and the right one y
    // 12 to 32, so no line crosses the hollow boxes.
    return outlineIcon({{{15, 6}, {15, 16}}, {{15, 32}, {15, 42}}, {{33, 6}, {33, 12}}, {{33, 32}, {33, 42}}},
                       [](QPainterPath &path) {
                           path.addRect(QRectF(11, 16, 8, 16));
                           path.addRect(QRectF(29, 12, 8, 20));
                       });
}

QIcon warningIcon()
{
    return outlineIcon({{{24, 7}, {42, 39}, {6, 39}, {24, 7}}, {{24, 18}, {24, 28}}, {{24, 33}, {24, 34}}});
}

SettingsSwitch *switchOf(bool on)
{
    auto *toggle = new SettingsSwitch;
    toggle->setOn(on);
    return toggle;
}

// The signed-in account in a faintly filled box, as the security page's
// side panel shows it: data, so not translated.
class AccountBox : public QWidget {
public:
    explicit AccountBox(const QString &account)
        : text_(new FinancialText(account, FinancialTextOptions{.translate = false}, this))
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 14, 16, 14);
        column->addWidget(text_);
        // Needed here as well as in changeEvent(), because the text must have its style before any
        // style change arrives.
        applyTheme();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(FullDesktopPalette::line(this), 1));
        painter.setBrush(FullDesktopPalette::raised(this));
        // Moving the edges in by half a pixel centres the 1-pixel pen on pixel rows: a box 200
        // wide is outlined from 0.5 to 199.5. On the bare rectangle the line would straddle the
        // edge and be partly clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    void changeEvent(QEvent *event) override
    {
        // The text style is a copy of theme values, so it has to be rebuilt when the style
        // changes. The box colours are read anew at each paint and need no such step.
        if (event->type() == QEvent::StyleChange)
            applyTheme();
        QWidget::changeEvent(event);
    }

private:
    void applyTheme()
    {
        TextStyle style = TextSchemeExtension::titleMediumTextStyle(this);
        style.fontWeight = 800;
        style.fontSize = 18;
        style.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
        applyTextStyle(*text_, style);
    }

    FinancialText *text_;
};

// The layout makes the views children of the holder, so whoever owns the holder owns them too. The
// margins are zero so that nested columns add no inset of their own.
QWidget *column(const QList<QWidget *> &views, int spacing)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *view : views)
        layout->addWidget(view);
    return holder;
}

// The title is a translation key but the subtitle is literal text. A row whose subtitle is a key
// has to build its SettingsDesktopActionTile directly, as the deletion row does.
SettingsDesktopActionTile *tile(const char *title, const char *subtitle, const QIcon &icon, QWidget *trailing,
                                bool arrow, std::optional<QColor> accent = std::nullopt)
{
    return new SettingsDesktopActionTile({key(title), source(subtitle), icon, trailing, arrow, accent, [] {}});
}

// The page's main column, scrolling when it does not fit.
QWidget *scrolling(QWidget *content)
{
    auto *holder = column({content}, 0);
    // The cast relies on column() always using a QVBoxLayout. The stretch takes up spare height,
    // so short content stays at the top instead of being spread out.
    static_cast<QVBoxLayout *>(holder->layout())->addStretch(1);
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(holder);
    area->viewport()->setAutoFillBackground(false);
    // Must come after setWidget(), which turns the holder's background filling on. With it off
    // here and on the viewport, the shell's own background shows through.
    holder->setAutoFillBackground(false);
    return area;
}

} // namespace

std::unique_ptr<QWidget> settingsFrameGallery()
{
    KeyTranslator::install();
    auto *side = new SettingsDesktopPanel(source("账户保护"), source("安全设置修改后立即生效"),
                                          new AccountBox(QStringLiteral("trader@tavrin.example")));

    auto *security = new SettingsDesktopPanel(
        key("settingPage_security"), source("重置密码或找回账户"),
        tile("resetPassword_title", "修改密码与账户找回方式", keyIcon(), nullptr, true));
    auto *notices = new SettingsDesktopPanel(
        key("settingPage_notice_title"), source("选择需要接收的账户通知"),
        column({tile("settingPage_notice_login", "账户在新设备登录时通知", loginIcon(), switchOf(true), false),
                tile("settingPage_notice_price", "接收自选产品价格与涨跌提醒", chartIcon(), switchOf(false), false),
                tile("settingPage_notice_trading", "接收委托成交与状态通知", candleIcon(), switchOf(true), false)},
               12));
    // The tile is built directly because its subtitle is a key, which tile() would pass on as
    // literal text.
    auto *deletion = new SettingsDesktopPanel(
        key("deleteAccount_title"), source("注销账户后将无法恢复"),
        new SettingsDesktopActionTile({key("deleteAccount_title"), key("deleteAccount_tip_confirm"), warningIcon(),
                                       nullptr, true, QColor(0xFFE5484D), [] {}}));

    return std::make_unique<SettingsDesktopShell>(SettingsDesktopShell::Settings{
        key("settingPage_security"), source("管理登录密码与账户安全"), lockIcon(),
        scrolling(column({security, notices, deletion}, 18)), side, [] {}});
}

namespace {

// The confirmation dialog as it stands over a page: the scrim and the
// dialog's own picture, centred.
class DialogPreview : public QWidget {
public:
    // The dialog is a child of the preview and is never shown; paintEvent() draws a picture of it
    // instead, so it appears inside the page rather than as a window.
    DialogPreview()
        : dialog_(new SettingsDesktopConfirmDialog(
              {warningIcon(), key("deleteAccount_tip_confirmTitle"), key("deleteAccount_tip_confirm"),
               key("deleteAccount_confirmBtn"), [] {}, key("Cancel"), [] {}},
              this))
    {
        dialog_->setAttribute(Qt::WA_DontShowOnScreen);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // fromRgba() keeps the alpha byte: 0x99 is 153 of 255, a 60% black. The plain QColor
        // constructor would ignore it and paint solid black.
        painter.fillRect(rect(), QColor::fromRgba(0x99000000));
        // A dialog that was never shown may still have a pending layout, so it is activated before
        // the grab.
        dialog_->layout()->activate();
        const QPixmap picture = dialog_->grab();
        // A pixmap's size is in device pixels while the painter works in logical ones: 800 pixels
        // at a ratio of 2 give a width of 400. Centring with the raw size would shift the picture
        // on a scaled display.
        const QSizeF size = QSizeF(picture.size()) / picture.devicePixelRatio();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), picture);
    }

private:
    SettingsDesktopConfirmDialog *dialog_;
};

// Unlike tile(), the subtitle is passed as finished text, so callers translate it themselves with
// key().
SettingsCardTile *card(const char *title, const QIcon &icon, QWidget *trailing, bool arrow,
                       std::optional<QString> subtitle = std::nullopt, std::optional<QColor> accent = std::nullopt)
{
    return new SettingsCardTile({key(title), icon, [] {}, trailing, std::move(subtitle), accent, arrow});
}

} // namespace

std::unique_ptr<QWidget> settingsCardsGallery()
{
    KeyTranslator::install();
    // The compact cards are laid out at the design size, whatever size an
    // earlier screen left behind.
    ScreenAdapter::instance().setSize(QSizeF(ScreenAdapter::designWidth, ScreenAdapter::designHeight));
    auto page = std::make_unique<GalleryPage>();
    auto *cards = column(
        {new SettingsCardSection(key("settingPage_security"), lockIcon(),
                                 {card("resetPassword_title", keyIcon(), nullptr, true, key("errorTip_passwordFormat"))}),
         new SettingsCardSection(key("settingPage_notice_title"), bellIcon(),
                                 {card("settingPage_notice_login", loginIcon(), switchOf(true), false),
                                  card("settingPage_notice_price", chartIcon(), switchOf(false), false),
                                  card("settingPage_notice_trading", candleIcon(), switchOf(true), false)}),
         new SettingsCardSection(key("deleteAccount_title"), warningIcon(),
                                 {card("deleteAccount_title", warningIcon(), nullptr, true, std::nullopt,
                                       QColor(0xFFE5484D))})},
        18);
    static_cast<QVBoxLayout *>(cards->layout())->addStretch(1);
    // The fixed width keeps the cards at the design width in a window of any size; the preview,
    // the only item with a stretch factor, takes the rest of the row.
    cards->setFixedWidth(int(ScreenAdapter::designWidth));

    auto *row = new QHBoxLayout(page.get());
    row->setContentsMargins(32, 32, 32, 32);
    row->setSpacing(32);
    row->addWidget(cards);
    row->addWidget(new DialogPreview, 1);
    return page;
}

} // namespace tavrin
