// Writes the seed corpus of every fuzz target, one folder a target: small well-formed
// 3DS, MD2 and ASE models, AVI files, and BMP, DDS, JPEG, PCX, PPM and TGA images of
// each depth and layout into <folder>/3ds/, md2/, ase/, avi/ and image/; and for each
// content reader the shipped samples of its kind (from Data/Base/) with a few files
// made by the test builders, into <folder>/entity/, particle/, ... wadi/.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "support/avifile.h"
#include "support/entityfile.h"
#include "support/imagefile.h"
#include "support/modelfile.h"
#include "support/particlefile.h"

using namespace kafixture;
using namespace kaimage;

namespace
{
// One seed: Folder is the target's subfolder under the output folder, Name the file within it, and
// Bytes its contents.
struct Seed
{
    const char *Folder;
    const char *Name;
    std::string Bytes;
};

// Builds a unit square in the z = 0 plane from two triangles that share vertices 0 and 2, with one
// texture coordinate per vertex and one material group named Material.
Mesh3DS Quad(const std::string &Material)
{
    Mesh3DS mesh;
    mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh.TexCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.Faces = {{0, 1, 2}, {0, 2, 3}};
    mesh.MaterialGroups = {Material};
    return mesh;
}

// Builds an MD2 model with Triangles copies of one triangle over three vertices and six frames,
// where frame f is translated by f along x. With 0 triangles it still has all six frames, which is
// what empty.md2 uses.
ModelMD2 TriangleMD2(int Triangles)
{
    ModelMD2 model;
    model.TexCoords = {{0, 0}, {64, 0}, {0, 64}};
    for (int i = 0; i < Triangles; ++i)
        model.Triangles.push_back({0, 1, 2, 0, 1, 2});
    for (int f = 0; f < 6; ++f)
    {
        FrameMD2 frame;
        frame.Translate = {static_cast<float>(f), 0, 0};
        frame.Vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
        model.Frames.push_back(frame);
    }
    return model;
}

// Builds the same square as Quad in ASE form. Copying Faces into TexFaces makes each face use the
// texture vertices with the same indices, and MaterialRef is the material index the object names.
ObjectASE QuadASE(int Material)
{
    ObjectASE object;
    object.MaterialRef = Material;
    object.Vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    object.TexVertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    object.Faces = {{0, 1, 2}, {0, 2, 3}};
    object.TexFaces = object.Faces;
    return object;
}

// Two frames of 3 x 2 pixels with the layout the caller chooses.
template <class Change>
std::string AviSeed(int Bits, bool TopDown, Change change)
{
    // Change runs after the defaults are set, so each AVI seed's lambda alters only the fields it
    // names; an empty lambda keeps the plain layout.
    kaavifixture::AviContent content;
    content.Bits = Bits;
    content.TopDown = TopDown;
    content.Frames = {kaavifixture::Pattern(3, 2, 0), kaavifixture::Pattern(3, 2, 7)};
    change(content);
    return kaavifixture::MakeAvi(content);
}

std::string PaletteBmp(int Depth, int Width, const std::vector<std::string> &Rows)
{
    BmpFile bmp;
    bmp.Width = Width;
    bmp.Height = static_cast<int>(Rows.size());
    bmp.Depth = Depth;
    bmp.ColoursUsed = 4;
    bmp.Palette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    bmp.Rows = Rows;
    return MakeBMP(bmp);
}

std::string MaskedBmp()
{
    BmpFile bmp;
    bmp.Width = 2;
    bmp.Height = 2;
    bmp.Depth = 16;
    bmp.Compression = 3;
    bmp.Masks = {0xF800, 0x07E0, 0x001F};
    bmp.Rows = {std::string("\x00\xF8\xE0\x07", 4), std::string("\x1F\x00\xFF\xFF", 4)};
    return MakeBMP(bmp);
}

std::string TgaWithMap()
{
    TgaHeader header;
    header.Width = 2;
    header.Height = 2;
    header.IdLength = 3;
    header.ColourMapType = 1;
    header.MapLength = 2;
    header.MapEntryBits = 24;
    return MakeTgaHeader(header) + TgaPixels(MakePattern(2, 2, 3));
}

// Two segments of a path animation, the second standing still.
std::string AnimationSeed()
{
    // Number Line is 2 to match the two passes of the loop, each of which writes a Resolution and
    // then the eight points, every one at X 1, Y 2, Z 3.
    std::string Text = "<Object name>Fly<#Object name>\n<Object type>5<#Object type>\n<Number Line>2<#Number Line>\n";
    const char *const Points[] = {"Origine", "Ctrl1", "Ctrl2", "End", "AngleOrigine", "AngleCtrl1", "AngleCtrl2",
                                  "AngleEnd"};
    for (const char *Resolution : {"0.25", "0"})
    {
        Text += std::string("<Resolution>") + Resolution + "<#Resolution>\n";
        for (const char *Point : Points)
            Text += std::string("<") + Point + "><X>1<#X><Y>2<#Y><Z>3<#Z><#" + Point + ">\n";
    }
    return Text;
}

// The shipped samples, by the folder of their reader's seeds; relative to Data/Base/.
struct ShippedSeed
{
    // Folder names the target's seed folder and Relative the file under Data/Base/; the file name
    // is kept when the file is copied.
    const char *Folder;
    const char *Relative;
};

// Only these folders receive shipped samples. Animation seeds come only from AnimationSeed, and
// the model, AVI and image folders only from the builders.
const ShippedSeed ShippedSeeds[] = {
    {"entity", "Entity/particle.ent"},           {"entity", "Entity/EShip.Ent"},
    {"particle", "Particle/fountain.part"},      {"interface", "Interface/cockpit.int"},
    {"interface", "Interface/Iship.int"},        {"sprite", "Sprite/sight.spr"},
    {"loadingscreen", "LoadingScreen/def.lscr"}, {"dialogue", "Dialogue/Briefing.dlg"},
    {"actionarea", "ActionArea/GridZone.AcAr"},  {"billboard", "Mesh/Effect/fire.bbf"},
    {"sucy", "Mesh/Effect/summon.sucy"},         {"wadi", "Mesh/Effect/water.wadi"},
};

std::vector<Seed> Seeds()
{
    JpegOptions progressive;
    progressive.Progressive = true;
    JpegOptions grey;
    grey.ColourSpace = JCS_GRAYSCALE;
    // Builds a second 3DS mesh without texture coordinates that keeps Quad's Blue group and also
    // sets DirectMaterial to Green.
    Mesh3DS bare = Quad("Blue");
    bare.TexCoords.clear();
    bare.DirectMaterial = "Green";
    // The image entries repeat the seeds of the image target's own seed writer, here placed under
    // image/. bare.ase is typed out by hand, declaring one material, one face and no texture
    // vertices.
    return {
        {"3ds", "box.3ds", Make3DS({Quad("Red")})},
        {"3ds", "two.3ds", Make3DS({Quad("Red"), bare}, false, true)},
        {"md2", "triangle.md2", MakeMD2(TriangleMD2(2))},
        {"md2", "empty.md2", MakeMD2(TriangleMD2(0))},
        {"ase", "quad.ase", MakeASE({{"Steel", 2, 4}, {"Hull", 1, 1}}, {QuadASE(1), QuadASE(0)})},
        {"ase", "bare.ase", "*MATERIAL_COUNT 1\n*MATERIAL 0 {\n*MATERIAL_NAME \"Bare\"\n}\n*GEOMOBJECT {\n"
                            "*MESH_NUMFACES 1\n*MESH_NUMTVERTEX 0\n*MESH_VERTEX 0 0 0 0\n*MESH_VERTEX 1 1 0 0\n"
                            "*MESH_VERTEX 2 0 1 0\n*MESH_FACE 0: A: 0 B: 1 C: 2\n*MESH_TFACE 0 0 1 2\n"
                            "*MATERIAL_REF 0\n}\n"},
        {"avi", "bottomup24.avi", AviSeed(24, false, [](kaavifixture::AviContent &) {})},
        {"avi", "topdown32.avi", AviSeed(32, true, [](kaavifixture::AviContent &s) { s.IndexAbsolute = true; })},
        {"avi", "palette8.avi", AviSeed(8, false, [](kaavifixture::AviContent &s) { s.Extras = true; })},
        {"avi", "records.avi", AviSeed(24, true, [](kaavifixture::AviContent &s) {
             // Sets RecordLists and Audio together in this one file.
             s.RecordLists = true;
             s.Audio = true;
         })},
        {"avi", "noindex.avi", AviSeed(8, true, [](kaavifixture::AviContent &s) {
             // Turns the index off and puts frame 1 in EmptyFrames.
             s.Index = false;
             s.EmptyFrames = {1};
         })},
        {"image", "raw24.tga", MakeTGA(MakePattern(4, 3, 3), false)},
        {"image", "raw32.tga", MakeTGA(MakePattern(3, 2, 4), false, 0x28)},
        {"image", "raw16.tga", MakeTGA16(3, 2, {0x7FFF, 0x001F, 0x8000, 0x7C00, 0x03E0, 0x4210})},
        {"image", "rle24.tga", MakeTGA(MakeBands(8, 6, 3, 2), true)},
        {"image", "rle32.tga", MakeTGA(MakePattern(5, 2, 4), true)},
        {"image", "map.tga", TgaWithMap()},
        {"image", "bottomup24.bmp", MakeBMP(MakePattern(3, 2, 3), 24, false)},
        {"image", "topdown32.bmp", MakeBMP(MakePattern(3, 2, 3), 32, true)},
        {"image", "palette8.bmp", PaletteBmp(8, 3, {std::string("\x00\x01\x02", 3), std::string("\x03\x02\x01", 3)})},
        {"image", "palette4.bmp", PaletteBmp(4, 3, {"\x12\x30", "\x21\x00"})},
        {"image", "palette1.bmp", PaletteBmp(1, 9, {"\xA5\x80", "\x5A\x00"})},
        {"image", "masks16.bmp", MaskedBmp()},
        {"image", "image.pcx", MakePCX(4, 2, {1, 1, 1, 2, 200, 3, 3, 3}, MakePcxColours())},
        {"image", "padded.pcx", MakePCX(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, MakePcxColours(), 4)},
        {"image", "lines.ppm", MakePPM("P6\n# seed\n3 2\n255\n", MakePattern(3, 2, 3))},
        {"image", "short.ppm", MakePPM("P6\n2\n2 255\n", MakePattern(2, 2, 3))},
        {"image", "dxt1.dds", MakeDDS("DXT1", 8, 8, 32, 4, DdsLevels(8, 8, 4, 8))},
        {"image", "dxt5.dds", MakeDDS("DXT5", 4, 4, 0, 1, DdsLevels(4, 4, 1, 16))},
        {"image", "colour.jpg", MakeJPEG(MakePattern(16, 16, 3))},
        {"image", "progressive.jpg", MakeJPEG(MakePattern(16, 8, 3), progressive)},
        {"image", "grey.jpg", MakeJPEG(MakePattern(8, 8, 1), grey)},
        {"entity", "box.ent", EntityFile("Crate", "crate.3ds", 30)},
        {"particle", "builder.part", PartText(ParticleKeys())},
        {"animation", "fly.anim", AnimationSeed()},
    };
}

// False, after a line on the error stream, when a file cannot be read or written.
bool Copy(const std::filesystem::path &From, const std::filesystem::path &To)
{
    // Reads the whole source through its stream buffer; the extra parentheses keep the line a
    // variable definition rather than a function declaration.
    std::ifstream in(From, std::ios::binary);
    const std::string Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The destination is opened and written even when the read failed, so a failed copy can leave
    // an empty file at To.
    std::ofstream out(To, std::ios::binary);
    out << Bytes;
    // An empty source counts as a failure, as does a source or destination that could not be
    // opened.
    if (in && out && !Bytes.empty())
        return true;
    std::cerr << "cannot copy " << From << " to " << To << "\n";
    return false;
}
} // namespace

// Takes exactly one argument, the output folder; anything else prints the usage line and returns
// 2.
int main(int argc, char **argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: kalvadan_fuzz_seeds <folder>\n";
        return 2;
    }
    // Shipped samples are copied first, each into its target's folder, which is created as needed;
    // KALVADAN_SOURCE_DIR roots the path to Data/Base/.
    for (const ShippedSeed &shipped : ShippedSeeds)
    {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / shipped.Folder;
        std::filesystem::create_directories(folder);
        const std::filesystem::path from = std::filesystem::path(KALVADAN_SOURCE_DIR) / "Data" / "Base" / shipped.Relative;
        if (!Copy(from, folder / from.filename()))
            return 1;
    }
    // The builder seeds come next. The first copy or write that fails ends the run with status 1
    // and leaves what was already written.
    for (const Seed &seed : Seeds())
    {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / seed.Folder;
        std::filesystem::create_directories(folder);
        std::ofstream out(folder / seed.Name, std::ios::binary);
        out << seed.Bytes;
        if (!out)
        {
            std::cerr << "cannot write " << (folder / seed.Name) << "\n";
            return 1;
        }
    }
    return 0;
}
