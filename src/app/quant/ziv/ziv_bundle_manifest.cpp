/*
 * Reads the bundle manifest under a size bound and tests its format text. The failures handled in
 * read() become an empty object, which hasFormat() then rejects because it holds no "format".
 */
#include "app/quant/ziv/ziv_bundle_manifest.h"

#include "app/quant/ziv/ziv_json.h"
#include "app/quant/ziv/ziv_utf8.h"
#include "app/utils/errors/exceptions.h"

#include <QFile>
#include <QFileInfo>

namespace tavrin {

JsonObject ZivBundleManifest::read(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One byte more than the bound is enough for the reader to refuse it.
    const QByteArray bytes = file.read(kZivMaxManifestBytes + 1);
    // A failed read can leave part of the text in bytes, so they are dropped before parsing.
    if (file.error() != QFileDevice::NoError)
        return {};
    try {
        return zivJson(zivUtf8(bytes), kZivMaxManifestBytes);
    } catch (const FormatException &) {
        return {};
    } catch (const StateError &) {
        return {};
    }
}

bool ZivBundleManifest::hasFormat(const JsonObject &manifest)
{
    const JsonValue *value = manifest.find(u"format");
    return value && value->isString() && value->asString() == format();
}

} // namespace tavrin
