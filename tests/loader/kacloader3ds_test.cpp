/*
 * Exercises the 3DS loader end to end. Each test builds a file with the Make3DS and Chunk3DS
 * fixtures, writes it to a temporary directory, loads it through LoadedModel, and checks the
 * meshes and the Message log that the loader leaves. The tests fix several behaviours: a named
 * object yields its triangle mesh and then an empty default-material mesh; material names and
 * texture coordinates carry as shown; malformed, oversized or truncated input keeps what was read
 * before the fault. The last test drives the material sub-chunk readers directly on an in-memory
 * buffer, where each call consumes the next chunk in order.
 */
#include "loader/kacloader3ds.h"

#include <gtest/gtest.h>

#include "loader/kacmodelexpect.h"
#include "support/tempdir.h"

using namespace kafixture;

namespace
{
// Builds a one-face fixture with three vertices in the z = 0 plane and one texture coordinate per
// vertex. An empty Material leaves MaterialGroups empty, so a caller can set its own groups or
// none.
Mesh3DS UnitTriangle(const std::string &Material = "Red")
{
    Mesh3DS mesh;
    mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.TexCoords = {{0, 0}, {1, 0}, {0, 1}};
    mesh.Faces = {{0, 1, 2}};
    if (!Material.empty())
        mesh.MaterialGroups = {Material};
    return mesh;
}

TEST(KaCLoader3DS, NamedObjectGivesItsTriangleMeshThenAnEmptyMesh)
{
    TempDir dir;
    dir.Write("box.3ds", Make3DS({UnitTriangle()}));
    LoadedModel model("box.3ds");
    // A single object gives two meshes: its triangle mesh first, then an empty one.
    ASSERT_EQ(model->Meshes.size(), 2u);
    const KaCModelMesh &box = model.Mesh(0);
    EXPECT_EQ(box.FaceCount, 1);
    EXPECT_EQ(box.MaterialName, "Red");
    // Positions come out with file y moved to engine -z. File (0,1,0) lands at (0,0,-1), while the
    // two corners with y = 0 keep their coordinates.
    const Vec3 positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}};
    const Vec2 texCoords[3] = {{0, 0}, {1, 0}, {0, 1}};
    for (int corner = 0; corner < 3; ++corner)
    {
        ExpectCorner(box.Vertices, corner, positions[corner], "position");
        ExpectTexCoord(box.TexCoords, corner, texCoords[corner]);
    }
    // The arguments are normal, tangent and binormal. The normal is engine up, which is file z,
    // and the tangent runs along x, where u grows from 0 to 1.
    ExpectFaceBasis(box, 0, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    // Only the first texture-coordinate set is filled, and no vertex colours are.
    EXPECT_EQ(box.TexCoords1, nullptr);
    EXPECT_EQ(box.Colors, nullptr);
    // The trailing mesh of each object has no faces and takes the default material name.
    EXPECT_EQ(model.Mesh(1).FaceCount, 0);
    EXPECT_EQ(model.Mesh(1).MaterialName, "MATERIAL_DEFAULT");
    // The exact log is compared. It holds one line per chunk handled inside the edit section, in
    // reading order, then the keyframe line, then one Material line per built mesh. Any change in
    // read order or wording shows up here.
    EXPECT_EQ(model->Message, "befor CHUNK_EDIT3DS \n"
                              "\t\tRead CHUNK_MESH_VERSION: \n"
                              "\t\tRead CHUNK_MATERIAL: \n"
                              "\t\tRead MASTER_SCALE: \n"
                              "\t\tRead CHUNK_MESH: \n"
                              "\t\tRead CHUNK_MESH F: \n"
                              "\t\tRead CHUNK_TRIOBJ: \n"
                              "\t\tRead CHUNK_MESH F: \n"
                              "\t\tRead CHUNK_VERTLIST: \n"
                              "\t\tRead ReadVertices end: \n"
                              "\t\tRead CHUNK_TRILIST: \n"
                              "\t\tRead CHUNK_UVMAP: \n"
                              "\t\tRead CHUNK_AXIS: \n"
                              "after CHUNK_EDIT3DS \n"
                              "after CHUNK_KEYFRAME \n"
                              "Material:Red\n"
                              "Material:MATERIAL_DEFAULT\n");
}

