#include "loader/kacmodel.h"

#include <cstdio>
#include <cstring>

#include <sys/stat.h>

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
    const size_t corners = 9 * static_cast<size_t>(FaceCount);
    mesh->FaceCount = FaceCount;
    // Every face writes all its corners of these four; texture coordinates may stay unwritten.
    mesh->Vertices = new float[corners];
    mesh->Normals = new float[corners];
    mesh->Tangents = new float[corners];
    mesh->Binormals = new float[corners];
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

KaModelFileRead ReadModelFile(const std::string &FileName, std::vector<uint8_t> &Bytes)
{
    Bytes.clear();
    FILE *file = std::fopen(FileName.c_str(), "rb");
    if (file == nullptr)
        return MODEL_FILE_NOT_OPENED;
    // The measured size is only a first guess: reading goes on to the end, since a
    // folder or a special file has no meaningful size.
    struct stat info;
    const bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    Bytes.resize(regular ? static_cast<size_t>(info.st_size) : 0);
    Bytes.resize(std::fread(Bytes.data(), 1, Bytes.size(), file));
    uint8_t block[1 << 14];
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        Bytes.insert(Bytes.end(), block, block + got);
    const bool good = std::ferror(file) == 0;
    std::fclose(file);
    if (!good)
        Bytes.clear();
    // No spare capacity: the sanitizer build then catches any read past the file.
    Bytes.shrink_to_fit();
    return good ? MODEL_FILE_READ : MODEL_FILE_READ_ERROR;
}
