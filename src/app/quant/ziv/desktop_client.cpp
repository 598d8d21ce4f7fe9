#include "app/quant/ziv/desktop_client.h"

#include "app/quant/ziv/ziv_protocol.h"

namespace tavrin {

DesktopClient::~DesktopClient() = default;

QCoro::Task<JsonObject> DesktopClient::hello()
{
    // Nothing of the client is touched after the wait.
    auto greeting = call(QStringLiteral("hello"), helloParams());
    JsonObject answer = co_await std::move(greeting);
    checkHello(answer);
    co_return answer;
}

} // namespace tavrin