TEST(KaCLoader3DS, TopLevelChunksLeaveTheirLines)
{
    TempDir dir;
    std::string version;
    PutLe32(version, 3);
    // The top chunk holds two version chunks, an unknown id with a two-byte body, and an empty
    // keyframe chunk. Only the recognised ones add an 'after' line, and with no object no mesh is
    // built.
    dir.Write("a.3ds", Chunk3DS(0x4D4D, Chunk3DS(0x0002, version) + Chunk3DS(0x3D3E, version) +
                                            Chunk3DS(0x1234, "xx") + Chunk3DS(0xB000, "")));
    LoadedModel model("a.3ds");
    EXPECT_EQ(model->Message, "after CHUNK_VERSION \nafter CHUNK_MESH_VERSION \nafter CHUNK_KEYFRAME \n");
    EXPECT_TRUE(model->Meshes.empty());
}

TEST(KaCLoader3DS, MaterialNameComesFromTheLastGroupOfTheFaceList)
{
    struct Case
    {
        std::vector<std::string> Groups;
        std::string Direct;
        const char *Expected;
    };
    // Of two groups, the later one, Blue, names the mesh. With no group in the face list, the
    // default name is used.
    const Case cases[] = {
        {{"Red"}, "", "Red"},
        {{"Red", "Blue"}, "", "Blue"},
        // A group directly under the triangle mesh is read and ignored.
        {{}, "Green", "MATERIAL_DEFAULT"},
        {{}, "", "MATERIAL_DEFAULT"},
    };
    for (const Case &c : cases)
    {
        TempDir dir;
        Mesh3DS mesh = UnitTriangle("");
        mesh.MaterialGroups = c.Groups;
        mesh.DirectMaterial = c.Direct;
        dir.Write("m.3ds", Make3DS({mesh}));
        LoadedModel model("m.3ds");
        ASSERT_EQ(model->Meshes.size(), 2u);
        EXPECT_EQ(model.Mesh(0).MaterialName, c.Expected);
        // The resolved name must also appear as a Material line in the log, not only in the mesh
        // field.
        EXPECT_NE(model->Message.find(std::string("Material:") + c.Expected + "\n"), std::string::npos);
    }
}

// A mesh without texture coordinates leaves them unwritten and computes its bases
// from the last coordinates of the load.
TEST(KaCLoader3DS, MeshWithoutTexCoordsUsesTheLastOnesOfTheLoad)
{
    TempDir dir;
    Mesh3DS bare = UnitTriangle();
    bare.Name = "Bare";
    bare.TexCoords.clear();
    bare.Vertices = {{2, 0, 0}, {3, 0, 0}, {2, 1, 0}};
    dir.Write("two.3ds", Make3DS({UnitTriangle(), bare}));
    LoadedModel model("two.3ds");
    // Two objects give four meshes, so the bare object's triangle mesh sits at index 2.
    ASSERT_EQ(model->Meshes.size(), 4u);
    const KaCModelMesh &mesh = model.Mesh(2);
    // The six floats are the three (u, v) pairs, and all read back as zero.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(mesh.TexCoords[i], 0.0f);
    ExpectCorner(mesh.Vertices, 2, {2, 0, -1}, "position");
    // The basis equals the first mesh's because it comes from the first object's (0,0) (1,0) (0,1)
    // coordinates, and both triangles have the same shape.
    ExpectFaceBasis(mesh, 0, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});

    // First in its load, with nothing to carry, tangent and binormal stay zero; the
    // normal is the triangle's own.
    dir.Write("bare.3ds", Make3DS({bare}));
    LoadedModel alone("bare.3ds");
    ASSERT_EQ(alone->Meshes.size(), 2u);
    // Corner 1 is file (3,0,0). Its y is zero, so the axis swap leaves it unchanged.
    ExpectCorner(alone.Mesh(0).Vertices, 1, {3, 0, 0}, "position");
    ExpectFaceBasis(alone.Mesh(0), 0, {0, 1, 0}, {0, 0, 0}, {0, 0, 0});
}

