/*
 * Tests the ASE text loader and its KaCASEReader. Files are loaded either through LoadedModel,
 * which builds engine meshes, or directly through KaCASEReader::Load, which fills a KaCASEData
 * with the materials and objects it finds. The Materials and Triangle fixtures give a two-material
 * list and a textured one-triangle object whose MATERIAL_REF picks a material; that material's U
 * and V tiling scale the texture vertices. Other tests cover material references, counts and
 * indices that stop the build, cutting of oversized tokens and quoted text, and files cut at every
 * line.
 */
#include "loader/kacloaderase.h"

#include <gtest/gtest.h>

#include "loader/kacasereader.h"
#include "loader/kacmodelexpect.h"
#include "support/tempdir.h"

using namespace kafixture;

namespace
{
// The first material tiles U by 2 and V by 4. The second has a quoted two-word name and no map, so
// its tiling stays 0.
const char *const Materials =
    "*3DSMAX_ASCIIEXPORT\t200\n"
    "*COMMENT \"hand-written\"\n"
    "*MATERIAL_LIST {\n"
    "\t*MATERIAL_COUNT 2\n"
    "\t*MATERIAL 0 {\n"
    "\t\t*MATERIAL_NAME \"Steel\"\n"
    "\t\t*MATERIAL_DIFFUSE 0.5000\t0.2500\t1.0000\n"
    "\t\t*MAP_DIFFUSE {\n"
    "\t\t\t*BITMAP \"steel.tga\"\n"
    "\t\t\t*UVW_U_TILING 2.0000\n"
    "\t\t\t*UVW_V_TILING 4.0000\n"
    "\t\t}\n"
    "\t}\n"
    "\t*MATERIAL 1 {\n"
    "\t\t*MATERIAL_NAME \"Hull plate\"\n"
    "\t}\n"
    "}\n";

// One triangle (0,0,0) (1,0,0) (0,1,0) with texture vertices (0,0) (0.5,0) (0,0.25),
// which the first material's tiling turns into (0,0) (1,0) (0,1).
std::string Triangle(int MaterialRef, const std::string &Extra = "")
{
    // Extra is inserted after the mesh block and before the MATERIAL_REF line. A negative
    // MaterialRef leaves that line out.
    return "*GEOMOBJECT {\n"
           "\t*NODE_NAME \"Tri\"\n"
           "\t*MESH {\n"
           "\t\t*MESH_NUMVERTEX 3\n"
           "\t\t*MESH_NUMFACES 1\n"
           "\t\t*MESH_VERTEX_LIST {\n"
           "\t\t\t*MESH_VERTEX    0\t0.0000\t0.0000\t0.0000\n"
           "\t\t\t*MESH_VERTEX    1\t1.0000\t0.0000\t0.0000\n"
           "\t\t\t*MESH_VERTEX    2\t0.0000\t1.0000\t0.0000\n"
           "\t\t}\n"
           "\t\t*MESH_FACE_LIST {\n"
           "\t\t\t*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    0\t "
           "*MESH_SMOOTHING 1 \t*MESH_MTLID 0\n"
           "\t\t}\n"
           "\t\t*MESH_NUMTVERTEX 3\n"
           "\t\t*MESH_TVERTLIST {\n"
           "\t\t\t*MESH_TVERT 0\t0.0000\t0.0000\t0.0000\n"
           "\t\t\t*MESH_TVERT 1\t0.5000\t0.0000\t0.0000\n"
           "\t\t\t*MESH_TVERT 2\t0.0000\t0.2500\t0.0000\n"
           "\t\t}\n"
           "\t\t*MESH_NUMTVFACES 1\n"
           "\t\t*MESH_TFACELIST {\n"
           "\t\t\t*MESH_TFACE 0\t0\t1\t2\n"
           "\t\t}\n"
           "\t}\n" +
           Extra + (MaterialRef >= 0 ? "\t*MATERIAL_REF " + std::to_string(MaterialRef) + "\n" : "") + "}\n";
}

TEST(KaCLoaderASE, TriangleGetsPositionsTexCoordsAndBasis)
{
    TempDir dir;
    dir.Write("tri.ase", std::string(Materials) + Triangle(0));
    LoadedModel model("tri.ase");
    ASSERT_EQ(model->Meshes.size(), 1u);
    // A successful ASE load leaves Message empty.
    EXPECT_EQ(model->Message, "");
    const KaCModelMesh &mesh = model.Mesh(0);
    EXPECT_EQ(mesh.FaceCount, 1);
    EXPECT_EQ(mesh.MaterialName, "Steel");
    // The axis mapping is the same as in the 3DS tests: file (0,1,0) appears as (0,0,-1).
    const Vec3 positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}};
    const Vec2 texCoords[3] = {{0, 0}, {1, 0}, {0, 1}};
    for (int corner = 0; corner < 3; ++corner)
    {
        ExpectCorner(mesh.Vertices, corner, positions[corner], "position");
        ExpectTexCoord(mesh.TexCoords, corner, texCoords[corner]);
    }
    ExpectFaceBasis(mesh, 0, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    // Only the first coordinate set is filled.
    EXPECT_EQ(mesh.TexCoords1, nullptr);
}

