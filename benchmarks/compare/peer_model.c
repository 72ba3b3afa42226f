/* The model readers' peer in scripts/bench_compare.sh: the model-import library's C
 * interface (Debian libassimp-dev) reading FILE COUNT times with its normal and tangent
 * steps on; prints the fastest load in seconds. The normals are not the engine's work:
 * the library takes smooth ones from the smoothing groups of 3DS and ASE files and MD2
 * ones from the format's normal table, where the engine computes flat normals itself;
 * bench_compare.sh says so under its figures. */
#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "peertime.h"

static int Load(const char *File)
{
    const unsigned int steps = aiProcess_Triangulate | aiProcess_GenNormals | aiProcess_CalcTangentSpace;
    const struct aiScene *scene = aiImportFile(File, steps);
    if (!scene || scene->mNumMeshes == 0)
    {
        fprintf(stderr, "peer_model: %s: %s\n", File, aiGetErrorString());
        return 0;
    }
    aiReleaseImport(scene);
    return 1;
}

int main(int argc, char *argv[])
{
    return PeerTime(argc, argv, "peer_model", Load);
}
