// Scans an ASE text file into a KaCASEData. It recognises sixteen tokens, compared
// whole and case-sensitively, skips the rest of the line after any other token, and
// finds the n-th material or object by counting tokens from the start of the file;
// the brace structure is never parsed. Each of its scans (the object and material
// starts, the material count, a material, an object's counts and each of its parts)
// reads its own token stream, as if run alone; ReadFile runs them all side by side
// in one walk over the file, and a token is read once for every scan that meets it.
#ifndef KACASEREADER_H
#define KACASEREADER_H

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "loader/kacasedata.h"
#include "loader/kactextscanner.h"

enum KaAseToken
{
    ASE_TOKEN_OTHER,
    ASE_TOKEN_GEOMOBJECT,
    ASE_TOKEN_MATERIAL_COUNT,
    ASE_TOKEN_MESH_NUMVERTEX,
    ASE_TOKEN_MESH_NUMFACES,
    ASE_TOKEN_MESH_NUMTVERTEX,
    ASE_TOKEN_MATERIAL,
    ASE_TOKEN_MATERIAL_DIFFUSE,
    ASE_TOKEN_BITMAP,
    ASE_TOKEN_MATERIAL_NAME,
    ASE_TOKEN_UVW_U_TILING,
    ASE_TOKEN_UVW_V_TILING,
    ASE_TOKEN_MATERIAL_REF,
    ASE_TOKEN_MESH_VERTEX,
    ASE_TOKEN_MESH_TVERT,
    ASE_TOKEN_MESH_FACE,
    ASE_TOKEN_MESH_TFACE
};

class KaCASEReader
{
public:
    // Tokens are read up to 255 characters, quoted texts up to 254; longer ones are
    // cut and their rest is read as what follows.
    static const size_t MaxTokenLength = 255;
    static const size_t MaxQuotedLength = 254;

    static KaAseToken Classify(std::string_view Word);

    // False when Data is null or the file does not open; then GetError tells why.
    bool Load(KaCASEData *Data, const std::string &FileName);
    // Works on text handed over directly, as Load does with the file's bytes.
    void Open(KaByteBuffer Text);
    void ReadFile(KaCASEData &Data);

    int CountObjects();
    int GetMaterialCount();
    void SeekObject(int n);
    void ReadObjectCounts(KaCASEObject &Object, int n);
    void ReadMaterial(KaCASEMaterial &Material, int n);
    void ReadObjectData(KaCASEData &Data, KaCASEObject &Object, int n);
    void ReadObjectPart(KaCASEData &Data, KaCASEObject &Object, KaAseToken Token, int n);

    void ReadVertex(KaCASEObject &Object);
    void ReadTextureVertex(const KaCASEData &Data, KaCASEObject &Object);
    void ReadFace(KaCASEObject &Object);
    void ReadTextureFace(KaCASEObject &Object);

    // " %f"; 0 when no number follows.
    float ReadFloat();
    // " \"%s" with its last character (the closing quote) dropped. Without an opening
    // quote nothing is read, and the text still loses its last character.
    void ReadQuotedText(std::string &Text);
    void ReadQuotedText(KaCASEMaterial &Material);

    const std::string &GetError() const { return Error; }

private:
    // What a scan does after a token: ends, skips the rest of the line, reads the next
    // token right after this one, reads what follows the token (Read), or goes on where
    // that reading stopped.
    enum KaStep : uint8_t
    {
        STEP_END,
        STEP_SKIP,
        STEP_ON,
        STEP_READ,
        STEP_AT
    };
    static const int TokenCount = ASE_TOKEN_MESH_TFACE + 1;

    // One scan over the token stream: where its next token read starts (white space
    // passed over), its step for each token and what it reads into.
    struct KaScan
    {
        enum Kind
        {
            OBJECT_STARTS,
            MATERIAL_STARTS,
            MATERIAL_COUNT,
            MATERIAL,
            OBJECT_COUNTS,
            OBJECT_PART
        };
        Kind What;
        KaAseToken Part;
        size_t Next;
        std::array<KaStep, TokenCount> Steps;
        KaCASEObject *Object = nullptr;
        KaCASEMaterial *Material = nullptr;
        int *Count = nullptr;
        // The data whose materials scale the texture vertices as they are read; null
        // when ReadFile scales them once every scan is done.
        const KaCASEData *Tiling = nullptr;
    };
    // Every object and material a whole-file run finds, in file order, and the scans
    // started for them.
    struct KaFound
    {
        std::deque<KaCASEObject> Objects;
        std::deque<KaCASEMaterial> Materials;
        std::vector<KaScan> Started;
    };
    // The scans of one run, up to 64 at a time in slots. For each token and step, the
    // slots whose scan takes that step, so a token met by several scans at once is
    // handed out with a few mask operations; scans waiting at the same place share a
    // cohort.
    struct KaScanSet
    {
        static const int Capacity = 64;

        // False when every slot is taken.
        bool Place(const KaScan &Scan);
        void End(uint64_t Slots);
        // The scans in Slots read their next token at At.
        void Join(size_t At, uint64_t Slots);
        // The scans at the lowest place, taken out of the cohorts; 0 when none is left.
        uint64_t TakeLowest(size_t &At);

        std::array<KaScan, Capacity> Scans;
        uint64_t Free = ~uint64_t(0);
        std::array<std::array<uint64_t, STEP_AT>, TokenCount> ByStep{};
        std::vector<std::pair<size_t, uint64_t>> Cohorts;
    };

    static KaScan NewScan(KaScan::Kind What, size_t At, KaAseToken Part = ASE_TOKEN_OTHER);
    bool ReadToken(KaAseToken &Token);
    // Runs the scans side by side until each has ended; Found, when given, receives
    // the objects and materials whose starts the scans meet, each with its scans.
    void Run(std::vector<KaScan> Scans, KaFound *Found);
    // Runs the scans placed in Set; those started when Set is full go to Later.
    void RunSet(KaScanSet &Set, KaFound *Found, std::vector<KaScan> &Later);
    // The scans in Slots read their next token from Position on.
    void ReadOn(KaScanSet &Set, uint64_t Slots, size_t Position);
    // The reading after a token whose step is STEP_READ, from just after the token;
    // answers how the scan goes on.
    KaStep Read(KaScan &Scan, KaAseToken Token, size_t After, KaFound *Found);
    KaStep ReadMaterialValue(KaCASEMaterial &Material, KaAseToken Token);
    KaStep ReadObjectValue(KaScan &Scan, KaAseToken Token);
    void StartObject(size_t At, KaFound &Found);
    // Where a scan left at Position reads its next token.
    size_t NextRead(size_t Position);
    // The seeks always walk the same token stream, so the place after every
    // "*GEOMOBJECT" and every "*MATERIAL" is found once and kept for this file.
    void FindObjectStarts();
    void FindMaterialStarts();
    bool SeekMaterial(int n);
    void ReadTextureVertex(KaCASEObject &Object);

    KaCTextScanner Scanner;
    std::vector<size_t> ObjectStarts;
    std::vector<size_t> MaterialStarts;
    bool ObjectStartsFound = false;
    bool MaterialStartsFound = false;
    std::string Error;
};

#endif
