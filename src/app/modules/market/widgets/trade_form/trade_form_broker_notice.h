#pragma once

#include "app/utils/reactive/subscription.h"

#include <QString>
#include <QWidget>

class QLabel;
class QHBoxLayout;

namespace tavrin {

class PageService;

// Who executes the order, under the desktop OK button: the broker's round
// logo (a building glyph without one) and short name, and the sentence
// naming it. Without maker information, or with a blank name, it names
// the fallback label. It follows the page service's maker information.
class TradeFormBrokerNotice : public QWidget {
    Q_OBJECT

public:
    TradeFormBrokerNotice(const PageService *pageService, QString fallbackLabel, QWidget *parent = nullptr);

    const QString &brokerName() const noexcept { return name_; }
    const QString &logoUrl() const noexcept { return logo_; }
    QLabel *sentence() const { return sentence_; }

private:
    void follow();

    const PageService *pageService_;
    QString fallbackLabel_;
    QString name_;
    QString logo_;
    QHBoxLayout *row_;
    QWidget *avatar_ = nullptr;
    QLabel *nameLabel_;
    QLabel *sentence_;
    Subscription follow_;
};

} // namespace tavrin
