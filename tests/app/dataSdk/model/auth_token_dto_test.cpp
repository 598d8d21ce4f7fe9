#include "app/dataSdk/model/auth_token_dto.h"
#include "app/dataSdk/models/round_trip/model_round_trip.h"

namespace tavrin {
namespace {

using test::expectReadWrite;

TEST(AuthTokenDTOTest, ReadsEveryKeyAsRequiredAndWritesThemInOrder)
{
    expectReadWrite<AuthTokenDTO>({
        {R"({"expires_in":3600,"token_type":"bearer","refresh_token":"r-1","access_token":"a-1","scope":"x"})",
         R"({"access_token":"a-1","refresh_token":"r-1","token_type":"bearer","expires_in":3600})"},
        {R"({"access_token":7,"refresh_token":"r","token_type":"t","expires_in":1.9})",
         R"({"access_token":"7","refresh_token":"r","token_type":"t","expires_in":1})"},
        {R"({"refresh_token":"r","token_type":"t","expires_in":1})",
         R"(FormatException: "access_token": expected text, found nothing)"},
        {R"({"access_token":"a","refresh_token":null,"token_type":"t","expires_in":1})",
         R"(FormatException: "refresh_token": expected text, found null)"},
        {R"({"access_token":"a","refresh_token":"r","token_type":"t","expires_in":"3600"})",
         R"(FormatException: "expires_in": expected int, found string "3600")"},
        {R"({"access_token":"a","refresh_token":"r","token_type":"t"})",
         R"(FormatException: "expires_in": expected int, found nothing)"},
    });
}

} // namespace
} // namespace tavrin
