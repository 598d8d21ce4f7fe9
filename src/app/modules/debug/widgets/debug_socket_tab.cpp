/*
 * Builds the tab once in the constructor and then keeps it current through callbacks on the
 * service's reactive fields. Each live card's builder creates its rows and subscribes to the
 * fields they show; the network and counter rows stay blank until refreshNetwork() and
 * refreshCounters() run, so the constructor calls both once the cards exist. Those two read the
 * service afresh instead of using the value a callback delivers. Rows made through liveRow() and
 * infoRow() are also listed in rows_, which row() searches. With a null service no field is read
 * and no subscription is made.
 */
#include "app/modules/debug/widgets/debug_socket_tab.h"

#include "app/dataSdk/ws/web_socket_service.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/debug/view_models/debug_socket_rows.h"
#include "app/modules/debug/widgets/debug_card.h"
#include "app/modules/debug/widgets/debug_socket_actions.h"
#include "app/modules/debug/widgets/debug_status_row.h"
#include "app/modules/debug/widgets/heartbeat_time_widget.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kCardGap = 16;

// Translates each name by itself and then joins them: two names give "A, B", one gives no comma,
// and an empty list gives an empty string.
QString joinedNames(const QStringList &names)
{
    QStringList shown;
    for (const QString &name : names)
        shown << fullDesktopText(name);
    return shown.join(QStringLiteral(", "));
}

} // namespace

// The service may be null. That is checked once here, and the card builders other than
// unavailableCard(), like the refresh methods, rely on it being set.
DebugSocketTab::DebugSocketTab(std::shared_ptr<WebSocketService> service, QWidget *parent)
    : QWidget(parent), service_(std::move(service))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(kCardGap);
    if (!service_) {
        column->addWidget(unavailableCard());
    } else {
        column->addWidget(networkCard());
        column->addWidget(connectionCard());
        column->addWidget(reconnectCard());
        column->addWidget(heartbeatCard());
        auto *tests = new DebugCard(QStringLiteral("测试操作"), content);
        actions_ = new DebugSocketActions(service_);
        tests->add(actions_);
        column->addWidget(tests);
        refreshNetwork();
        refreshCounters();
    }
    column->addStretch(1);
    // QScrollArea wants the widget's layout in place before setWidget(), so this comes after the
    // column is filled.
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

// Compares with the untranslated label last displayed and returns the first match in creation
// order. The heartbeat row is not in rows_ and is reached through heartbeat() instead.
DebugStatusRow *DebugSocketTab::row(const QString &label) const
{
    for (DebugStatusRow *row : rows_) {
        if (row->row().label == label)
            return row;
    }
    return nullptr;
}

// Starts with an empty label, so row() cannot find it by name until something is displayed in it.
DebugStatusRow *DebugSocketTab::liveRow(QWidget *parent)
{
    auto *row = new DebugStatusRow({}, parent);
    rows_.push_back(row);
    return row;
}

// For fixed text that no subscription updates. The literals hold Chinese characters, hence the
// explicit UTF-8 decoding.
DebugStatusRow *DebugSocketTab::infoRow(const char *label, const char *value, QWidget *parent)
{
    auto *row = new DebugStatusRow({QString::fromUtf8(label), QString::fromUtf8(value), DebugRowTone::grey, false, false},
                                   parent);
    rows_.push_back(row);
    return row;
}

QWidget *DebugSocketTab::unavailableCard()
{
    auto *card = new DebugCard(QStringLiteral("WebSocket Service"), this);
    auto *text = new QLabel(fullDesktopText(QStringLiteral("Not available (requires login)")), card);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    // Set once without following the theme, which works because toneColor() gives the same colour
    // in both schemes.
    text->setStyleSheet(QStringLiteral("color: %1;").arg(DebugStatusRow::toneColor(DebugRowTone::grey).name()));
    card->add(text);
    return card;
}

QWidget *DebugSocketTab::networkCard()
{
    auto *card = new DebugCard(QStringLiteral("网络状态"), this);
    networkType_ = liveRow(card);
    networkAvailable_ = liveRow(card);
    card->add(networkType_);
    card->add(networkAvailable_);
    // The type names depend on both the connectivity list and the availability flag, so a change
    // of either redraws both rows.
    subscriptions_.push_back(service_->connectivityResults().subscribe([this](const ConnectivityList &) { refreshNetwork(); }));
    subscriptions_.push_back(service_->isNetworkAvailable().subscribe([this](bool) { refreshNetwork(); }));
    return card;
}

void DebugSocketTab::refreshNetwork()
{
    const bool available = service_->isNetworkAvailable()();
    const DebugRowTone tone = DebugSocketRows::networkTone(available);
    // The names are joined once translated, so the row takes the text as it is.
    networkType_->display({QStringLiteral("网络类型"),
                       joinedNames(DebugSocketRows::networkTypeNames(service_->connectivityResults()(), available)),
                       tone});
    networkAvailable_->display({QStringLiteral("网络可用"), available ? QStringLiteral("是") : QStringLiteral("否"), tone});
}