TEST(KaCLoader3DS, BadIndexEndsTheBuildKeepingEarlierMeshes)
{
    struct Case
    {
        const char *Name;
        Mesh3DS Second;
    };
    // The second face uses vertex index 3 while the mesh has only three vertices.
    Mesh3DS vertexPastEnd = UnitTriangle("Blue");
    vertexPastEnd.Faces = {{0, 1, 2}, {0, 1, 3}};
    // There are four vertices but only three texture coordinates, so index 3 is valid for
    // positions and past the end for texture coordinates.
    Mesh3DS texPastEnd = UnitTriangle("Blue");
    texPastEnd.Vertices.push_back({1, 1, 0});
    texPastEnd.Faces = {{0, 1, 3}};
    const Case cases[] = {{"vertex index", vertexPastEnd}, {"texture index", texPastEnd}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        dir.Write("bad.3ds", Make3DS({UnitTriangle(), c.Second}));
        LoadedModel model("bad.3ds");
        // Only the first object's two meshes survive either bad second object.
        ASSERT_EQ(model->Meshes.size(), 2u);
        EXPECT_EQ(model.Mesh(0).MaterialName, "Red");
        EXPECT_EQ(model.Mesh(1).MaterialName, "MATERIAL_DEFAULT");
        // The second object's material, Blue, is still logged last, although none of its meshes
        // are kept.
        const std::string tail = "after CHUNK_KEYFRAME \nMaterial:Red\nMaterial:MATERIAL_DEFAULT\nMaterial:Blue\n";
        const std::string &message = model->Message;
        ASSERT_GE(message.size(), tail.size());
        EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
    }
}

TEST(KaCLoader3DS, EachLoadHoldsOnlyItsOwnFile)
{
    TempDir dir;
    Mesh3DS other = UnitTriangle("Blue");
    other.Vertices = {{5, 0, 0}, {6, 0, 0}, {5, 1, 0}};
    dir.Write("a.3ds", Make3DS({UnitTriangle()}));
    dir.Write("b.3ds", Make3DS({other, other}));
    LoadedModel first("a.3ds");
    LoadedModel second("b.3ds");
    ASSERT_EQ(first->Meshes.size(), 2u);
    ASSERT_EQ(second->Meshes.size(), 4u);
    EXPECT_EQ(second.Mesh(0).MaterialName, "Blue");
    ExpectCorner(second.Mesh(0).Vertices, 0, {5, 0, 0}, "position");
    // The second load's log holds nothing from the first file, so no state carries across loads.
    EXPECT_EQ(second->Message.find("Material:Red"), std::string::npos);
}

TEST(KaCLoader3DS, MissingFileAndForeignFile)
{
    TempDir dir;
    {
        LoadedModel model("missing.3ds");
        EXPECT_EQ(model->Message, "ERROR FILE NOT FOUND :missing.3ds");
        EXPECT_TRUE(model->Meshes.empty());
    }
    std::string body = Make3DS({UnitTriangle()});
    // Changing the first byte of the leading chunk id makes the file unrecognised. The loader then
    // builds nothing and logs nothing.
    body[0] = 0x4E;
    dir.Write("foreign.3ds", body);
    LoadedModel model("foreign.3ds");
    EXPECT_EQ(model->Message, "");
    EXPECT_TRUE(model->Meshes.empty());
}

// Malformed files: each must load what it holds, or nothing, without reading past
// a chunk or the file (the sanitizer build checks every access).
struct MalformedCase
{
    // Meshes is the expected mesh count. FirstFaceCount is the face count of mesh 0, and it is
    // checked only when Meshes is non-zero.
    const char *Name;
    std::string Bytes;
    size_t Meshes;
    int FirstFaceCount;
};

std::string ObjectFile(const std::string &TriangleMeshBody, const std::string &Name = "Box")
{
    // Nests the body four chunks deep, with the object name as a zero-terminated string placed
    // before the innermost chunk.
    return Chunk3DS(0x4D4D, Chunk3DS(0x3D3D, Chunk3DS(0x4000, CString(Name) + Chunk3DS(0x4100, TriangleMeshBody))));
}

std::string Counted(uint16_t Count, const std::string &Entries)
{
    // Prefixes the entries with a little-endian 16-bit count, which need not match how many
    // entries actually follow.
    std::string body;
    PutLe16(body, Count);
    return body + Entries;
}

