// The space shooter's shipped 3D content (made by scripts/make_shooter.py): every entity
// file reads whole in the entity's key order and names a model that the engine's own ASE
// reader builds, each model has the shape the game relies on, every material names a
// texture that ships, and no shipped object shares a name with another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/kacfilein.h"
#include "loader/kacmodelexpect.h"
#include "math/kacvec3d.h"
#include "support/enginetree.h"

namespace
{
namespace fs = std::filesystem;

const fs::path Base = fs::path(KALVADAN_SOURCE_DIR) / "Data" / "Base";

std::string ReadText(const fs::path &Path)
{
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The value of the first "<Key>...<#Key>" line of a tagged file; empty when absent.
std::string TagValue(const std::string &Text, const std::string &Key)
{
    const std::string open = "<" + Key + ">";
    const std::string close = "<#" + Key + ">";
    const size_t start = Text.find(open);
    if (start == std::string::npos)
        return "";
    const size_t end = Text.find(close, start);
    return end == std::string::npos ? "" : Text.substr(start + open.size(), end - start - open.size());
}

std::string Lower(std::string Text)
{
    std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char c) { return std::tolower(c); });
    return Text;
}

struct EntityCase
{
    const char *File;
    const char *Name;
    const char *Mesh;
    float Radius;
    KaCVec3D Position;
};

const EntityCase Entities[] = {
    {"ETORPILLE.ent", "TORPILLE", "laserbolt.ase", 4.0f, KaCVec3D(0, 0, 0)},
    {"EExplosion.ent", "FIREBALL", "blastball.ase", 1.0f, KaCVec3D(0, 0, 0)},
    {"EMeteor.ent", "METEOR", "rock.ase", 14.0f, KaCVec3D(300, 0, 0)},
    {"Eearth.ent", "EARTH", "globe.ase", 95.0f, KaCVec3D(0, 0, 0)},
    {"EShip.Ent", "SHIP", "fighter.ase", 10.0f, KaCVec3D(200, 100, 390)},
};

class GameContentTest : public EngineTreeFixture
{
};

// Every key of an entity file, in the order the entity reads them: the tagged-line reader
// raises on a line that carries another key, so a missing or misplaced key fails here.
TEST_F(GameContentTest, EveryEntityFileReadsWholeInKeyOrder)
{
    for (const EntityCase &entity : Entities)
    {
        SCOPED_TRACE(entity.File);
        KaCFileIn in((Base / "Entity" / entity.File).string());
        std::string name, mesh, gizmo;
        int type = 0;
        bool flag = false;
        float value = 0.0f, radius = 0.0f;
        KaCVec3D position, vector;
        ASSERT_TRUE(in.ReadString("Object name", &name));
        ASSERT_TRUE(in.ReadInt("Object type", &type));
        for (const char *key : {"Lighted", "DrawAxis", "Apply Gravity", "Static"})
            ASSERT_TRUE(in.ReadBool(key, &flag)) << key;
        ASSERT_TRUE(in.ReadFloat("Mass", &value));
        ASSERT_TRUE(in.ReadVec3D("Position", &position));
        ASSERT_TRUE(in.ReadVec3D("Max Velocity", &vector));
        ASSERT_TRUE(in.ReadVec3D("Max Acceleration", &vector));
        for (const char *key : {"Check Collision", "Check Collision Main Gizmo", "Check Collision Sub Gizmo",
                                "Check Collision Mesh"})
            ASSERT_TRUE(in.ReadBool(key, &flag)) << key;
        ASSERT_TRUE(in.ReadString("Mesh Name", &mesh));
        ASSERT_TRUE(in.ReadFloat("HigestDistance", &value));
        ASSERT_TRUE(in.ReadBool("Show Gizmo", &flag));
        ASSERT_TRUE(in.ReadString("Gizmo Type", &gizmo));
        ASSERT_TRUE(in.ReadFloat("Radius", &radius));
        ASSERT_TRUE(in.ReadFloat("Theta", &value));
        ASSERT_TRUE(in.ReadFloat("Phi", &value));
        EXPECT_FALSE(in.ReadString("Object name", &name)) << "nothing after the last key";

        EXPECT_EQ(type, 301);
        EXPECT_EQ(mesh, entity.Mesh);
        EXPECT_EQ(gizmo, "SPHERE");
        EXPECT_EQ(radius, entity.Radius);
        EXPECT_EQ(position.GetX(), entity.Position.GetX());
        EXPECT_EQ(position.GetY(), entity.Position.GetY());
        EXPECT_EQ(position.GetZ(), entity.Position.GetZ());
        EXPECT_TRUE(fs::exists(Base / "Mesh" / "ase" / mesh)) << mesh;
    }
}