TEST(KaCLoaderASE, MeshesComeInFileOrderNamedAfterTheirMaterials)
{
    TempDir dir;
    // Triangle(1) comes first in the file, so mesh 0 takes material 1.
    dir.Write("two.ase", std::string(Materials) + Triangle(1) + Triangle(0));
    LoadedModel model("two.ase");
    ASSERT_EQ(model->Meshes.size(), 2u);
    // A quoted name keeps its first word less its last letter.
    EXPECT_EQ(model.Mesh(0).MaterialName, "Hul");
    EXPECT_EQ(model.Mesh(1).MaterialName, "Steel");
    // The second material has no tiling: its coordinates are all (0, 0).
    for (int corner = 0; corner < 3; ++corner)
        ExpectTexCoord(model.Mesh(0).TexCoords, corner, {0, 0});
}

TEST(KaCLoaderASE, ReaderCollectsMaterialsAndObjects)
{
    TempDir dir;
    // A stray MESH_TVERT after the object's closing brace is still added to that object's texture
    // vertices.
    dir.Write("tri.ase", std::string(Materials) + Triangle(0) + "\t\t\t*MESH_TVERT 3 0.25 0.5 0.0\n");
    KaCASEData data;
    KaCASEReader reader;
    ASSERT_TRUE(reader.Load(&data, "tri.ase"));
    ASSERT_EQ(data.MaterialCount, 2);
    ASSERT_EQ(data.Materials.size(), 2u);
    const KaCASEMaterial &steel = data.Materials[0];
    EXPECT_EQ(steel.Name, "Steel");
    EXPECT_EQ(steel.Bitmap, "steel.tga");
    EXPECT_FLOAT_EQ(steel.Diffuse[1], 0.25f);
    EXPECT_FLOAT_EQ(steel.UTile, 2.0f);
    EXPECT_FLOAT_EQ(steel.VTile, 4.0f);
    // Material 1 has no tiling lines, so UTile stays 0.
    EXPECT_EQ(data.Materials[1].UTile, 0.0f);
    ASSERT_EQ(data.ObjectCount, 1);
    const KaCASEObject &object = data.Objects[0];
    EXPECT_EQ(object.NumVertex, 3);
    EXPECT_EQ(object.NumFaces, 1);
    EXPECT_EQ(object.NumTexVertex, 3);
    EXPECT_EQ(object.MaterialId, 0);
    EXPECT_TRUE(object.HasTexture);
    EXPECT_EQ(object.TextureName, "");
    ASSERT_EQ(object.Faces.size(), 1u);
    EXPECT_EQ(object.Faces[0].Index[2], 2);
    ASSERT_EQ(object.TexFaces.size(), 1u);
    EXPECT_EQ(object.TexFaces[0].Index[1], 1);
    // The trailing *MESH_TVERT 3 0.25 0.5 0.0 is scaled by tiling 2 and 4.
    ASSERT_EQ(object.TexVertices.size(), 4u);
    EXPECT_FLOAT_EQ(object.TexVertices[3].x, 0.5f);
    EXPECT_FLOAT_EQ(object.TexVertices[3].y, 2.0f);
    ASSERT_EQ(object.Vertices.size(), 3u);
    EXPECT_FLOAT_EQ(object.Vertices[2].y, 1.0f);
}

