// Every reader's output, bit for bit, over generated files: each case's checksum was
// taken from the readers as they first shipped, so a faster reader must still produce
// exactly those floats, texts and pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <random>

#include "../../benchmarks/kacbenchfiles.h"
#include "loader/kacmodelexpect.h"
#include "support/imagefile.h"

using namespace kafixture;

namespace
{
// FNV-1a over a run of bytes, chained.
uint64_t Hash(uint64_t Seed, const void *Data, size_t Size)
{
    // Each byte is folded in with XOR, then multiplied by the FNV-1a 64-bit prime. Passing the
    // result on as the next Seed chains several runs into one sum.
    const auto *bytes = static_cast<const uint8_t *>(Data);
    for (size_t i = 0; i < Size; ++i)
        Seed = (Seed ^ bytes[i]) * 0x100000001B3ull;
    return Seed;
}

uint64_t HashText(uint64_t Seed, const std::string &Text)
{
    // A zero byte closes each text, so "ab" then "c" hashes differently from "a" then "bc".
    return Hash(Hash(Seed, Text.data(), Text.size()), "\0", 1);
}

// The readers' messages name the file: the test's folder is taken out of them.
std::string WithoutFolder(std::string Text, const std::string &Folder)
{
    // Every occurrence is replaced, so a message naming the file twice is still independent of
    // where the temporary folder lies.
    for (size_t at; (at = Text.find(Folder)) != std::string::npos;)
        Text.replace(at, Folder.size(), "<folder>");
    return Text;
}

uint64_t ModelChecksum(const KaCModel &Model, const std::string &Folder)
{
    // Starts from the FNV-1a offset basis. The message is hashed first, then each mesh in order.
    uint64_t sum = HashText(0xCBF29CE484222325ull, WithoutFolder(Model.Message, Folder));
    for (const KaCModelMesh *mesh : Model.Meshes)
    {
        // Three corners of three floats per face: 3000 faces give 27000 floats for each of the
        // four corner arrays.
        const size_t corners = 9 * static_cast<size_t>(mesh->FaceCount);
        sum = Hash(sum, &mesh->FaceCount, sizeof mesh->FaceCount);
        for (const float *array : {mesh->Vertices, mesh->Normals, mesh->Tangents, mesh->Binormals})
            sum = Hash(sum, array, corners * sizeof(float));
        // Texture coordinates take two floats per corner, six per face, and are hashed even when
        // the file had none.
        sum = Hash(sum, mesh->TexCoords, 6 * static_cast<size_t>(mesh->FaceCount) * sizeof(float));
        // The material name closes each mesh's part of the sum.
        sum = HashText(sum, mesh->MaterialName);
    }
    return sum;
}

uint64_t ImageChecksum(const KaCImage &Image, const std::string &Folder)
{
    uint64_t sum = HashText(0xCBF29CE484222325ull, WithoutFolder(Image.Message, Folder));
    // Status and the three sizes are hashed as raw int bytes before the pixels, so a size change
    // alters the sum even with equal pixel bytes.
    const int fields[] = {Image.Status, Image.Width, Image.Height, Image.Components};
    sum = Hash(sum, fields, sizeof fields);
    return Hash(sum, Image.Pixels.data(), Image.Pixels.size());
}

// Random triangles over a small vertex pool: shared corners, repeated texture
// coordinates (bases carried from the triangle before) and a few collapsed triangles.
struct RandomMesh
{
    // Vertices and TexCoords run in parallel, one coordinate per vertex index. Faces index both.
    std::vector<Vec3> Vertices;
    std::vector<Vec2> TexCoords;
    std::vector<std::array<int, 3>> Faces;
};

RandomMesh MakeRandomMesh(unsigned Seed, int VertexCount, int FaceCount, bool Whole)
{
    // A fixed seed makes each generated file the same from run to run, and so makes its checksum
    // repeatable.
    std::mt19937 random(Seed);
    std::uniform_real_distribution<float> position(-50.0f, 50.0f), coordinate(0.0f, 1.0f);
    RandomMesh mesh;
    for (int i = 0; i < VertexCount; ++i)
    {
        // Whole gives integer positions 0 to 199 and coordinates in quarters (0, 0.25, 0.5, 0.75).
        // Otherwise positions fall in [-50, 50) and coordinates in [0, 1).
        if (Whole)
            mesh.Vertices.push_back({float(random() % 200), float(random() % 200), float(random() % 200)});
        else
            mesh.Vertices.push_back({position(random), position(random), position(random)});
        // One vertex in eight shares its texture coordinate with the one before.
        if (i > 0 && random() % 8 == 0)
            mesh.TexCoords.push_back(mesh.TexCoords.back());
        else if (Whole)
            mesh.TexCoords.push_back({float(random() % 4) / 4, float(random() % 4) / 4});
        else
            mesh.TexCoords.push_back({coordinate(random), coordinate(random)});
    }
    // Each face draws its corner a first.
    for (int f = 0; f < FaceCount; ++f)
    {
        const int a = int(random() % VertexCount);
        // About one face in 32 repeats a as its second corner, giving a collapsed triangle. The
        // third corner is drawn freely and may repeat as well.
        const int b = random() % 32 == 0 ? a : int(random() % VertexCount);
        mesh.Faces.push_back({a, b, int(random() % VertexCount)});
    }
    return mesh;
}

std::string Random3DS(const RandomMesh &Random, bool WithTexCoords)
{
    Mesh3DS mesh;
    mesh.Vertices = Random.Vertices;
    if (WithTexCoords)
        mesh.TexCoords = Random.TexCoords;
    for (const std::array<int, 3> &f : Random.Faces)
        mesh.Faces.push_back({uint16_t(f[0]), uint16_t(f[1]), uint16_t(f[2])});
    mesh.MaterialGroups = {"Red"};
    // The same mesh is written twice, and both copies carry the one "Red" material group.
    return Make3DS({mesh, mesh});
}

std::string RandomASE(const RandomMesh &Random, float UTile, float VTile)
{
    ObjectASE object;
    object.Vertices = Random.Vertices;
    object.TexVertices = Random.TexCoords;
    object.Faces = Random.Faces;
    object.TexFaces = Random.Faces;
    // The copy is taken before the refs are set. The first object then uses material 1, "Hull",
    // and the second uses 0, "Steel", the only one given the tiling values.
    ObjectASE second = object;
    second.MaterialRef = 0;
    object.MaterialRef = 1;
    return MakeASE({{"Steel", UTile, VTile}, {"Hull", 1, 1}}, {object, second});
}

std::string RandomMD2(const RandomMesh &Random)
{
    ModelMD2 model;
    for (const Vec2 &t : Random.TexCoords)
        model.TexCoords.push_back({int16_t(t.u * 255), int16_t(t.v * 255)});
    for (const std::array<int, 3> &f : Random.Faces)
        model.Triangles.push_back({int16_t(f[0]), int16_t(f[1]), int16_t(f[2]), int16_t(f[0]), int16_t(f[1]),
                                   int16_t(f[2])});
    for (int frame = 0; frame < 6; ++frame)
    {
        FrameMD2 entry;
        entry.Scale = {0.7f, 1.3f, 0.9f};
        for (const Vec3 &p : Random.Vertices)
            entry.Vertices.push_back({uint8_t(int(p.x + frame) & 0xFF), uint8_t(int(p.y) & 0xFF),
                                      uint8_t(int(p.z * 3) & 0xFF)});
        model.Frames.push_back(entry);
    }
    return MakeMD2(model);
}

struct OutputCase
{
    const char *Name;
    std::string (*Make)();
    uint64_t Expected;
};

// The extension in each Name decides which reader loads the file.
const OutputCase ModelCases[] = {
    {"grid.3ds", kabench::Make3DSModel, 0xc879c6705c471b9ull},
    {"grid.md2", kabench::MakeMD2Model, 0xd26db9ad13e4fa62ull},
    {"grid.ase", kabench::MakeASEModel, 0xa2679df5c3930401ull},
    {"random.3ds", [] { return Random3DS(MakeRandomMesh(1, 600, 3000, false), true); }, 0xedab04202b5947c7ull},
    {"untextured.3ds", [] { return Random3DS(MakeRandomMesh(2, 600, 3000, false), false); }, 0x2f9ce354998cc3b7ull},
    {"whole.3ds", [] { return Random3DS(MakeRandomMesh(3, 600, 3000, true), true); }, 0x3b7590eb46484f51ull},
    {"random.ase", [] { return RandomASE(MakeRandomMesh(4, 600, 3000, false), 2.0f, 0.5f); }, 0xfa8ecc0b06c9939full},
    {"whole.ase", [] { return RandomASE(MakeRandomMesh(5, 600, 3000, true), 1.0f, 1.0f); }, 0x4bf30931050601f5ull},
    {"random.md2", [] { return RandomMD2(MakeRandomMesh(6, 600, 3000, false)); }, 0x2fb08612fae9b921ull},
    {"whole.md2", [] { return RandomMD2(MakeRandomMesh(7, 600, 3000, true)); }, 0x265d9a2a1593c85eull},
};

// Images go through kaimage::LoadImage, and the status, sizes, message and pixels are all summed.
const OutputCase ImageCases[] = {
    {"bench.jpg", kabench::MakeBenchJPEG, 0x88b553a01dbcb89cull},
    {"bench.ppm", kabench::MakeBenchPPM, 0x5b4ea1eebeec4f17ull},
    {"odd.jpg", [] { return kaimage::MakeJPEG(kaimage::MakePattern(37, 11, 3)); }, 0xd6f8759facbc02ecull},
    {"odd.ppm", [] { return kaimage::MakePPM("P6\n# made here\n37 11\n255\n", kaimage::MakePattern(37, 11, 3)); }, 0x19005424394550c7ull},
    // A header longer than the first bytes the reader looks at, and lines cut in chunks.
    {"comments.ppm",
     [] {
         std::string header = "P6\n";
         // 120 comment lines of 63 bytes each, about 7.5 KB, then 90 blanks before the sizes on
         // one line.
         for (int i = 0; i < 120; ++i)
             header += "# " + std::string(60, char('a' + i % 26)) + "\n";
         return kaimage::MakePPM(header + std::string(90, ' ') + "37 11 255\n", kaimage::MakePattern(37, 11, 3));
     },
     0x19005424394550c7ull},
    {"short.ppm", [] { return kaimage::MakePPM("P6\n37\n11 255\n", kaimage::MakePattern(37, 10, 3)); }, 0xbffccafaf57af08dull},
    {"progressive.jpg",
     [] {
         kaimage::JpegOptions progressive;
         progressive.Progressive = true;
         return kaimage::MakeJPEG(kaimage::MakePattern(64, 33, 3), progressive);
     },
     0x62cb1b0859b99034ull},
    {"grey.jpg",
     [] {
         kaimage::JpegOptions grey;
         grey.ColourSpace = JCS_GRAYSCALE;
         return kaimage::MakeJPEG(kaimage::MakePattern(19, 23, 1), grey);
     },
     0xa22f312ddbcbf028ull},
};

// Each test writes under a temp folder named with the process id, and the destructor removes
// everything written there.
class ReaderOutput : public testing::Test
{
protected:
    std::string Write(const OutputCase &Case)
    {
        const std::string path = (Folder / Case.Name).string();
        WriteFile(path, Case.Make());
        return path;
    }

