#pragma once

#include "app/config/app_config.h"
#include "app/config/app_config_file.h"
#include "backend/server/backend_server.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin::test {

// The terminal's endpoints for the back end as the program reads them:
// through a configuration file in the test's folder that names only the
// back end's origin and the client token.
inline AppConfig::Endpoints endpointsViaConfigFile(const QTemporaryDir &dir, const BackendServer &server)
{
    const QString path = dir.filePath(QStringLiteral("terminal.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral(R"({"apiOrigin": "%1", "basicAuthToken": "%2"})")
                   .arg(server.origin().toString(), server.settings().basicAuthToken())
                   .toUtf8());
    file.close();
    return AppConfigFile::load(path).endpoints();
}

} // namespace tavrin::test
