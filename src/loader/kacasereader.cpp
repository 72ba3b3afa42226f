#include "loader/kacasereader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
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

uint64_t Load8(const char *At)
{
    uint64_t value;
    std::memcpy(&value, At, sizeof value);
    return value;
}

// Two texts of Size characters, compared eight bytes at a time (the last eight
// overlapping), since most words the reader meets are a token's full length.
bool SameText(const char *A, const char *B, size_t Size)
{
    if (Size < 8)
        return std::memcmp(A, B, Size) == 0;
    for (size_t at = 0; at + 8 < Size; at += 8)
        if (Load8(A + at) != Load8(B + at))
            return false;
    return Load8(A + Size - 8) == Load8(B + Size - 8);
}

// Names filed by length: a word is compared with the two or three names of its own
// length at most, not with all sixteen.
const std::vector<std::vector<const KaTokenName *>> ByLength = [] {
    std::vector<std::vector<const KaTokenName *>> table;
    for (const KaTokenName &name : TokenNames)
    {
        if (table.size() <= name.Text.size())
            table.resize(name.Text.size() + 1);
        table[name.Text.size()].push_back(&name);
    }
    return table;
}();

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

// Without a valid material the object is never built, so no scaling is needed.
void ApplyTiling(const KaCASEData &Data, const KaCASEObject &Object, KaCVec2D &Vertex)
{
    if (Object.MaterialId < 0 || static_cast<size_t>(Object.MaterialId) >= Data.Materials.size())
        return;
    const KaCASEMaterial &material = Data.Materials[Object.MaterialId];
    Vertex.x *= material.UTile;
    Vertex.y *= material.VTile;
}
} // namespace

KaAseToken KaCASEReader::Classify(std::string_view Word)
{
    if (Word.empty() || Word[0] != '*' || Word.size() >= ByLength.size())
        return ASE_TOKEN_OTHER;
    for (const KaTokenName *name : ByLength[Word.size()])
        if (SameText(name->Text.data(), Word.data(), Word.size()))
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
    KaFound found;
    int count = 0;
    std::vector<KaScan> scans = {NewScan(KaScan::OBJECT_STARTS, 0), NewScan(KaScan::MATERIAL_STARTS, 0),
                                 NewScan(KaScan::MATERIAL_COUNT, 0)};
    scans.back().Count = &count;
    ObjectStarts.clear();
    MaterialStarts.clear();
    Run(std::move(scans), &found);
    ObjectStartsFound = true;
    MaterialStartsFound = true;
    Data.ObjectCount = static_cast<int>(found.Objects.size());
    // Materials counted but without a block of their own are zero-filled. The count is
    // bounded by the "*MATERIAL" tokens the file could hold, so a lying count cannot
    // allocate past the file's size.
    const size_t Bound = Scanner.Size() / (std::strlen("*MATERIAL") + 1);
    Data.MaterialCount = static_cast<int>(std::min<size_t>(std::max(count, 0), Bound));
    found.Materials.resize(std::max<size_t>(found.Materials.size(), Data.MaterialCount));
    Data.Materials.insert(Data.Materials.end(), std::make_move_iterator(found.Materials.begin()),
                          std::make_move_iterator(found.Materials.begin() + Data.MaterialCount));
    const size_t firstObject = Data.Objects.size();
    Data.Objects.insert(Data.Objects.end(), std::make_move_iterator(found.Objects.begin()),
                        std::make_move_iterator(found.Objects.end()));
    // The texture vertices were read before their object's material was known.
    for (size_t i = firstObject; i < Data.Objects.size(); ++i)
        for (KaCVec2D &vertex : Data.Objects[i].TexVertices)
            ApplyTiling(Data, Data.Objects[i], vertex);
}

bool KaCASEReader::ReadToken(KaAseToken &Token)
{
    std::string_view word;
    if (!Scanner.ReadWord(word, MaxTokenLength))
        return false;
    Token = Classify(word);
    return true;
}

