#include "app/quant/ziv/ziv_bundle_manifest.h"

#include "app/quant/ziv/ziv_json.h"
#include "app/utils/errors/exceptions.h"

#include <QFile>
#include <QStringDecoder>

namespace tavrin {

JsonObject ZivBundleManifest::read(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    // One byte more than the bound is enough for the reader to refuse it.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return {};
    try {
        return zivJson(text, maxBytes);
    } catch (const FormatException &) {
        return {};
    } catch (const StateError &) {
        return {};
    }
}

} // namespace tavrin
