// A sky dome: a half sphere (or a whole one) of radius Size around the camera, drawn
// with one material as triangle strips from the zenith down. The mesh is generated
// when a ".skyd" file is read.
#ifndef KACSKYDOME_H
#define KACSKYDOME_H

#include <string>
#include <vector>

#include "math/kacvec3d.h"
#include "math/kacvec4d.h"
#include "object/object3d/kacsky.h"

class KaCSkyDome : public KaCSky
{
public:
    KaCSkyDome();
    // The defaults, then LoadFile(FileName); throws what LoadFile throws.
    explicit KaCSkyDome(std::string FileName);
    ~KaCSkyDome() override {}

    // Draws nothing of the mesh until one has been generated.
    void Draw() override;
    // ".skyd" is appended to a name without "."; the file comes from the sky dome search
    // paths (KaCExpFileNotFound). Loads the material, then generates the mesh anew.
    bool LoadFile(std::string FileName) override;
    bool SaveFile(std::string FileName) override;

    bool GetDome() const { return Dome; }
    void SetDome(bool Half) { Dome = Half; }
    std::string GetMaterialName() const { return MaterialName; }
    void SetMaterialName(std::string Name) { MaterialName = Name; }
    KaCVec4D GetColor() const { return Color; }

    // Vertex c * (rows + 1) + k is column c, row k; row 0 is the zenith.
    const std::vector<KaCVec3D> &GetVertices() const { return Vertices; }
    // (u, v, 0), one per vertex.
    const std::vector<KaCVec3D> &GetTextureCoords() const { return TextureCoords; }
    int GetRows() const { return Rows; }
    int GetColumns() const { return Columns; }

private:
    void SetDefaults();
    void GenerateMesh();
    bool HasMesh() const;
    void DrawStrip(int Column) const;
    void DrawPair(size_t Index) const;

    bool Dome;
    KaCVec4D Color;
    std::string MaterialName;
    std::vector<KaCVec3D> Vertices;
    std::vector<KaCVec3D> TextureCoords;
    int Rows;
    int Columns;
};

#endif