KaCASEReader::KaScan KaCASEReader::NewScan(KaScan::Kind What, size_t At, KaAseToken Part)
{
    KaScan scan{What, Part, At, {}};
    std::array<KaStep, TokenCount> &steps = scan.Steps;
    steps.fill(STEP_SKIP);
    switch (What)
    {
    case KaScan::OBJECT_STARTS:
        steps[ASE_TOKEN_GEOMOBJECT] = STEP_READ;
        break;
    case KaScan::MATERIAL_STARTS:
        steps[ASE_TOKEN_MATERIAL] = STEP_READ;
        break;
    case KaScan::MATERIAL_COUNT:
        steps[ASE_TOKEN_MATERIAL_COUNT] = STEP_READ;
        break;
    case KaScan::MATERIAL:
        for (const KaAseToken token : {ASE_TOKEN_MATERIAL_DIFFUSE, ASE_TOKEN_BITMAP, ASE_TOKEN_MATERIAL_NAME,
                                       ASE_TOKEN_UVW_U_TILING, ASE_TOKEN_UVW_V_TILING})
            steps[token] = STEP_READ;
        steps[ASE_TOKEN_MATERIAL] = STEP_END;
        break;
    case KaScan::OBJECT_COUNTS:
        for (const KaObjectCount &entry : ObjectCounts)
            steps[entry.Token] = STEP_READ;
        steps[ASE_TOKEN_GEOMOBJECT] = STEP_END;
        break;
    case KaScan::OBJECT_PART:
        // Another list line is left to its entry number, read as a token and skipped.
        for (int token = 0; token < TokenCount; ++token)
            if (IsListToken(static_cast<KaAseToken>(token)))
                steps[token] = STEP_ON;
        steps[Part] = STEP_READ;
        steps[ASE_TOKEN_GEOMOBJECT] = STEP_END;
        break;
    }
    return scan;
}

size_t KaCASEReader::NextRead(size_t Position)
{
    Scanner.Seek(Position);
    Scanner.SkipSpace();
    return Scanner.Tell();
}

bool KaCASEReader::KaScanSet::Place(const KaScan &Scan)
{
    if (Free == 0)
        return false;
    const int slot = __builtin_ctzll(Free);
    const uint64_t bit = uint64_t(1) << slot;
    Free &= ~bit;
    Scans[slot] = Scan;
    for (int token = 0; token < TokenCount; ++token)
        ByStep[token][Scan.Steps[token]] |= bit;
    Join(Scan.Next, bit);
    return true;
}

void KaCASEReader::KaScanSet::End(uint64_t Slots)
{
    if (Slots == 0)
        return;
    Free |= Slots;
    for (std::array<uint64_t, STEP_AT> &steps : ByStep)
        for (uint64_t &slots : steps)
            slots &= ~Slots;
}

void KaCASEReader::KaScanSet::Join(size_t At, uint64_t Slots)
{
    if (Slots == 0)
        return;
    for (std::pair<size_t, uint64_t> &cohort : Cohorts)
    {
        if (cohort.first == At)
        {
            cohort.second |= Slots;
            return;
        }
    }
    Cohorts.emplace_back(At, Slots);
}

uint64_t KaCASEReader::KaScanSet::TakeLowest(size_t &At)
{
    if (Cohorts.empty())
        return 0;
    size_t lowest = 0;
    for (size_t i = 1; i < Cohorts.size(); ++i)
        if (Cohorts[i].first < Cohorts[lowest].first)
            lowest = i;
    At = Cohorts[lowest].first;
    const uint64_t slots = Cohorts[lowest].second;
    Cohorts[lowest] = Cohorts.back();
    Cohorts.pop_back();
    return slots;
}

// Scans never meet each other's data, so more than a set holds run in turns.
void KaCASEReader::Run(std::vector<KaScan> Scans, KaFound *Found)
{
    while (!Scans.empty())
    {
        KaScanSet set;
        std::vector<KaScan> later;
        for (KaScan &scan : Scans)
        {
            scan.Next = NextRead(scan.Next);
            if (!set.Place(scan))
                later.push_back(scan);
        }
        RunSet(set, Found, later);
        Scans.swap(later);
    }
}

