// The image record's pixel bytes. A decoder sizes the buffer and then writes every
// byte (or fails the record), so growing it leaves the new bytes unset instead of
// zeroing them first: for a large image that zero pass costs as much as the read.
// resize(n, 0) and assign still fill.
#ifndef KACPIXELBUFFER_H
#define KACPIXELBUFFER_H

#include "common/kacnofillallocator.h"

using KaPixelBuffer = KaByteBuffer;

#endif
