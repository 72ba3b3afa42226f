/*
 * Tests the MD2 loader. TriangleModel builds a one-triangle model with a chosen number of frames,
 * MakeMD2 serialises it, and LoadedModel loads the written file into one mesh. The tests fix which
 * frame the mesh shows, the swapped corner order, how positions and texture coordinates are
 * scaled, and the need for six frames whenever triangles exist. A lying header field, an index
 * outside its table, or a truncated file must each fail with the error line and no mesh.
 */
#include "loader/kacloadermd2.h"

#include <gtest/gtest.h>

#include "loader/kacmodelexpect.h"
#include "support/tempdir.h"

using namespace kafixture;

namespace
{
// Frame f holds the vertices (0,0,0), (1,0,0), (0,1,0) scaled by 3 and moved by
// (f, 0, 0), so decoded and divided by 3 frame 5 is the unit triangle moved by 5/3.
ModelMD2 TriangleModel(int Frames)
{
    ModelMD2 model;
    // The skin is 256 wide, so (256,0) and (0,256) divide down to 1. Entry 3 is used only where a
    // test points a corner at it.
    model.TexCoords = {{0, 0}, {256, 0}, {0, 256}, {128, 64}};
    // A triangle entry holds three vertex indices, then three texture indices.
    model.Triangles = {{0, 1, 2, 0, 1, 2}};
    for (int f = 0; f < Frames; ++f)
    {
        FrameMD2 frame;
        frame.Scale = {3, 3, 3};
        frame.Translate = {static_cast<float>(f), 0, 0};
        frame.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        model.Frames.push_back(frame);
    }
    return model;
}

TEST(KaCLoaderMD2, MeshShowsFrameFiveWithSwappedCorners)
{
    TempDir dir;
    dir.Write("ship.md2", MakeMD2(TriangleModel(198)));
    LoadedModel model("ship.md2");
    ASSERT_EQ(model->Meshes.size(), 1u);
    // A successful load logs this single line.
    EXPECT_EQ(model->Message, "loading File OK: ship.md2\n");
    const KaCModelMesh &mesh = model.Mesh(0);
    EXPECT_EQ(mesh.FaceCount, 1);
    EXPECT_EQ(mesh.MaterialName, "");
    // Stored corners: file vertices 1, 0, 2, in engine axes, a third of their size.
    const float moved = 5.0f / 3.0f;
    // Corner 0 is file vertex 1: (1*3 + 5) / 3 = 1 + 5/3 along x. Corner 2 is file (0,1,0), with
    // file y becoming engine -z.
    const Vec3 positions[3] = {{1 + moved, 0, 0}, {moved, 0, 0}, {moved, 0, -1}};
    const Vec2 texCoords[3] = {{1, 0}, {0, 0}, {0, 1}};
    for (int corner = 0; corner < 3; ++corner)
    {
        ExpectCorner(mesh.Vertices, corner, positions[corner], "position");
        ExpectTexCoord(mesh.TexCoords, corner, texCoords[corner]);
    }
    // The file's a, b, c runs counter-clockwise seen from above (file z, engine y).
    ExpectFaceBasis(mesh, 0, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    // All four coordinate sets share one array, the first set's.
    EXPECT_EQ(mesh.TexCoords1, mesh.TexCoords);
    EXPECT_EQ(mesh.TexCoords2, mesh.TexCoords);
    EXPECT_EQ(mesh.TexCoords3, mesh.TexCoords);
}

TEST(KaCLoaderMD2, TexCoordsAreDividedBySkinSizeWithoutFlip)
{
    TempDir dir;
    ModelMD2 source = TriangleModel(6);
    source.Triangles = {{0, 1, 2, 3, 1, 2}};
    dir.Write("st.md2", MakeMD2(source));
    LoadedModel model("st.md2");
    ASSERT_EQ(model->Meshes.size(), 1u);
    // Corner 1 is file corner a, texture entry (128, 64) of a 256 x 256 skin.
    ExpectTexCoord(model.Mesh(0).TexCoords, 1, {0.5f, 0.25f});
}

TEST(KaCLoaderMD2, NeedsSixFramesForItsTriangles)
{
    TempDir dir;
    struct Case
    {
        int Frames;
        size_t Triangles;
        size_t Meshes;
        const char *Message;
    };
    // With a triangle, frames 0 to 5 must exist, so 5 frames or none fail. Without triangles, the
    // frame count does not matter.
    const Case cases[] = {
        {6, 1, 1, "loading File OK: f.md2\n"},
        {5, 1, 0, "Error loading File : f.md2\n"},
        {0, 1, 0, "Error loading File : f.md2\n"},
        // Without triangles no frame is looked at.
        {5, 0, 1, "loading File OK: f.md2\n"},
        {6, 0, 1, "loading File OK: f.md2\n"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(std::to_string(c.Frames) + " frames, " + std::to_string(c.Triangles) + " triangles");
        ModelMD2 source = TriangleModel(c.Frames);
        source.Triangles.resize(c.Triangles);
        dir.Write("f.md2", MakeMD2(source));
        LoadedModel model("f.md2");
        EXPECT_EQ(model->Message, c.Message);
        ASSERT_EQ(model->Meshes.size(), c.Meshes);
        if (c.Meshes == 1)
        {
            EXPECT_EQ(model.Mesh(0).FaceCount, static_cast<int>(c.Triangles));
        }
    }
}

TEST(KaCLoaderMD2, EachLoadHoldsOnlyItsOwnFile)
{
    TempDir dir;
    ModelMD2 other = TriangleModel(6);
    // Frame 5 moved by (0,0,30) puts file vertex 0 at (0,0,30)/3 = (0,0,10), which is engine
    // (0,10,0).
    other.Frames[5].Translate = {0, 0, 30};
    other.Triangles.push_back({2, 1, 0, 2, 1, 0});
    dir.Write("a.md2", MakeMD2(TriangleModel(6)));
    dir.Write("b.md2", MakeMD2(other));
    LoadedModel first("a.md2");
    LoadedModel second("b.md2");
    ASSERT_EQ(first->Meshes.size(), 1u);
    ASSERT_EQ(second->Meshes.size(), 1u);
    EXPECT_EQ(first.Mesh(0).FaceCount, 1);
    EXPECT_EQ(second.Mesh(0).FaceCount, 2);
    ExpectCorner(second.Mesh(0).Vertices, 1, {0, 10, 0}, "position");
    ExpectCorner(first.Mesh(0).Vertices, 1, {5.0f / 3.0f, 0, 0}, "position");
}

TEST(KaCLoaderMD2, MissingFile)
{
    TempDir dir;
    LoadedModel model("gone.md2");
    EXPECT_EQ(model->Message, "File Notfound : gone.md2\n");
    EXPECT_TRUE(model->Meshes.empty());
}

// Identifier and version are not checked.
TEST(KaCLoaderMD2, ForeignIdentifierStillLoads)
{
    TempDir dir;
    std::string bytes = MakeMD2(TriangleModel(6));
    PatchLe32(bytes, 0, 0x12345678);
    PatchLe32(bytes, 4, 99);
    dir.Write("id.md2", bytes);
    LoadedModel model("id.md2");
    EXPECT_EQ(model->Meshes.size(), 1u);
}

struct MalformedCase
{
    const char *Name;
    size_t Offset;
    uint32_t Value;
};

// Each header field made to lie, and indices outside their tables: the file fails
// with the reader's line and no mesh.
TEST(KaCLoaderMD2, LyingHeadersAndIndicesFailCleanly)
{
    const std::string good = MakeMD2(TriangleModel(6));
    const uint32_t length = static_cast<uint32_t>(good.size());
    // Byte offset of the first triangle entry, read from the good file's header.
    const size_t triangle = ReadLe32(good, MD2_OFFSET_TRIANGLES);
    const MalformedCase cases[] = {
        {"negative skin count", MD2_NUM_SKINS, 0xFFFFFFFF},
        {"negative vertex count", MD2_NUM_VERTICES, 0xFFFFFFFF},
        {"negative texture count", MD2_NUM_TEXCOORDS, 0x80000000},
        {"negative triangle count", MD2_NUM_TRIANGLES, 0xFFFFFFFF},
        {"negative frame count", MD2_NUM_FRAMES, 0xFFFFFFFF},
        {"huge skin count", MD2_NUM_SKINS, 0x7FFFFFFF},
        {"huge vertex count", MD2_NUM_VERTICES, 0x7FFFFFFF},
        {"huge texture count", MD2_NUM_TEXCOORDS, 0x7FFFFFFF},
        {"huge triangle count", MD2_NUM_TRIANGLES, 0x7FFFFFFF},
        {"huge frame count", MD2_NUM_FRAMES, 0x7FFFFFFF},
        {"skins past the end", MD2_OFFSET_SKINS, length},
        {"texture coordinates past the end", MD2_OFFSET_TEXCOORDS, length - 4},
        {"triangles past the end", MD2_OFFSET_TRIANGLES, length - 4},
        {"frames past the end", MD2_OFFSET_FRAMES, length - 40},
        {"negative offset", MD2_OFFSET_FRAMES, 0xFFFFFFF0},
        {"frame size below its vertices", MD2_FRAME_SIZE, 40 + 4 * 3 - 1},
        {"negative frame size", MD2_FRAME_SIZE, 0xFFFFFF00},
        {"huge frame size", MD2_FRAME_SIZE, 0x7FFFFFFF},
        {"vertex index equal to the count", triangle + 4, 3},
        {"negative vertex index", triangle + 2, 0xFFFF},
        {"texture index equal to the count", triangle + 10, 4},
        {"negative texture index", triangle + 6, 0x8000},
    };
    TempDir dir;
    for (const MalformedCase &c : cases)
    {
        SCOPED_TRACE(c.Name);
        std::string bytes = good;
        // Offsets below MD2HeaderSize are header fields and are patched as 32 bits. Offsets into
        // the triangle entry are patched as 16-bit shorts.
        if (c.Offset >= MD2HeaderSize)
            PatchLe16(bytes, c.Offset, static_cast<uint16_t>(c.Value));
        else
            PatchLe32(bytes, c.Offset, c.Value);
        dir.Write("bad.md2", bytes);
        LoadedModel model("bad.md2");
        EXPECT_EQ(model->Message, "Error loading File : bad.md2\n");
        EXPECT_TRUE(model->Meshes.empty());
    }
}

TEST(KaCLoaderMD2, TruncatedAtEveryByte)
{
    TempDir dir;
    const std::string good = MakeMD2(TriangleModel(6));
    // Every proper prefix of the file fails. No partial mesh is kept.
    for (size_t length = 0; length < good.size(); ++length)
    {
        SCOPED_TRACE(length);
        dir.Write("cut.md2", good.substr(0, length));
        LoadedModel model("cut.md2");
        EXPECT_EQ(model->Message, "Error loading File : cut.md2\n");
        EXPECT_TRUE(model->Meshes.empty());
    }
}

TEST(KaCLoaderMD2, SkinNamesStopAtTheirZeroOrAtSixtyFourBytes)
{
    TempDir dir;
    ModelMD2 source = TriangleModel(6);
    // The second name fills all 64 bytes, leaving no room for a zero byte.
    source.Skins = {"hull.pcx", std::string(64, 's')};
    dir.Write("skins.md2", MakeMD2(source));
    KaCModel model;
    model.FileName = "skins.md2";
    KaCLoaderMD2 loader(model);
    // Calls the loader directly so that GetSkins can be read afterwards. The test then releases
    // the built meshes itself through Discard.
    loader.Load();
    EXPECT_EQ(loader.GetSkins(), (std::vector<std::string>{"hull.pcx", std::string(64, 's')}));
    for (KaCModelMesh *mesh : model.Meshes)
        KaCModelMesh::Discard(mesh);
}
} // namespace
