#pragma once

#include <QByteArrayView>

namespace tavrin {

// Whether the bytes are exactly the canonical text (quantCanonicalUtf8) of
// the value the strict reader (decodeQuantJson) reads from them, with
// arrays and objects nested at most maxDepth deep. One pass over the bytes
// without allocating: it reads the same structure, escapes and integers as
// the reader and checks each as the canonical writer would write it (no
// white space, keys in strictly increasing canonical order, the writer's
// escapes only, integers without sign of zero or leading zeros within
// +-(2^53 - 1)). A value nested deeper than maxDepth gives false even when
// canonical, so that a caller can leave such texts to the reader.
bool isQuantCanonicalText(QByteArrayView bytes, int maxDepth);

} // namespace tavrin