// Engine-axis bounds of a mesh's corners.
struct Bounds
{
    KaCVec3D Low{1e9f, 1e9f, 1e9f};
    KaCVec3D High{-1e9f, -1e9f, -1e9f};
    float Farthest = 0.0f;
    float Nearest = 1e9f;

    explicit Bounds(const KaCModelMesh &Mesh)
    {
        for (int corner = 0; corner < 3 * Mesh.FaceCount; ++corner)
        {
            const float *p = Mesh.Vertices + 3 * corner;
            Low = KaCVec3D(std::min(Low.GetX(), p[0]), std::min(Low.GetY(), p[1]), std::min(Low.GetZ(), p[2]));
            High = KaCVec3D(std::max(High.GetX(), p[0]), std::max(High.GetY(), p[1]), std::max(High.GetZ(), p[2]));
            const float distance = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            Farthest = std::max(Farthest, distance);
            Nearest = std::min(Nearest, distance);
        }
    }
    float Size(int Axis) const
    {
        const float extents[] = {High.GetX() - Low.GetX(), High.GetY() - Low.GetY(), High.GetZ() - Low.GetZ()};
        return extents[Axis];
    }
};

struct ModelCase
{
    const char *File;
    const char *Material;
    bool Additive;
    // What the game needs of the shape.
    void (*Check)(const Bounds &);
};

void CheckLaser(const Bounds &b)
{
    // A bolt along x, the ship's forward axis, centred on its entity.
    EXPECT_GT(b.Size(0), 4.0f * b.Size(1));
    EXPECT_GT(b.Size(0), 4.0f * b.Size(2));
    EXPECT_NEAR(b.High.GetX(), -b.Low.GetX(), 0.01f);
}

void CheckBall(float Radius, float Slack, const Bounds &b)
{
    EXPECT_NEAR(b.Farthest, Radius, Slack);
    EXPECT_GT(b.Nearest, Radius - 2.0f * Slack);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_GT(b.Size(axis), 1.5f * (Radius - Slack)) << "axis " << axis;
}

void CheckShip(const Bounds &b)
{
    // Longest along x with the nose (the farther end) at +x.
    EXPECT_GT(b.Size(0), b.Size(1));
    EXPECT_GT(b.Size(0), b.Size(2));
    EXPECT_GT(b.High.GetX(), -b.Low.GetX());
    EXPECT_LT(b.Farthest, 30.0f);
}

const ModelCase Models[] = {
    {"laserbolt.ase", "MLASERBOLT", true, CheckLaser},
    {"blastball.ase", "MBLASTBALL", true, [](const Bounds &b) { CheckBall(12.0f, 0.01f, b); }},
    {"rock.ase", "MROCK", false, [](const Bounds &b) { CheckBall(14.0f, 7.0f, b); }},
    // Centred on the origin, as large as the earth's collision sphere.
    {"globe.ase", "MGLOBE", false, [](const Bounds &b) {
         CheckBall(95.0f, 0.01f, b);
         for (int axis = 0; axis < 3; ++axis)
             EXPECT_NEAR(b.Size(axis), 190.0f, 0.5f);
         EXPECT_NEAR(b.High.GetY(), -b.Low.GetY(), 0.01f);
     }},
    {"fighter.ase", "MFIGHTER", false, CheckShip},
};