TEST(KaCLoaderASE, WithoutTextureVerticesCoordinatesAreNotWritten)
{
    TempDir dir;
    // With MESH_NUMTVERTEX 0, the texture face's indices 5, 6 and 7 do not stop the build.
    const std::string bare = "*MATERIAL_COUNT 1\n*MATERIAL 0 {\n*MATERIAL_NAME \"Bare\"\n}\n"
                             "*GEOMOBJECT {\n*MESH_NUMVERTEX 3\n*MESH_NUMFACES 1\n*MESH_NUMTVERTEX 0\n"
                             "*MESH_VERTEX 0 0 0 0\n*MESH_VERTEX 1 1 0 0\n*MESH_VERTEX 2 0 1 0\n"
                             "*MESH_FACE 0: A: 0 B: 1 C: 2\n*MESH_TFACE 0 5 6 7\n*MATERIAL_REF 0\n}\n";
    dir.Write("bare.ase", bare);
    LoadedModel model("bare.ase");
    ASSERT_EQ(model->Meshes.size(), 1u);
    const KaCModelMesh &mesh = model.Mesh(0);
    EXPECT_EQ(mesh.MaterialName, "Bare");
    ExpectCorner(mesh.Vertices, 2, {0, 0, -1}, "position");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(mesh.TexCoords[i], 0.0f);

    // After a textured object of the same load, the bases use its last coordinates.
    dir.Write("after.ase", std::string(Materials) + Triangle(0) + bare.substr(bare.find("*GEOMOBJECT")));
    LoadedModel after("after.ase");
    ASSERT_EQ(after->Meshes.size(), 2u);
    // The basis matches the textured triangle's, because both share its coordinates and the same
    // shape.
    ExpectFaceBasis(after.Mesh(1), 0, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
}

TEST(KaCLoaderASE, TokensAreComparedWhole)
{
    TempDir dir;
    // *MATERIAL_LIST and *MESH_VERTEX_LIST are neither *MATERIAL nor *MESH_VERTEX,
    // and lower-case tokens are not tokens.
    const std::string text = std::string(Materials) + Triangle(0) + "*geomobject {\n*GEOMOBJECTS {\n";
    dir.Write("t.ase", text);
    KaCASEData data;
    KaCASEReader reader;
    ASSERT_TRUE(reader.Load(&data, "t.ase"));
    // The material count staying 2 shows the list token was not taken as a material.
    EXPECT_EQ(data.Materials.size(), 2u);
    // ObjectCount staying 1 shows that neither trailing token opened an object.
    EXPECT_EQ(data.ObjectCount, 1);
    EXPECT_EQ(data.Objects[0].Vertices.size(), 3u);
}

// Neither a material-only file nor an empty file builds a mesh or logs anything.
TEST(KaCLoaderASE, FileWithoutObjectsGivesNothing)
{
    TempDir dir;
    dir.Write("empty.ase", Materials);
    dir.Write("blank.ase", "");
    for (const char *path : {"empty.ase", "blank.ase"})
    {
        LoadedModel model(path);
        EXPECT_TRUE(model->Meshes.empty());
        EXPECT_EQ(model->Message, "");
    }
}

TEST(KaCLoaderASE, MissingFileLeavesTheRecordUnchanged)
{
    TempDir dir;
    LoadedModel model("gone.ase");
    // Through LoadedModel, a missing ASE file logs nothing.
    EXPECT_EQ(model->Message, "");
    EXPECT_TRUE(model->Meshes.empty());
    KaCASEData data;
    KaCASEReader reader;
    EXPECT_FALSE(reader.Load(&data, "gone.ase"));
    // The reader returns false and keeps the path in GetError. It also returns false when given a
    // null data pointer.
    EXPECT_EQ(reader.GetError(), "Unable to find or open the file: gone.ase");
    EXPECT_FALSE(reader.Load(nullptr, "gone.ase"));
}

std::string Replace(std::string Text, const std::string &From, const std::string &To)
{
    // From must be present. If find returned npos, std::string::replace would throw out_of_range.
    Text.replace(Text.find(From), From.size(), To);
    return Text;
}

// Objects that cannot be built: the build stops there with its line, and the
// meshes of the objects before stay.
TEST(KaCLoaderASE, UnbuildableObjectEndsTheBuild)
{
    const std::string good = Triangle(0);
    struct Case
    {
        const char *Name;
        std::string Text;
        size_t Meshes;
    };
    // Each bad object comes after a good one and before another good one.
    const auto between = [&good](const std::string &Bad) { return Materials + good + Bad + good; };
    // Text such as 1e30, nan or a bare MATERIAL_REF must not turn into a usable index. The two
    // cases without usable materials fail on the very first object.
    const Case cases[] = {
        {"no material reference", between(Triangle(-1)), 1},
        {"reference past the list", between(Triangle(2)), 1},
        {"negative reference", between(Triangle(-1, "\t*MATERIAL_REF -1\n")), 1},
        {"huge reference", between(Triangle(-1, "\t*MATERIAL_REF 1e30\n")), 1},
        {"reference that is not a number", between(Triangle(-1, "\t*MATERIAL_REF nan\n")), 1},
        {"reference without its number", between(Triangle(-1, "\t*MATERIAL_REF\n")), 1},
        {"fewer texture faces than faces", between(Replace(good, "*MESH_TFACE 0\t0\t1\t2", "*MESH_TFACE_GONE")), 1},
        {"face index past the vertices", between(Replace(good, "C:    2", "C:    3")), 1},
        {"negative face index", between(Replace(good, "A:    0", "A:   -1")), 1},
        {"texture index past the texture vertices", between(Replace(good, "0\t1\t2\n", "0\t1\t3\n")), 1},
        {"negative texture index", between(Replace(good, "0\t1\t2\n", "0\t-1\t2\n")), 1},
        {"more faces counted than listed", between(Replace(good, "*MESH_NUMFACES 1", "*MESH_NUMFACES 2")), 1},
        {"huge face count", between(Replace(good, "*MESH_NUMFACES 1", "*MESH_NUMFACES 2000000000")), 1},
        {"overflowing face count", between(Replace(good, "*MESH_NUMFACES 1", "*MESH_NUMFACES 99999999999999")), 1},
        {"negative face count", between(Replace(good, "*MESH_NUMFACES 1", "*MESH_NUMFACES -5")), 1},
        {"file without materials", "*MATERIAL_COUNT 0\n" + good, 0},
        {"negative material count", "*MATERIAL_COUNT -3\n*MATERIAL 0 {\n}\n" + good, 0},
    };
    TempDir dir;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        dir.Write("bad.ase", c.Text);
        LoadedModel model("bad.ase");
        // Every failure logs the same single line.
        EXPECT_EQ(model->Message, "Erreur building array \n");
        EXPECT_EQ(model->Meshes.size(), c.Meshes);
    }
}