// Each round reads the token at the lowest place a scan has reached, once, for every
// scan there. Scans that skip the rest of that line, or read on along it past plain
// words, meet again at the next line, so on a well-formed file the scans walk in step
// and each line's first token is read once for all of them.
void KaCASEReader::RunSet(KaScanSet &Set, KaFound *Found, std::vector<KaScan> &Later)
{
    size_t at = 0;
    for (uint64_t here = Set.TakeLowest(at); here != 0; here = Set.TakeLowest(at))
    {
        Scanner.Seek(at);
        KaAseToken token = ASE_TOKEN_OTHER;
        if (!ReadToken(token))
        {
            Set.End(here);
            continue;
        }
        const size_t after = Scanner.Tell();
        // Found first, so that the scans reading on along this line know its end.
        Scanner.SkipLine();
        const size_t skipped = NextRead(Scanner.Tell());
        const std::array<uint64_t, STEP_AT> &steps = Set.ByStep[token];
        Set.End(here & steps[STEP_END]);
        Set.Join(skipped, here & steps[STEP_SKIP]);
        ReadOn(Set, here & steps[STEP_ON], after);
        for (uint64_t read = here & steps[STEP_READ]; read != 0; read &= read - 1)
        {
            const uint64_t bit = read & (~read + 1);
            const KaStep step = Read(Set.Scans[__builtin_ctzll(read)], token, after, Found);
            if (step == STEP_END)
                Set.End(bit);
            else if (step == STEP_SKIP)
                Set.Join(skipped, bit);
            else
                ReadOn(Set, bit, step == STEP_ON ? after : Scanner.Tell());
        }
        if (Found == nullptr)
            continue;
        for (KaScan &scan : Found->Started)
        {
            scan.Next = NextRead(scan.Next);
            if (!Set.Place(scan))
                Later.push_back(scan);
        }
        Found->Started.clear();
    }
}

// A word that does not begin with '*' is no token. A scan that skips the line after a
// plain word, and would read one before the end of the line that a skip from Position
// reaches, would skip from that word's end to the same line end: it goes there at once.
void KaCASEReader::ReadOn(KaScanSet &Set, uint64_t Slots, size_t Position)
{
    if (Slots == 0)
        return;
    const size_t next = NextRead(Position);
    const size_t lineEnd = Scanner.SkippedLineEnd(Position);
    const uint64_t skipping = Slots & Set.ByStep[ASE_TOKEN_OTHER][STEP_SKIP];
    if (skipping != 0 && next < lineEnd && Scanner.Peek() != '*')
    {
        Set.Join(NextRead(lineEnd), skipping);
        Slots &= ~skipping;
    }
    Set.Join(next, Slots);
}

KaCASEReader::KaStep KaCASEReader::Read(KaScan &Scan, KaAseToken Token, size_t After, KaFound *Found)
{
    Scanner.Seek(After);
    switch (Scan.What)
    {
    case KaScan::OBJECT_STARTS:
        ObjectStarts.push_back(After);
        if (Found != nullptr)
            StartObject(After, *Found);
        return STEP_ON;
    case KaScan::MATERIAL_STARTS:
        MaterialStarts.push_back(After);
        if (Found != nullptr)
        {
            Found->Materials.emplace_back();
            Found->Started.push_back(NewScan(KaScan::MATERIAL, After));
            Found->Started.back().Material = &Found->Materials.back();
        }
        return STEP_ON;
    case KaScan::MATERIAL_COUNT:
        Scanner.Scan("%d", {Scan.Count});
        return STEP_END;
    case KaScan::MATERIAL:
        return ReadMaterialValue(*Scan.Material, Token);
    case KaScan::OBJECT_COUNTS:
        for (const KaObjectCount &entry : ObjectCounts)
            if (entry.Token == Token)
                Scanner.Scan("%d", {&(Scan.Object->*entry.Count)});
        return STEP_AT;
    case KaScan::OBJECT_PART:
        return ReadObjectValue(Scan, Token);
    }
    return STEP_END;
}

