#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace tavrin {

// The data of one row of the notice inbox.
struct NoticeListItem {
    QString title;
    // Empty when the template has no summary.
    QString subTitle;
    // Set by the templates whose summary the lists draw in the error colour.
    std::optional<bool> isAlert;

    friend bool operator==(const NoticeListItem &, const NoticeListItem &) = default;
};

// The display name of a coin, given its currency label ("usd" or "usdt"):
// the page service's record of supported coins, "—" when it has none.
using CoinNickname = std::function<QString(QStringView coinLabel)>;

// Turns a notice's template code into what the inbox shows, and formats
// the dates and amounts of the template views. No state; the texts are
// translation keys "noticeCenter_tpl_<template>_title" and "_subTitle".
class NoticeTplUtil {
public:
    // The row of a notice: its template code (`styleType`), its content
    // (text values under "eventName", "title", "amount", "transferType",
    // "reason") and the sender's display name. Codes outside the table give
    // an empty heading and summary. A content value that is a number or
    // boolean counts as its text; null counts as absent.
    static NoticeListItem getListItem(qint64 styleType, const JsonObject &content, const QString &name,
                                      const CoinNickname &coinNickname);

    // The event time of an epoch text (seconds up to ten digits, else
    // milliseconds) as local "yyyy-MM-dd HH:mm:ss"; unreadable text gives
    // the current time, an absent text the empty text.
    static QString formatDate(const std::optional<QString> &text);

    // The amount without any "-", a blank and the coin's name: the USD coin
    // for the transfer type "WIRE" exactly, else the USDT coin; the empty
    // text when either argument is absent.
    static QString getAmountCurrency(const std::optional<QString> &amount, const std::optional<QString> &transferType,
                                     const CoinNickname &coinNickname);

    NoticeTplUtil() = delete;
};

} // namespace tavrin
