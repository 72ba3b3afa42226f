/*
 * Tests the model loader's entry points. GetModelType chooses a type from letters inside the path
 * or from files found beside it, and may rewrite the record's FileName to that file. LoadModel,
 * reached through LoadedModel, reads the chosen file into meshes. SaveModel is checked to change
 * nothing, and each reader's failure message is checked when the path names a folder. Files are
 * written into a fresh TempDir and then looked up by the same relative paths.
 */
#include "loader/kacmodel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "loader/kacmodelexpect.h"
#include "support/tempdir.h"

using namespace kafixture;

namespace
{
// One GetModelType call: the path given, the files created before the call, and the type and
// FileName expected after it.
struct TypeCase
{
    const char *Path;
    std::vector<const char *> Files;
    int32_t Type;
    const char *FileName;
};

TEST(KaCModel, GetModelTypeByNameThenByFilesOnDisk)
{
    // The cases show the search order. With both ship.3ds and ship.md2 on disk the result is 3DS,
    // and with ship.ASE and ship.MD2 it is MD2. So .3ds is tried before .md2, and .md2 before
    // .ase, for both letter cases.
    const TypeCase cases[] = {
        {"3ds/ship", {"3ds/ship.3ds"}, MODEL_TYPE_3DS, "3ds/ship.3ds"},
        {"3ds/ship", {"3ds/ship.3ds", "3ds/ship.md2"}, MODEL_TYPE_3DS, "3ds/ship.3ds"},
        {"md2/ship", {"md2/ship.ASE", "md2/ship.MD2"}, MODEL_TYPE_MD2, "md2/ship.MD2"},
        {"ase/ship", {"ase/ship.ASE"}, MODEL_TYPE_ASE, "ase/ship.ASE"},
        {"3ds/ship", {"3ds/ship.3DS"}, MODEL_TYPE_3DS, "3ds/ship.3DS"},
        // Inside the name, not only at its end; .3ds is looked for first.
        {"models/a.3ds.old", {}, MODEL_TYPE_3DS, "models/a.3ds.old"},
        {"models/a.ase.3ds", {}, MODEL_TYPE_3DS, "models/a.ase.3ds"},
        {"models/b.MD2", {}, MODEL_TYPE_MD2, "models/b.MD2"},
        {"models/c.ase", {}, MODEL_TYPE_ASE, "models/c.ase"},
        // Only the exact letter cases count.
        {"ship.Md2", {"ship.Md2"}, MODEL_TYPE_UNKNOWN, "ship.Md2"},
        {"ship", {}, MODEL_TYPE_UNKNOWN, "ship"},
    };
    for (const TypeCase &c : cases)
    {
        SCOPED_TRACE(c.Path);
        // A new folder for each case, so files written for one case cannot be found in the next.
        TempDir dir;
        for (const char *file : c.Files)
            dir.Write(file, "x");
        KaCModel model;
        // FileName starts as the path, because cases that find nothing on disk expect it
        // unchanged.
        model.FileName = c.Path;
        EXPECT_EQ(GetModelType(c.Path, &model), c.Type);
        EXPECT_EQ(model.FileName, c.FileName);
    }
}

TEST(KaCModel, UnknownTypeLoadsNothing)
{
    TempDir dir;
    // Neither path gets a file, and "ship.Md2" has mixed letter case, so both fall through to
    // UNKNOWN.
    for (const char *path : {"ship", "ship.Md2"})
    {
        // Each LoadedModel frees its record at the end of its loop turn.
        LoadedModel model(path);
        EXPECT_EQ(model->Type, MODEL_TYPE_UNKNOWN);
        EXPECT_EQ(model->Message, "Erreur model unknow file");
        EXPECT_EQ(model->FileName, path);
        EXPECT_TRUE(model->Meshes.empty());
    }
}

TEST(KaCModel, LoadModelFindsTheExtensionAndReadsThatFile)
{
    TempDir dir;
    Mesh3DS box;
    box.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    box.Faces = {{0, 1, 2}};
    dir.Write("3ds/ship.3ds", Make3DS({box}));
    // The path has no extension, so the loader must find 3ds/ship.3ds on disk and report that
    // name.
    LoadedModel model("3ds/ship");
    EXPECT_EQ(model->Type, MODEL_TYPE_3DS);
    EXPECT_EQ(model->FileName, "3ds/ship.3ds");
    // Two meshes are expected from the one written, and the first carries the box's single face.
    ASSERT_EQ(model->Meshes.size(), 2u);
    EXPECT_EQ(model.Mesh(0).FaceCount, 1);
}

TEST(KaCModel, SaveModelWritesNothing)
{
    TempDir dir;
    // Known type numbers and an out-of-range 42 all leave the record as it was.
    for (int32_t type : {0, 1, 2, 3, 42})
    {
        KaCModel model;
        model.Type = type;
        model.FileName = "out.3ds";
        model.Message = "kept";
        SaveModel(&model);
        EXPECT_EQ(model.Message, "kept");
        EXPECT_EQ(model.FileName, "out.3ds");
        EXPECT_TRUE(model.Meshes.empty());
    }
    // A null record is accepted too, and nothing at all appears in the folder.
    SaveModel(nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir.GetPath()));
}

// A folder opens but cannot be read: each reader takes its general failure path.
TEST(KaCModel, UnreadableFileTakesEachReadersFailurePath)
{
    TempDir dir;
    const struct
    {
        const char *Path;
        const char *Message;
    } cases[] = {
        {"a.3ds", "Erreur loading file: \n"},
        {"a.md2", "Error loading File : a.md2\n"},
        {"a.ase", "Erreur loading file: \n"},
    };
    for (const auto &c : cases)
    {
        // Making the path a folder lets it open but not be read. The MD2 message names the file,
        // while the 3DS and ASE messages leave the name empty.
        std::filesystem::create_directory(c.Path);
        LoadedModel model(c.Path);
        EXPECT_EQ(model->Message, c.Message);
        EXPECT_TRUE(model->Meshes.empty());
    }
}
} // namespace
