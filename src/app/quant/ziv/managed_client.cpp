/*
 * Passes calls on to one shared peer until it is closed.
 */
#include "app/quant/ziv/managed_client.h"

#include "app/quant/ziv/pipe_client.h"
#include "app/quant/ziv/ziv_engine_connection.h"

namespace tavrin {

ManagedClient::ManagedClient(std::shared_ptr<PipeClient> client)
    : client_(std::move(client))
{
}

bool ManagedClient::closed() const
{
    return closing_ || client_->isClosed();
}

QCoro::Task<JsonObject> ManagedClient::call(QString method, JsonObject params) const
{
    // The coroutine's own share keeps the peer alive during the wait, even if this object is
    // destroyed meanwhile.
    const std::shared_ptr<PipeClient> client = client_;
    co_return co_await client->call(std::move(method), std::move(params));
}

QCoro::Task<void> ManagedClient::close()
{
    if (closing_)
        co_return;
    // Set before the wait, so a second close during it returns at once.
    closing_ = true;
    co_await closeZivClientQuietly(client_);
}

} // namespace tavrin
