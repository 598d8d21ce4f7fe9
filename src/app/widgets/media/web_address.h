#pragma once

#include <QUrl>

namespace tavrin {

// An http or https address with a host: the only kind of address from
// outside data that is opened, loaded or played.
bool isWebAddress(const QUrl &url);

} // namespace tavrin
