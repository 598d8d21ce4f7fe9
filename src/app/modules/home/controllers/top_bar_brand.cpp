#include "app/modules/home/controllers/top_bar_brand.h"

#include "app/dataSdk/models/market/maker_info_dto.h"

namespace tavrin {

TopBarBrand TopBarBrand::from(const MakerInfoDTO *info)
{
    const std::optional<MerchantSimpleDetailDTO> *merchant = nullptr;
    if (info)
        merchant = info->makerInfo ? &info->makerInfo : &info->dataSourceInfo;
    TopBarBrand brand;
    if (merchant && *merchant) {
        brand.name = (*merchant)->shortName.value_or(QString()).trimmed();
        brand.logoUrl = (*merchant)->logo.value_or(QString()).trimmed();
    }
    if (brand.name.isEmpty())
        brand.name = QStringLiteral("经纪商");
    return brand;
}

} // namespace tavrin
