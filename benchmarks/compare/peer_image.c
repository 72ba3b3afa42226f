/* The image loader's peer in scripts/bench_compare.sh: stb_image (Debian libstb-dev)
 * decoding FILE into 3-byte pixels COUNT times; prints the fastest load in seconds. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "peertime.h"

static int Load(const char *File)
{
    int width, height, components;
    unsigned char *pixels = stbi_load(File, &width, &height, &components, 3);
    if (!pixels)
    {
        fprintf(stderr, "peer_image: %s: %s\n", File, stbi_failure_reason());
        return 0;
    }
    stbi_image_free(pixels);
    return 1;
}

int main(int argc, char *argv[])
{
    return PeerTime(argc, argv, "peer_image", Load);
}
