#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

namespace tavrin {

// Loads a profile image through the application's image cache and hands
// it to `done` while `owner` still exists: a null image when the address
// is empty, refused or does not answer an image.
void fetchProfileImage(QObject *owner, const QString &url, std::function<void(const QImage &)> done);

} // namespace tavrin
