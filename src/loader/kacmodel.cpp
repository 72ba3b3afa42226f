/*
 * Picks a reader for a model file by its extension and dispatches to it, and allocates and frees
 * the flat arrays of a KaCModelMesh. LoadModel stores the name in the record before calling
 * GetModelType, which reads the record's name rather than its argument and may append an extension
 * to it. The chosen loader then fills Meshes and Message.
 */
#include "loader/kacmodel.h"

#include <cstdio>
#include <cstring>


#include "loader/kacloader3ds.h"
#include "loader/kacloaderase.h"
#include "loader/kacloadermd2.h"

namespace
{
struct KaModelExtension
{
    const char *Extension;
    int32_t Type;
};

// Searched in this order both inside the name and as a suffix to try on disk; only
// these exact letter cases count.
const KaModelExtension ModelExtensions[] = {
    {".3ds", MODEL_TYPE_3DS}, {".3DS", MODEL_TYPE_3DS}, {".md2", MODEL_TYPE_MD2},
    {".MD2", MODEL_TYPE_MD2}, {".ase", MODEL_TYPE_ASE}, {".ASE", MODEL_TYPE_ASE},
};

bool FileOpens(const std::string &FileName)
{
    // Only tests that the file can be opened for reading; it is closed at once.
    FILE *file = std::fopen(FileName.c_str(), "r");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}
} // namespace

KaCModelMesh *KaCModelMesh::Create(int32_t FaceCount)
{
    KaCModelMesh *mesh = new KaCModelMesh;
    // Nine floats a face, for three corners of three coordinates: 2 faces give 18 floats per array
    // and 12 texture floats.
    const size_t corners = 9 * static_cast<size_t>(FaceCount);
    mesh->FaceCount = FaceCount;
    // Every face writes all its corners of these four; texture coordinates may stay unwritten.
    mesh->Vertices = new float[corners];
    mesh->Normals = new float[corners];
    mesh->Tangents = new float[corners];
    mesh->Binormals = new float[corners];
    // Only TexCoords is zero-filled, for faces that write no texture coordinates; Colors is not
    // allocated here.
    mesh->TexCoords = new float[6 * static_cast<size_t>(FaceCount)]();
    return mesh;
}

void KaCModelMesh::Discard(KaCModelMesh *Mesh)
{
    if (Mesh == nullptr)
        return;
    delete[] Mesh->Vertices;
    delete[] Mesh->Normals;
    delete[] Mesh->Tangents;
    delete[] Mesh->Binormals;
    // Colors is null for meshes from Create, and delete[] on null does nothing.
    delete[] Mesh->Colors;
    delete[] Mesh->TexCoords;
    delete Mesh;
}

int32_t GetModelType(const std::string &FileName, KaCModel *Model)
{
    if (Model == nullptr)
        return MODEL_TYPE_UNKNOWN;
    for (const KaModelExtension &entry : ModelExtensions)
        if (Model->FileName.find(entry.Extension) != std::string::npos)
            return entry.Type;
    for (const KaModelExtension &entry : ModelExtensions)
    {
        if (FileOpens(Model->FileName + entry.Extension))
        {
            // The record's name now carries the extension, so the loader opens the file that was
            // found.
            Model->FileName += entry.Extension;
            return entry.Type;
        }
    }
    return MODEL_TYPE_UNKNOWN;
}

KaCModel *LoadModel(const std::string &FileName)
{
    KaCModel *model = new KaCModel;
    model->FileName = FileName;
    model->Type = GetModelType(FileName, model);
    switch (model->Type)
    {
    case MODEL_TYPE_3DS:
        Load3DS(model);
        break;
    case MODEL_TYPE_MD2:
        LoadMD2(model);
        break;
    case MODEL_TYPE_ASE:
        LoadASE(model);
        break;
    default:
        model->Message = "Erreur model unknow file";
        break;
    }
    return model;
}

void SaveModel(KaCModel *Model)
{
    if (Model == nullptr)
        return;
    switch (Model->Type)
    {
    case MODEL_TYPE_3DS:
        Save3DS(Model);
        break;
    case MODEL_TYPE_MD2:
        SaveMD2(Model);
        break;
    case MODEL_TYPE_ASE:
        SaveASE(Model);
        break;
    default:
        break;
    }
}