// Materials counted past the blocks present are appended zero-filled, up to what a file
// of that size could hold.
TEST(KaCLoaderASE, MaterialsCountedPastTheBlocksAreZeroFilled)
{
    struct Case
    {
        const char *Name;
        std::string Count;
        int Reference;
    };
    const Case cases[] = {
        {"one more than the blocks", "3", 2},
        {"far more than the file could hold", "2000000000", 40},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const std::string text =
            Replace(Materials, "*MATERIAL_COUNT 2", "*MATERIAL_COUNT " + c.Count) + Triangle(c.Reference);
        dir.Write("more.ase", text);
        KaCASEData data;
        KaCASEReader reader;
        ASSERT_TRUE(reader.Load(&data, "more.ase"));
        // A huge count is capped at one material per ten bytes of text. For example, a 1000-byte
        // file allows at most 100 materials.
        const size_t Expected = c.Count == "3" ? 3u : text.size() / 10;
        ASSERT_EQ(data.Materials.size(), Expected);
        EXPECT_EQ(data.MaterialCount, static_cast<int>(Expected));
        EXPECT_EQ(data.Materials[0].Name, "Steel");
        EXPECT_EQ(data.Materials[1].Name, "Hul");
        // The added entries have an empty name and bitmap and zero tiling and diffuse.
        const KaCASEMaterial &Added = data.Materials[c.Reference];
        EXPECT_EQ(Added.Name, "");
        EXPECT_EQ(Added.Bitmap, "");
        EXPECT_EQ(Added.UTile, 0.0f);
        EXPECT_EQ(Added.Diffuse[2], 0.0f);

        // An object referring to an added material builds, its coordinates scaled to 0.
        LoadedModel model("more.ase");
        ASSERT_EQ(model->Meshes.size(), 1u);
        EXPECT_EQ(model->Message, "");
        EXPECT_EQ(model.Mesh(0).MaterialName, "");
        // Zero tiling scales the texture vertex (0.5, 0) down to (0, 0).
        ExpectTexCoord(model.Mesh(0).TexCoords, 1, {0, 0});
    }
}