QWidget *DebugSocketTab::connectionCard()
{
    auto *card = new DebugCard(QStringLiteral("连接状态"), this);
    DebugStatusRow *connected = liveRow(card);
    DebugStatusRow *waiting = liveRow(card);
    DebugStatusRow *timedOut = liveRow(card);
    DebugStatusRow *attempts = liveRow(card);
    for (DebugStatusRow *row : {connected, waiting, timedOut, attempts})
        card->add(row);
    // Shows the current value first, as the row is still blank, then hands the same function to
    // the subscription. The order matters because show is moved from in the last step. The
    // callbacks hold raw row pointers; subscriptions_ is a member, so it is destroyed before the
    // QWidget base deletes the child rows.
    const auto follow = [this](const auto &field, auto show) {
        show(field());
        subscriptions_.push_back(field.subscribe(std::move(show)));
    };
    follow(service_->isConnected(), [connected](bool on) { connected->display(DebugSocketRows::connected(on)); });
    follow(service_->isWaitingConnect(), [waiting](bool on) { waiting->display(DebugSocketRows::waitingConnect(on)); });
    follow(service_->isConnectTimeout(), [timedOut](bool on) { timedOut->display(DebugSocketRows::connectTimeout(on)); });
    follow(service_->connectCount(), [attempts](qint64 count) {
        attempts->display({QStringLiteral("连接次数"), QString::number(count), DebugRowTone::blue});
    });
    return card;
}

QWidget *DebugSocketTab::reconnectCard()
{
    auto *card = new DebugCard(QStringLiteral("重连信息"), this);
    card->add(infoRow("最大重连次数", "10", card));
    card->add(infoRow("基础延迟", "1秒", card));
    card->add(infoRow("最大延迟", "30秒", card));
    card->add(infoRow("重连策略", "指数退避", card));
    return card;
}

QWidget *DebugSocketTab::heartbeatCard()
{
    auto *card = new DebugCard(QStringLiteral("心跳信息"), this);
    card->add(infoRow("心跳间隔", "10秒", card));
    card->add(infoRow("超时警告", "30秒", card));
    card->add(infoRow("超时重连", "60秒", card));
    heartbeat_ = new HeartbeatTimeWidget(service_, card);
    card->add(heartbeat_);
    card->addDivider();
    card->addHeading(QStringLiteral("心跳统计"));
    // Goes through the addresses of the members, so that one loop both sets them and adds the rows
    // in display order. refreshCounters() writes through these members and needs them set.
    for (DebugStatusRow **row : {&sent_, &received_, &lastReceive_, &lost_}) {
        *row = liveRow(card);
        card->add(*row);
    }
    card->addDivider();
    card->addHeading(QStringLiteral("调试信息"));
    for (DebugStatusRow **row : {&channel_, &closeCode_}) {
        *row = liveRow(card);
        card->add(*row);
    }
    // Ignores the delivered value and rereads everything, because the lost count and the close
    // code each depend on more than one field.
    const auto refresh = [this](const auto &) { refreshCounters(); };
    subscriptions_.push_back(service_->keepSendCount().subscribe(refresh));
    subscriptions_.push_back(service_->keepReceiveCount().subscribe(refresh));
    subscriptions_.push_back(service_->lastKeepReceiveTime().subscribe(refresh));
    // The channel and its close code change with the connection.
    subscriptions_.push_back(service_->isConnected().subscribe(refresh));
    return card;
}

void DebugSocketTab::refreshCounters()
{
    const qint64 sent = service_->keepSendCount()();
    const qint64 received = service_->keepReceiveCount()();
    sent_->display({QStringLiteral("发送次数"), QString::number(sent), DebugRowTone::blue});
    received_->display({QStringLiteral("接收次数"), QString::number(received), DebugRowTone::green});
    lastReceive_->display(DebugSocketRows::lastReceive(service_->lastKeepReceiveTime()()));
    lost_->display(DebugSocketRows::lost(sent, received));
    const bool hasChannel = service_->hasChannel();
    channel_->display({QStringLiteral("Channel 状态"), hasChannel ? QStringLiteral("存在") : QStringLiteral("不存在"),
                               DebugRowTone::grey, false, false});
    // An open socket has no close code yet.
    const bool closed = hasChannel && !service_->isConnected()();
    // With a channel but no connection the code is shown as a number; without a channel, or while
    // connected, the row reads 未知.
    closeCode_->display({QStringLiteral("WS CloseCode"),
                               closed ? QString::number(static_cast<int>(service_->channelCloseCode()))
                                          : QStringLiteral("未知"),
                               DebugRowTone::grey, false, false});
}

} // namespace tavrin
