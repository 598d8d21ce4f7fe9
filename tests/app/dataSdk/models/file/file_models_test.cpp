#include "app/dataSdk/models/model_json_table.h"

#include "app/dataSdk/models/file/device_info_dto.h"
#include "app/dataSdk/models/file/device_stat_dto.h"
#include "app/dataSdk/models/file/file_info_dto.h"
#include "app/dataSdk/models/file/public_upload_batch_params.h"
#include "app/dataSdk/models/file/web_page_config_dto.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace test;

TEST(FileModels, FileInfoReadsTypeFromEitherKey)
{
    expectJsonTable<FileInfoDTO>({
        {R"({"url":"u","fileId":"f","objectKey":"k","mimeType":"image/png","fileSize":2048,"fileType":"image"})",
         R"({"url":"u","fileId":"f","objectKey":"k","mimeType":"image/png","fileSize":2048,"type":"image"})"},
        {R"({"type":"video","fileType":"image"})",
         R"({"url":null,"fileId":null,"objectKey":null,"mimeType":null,"fileSize":null,"type":"video"})"},
        {R"({"fileSize":"2048"})", kReadFails},
    });
}

TEST(FileModels, DeviceAndWebPages)
{
    expectJsonTable<DeviceStatDTO>({
        {R"({"gmtStat":1700000000})", R"({"gmtStat":1700000000000})"},
        {"{}", R"({"gmtStat":null})"},
    });
    expectJsonTable<WebPageConfigDTO>({
        {R"({"kycPage":"https://example.test/kyc"})",
         R"({"clauseService":null,"clausePrivacy":null,"agentPage":null,"pilotUserGuideClause":null,"pilotClause":null,)"
         R"("openAccount":null,"taskListPage":null,"taskMyCommissionPage":null,"editOpenAccount":null,"transferPage":null,)"
         R"("inviterPage":null,"kycPage":"https://example.test/kyc"})"},
    });
    EXPECT_EQ(written(DeviceInfoDTO{.deviceId = DeviceId(str("d-1"))}), R"({"deviceId":"d-1"})");
    EXPECT_EQ(written(PublicUploadBatchParams{.fileType = FileTypeEnum::image}), R"({"fileType":0})");
}

} // namespace
} // namespace tavrin
