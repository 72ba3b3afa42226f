// Fuzz target for one model reader: each input is written to a file whose extension
// picks the reader, then loaded through LoadModel and released.
#include <cstdint>
#include <string>


#include "kacfuzzinput.h"
#include "loader/kacmodel.h"
#include "support/modelfile.h"

#define KA_STRINGIFY_VALUE(x) #x
#define KA_STRINGIFY(x) KA_STRINGIFY_VALUE(x)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const std::string path = WriteFuzzInput(Data, Size, "." KA_STRINGIFY(KALVADAN_FUZZ_EXTENSION));
    if (path.empty())
        return 0;
    kafixture::FreeModel(LoadModel(path));
    return 0;
}