std::string Floats(std::initializer_list<float> Values)
{
    std::string out;
    for (float value : Values)
        PutF32(out, value);
    return out;
}

std::string Shorts(std::initializer_list<uint16_t> Values)
{
    std::string out;
    for (uint16_t value : Values)
        PutLe16(out, value);
    return out;
}

std::vector<MalformedCase> MalformedCases()
{
    const std::string vertices = Floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
    // A face entry is four shorts: three vertex indices, then a fourth value, here 0.
    const std::string face = Shorts({0, 1, 2, 0});
    const std::string goodVertices = Chunk3DS(0x4110, Counted(3, vertices));
    const std::string goodFaces = Chunk3DS(0x4120, Counted(1, face));
    std::string longVertexChunk = goodVertices;
    // The 32-bit chunk length sits at byte 2, after the 16-bit id. Setting it to 0xFFFFFFFF makes
    // the vertex chunk claim far more than its parent holds.
    PatchLe32(longVertexChunk, 2, 0xFFFFFFFF);
    std::string shortChunk = Chunk3DS(0x1234, "");
    // A length of 0 is smaller than the chunk's own header.
    PatchLe32(shortChunk, 2, 0);
    std::string deep = goodVertices + goodFaces;
    // The faces end up 3000 levels down. The case expects only 16 meshes, and the first one has no
    // faces.
    for (int i = 0; i < 3000; ++i)
        deep = Chunk3DS(0x4100, deep);
    // The object chunk holds just the three name bytes, with no zero terminator and no mesh chunk,
    // yet one mesh is still expected.
    std::string unnamed = Chunk3DS(0x4D4D, Chunk3DS(0x3D3D, Chunk3DS(0x4000, "Box")));
    return {
        {"vertex count larger than its chunk", ObjectFile(Chunk3DS(0x4110, Counted(1000, vertices)) + goodFaces), 2, 1},
        {"face count larger than its chunk", ObjectFile(goodVertices + Chunk3DS(0x4120, Counted(60000, face))), 2, 1},
        {"texture count larger than its chunk",
         ObjectFile(goodVertices + goodFaces + Chunk3DS(0x4140, Counted(500, Floats({0, 0, 1, 0, 0, 1})))), 2, 1},
        {"vertex chunk longer than its parent", ObjectFile(longVertexChunk + goodFaces), 2, 0},
        {"chunk length below its header", ObjectFile(goodVertices + shortChunk + goodFaces), 2, 1},
        {"main chunk longer than the file", [&] {
             std::string file = ObjectFile(goodVertices + goodFaces);
             // Patches the top chunk's length to far past the end of the file.
             PatchLe32(file, 2, 0x7FFFFFFF);
             return file;
         }(),
         2, 1},
        {"object name without its zero byte", unnamed, 1, 0},
        {"material name without its zero byte",
         ObjectFile(goodVertices + Chunk3DS(0x4120, Counted(1, face) + Chunk3DS(0x4130, "Red"))), 2, 1},
        {"empty count chunks", ObjectFile(Chunk3DS(0x4110, "") + Chunk3DS(0x4120, "x") + Chunk3DS(0x4140, "")), 2, 0},
        {"triangle meshes nested thousands deep", ObjectFile(deep), 16, 0},
        {"header cut inside the main chunk", Chunk3DS(0x4D4D, "abc"), 0, 0},
        {"file shorter than a header", std::string("\x4D\x4D\x10", 3), 0, 0},
        {"empty file", std::string(), 0, 0},
    };
}

TEST(KaCLoader3DS, MalformedFilesFailCleanly)
{
    TempDir dir;
    // Every case reuses one file name, so each load sees only the bytes just written.
    for (const MalformedCase &c : MalformedCases())
    {
        SCOPED_TRACE(c.Name);
        dir.Write("bad.3ds", c.Bytes);
        LoadedModel model("bad.3ds");
        ASSERT_EQ(model->Meshes.size(), c.Meshes);
        if (c.Meshes > 0)
        {
            EXPECT_EQ(model.Mesh(0).FaceCount, c.FirstFaceCount);
        }
    }
}