TEST(KaCLoaderASE, FewerFacesCountedThanListedBuildsTheFirstOnes)
{
    TempDir dir;
    // The count stays 1 while three face lines appear, the first two placed before the original
    // one. Only one face is built, and no error is logged.
    const std::string object =
        Replace(Triangle(0), "*MESH_FACE    0:    A:    0 B:    1 C:    2",
                "*MESH_FACE 0: A: 0 B: 1 C: 2\n*MESH_FACE 1: A: 2 B: 1 C: 0\n*MESH_TFACE 1 0 1 2\n"
                "*MESH_FACE    2:    A:    0 B:    1 C:    2");
    dir.Write("few.ase", std::string(Materials) + object);
    LoadedModel model("few.ase");
    ASSERT_EQ(model->Meshes.size(), 1u);
    EXPECT_EQ(model.Mesh(0).FaceCount, 1);
    EXPECT_EQ(model->Message, "");
}

TEST(KaCLoaderASE, OversizedTokensAndQuotesAreCut)
{
    TempDir dir;
    const std::string longWord(5000, 'w');
    // The first bitmap value has no closing quote, and a long word then ' *GEOMOBJECT' follow on
    // the next line. The file ends with a line of 100000 asterisks.
    const std::string text = "*MATERIAL_COUNT 3\n*MATERIAL 0 {\n*MATERIAL_NAME \"" + longWord + "\"\n*BITMAP \"" +
                             longWord + "\n" + longWord + " *GEOMOBJECT\n}\n*MATERIAL 1 {\n*MATERIAL_NAME Plain\n}\n" +
                             "*MATERIAL 2 {\n*MATERIAL_NAME \"\"\n*BITMAP\n}\n" + std::string(100000, '*') + "\n";
    dir.Write("long.ase", text);
    KaCASEData data;
    KaCASEReader reader;
    ASSERT_TRUE(reader.Load(&data, "long.ase"));
    ASSERT_EQ(data.Materials.size(), 3u);
    // A 5000-letter quoted name comes back as 253 letters. The unterminated bitmap is cut to the
    // same length.
    EXPECT_EQ(data.Materials[0].Name, std::string(253, 'w'));
    EXPECT_EQ(data.Materials[0].Bitmap, std::string(253, 'w'));
    // Without its opening quote nothing is read, and the field still loses a letter.
    EXPECT_EQ(data.Materials[1].Name, "");
    // Empty quotes, and a BITMAP token with nothing after it, both leave the field empty.
    EXPECT_EQ(data.Materials[2].Name, "");
    EXPECT_EQ(data.Materials[2].Bitmap, "");
    // The long lines were skipped in pieces, and no piece was taken for an object.
    EXPECT_EQ(data.ObjectCount, 0);
}

TEST(KaCLoaderASE, QuotedTextWithoutQuoteDropsTheLastLetterOfTheField)
{
    KaCASEReader reader;
    const std::string text = "\"Two words\"";
    reader.Open(KaByteBuffer(text.begin(), text.end()));
    std::string field = "x";
    // Only the first word, 'Two', is taken, less its last letter.
    reader.ReadQuotedText(field);
    EXPECT_EQ(field, "Tw");
    field = "Steel";
    // The text is now used up, so nothing is read and the existing value just loses its last
    // letter.
    reader.ReadQuotedText(field);
    EXPECT_EQ(field, "Stee");
    // A quote and then the end of the text: nothing read, nothing before the start.
    const std::string quote = " \"";
    reader.Open(KaByteBuffer(quote.begin(), quote.end()));
    KaCASEMaterial material;
    // The material overload writes the quoted text into Bitmap.
    reader.ReadQuotedText(material);
    EXPECT_EQ(material.Bitmap, "");
}

TEST(KaCLoaderASE, TruncatedAtEveryLine)
{
    TempDir dir;
    const std::string text = std::string(Materials) + Triangle(0) + Triangle(1);
    // The loop starts at length 0 and then stops at each newline. When find returns npos, substr
    // writes the whole text, and the check at the end of the body stops the loop after that pass.
    for (size_t length = 0; length <= text.size(); length = text.find('\n', length + 1))
    {
        SCOPED_TRACE(length);
        dir.Write("cut.ase", text.substr(0, length));
        LoadedModel model("cut.ase");
        EXPECT_LE(model->Meshes.size(), 2u);
        for (const KaCModelMesh *mesh : model->Meshes)
            EXPECT_EQ(mesh->FaceCount, 1);
        if (length == std::string::npos)
            break;
    }
}
} // namespace
