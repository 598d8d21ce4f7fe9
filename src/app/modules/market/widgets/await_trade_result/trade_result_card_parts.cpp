/*
 * Supplies the pieces from which result cards are put together: colours, glyph and title chosen
 * from the value, and ready-made labels, boxes and buttons. The functions keep no state between
 * calls; what they draw depends on the value, the look and the translations at that moment. Which
 * pieces appear, and in what order, is up to the card that calls them. Widgets are returned for
 * the caller to place, and one made without a parent belongs to the caller until a layout or
 * parent takes it.
 */
#include "app/modules/market/widgets/await_trade_result/trade_result_card_parts.h"

#include "app/modules/market/widgets/await_trade_result/trade_result_maker_avatar.h"
#include "app/utils/format/key_text.h"
#include "theme/kit_role_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Red and green do not come from the colour scheme. Status and detail tones share them, so a
// failed result and a negative detail have the same red.
constexpr QRgb kRed = kKitRoleColors.fall;
constexpr QRgb kGreen = kKitRoleColors.rise;

QString boxStyle()
{
    // The placeholders are the object name, the background and the border, in that order;
    // styledBox() fills them all in one call.
    return QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }");
}

// The name serves twice, as object name and as selector in the style sheet. The two must be the
// same or the box loses its background and border; the selector also keeps the rule off the labels
// inside.
QWidget *styledBox(const QString &name, const TradeResultCardLook &look)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    // Asks Qt to paint the style sheet background on a plain widget.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(boxStyle().arg(name, look.box.name(QColor::HexArgb), look.border.name(QColor::HexArgb)));
    return box;
}

QPushButton *outlinedButton(const QString &text, const TradeResultCardLook &look, int height)
{
    auto *button = new QPushButton(text);
    button->setFixedHeight(height);
    button->setCursor(Qt::PointingHandCursor);
    // Hovering changes only the colour of the border, not its width, so the button keeps its size
    // under the pointer.
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                                         " border-radius: 8px; padding: 0 10px; font-size: 13px; }"
                                         "QPushButton:hover { border-color: %3; }")
                              .arg(look.text.name(), look.border.name(), look.accent.name()));
    return button;
}

} // namespace

// The pending flag counts only once failure and loading are ruled out: a failure marked as a
// pending limit order is still red, and a success so marked gets the outline colour instead of
// green.
QColor tradeResultStatusColor(const TradeResultDialogValue &value, const ColorScheme &scheme)
{
    switch (value.status) {
    case TradeResultDialogStatus::failure:
        return QColor::fromRgba(kRed);
    case TradeResultDialogStatus::loading:
        return QColor::fromRgba(scheme.color(ColorRole::primary));
    case TradeResultDialogStatus::success:
        break;
    }
    return value.isLimitOrderPending ? QColor::fromRgba(scheme.color(ColorRole::outline)) : QColor::fromRgba(kGreen);
}

// The card's own text colour is passed in as `normal`, which lets cards with different looks share
// the function.
QColor tradeResultToneColor(TradeResultDialogDetailTone tone, const QColor &normal)
{
    switch (tone) {
    case TradeResultDialogDetailTone::negative:
        return QColor::fromRgba(kRed);
    case TradeResultDialogDetailTone::positive:
        return QColor::fromRgba(kGreen);
    case TradeResultDialogDetailTone::normal:
        break;
    }
    return normal;
}

// Failure is tested first, so the pending flag cannot hide it. The loading status has no glyph of
// its own and falls through to clock or check; the desktop card draws a ring in that case and does
// not ask.
Icon tradeResultStatusGlyph(const TradeResultDialogValue &value, bool failureAsCross)
{
    if (value.status == TradeResultDialogStatus::failure)
        return failureAsCross ? Icon::resultCross : Icon::resultErrorOutline;
    return value.isLimitOrderPending ? Icon::resultClock : Icon::resultCheck;
}

// A title set on a loading value is ignored. For a finished result a missing title becomes an
// empty string, so the label still exists and holds its place in the header.
QString tradeResultTitle(const TradeResultDialogValue &value)
{
    if (value.status == TradeResultDialogStatus::loading)
        return keyText(QStringLiteral("tradeOrder_confirmTrans"));
    return value.title.value_or(QString());
}

