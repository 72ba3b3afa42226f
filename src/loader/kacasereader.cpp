#include "loader/kacasereader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "common/kacfileread.h"
#include "loader/kacmodel.h"

namespace
{
struct KaTokenName
{
    std::string_view Text;
    KaAseToken Token;
};

const KaTokenName TokenNames[] = {
    {"*GEOMOBJECT", ASE_TOKEN_GEOMOBJECT},
    {"*MATERIAL_COUNT", ASE_TOKEN_MATERIAL_COUNT},
    {"*MESH_NUMVERTEX", ASE_TOKEN_MESH_NUMVERTEX},
    {"*MESH_NUMFACES", ASE_TOKEN_MESH_NUMFACES},
    {"*MESH_NUMTVERTEX", ASE_TOKEN_MESH_NUMTVERTEX},
    {"*MATERIAL", ASE_TOKEN_MATERIAL},
    {"*MATERIAL_DIFFUSE", ASE_TOKEN_MATERIAL_DIFFUSE},
    {"*BITMAP", ASE_TOKEN_BITMAP},
    {"*MATERIAL_NAME", ASE_TOKEN_MATERIAL_NAME},
    {"*UVW_U_TILING", ASE_TOKEN_UVW_U_TILING},
    {"*UVW_V_TILING", ASE_TOKEN_UVW_V_TILING},
    {"*MATERIAL_REF", ASE_TOKEN_MATERIAL_REF},
    {"*MESH_VERTEX", ASE_TOKEN_MESH_VERTEX},
    {"*MESH_TVERT", ASE_TOKEN_MESH_TVERT},
    {"*MESH_FACE", ASE_TOKEN_MESH_FACE},
    {"*MESH_TFACE", ASE_TOKEN_MESH_TFACE},
};

struct KaObjectCount
{
    KaAseToken Token;
    int KaCASEObject::*Count;
};

const KaObjectCount ObjectCounts[] = {
    {ASE_TOKEN_MESH_NUMVERTEX, &KaCASEObject::NumVertex},
    {ASE_TOKEN_MESH_NUMFACES, &KaCASEObject::NumFaces},
    {ASE_TOKEN_MESH_NUMTVERTEX, &KaCASEObject::NumTexVertex},
};

// The passes of ReadObjectData: the material first, so that the texture vertices
// can be scaled by its tiling.
const KaAseToken ObjectParts[] = {ASE_TOKEN_MATERIAL_REF, ASE_TOKEN_MESH_VERTEX, ASE_TOKEN_MESH_TVERT,
                                  ASE_TOKEN_MESH_FACE, ASE_TOKEN_MESH_TFACE};

bool IsListToken(KaAseToken Token)
{
    return Token == ASE_TOKEN_MESH_VERTEX || Token == ASE_TOKEN_MESH_TVERT || Token == ASE_TOKEN_MESH_FACE ||
           Token == ASE_TOKEN_MESH_TFACE;
}

// A material reference is read as a float and cut to an integer; one that no int
// can hold names no material.
int MaterialIndex(float Value)
{
    if (!(Value > -2147483648.0f && Value < 2147483648.0f))
        return -1;
    return static_cast<int>(Value);
}
} // namespace

KaAseToken KaCASEReader::Classify(std::string_view Word)
{
    // Names filed by length: a word is compared with the two or three names of its own
    // length at most, not with all sixteen.
    static const std::vector<std::vector<const KaTokenName *>> ByLength = [] {
        std::vector<std::vector<const KaTokenName *>> table;
        for (const KaTokenName &name : TokenNames)
        {
            if (table.size() <= name.Text.size())
                table.resize(name.Text.size() + 1);
            table[name.Text.size()].push_back(&name);
        }
        return table;
    }();
    if (Word.empty() || Word[0] != '*' || Word.size() >= ByLength.size())
        return ASE_TOKEN_OTHER;
    for (const KaTokenName *name : ByLength[Word.size()])
        if (name->Text == Word)
            return name->Token;
    return ASE_TOKEN_OTHER;
}

bool KaCASEReader::Load(KaCASEData *Data, const std::string &FileName)
{
    if (Data == nullptr)
        return false;
    KaByteBuffer bytes;
    switch (ReadFileBytes(FileName, bytes))
    {
    case FILE_NOT_OPENED:
        Error = "Unable to find or open the file: " + FileName;
        return false;
    case FILE_READ_ERROR:
        throw std::runtime_error("ASE read error");
    default:
        break;
    }
    Open(std::move(bytes));
    ReadFile(*Data);
    Scanner.Close();
    return true;
}

