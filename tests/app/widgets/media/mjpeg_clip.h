#pragma once

#include <QByteArray>
#include <QSize>

namespace tavrin::test {

// A tiny video made on the spot: an AVI file of Motion-JPEG frames (each a
// plain colour that changes from frame to frame), which the media back end
// plays without any extra codec.
QByteArray mjpegClip(QSize size, int frames, int framesPerSecond);

} // namespace tavrin::test