// A chunk longer than any scratch area is skipped whole.
TEST(KaCLoader3DS, HugeChunkIsSkippedWhole)
{
    TempDir dir;
    const std::string huge = Chunk3DS(0x1234, std::string(300000, '\x4D'));
    const std::string edit = Chunk3DS(0x3D3D, huge + ObjectChunk3DS(UnitTriangle()));
    // A 250000-byte chunk before the edit chunk and a 300000-byte unknown chunk inside it must
    // both be passed over without losing the object that follows.
    dir.Write("huge.3ds", Chunk3DS(0x4D4D, Chunk3DS(0xB000, std::string(250000, '\0')) + edit));
    LoadedModel model("huge.3ds");
    ASSERT_EQ(model->Meshes.size(), 2u);
    EXPECT_EQ(model.Mesh(0).FaceCount, 1);
    EXPECT_EQ(model.Mesh(0).MaterialName, "Red");
}

// Cut at every byte, and so at every chunk boundary: what was read before the cut is
// kept, and every built mesh stays consistent.
TEST(KaCLoader3DS, TruncatedAtEveryByte)
{
    TempDir dir;
    Mesh3DS second = UnitTriangle("Blue");
    second.Vertices = {{2, 0, 0}, {3, 0, 0}, {2, 1, 0}};
    const std::string file = Make3DS({UnitTriangle(), second}, true, true);
    // Tries every length from 0 up to one short of the whole file. At each length, no more than
    // the full file's four meshes may appear, and no mesh may have more than one face.
    for (size_t length = 0; length < file.size(); ++length)
    {
        SCOPED_TRACE(length);
        dir.Write("cut.3ds", file.substr(0, length));
        LoadedModel model("cut.3ds");
        EXPECT_LE(model->Meshes.size(), 4u);
        for (const KaCModelMesh *mesh : model->Meshes)
            EXPECT_LE(mesh->FaceCount, 1);
    }
    // The uncut file yields all four meshes, so the bound checked above is reachable.
    dir.Write("whole.3ds", file);
    LoadedModel whole("whole.3ds");
    EXPECT_EQ(whole->Meshes.size(), 4u);
}

TEST(KaCLoader3DS, MaterialSubChunkReaders)
{
    KaCModel model;
    std::string bytes = Chunk3DS(0x0011, std::string("\xFF\x00\x33", 3)) + Chunk3DS(0x0010, Floats({1, 1, 1})) +
                        Chunk3DS(0x0030, std::string("\x07\x00", 2)) + Chunk3DS(0x0031, std::string("\x05", 1)) +
                        Chunk3DS(0xA000, CString("Steel") + "tail") + Chunk3DS(0xA200, "skip") +
                        Chunk3DS(0xA000, std::string(300, 'x'));
    // WholeFile gives a chunk spanning the whole buffer. Each reader call then consumes the next
    // sub-chunk inside it, in order.
    KaCLoader3DS loader(model, KaByteBuffer(bytes.begin(), bytes.end()));
    const KaC3DSChunk file = loader.WholeFile();
    // The bytes 0xFF, 0x00 and 0x33, divided by 255, give 1, 0 and 0.2.
    const KaCVec3D color = loader.Read3DSColor(file);
    EXPECT_FLOAT_EQ(color.x, 1.0f);
    EXPECT_FLOAT_EQ(color.y, 0.0f);
    EXPECT_FLOAT_EQ(color.z, 0.2f);
    // Only the byte colour is read; a float colour is skipped as zero.
    const KaCVec3D skipped = loader.Read3DSColor(file);
    EXPECT_EQ(skipped.x, 0.0f);
    EXPECT_EQ(loader.Read3DSShortChunk(file), 7);
    EXPECT_EQ(loader.Read3DSByteChunk(file), 5);
    // The string stops at its zero byte, and the 'tail' after it is dropped with the rest of the
    // chunk.
    EXPECT_EQ(loader.Read3DSStringChunk(file), "Steel");
    loader.Skip3DSSubChunk(file);
    // A 300-character string with no terminator comes back cut to 255 characters.
    EXPECT_EQ(loader.Read3DSStringChunk(file), std::string(255, 'x'));
    // Past the end there is nothing left to read.
    EXPECT_EQ(loader.Read3DSByteChunk(file), 0);
    EXPECT_EQ(loader.Read3DSStringChunk(file), "");
}
} // namespace
