#include "app/modules/market/widgets/trade_form/trade_form_broker_notice.h"

#include "app/modules/market/widgets/await_trade_result/trade_result_maker_avatar.h"
#include "app/modules/market/widgets/trade_form/trade_form_look.h"
#include "app/services/page/page_service.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kLogoDiameter = 28;

} // namespace

TradeFormBrokerNotice::TradeFormBrokerNotice(const PageService *pageService, QString fallbackLabel, QWidget *parent)
    : QWidget(parent), pageService_(pageService), fallbackLabel_(std::move(fallbackLabel)), row_(new QHBoxLayout)
{
    setObjectName(QStringLiteral("brokerExecutionNotice"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 14, 12, 4);
    column->setSpacing(7);
    row_->setSpacing(8);
    TextStyle nameStyle = TextSchemeExtension::bodyMediumTextStyle(this);
    nameStyle.fontWeight = 600;
    nameLabel_ = tradeFormLabel({}, nameStyle, ColorSchemeExtension::onSurfaceColor(this), this);
    nameLabel_->setObjectName(QStringLiteral("brokerName"));
    row_->addStretch(1);
    row_->addWidget(nameLabel_);
    row_->addStretch(1);
    column->addLayout(row_);
    QColor faded = ColorSchemeExtension::onSurfaceColor(this);
    faded.setAlphaF(0.58);
    TextStyle small = TextSchemeExtension::bodySmallTextStyle(this);
    small.height = 1.4;
    sentence_ = tradeFormLabel({}, small, faded, this);
    sentence_->setObjectName(QStringLiteral("brokerSentence"));
    sentence_->setAlignment(Qt::AlignHCenter);
    sentence_->setWordWrap(true);
    column->addWidget(sentence_);
    if (pageService_)
        follow_ = pageService_->makerInfo().subscribe([this](const PageService::MakerInfo &) { follow(); });
    follow();
}

void TradeFormBrokerNotice::follow()
{
    const PageService::MakerInfo info = pageService_ ? pageService_->makerInfo().value() : nullptr;
    const MerchantSimpleDetailDTO *maker = info && info->makerInfo ? &*info->makerInfo : nullptr;
    const QString shortName = maker ? maker->shortName.value_or(QString()).trimmed() : QString();
    name_ = shortName.isEmpty() ? fallbackLabel_ : shortName;
    logo_ = maker ? maker->logo.value_or(QString()) : QString();
    delete avatar_;
    avatar_ = new TradeResultMakerAvatar(logo_, kLogoDiameter, this);
    row_->insertWidget(1, avatar_);
    nameLabel_->setText(name_);
    sentence_->setText(keyText(QStringLiteral("tradeOrder_brokerExecutionNotice"), {{QStringLiteral("broker"), name_}}));
}

} // namespace tavrin