QLabel *tradeResultLabel(const QString &text, const QColor &color, int pixelSize, bool bold, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Left at its default, QLabel guesses the format and would render text that looks like markup;
    // as plain text, "<b>" is shown as typed.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    // The colour is set through the label's palette, so the label needs no style sheet of its own.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// Call it only when value.showsMaker() is true: the name is dereferenced below without a test. A
// missing logo is allowed and reaches the avatar as an empty string.
QWidget *tradeResultMakerRow(const TradeResultDialogValue &value, const TradeResultCardLook &look)
{
    auto *box = styledBox(QStringLiteral("tradeResultMaker"), look);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    row->addWidget(new TradeResultMakerAvatar(value.makerLogo.value_or(QString()), look.avatarDiameter));
    // Two whole sentences are translated separately, instead of one being assembled from parts,
    // because word order differs between languages; the maker's name is filled in through the
    // "name" placeholder.
    const QString key = value.isLimitOrderPending ? QStringLiteral("tradeOrder_limitOrderMakerPending")
                                                  : QStringLiteral("tradeOrder_makerProcessed");
    auto *sentence = tradeResultLabel(keyText(key, {{QStringLiteral("name"), *value.makerName}}), look.text, 12, false);
    sentence->setObjectName(QStringLiteral("tradeResultMakerSentence"));
    sentence->setWordWrap(true);
    // The sentence takes the width left by the avatar and wraps within it.
    row->addWidget(sentence, 1);
    return box;
}

// Lists the details in the order of the value, under the ticker. With no details the box holds the
// ticker alone; a missing ticker would give an empty first line, so callers test for it first.
QWidget *tradeResultTickerBox(const TradeResultDialogValue &value, const TradeResultCardLook &look, bool boldValues)
{
    auto *box = styledBox(QStringLiteral("tradeResultTicker"), look);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto *ticker = tradeResultLabel(value.ticker.value_or(QString()), look.text, 14, true);
    ticker->setObjectName(QStringLiteral("tradeResultTickerText"));
    column->addWidget(ticker);
    for (const auto &detail : value.details) {
        auto *line = new QHBoxLayout;
        line->setSpacing(12);
        auto *label = tradeResultLabel(detail.label, look.muted, 12, false);
        label->setObjectName(QStringLiteral("tradeResultDetailLabel"));
        // Only the value takes the tone's colour, with the card's text colour as its normal; the
        // label beside it stays muted.
        auto *shown = tradeResultLabel(detail.value, tradeResultToneColor(detail.tone, look.text), 12, boldValues);
        shown->setObjectName(QStringLiteral("tradeResultDetailValue"));
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        shown->setMinimumWidth(0);
        // With an ignored width hint, a long value cannot widen the card: it gets whatever space
        // the label leaves and may be cut off. The tooltip holds the full value for that case.
        shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        shown->setToolTip(detail.value);
        line->addWidget(label);
        line->addWidget(shown, 1);
        column->addLayout(line);
    }
    return box;
}

// Both callbacks are copied into the click handlers, because the reference passed in need not
// outlive this call. An empty callback leaves its button visible but without effect. Each
// connection has its own button as context and ends with it.
QWidget *tradeResultPictureButtons(const TradeResultCardLook &look, const TradeResultPictureCallbacks &callbacks)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("tradeResultPictureButtons"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *save = outlinedButton(keyText(QStringLiteral("walletPage_savePictures")), look, 34);
    save->setObjectName(QStringLiteral("tradeResultSave"));
    save->setIcon(QIcon(boxIconPixmap(Icon::resultSave, 16, look.text, 2)));
    auto *share = outlinedButton(keyText(QStringLiteral("Share")), look, 34);
    share->setObjectName(QStringLiteral("tradeResultShare"));
    share->setIcon(QIcon(boxIconPixmap(Icon::share, 16, look.text, 2)));
    QObject::connect(save, &QPushButton::clicked, save, [onSave = callbacks.save] {
        if (onSave)
            onSave();
    });
    // The button passes itself as the origin, so the receiver can tell where on screen the sharing
    // started.
    QObject::connect(share, &QPushButton::clicked, share, [share, onShare = callbacks.share] {
        if (onShare)
            onShare(share);
    });
    layout->addWidget(save, 1);
    layout->addWidget(share, 1);
    return row;
}

// Primary and outlined actions differ only in style; height, object name and click handling are
// the same for both, so either kind can stand in the same row.
QPushButton *tradeResultActionButton(const TradeResultDialogAction &action, const TradeResultCardLook &look,
                                     int height)
{
    QPushButton *button = nullptr;
    if (action.isPrimary()) {
        button = new QPushButton(action.label());
        button->setFixedHeight(height);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                                             " padding: 0 10px; font-size: 13px; font-weight: 600; }")
                                  .arg(look.accent.name(), look.onAccent.name()));
    } else {
        button = outlinedButton(action.label(), look, height);
    }
    button->setObjectName(QStringLiteral("tradeResultAction"));
    button->setProperty("primary", action.isPrimary());
    // The handler keeps a copy of the action, which shares the callback with the original. The
    // button therefore still works after the value it was built from has been replaced.
    QObject::connect(button, &QPushButton::clicked, button, [action] { action.press(); });
    return button;
}

} // namespace tavrin
