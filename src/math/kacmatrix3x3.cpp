#include "math/kacmatrix3x3.h"

// Every user fills the nine elements before reading them; they start at 0 so an
// unfilled store never reads back stack garbage.
KaCMatrix3x3::KaCMatrix3x3() : Data{} {}

KaCMatrix3x3::~KaCMatrix3x3() {}
