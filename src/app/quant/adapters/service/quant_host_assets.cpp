/*
 * Loads the four contract documents of the host, and the schema's raw text, from resources
 * compiled into the program. Both public functions register the resource before they open a file,
 * so neither depends on the other having run.
 */
#include "app/quant/adapters/service/quant_host_assets.h"

#include "app/quant/contracts/strict_json.h"
#include "app/utils/errors/exceptions.h"

#include <QFile>

// Stays outside the namespace because Q_INIT_RESOURCE declares a global function and does not work
// inside one.
static void initQuantHostAssets()
{
    Q_INIT_RESOURCE(quant_contracts);
}

namespace tavrin {

JsonObject quantHostAssets()
{
    initQuantHostAssets();
    JsonObject assets;
    for (const QString &name : {QStringLiteral("schema"), QStringLiteral("methods"), QStringLiteral("python-api"),
                                QStringLiteral("policy")}) {
        QFile file(QStringLiteral(":/assets/quant_host/%1.json").arg(name));
        if (!file.open(QIODevice::ReadOnly))
            throw StateError(QStringLiteral("量化主机的合约文件无法读取"));
        const JsonValue document = decodeQuantJson(QString::fromUtf8(file.readAll()));
        if (!document.isObject())
            throw StateError(QStringLiteral("量化主机的合约文件无法读取"));
        assets.append(name, document);
    }
    return assets;
}

QString quantHostSchemaJson()
{
    initQuantHostAssets();
    QFile file(QStringLiteral(":/assets/quant_host/schema.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("量化主机的合约文件无法读取"));
    // The text is returned unparsed, so malformed JSON goes unnoticed here, unlike in
    // quantHostAssets.
    return QString::fromUtf8(file.readAll());
}

} // namespace tavrin