void KaCASEReader::Open(KaByteBuffer Text)
{
    Scanner.Open(std::move(Text));
    ObjectStarts.clear();
    MaterialStarts.clear();
    ObjectStartsFound = false;
    MaterialStartsFound = false;
}

void KaCASEReader::ReadFile(KaCASEData &Data)
{
    Data.ObjectCount = CountObjects();
    // Materials counted but without a block of their own are zero-filled. The count is
    // bounded by the "*MATERIAL" tokens the file could hold, so a lying count cannot
    // allocate past the file's size.
    const size_t Bound = Scanner.Size() / (std::strlen("*MATERIAL") + 1);
    Data.MaterialCount = static_cast<int>(std::min<size_t>(std::max(GetMaterialCount(), 0), Bound));
    for (int n = 1; n <= Data.MaterialCount; ++n)
    {
        Data.Materials.emplace_back();
        ReadMaterial(Data.Materials.back(), n);
    }
    for (int n = 1; n <= Data.ObjectCount; ++n)
    {
        Data.Objects.emplace_back();
        ReadObjectCounts(Data.Objects.back(), n);
        ReadObjectData(Data, Data.Objects.back(), n);
    }
}

bool KaCASEReader::ReadToken(KaAseToken &Token)
{
    std::string_view word;
    if (!Scanner.ReadWord(word, MaxTokenLength))
        return false;
    Token = Classify(word);
    return true;
}

void KaCASEReader::FindObjectStarts()
{
    if (ObjectStartsFound)
        return;
    Scanner.Rewind();
    KaAseToken token;
    while (ReadToken(token))
    {
        if (token == ASE_TOKEN_GEOMOBJECT)
            ObjectStarts.push_back(Scanner.Tell());
        else
            Scanner.SkipLine();
    }
    ObjectStartsFound = true;
}

void KaCASEReader::FindMaterialStarts()
{
    if (MaterialStartsFound)
        return;
    Scanner.Rewind();
    KaAseToken token;
    while (ReadToken(token))
    {
        if (token == ASE_TOKEN_MATERIAL)
            MaterialStarts.push_back(Scanner.Tell());
        else
            Scanner.SkipLine();
    }
    MaterialStartsFound = true;
}

int KaCASEReader::CountObjects()
{
    FindObjectStarts();
    return static_cast<int>(ObjectStarts.size());
}

int KaCASEReader::GetMaterialCount()
{
    Scanner.Rewind();
    KaAseToken token;
    while (ReadToken(token))
    {
        if (token == ASE_TOKEN_MATERIAL_COUNT)
        {
            int count = 0;
            Scanner.Scan("%d", {&count});
            return count;
        }
        Scanner.SkipLine();
    }
    return 0;
}

void KaCASEReader::SeekObject(int n)
{
    FindObjectStarts();
    const bool found = n >= 1 && static_cast<size_t>(n) <= ObjectStarts.size();
    Scanner.Seek(found ? ObjectStarts[n - 1] : Scanner.Size());
}

bool KaCASEReader::SeekMaterial(int n)
{
    FindMaterialStarts();
    const bool found = n >= 1 && static_cast<size_t>(n) <= MaterialStarts.size();
    Scanner.Seek(found ? MaterialStarts[n - 1] : Scanner.Size());
    return found;
}

void KaCASEReader::ReadObjectCounts(KaCASEObject &Object, int n)
{
    SeekObject(n);
    KaAseToken token;
    while (ReadToken(token) && token != ASE_TOKEN_GEOMOBJECT)
    {
        const KaObjectCount *count = nullptr;
        for (const KaObjectCount &entry : ObjectCounts)
            if (entry.Token == token)
                count = &entry;
        if (count != nullptr)
            Scanner.Scan("%d", {&(Object.*count->Count)});
        else
            Scanner.SkipLine();
    }
}