// The counts and each part of an object are scans of their own, started right after its
// "*GEOMOBJECT"; their texture vertices are scaled once every scan is done.
void KaCASEReader::StartObject(size_t At, KaFound &Found)
{
    Found.Objects.emplace_back();
    KaCASEObject *object = &Found.Objects.back();
    Found.Started.push_back(NewScan(KaScan::OBJECT_COUNTS, At));
    Found.Started.back().Object = object;
    for (const KaAseToken part : ObjectParts)
    {
        Found.Started.push_back(NewScan(KaScan::OBJECT_PART, At, part));
        Found.Started.back().Object = object;
    }
}

KaCASEReader::KaStep KaCASEReader::ReadMaterialValue(KaCASEMaterial &Material, KaAseToken Token)
{
    switch (Token)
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
        break;
    }
    return STEP_AT;
}

KaCASEReader::KaStep KaCASEReader::ReadObjectValue(KaScan &Scan, KaAseToken Token)
{
    KaCASEObject &object = *Scan.Object;
    switch (Token)
    {
    case ASE_TOKEN_MATERIAL_REF:
    {
        float reference = 0.0f;
        if (Scanner.Scan(" %f", {&reference}))
            object.MaterialId = MaterialIndex(reference);
        return STEP_END;
    }
    case ASE_TOKEN_MESH_VERTEX:
        ReadVertex(object);
        return STEP_AT;
    case ASE_TOKEN_MESH_TVERT:
        if (Scan.Tiling != nullptr)
            ReadTextureVertex(*Scan.Tiling, object);
        else
            ReadTextureVertex(object);
        return STEP_AT;
    case ASE_TOKEN_MESH_FACE:
        ReadFace(object);
        return STEP_AT;
    case ASE_TOKEN_MESH_TFACE:
        ReadTextureFace(object);
        return STEP_AT;
    default:
        return STEP_ON;
    }
}

void KaCASEReader::FindObjectStarts()
{
    if (ObjectStartsFound)
        return;
    Run({NewScan(KaScan::OBJECT_STARTS, 0)}, nullptr);
    ObjectStartsFound = true;
}

void KaCASEReader::FindMaterialStarts()
{
    if (MaterialStartsFound)
        return;
    Run({NewScan(KaScan::MATERIAL_STARTS, 0)}, nullptr);
    MaterialStartsFound = true;
}

int KaCASEReader::CountObjects()
{
    FindObjectStarts();
    return static_cast<int>(ObjectStarts.size());
}

int KaCASEReader::GetMaterialCount()
{
    int count = 0;
    KaScan scan = NewScan(KaScan::MATERIAL_COUNT, 0);
    scan.Count = &count;
    Run({scan}, nullptr);
    return count;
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
    KaScan scan = NewScan(KaScan::OBJECT_COUNTS, Scanner.Tell());
    scan.Object = &Object;
    Run({scan}, nullptr);
}

void KaCASEReader::ReadMaterial(KaCASEMaterial &Material, int n)
{
    if (!SeekMaterial(n))
        return;
    KaScan scan = NewScan(KaScan::MATERIAL, Scanner.Tell());
    scan.Material = &Material;
    Run({scan}, nullptr);
}

void KaCASEReader::ReadObjectData(KaCASEData &Data, KaCASEObject &Object, int n)
{
    for (const KaAseToken part : ObjectParts)
        ReadObjectPart(Data, Object, part, n);
}

void KaCASEReader::ReadObjectPart(KaCASEData &Data, KaCASEObject &Object, KaAseToken Token, int n)
{
    SeekObject(n);
    KaScan scan = NewScan(KaScan::OBJECT_PART, Scanner.Tell(), Token);
    scan.Object = &Object;
    scan.Tiling = &Data;
    Run({scan}, nullptr);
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
    ReadTextureVertex(Object);
    ApplyTiling(Data, Object, Object.TexVertices.back());
}

void KaCASEReader::ReadTextureVertex(KaCASEObject &Object)
{
    int entry = 0;
    float u = 0.0f, v = 0.0f;
    Scanner.Scan("%d", {&entry});
    Scanner.Scan("%f %f", {&u, &v});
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
