// What the ASE reader collects from a file before the meshes are built: the
// materials and, per "*GEOMOBJECT", its counts and its vertex, texture-vertex,
// face and texture-face lists in file order.
#ifndef KACASEDATA_H
#define KACASEDATA_H

#include <string>
#include <vector>

#include "math/kacvec2d.h"
#include "math/kacvec3d.h"

// Zero-filled when created, so a value missing from the file reads 0.
struct KaCASEMaterial
{
    std::string Name;
    std::string Bitmap;
    float Diffuse[3] = {0.0f, 0.0f, 0.0f};
    float UTile = 0.0f;
    float VTile = 0.0f;
};

struct KaCASEFace
{
    int Index[3] = {0, 0, 0};
};

struct KaCASEObject
{
    int NumVertex = 0;
    int NumFaces = 0;
    int NumTexVertex = 0;
    // Index into the material list; -1 until "*MATERIAL_REF" is read.
    int MaterialId = -1;
    bool HasTexture = false;
    std::string TextureName;
    std::vector<KaCVec3D> Vertices;
    // Already scaled by the material's tiling.
    std::vector<KaCVec2D> TexVertices;
    std::vector<KaCASEFace> Faces;
    std::vector<KaCASEFace> TexFaces;
};

struct KaCASEData
{
    int ObjectCount = 0;
    int MaterialCount = 0;
    std::vector<KaCASEMaterial> Materials;
    std::vector<KaCASEObject> Objects;
};

#endif