void KaCASEReader::ReadMaterial(KaCASEMaterial &Material, int n)
{
    if (!SeekMaterial(n))
        return;
    KaAseToken token;
    while (ReadToken(token) && token != ASE_TOKEN_MATERIAL)
    {
        switch (token)
        {
        case ASE_TOKEN_MATERIAL_DIFFUSE:
            Scanner.Scan(" %f %f %f", {&Material.Diffuse[0], &Material.Diffuse[1], &Material.Diffuse[2]});
            break;
        case ASE_TOKEN_BITMAP:
            ReadQuotedText(Material);
            break;
        case ASE_TOKEN_MATERIAL_NAME:
            ReadQuotedText(Material.Name);
            break;
        case ASE_TOKEN_UVW_U_TILING:
            Scanner.Scan(" %f", {&Material.UTile});
            break;
        case ASE_TOKEN_UVW_V_TILING:
            Scanner.Scan(" %f", {&Material.VTile});
            break;
        default:
            Scanner.SkipLine();
            break;
        }
    }
}

void KaCASEReader::ReadObjectData(KaCASEData &Data, KaCASEObject &Object, int n)
{
    for (const KaAseToken part : ObjectParts)
        ReadObjectPart(Data, Object, part, n);
}

void KaCASEReader::ReadObjectPart(KaCASEData &Data, KaCASEObject &Object, KaAseToken Token, int n)
{
    SeekObject(n);
    KaAseToken token;
    while (ReadToken(token) && token != ASE_TOKEN_GEOMOBJECT)
    {
        if (token == Token)
        {
            switch (token)
            {
            case ASE_TOKEN_MATERIAL_REF:
            {
                float reference = 0.0f;
                if (Scanner.Scan(" %f", {&reference}))
                    Object.MaterialId = MaterialIndex(reference);
                return;
            }
            case ASE_TOKEN_MESH_VERTEX:
                ReadVertex(Object);
                break;
            case ASE_TOKEN_MESH_TVERT:
                ReadTextureVertex(Data, Object);
                break;
            case ASE_TOKEN_MESH_FACE:
                ReadFace(Object);
                break;
            case ASE_TOKEN_MESH_TFACE:
                ReadTextureFace(Object);
                break;
            default:
                break;
            }
        }
        // Another list line is left to its entry number, read as a token and skipped.
        else if (!IsListToken(token))
            Scanner.SkipLine();
    }
}

void KaCASEReader::ReadVertex(KaCASEObject &Object)
{
    int entry = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Scanner.Scan("%d", {&entry});
    Scanner.Scan("%f %f %f", {&x, &y, &z});
    Object.Vertices.emplace_back(x, y, z);
}

void KaCASEReader::ReadTextureVertex(const KaCASEData &Data, KaCASEObject &Object)
{
    int entry = 0;
    float u = 0.0f, v = 0.0f;
    Scanner.Scan("%d", {&entry});
    Scanner.Scan("%f %f", {&u, &v});
    // Without a valid material the object is never built, so no scaling is needed.
    if (Object.MaterialId >= 0 && static_cast<size_t>(Object.MaterialId) < Data.Materials.size())
    {
        const KaCASEMaterial &material = Data.Materials[Object.MaterialId];
        u *= material.UTile;
        v *= material.VTile;
    }
    Object.TexVertices.emplace_back(u, v);
    Object.HasTexture = true;
}

void KaCASEReader::ReadFace(KaCASEObject &Object)
{
    int entry = 0;
    KaCASEFace face;
    Scanner.Scan("%d:", {&entry});
    Scanner.Scan("\tA:\t%d B:\t%d C:\t%d", {&face.Index[0], &face.Index[1], &face.Index[2]});
    Object.Faces.push_back(face);
}

void KaCASEReader::ReadTextureFace(KaCASEObject &Object)
{
    int entry = 0;
    KaCASEFace face;
    // The texture-face line has no colon after its number; the failed match is harmless.
    Scanner.Scan("%d:", {&entry});
    Scanner.Scan("%d %d %d", {&face.Index[0], &face.Index[1], &face.Index[2]});
    Object.TexFaces.push_back(face);
}

float KaCASEReader::ReadFloat()
{
    float value = 0.0f;
    Scanner.Scan(" %f", {&value});
    return value;
}

void KaCASEReader::ReadQuotedText(std::string &Text)
{
    std::string_view word;
    if (Scanner.Scan(" \"", {}) && Scanner.ReadWord(word, MaxQuotedLength))
        Text.assign(word.data(), word.size());
    if (!Text.empty())
        Text.pop_back();
}

void KaCASEReader::ReadQuotedText(KaCASEMaterial &Material)
{
    ReadQuotedText(Material.Bitmap);
}
