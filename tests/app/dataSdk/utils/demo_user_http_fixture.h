#pragma once

#include "app/dataSdk/model/login_dto.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/dataSdk/utils/http_fixture.h"
#include "app/dataSdk/utils/http_util.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavrin::test {

// The HTTP world of HttpFixture with the local back end's demo user signed
// in through the token client, and an HTTP client over that session.
class DemoUserHttpFixture : public HttpFixture {
protected:
    void SetUp() override
    {
        HttpFixture::SetUp();
        if (HasFatalFailure())
            return;
        LoginDTO login;
        login.username = backend.settings().demoUser.username;
        login.password = backend.settings().demoUser.password;
        login.type = 1;
        const ApiBaseResponseModel<AuthTokenDTO> token = runTask(AuthUtil(environment).getLoginToken(login));
        ASSERT_EQ(token.code, 0) << qPrintable(token.msg);
        signIn(token.data.accessToken, token.data.tokenType);
        http = std::make_unique<HttpUtil>(environment);
    }

    std::unique_ptr<HttpUtil> http;
};

} // namespace tavrin::test
