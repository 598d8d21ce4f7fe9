#pragma once

#include <QByteArray>
#include <QSize>

namespace tavrin::test {

// A tiny video made on the spot: an AVI file of Motion-JPEG frames (a colour
// that changes from frame to frame, with a disc moving across), which the
// media back end plays without any extra codec. The screenshot program uses
// it too, for its video frame.
QByteArray mjpegClip(QSize size, int frames, int framesPerSecond);

} // namespace tavrin::test