// Each shipped model through the engine's own reader: one mesh, no message, with the
// material it names; every normal is a unit vector (no triangle without area) and
// every texture coordinate lies on the picture (the tiling lines are there).
TEST_F(GameContentTest, EveryModelLoadsWithTheEngineReaderInTheShapeTheGameNeeds)
{
    for (const ModelCase &model : Models)
    {
        SCOPED_TRACE(model.File);
        kafixture::LoadedModel loaded((Base / "Mesh" / "ase" / model.File).string());
        EXPECT_EQ(loaded->Message, "");
        ASSERT_EQ(loaded->Meshes.size(), 1u);
        const KaCModelMesh &mesh = loaded.Mesh(0);
        EXPECT_EQ(mesh.MaterialName, model.Material);
        ASSERT_GT(mesh.FaceCount, 0);
        float spread = 0.0f;
        for (int corner = 0; corner < 3 * mesh.FaceCount; ++corner)
        {
            const float *n = mesh.Normals + 3 * corner;
            ASSERT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-3f) << "corner " << corner;
            const float *t = mesh.TexCoords + 2 * corner;
            ASSERT_TRUE(t[0] >= 0.0f && t[0] <= 1.0f && t[1] >= 0.0f && t[1] <= 1.0f) << "corner " << corner;
            spread = std::max(spread, t[0] + t[1]);
        }
        EXPECT_GT(spread, 0.5f) << "texture coordinates were scaled to nothing";
        model.Check(Bounds(mesh));

        const std::string text = ReadText(Base / "Material" / (std::string(model.Material) + ".KaMa"));
        ASSERT_FALSE(text.empty()) << model.Material;
        EXPECT_EQ(TagValue(text, "Object name"), model.Material);
        EXPECT_EQ(TagValue(text, "Blending"), model.Additive ? "1" : "0");
        if (model.Additive)
        {
            EXPECT_EQ(TagValue(text, "Blending Source"), "GL_ONE");
            EXPECT_EQ(TagValue(text, "Blending Destination"), "GL_ONE");
        }
        EXPECT_TRUE(fs::exists(Base / "Texture" / TagValue(text, "Texture Unit1")));
    }
}

// The game's sky: a box whose six materials ship, each over a texture that ships.
TEST_F(GameContentTest, TheSkyBoxNamesSixMaterialsThatShip)
{
    KaCFileIn in((Base / "Sky" / "spaceGame.skyb").string());
    std::string name;
    int type = 0;
    float size = 0.0f;
    bool centred = false;
    ASSERT_TRUE(in.ReadString("Object name", &name));
    ASSERT_TRUE(in.ReadInt("Object type", &type));
    ASSERT_TRUE(in.ReadFloat("Size", &size));
    ASSERT_TRUE(in.ReadBool("Camera center", &centred));
    EXPECT_EQ(type, 332);
    EXPECT_TRUE(centred);
    // Meteors spawn up to 1732 from the origin; the box's faces stand behind them.
    EXPECT_GT(size, 2000.0f);
    for (const char *face : {"Front", "Back", "Top", "Bottom", "Right", "Left"})
    {
        std::string material;
        ASSERT_TRUE(in.ReadString(std::string("Material ") + face, &material)) << face;
        const std::string text = ReadText(Base / "Material" / (material + ".KaMa"));
        ASSERT_FALSE(text.empty()) << material;
        EXPECT_TRUE(fs::exists(Base / "Texture" / TagValue(text, "Texture Unit1"))) << material;
    }
}

// The id manager tells objects apart by name whatever the letter case, so each object
// the game loads must own its name alone: a file's stem (textures and models are named
// after it) and, for tagged files, its "Object name".
TEST_F(GameContentTest, NoOtherShippedFileClaimsANameOfTheGame)
{
    std::map<std::string, std::set<fs::path>> owners;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(Base))
    {
        const fs::path path = entry.path();
        if (!entry.is_regular_file() || path.filename() == ".gitkeep" || path.filename() == "ObjectPath.cfg")
            continue;
        const std::string stem = path.filename().string().substr(0, path.filename().string().find('.'));
        owners[Lower(stem)].insert(path);
        const std::string name = TagValue(ReadText(path), "Object name");
        if (!name.empty())
            owners[Lower(name)].insert(path);
    }
    std::vector<std::string> names;
    for (const EntityCase &entity : Entities)
        names.insert(names.end(), {entity.Name, entity.File});
    for (const ModelCase &model : Models)
        names.insert(names.end(), {model.File, model.Material});
    names.push_back("spaceGame");
    for (const char *texture : {"boltglow", "blastglow", "rockskin", "globemap", "fighterskin"})
        names.push_back(texture);
    for (const char *face : {"FRONT", "BACK", "TOP", "BOTTOM", "RIGHT", "LEFT"})
    {
        names.push_back(std::string("MATERIAL_SPACEGAME_") + face);
        names.push_back(Lower(std::string("spacegame_") + face));
    }
    for (const std::string &name : names)
    {
        const std::string key = Lower(name.substr(0, name.find('.')));
        const std::set<fs::path> &files = owners[key];
        EXPECT_EQ(files.size(), 1u) << name << " is claimed by " << files.size() << " files";
    }
}
} // namespace