    std::filesystem::path Folder = std::filesystem::temp_directory_path() /
                                   ("kalvadan-output-" + std::to_string(::getpid()));
    ~ReaderOutput() override { std::filesystem::remove_all(Folder); }
};

TEST_F(ReaderOutput, ModelsAreBitForBitAsFirstShipped)
{
    for (const OutputCase &Case : ModelCases)
    {
        SCOPED_TRACE(Case.Name);
        LoadedModel model(Write(Case));
        // ASSERT ends the test at the first file that loads no meshes and prints the reader's
        // message.
        ASSERT_FALSE(model->Meshes.empty()) << model->Message;
        // The folder is passed so that messages naming the full path are summed with "<folder>" in
        // its place.
        const uint64_t sum = ModelChecksum(*model, Folder.string());
        EXPECT_EQ(sum, Case.Expected) << Case.Name << " 0x" << std::hex << sum;
    }
}

TEST_F(ReaderOutput, ImagesAreBitForBitAsFirstShipped)
{
    for (const OutputCase &Case : ImageCases)
    {
        SCOPED_TRACE(Case.Name);
        const kaimage::ImagePtr image = kaimage::LoadImage(Write(Case));
        const uint64_t sum = ImageChecksum(*image, Folder.string());
        EXPECT_EQ(sum, Case.Expected) << Case.Name << " 0x" << std::hex << sum;
    }
}
} // namespace
