// Checks on the arrays of a loaded KaCModelMesh, shared by the loader tests.
#ifndef TESTS_LOADER_KACMODELEXPECT_H
#define TESTS_LOADER_KACMODELEXPECT_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "loader/kacmodel.h"
#include "support/modelfile.h"

namespace kafixture
{
const float Tolerance = 1e-5f;

// Corner Corner (counted over the whole mesh) of a 3-float-a-corner array.
inline void ExpectCorner(const float *Array, int Corner, const Vec3 &Expected, const char *What)
{
    SCOPED_TRACE(std::string(What) + " corner " + std::to_string(Corner));
    EXPECT_NEAR(Array[3 * Corner], Expected.x, Tolerance);
    EXPECT_NEAR(Array[3 * Corner + 1], Expected.y, Tolerance);
    EXPECT_NEAR(Array[3 * Corner + 2], Expected.z, Tolerance);
}

inline void ExpectTexCoord(const float *Array, int Corner, const Vec2 &Expected)
{
    SCOPED_TRACE("texture coordinate corner " + std::to_string(Corner));
    EXPECT_NEAR(Array[2 * Corner], Expected.u, Tolerance);
    EXPECT_NEAR(Array[2 * Corner + 1], Expected.v, Tolerance);
}

// The normal, binormal (U) and tangent (V) that every corner of face Face carries.
inline void ExpectFaceBasis(const KaCModelMesh &Mesh, int Face, const Vec3 &Normal, const Vec3 &Binormal,
                            const Vec3 &Tangent)
{
    for (int corner = 3 * Face; corner < 3 * Face + 3; ++corner)
    {
        ExpectCorner(Mesh.Normals, corner, Normal, "normal");
        ExpectCorner(Mesh.Binormals, corner, Binormal, "binormal");
        ExpectCorner(Mesh.Tangents, corner, Tangent, "tangent");
    }
}

inline void WriteFile(const std::string &Path, const std::string &Bytes)
{
    const std::filesystem::path path(Path);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream(Path, std::ios::binary) << Bytes;
}

// Owns a loaded record for the length of a test.
class LoadedModel
{
public:
    explicit LoadedModel(const std::string &Path) : Model(LoadModel(Path)) {}
    ~LoadedModel() { FreeModel(Model); }
    LoadedModel(const LoadedModel &) = delete;
    LoadedModel &operator=(const LoadedModel &) = delete;

    KaCModel *operator->() const { return Model; }
    KaCModel &operator*() const { return *Model; }
    const KaCModelMesh &Mesh(size_t i) const { return *Model->Meshes.at(i); }

private:
    KaCModel *Model;
};
} // namespace kafixture

#endif
