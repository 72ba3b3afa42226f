// Scans an ASE text file into a KaCASEData. It recognises sixteen tokens, compared
// whole and case-sensitively, skips the rest of the line after any other token, and
// finds the n-th material or object by counting tokens from the start of the file;
// the brace structure is never parsed.
#ifndef KACASEREADER_H
#define KACASEREADER_H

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
    bool ReadToken(KaAseToken &Token);
    // The seeks always walk the same token stream, so the place after every
    // "*GEOMOBJECT" and every "*MATERIAL" is found once and kept for this file.
    void FindObjectStarts();
    void FindMaterialStarts();
    bool SeekMaterial(int n);

    KaCTextScanner Scanner;
    std::vector<size_t> ObjectStarts;
    std::vector<size_t> MaterialStarts;
    bool ObjectStartsFound = false;
    bool MaterialStartsFound = false;
    std::string Error;
};

#endif
