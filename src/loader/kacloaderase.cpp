/*
 * Turns the objects that KaCASEReader parsed into KaCModelMesh records, one per object in file
 * order, and appends them to the model. Build first checks the object's counts and material, then
 * AddFace checks each face's indices as it writes it; the half-built mesh is discarded on the
 * first bad face. The builder's face builder keeps its texture coordinates from one face to the
 * next, so one builder serves a whole load.
 */
#include "loader/kacloaderase.h"

#include "loader/kacasereader.h"

namespace
{
// Negatives are rejected before the cast; for Count 3, indices 0 to 2 pass and 3 or -1 fail.
bool IndexIn(int Index, size_t Count)
{
    return Index >= 0 && static_cast<size_t>(Index) < Count;
}
} // namespace

bool KaCASEMeshBuilder::CanBuild(const KaCASEObject &Object) const
{
    // A negative count turns into a huge value here, but the NumFaces >= 0 test ahead of the size
    // comparisons stops it first.
    const size_t faces = static_cast<size_t>(Object.NumFaces);
    return IndexIn(Object.MaterialId, Data.Materials.size()) && Object.NumFaces >= 0 &&
           faces <= Object.Faces.size() && faces <= Object.TexFaces.size();
}

KaCModelMesh *KaCASEMeshBuilder::Build(const KaCASEObject &Object)
{
    // Checked before allocating, so a count larger than the file holds costs nothing.
    if (!CanBuild(Object))
        return nullptr;
    // Allocated only after CanBuild, which also ensures that Faces and TexFaces hold NumFaces
    // entries for AddFace to index.
    KaCModelMesh *mesh = KaCModelMesh::Create(Object.NumFaces);
    mesh->MaterialName = Data.Materials[Object.MaterialId].Name;
    for (int i = 0; i < Object.NumFaces; ++i)
    {
        if (!AddFace(*mesh, Object, i))
        {
            KaCModelMesh::Discard(mesh);
            return nullptr;
        }
    }
    return mesh;
}

bool KaCASEMeshBuilder::AddFace(KaCModelMesh &Mesh, const KaCASEObject &Object, int Face)
{
    const KaCASEFace &face = Object.Faces[Face];
    const KaCASEFace &texFace = Object.TexFaces[Face];
    // Texture indices are checked and used only when the object has texture vertices.
    const bool textured = Object.NumTexVertex >= 1;
    KaCVec3D corners[3];
    for (int k = 0; k < 3; ++k)
    {
        if (!IndexIn(face.Index[k], Object.Vertices.size()) ||
            (textured && !IndexIn(texFace.Index[k], Object.TexVertices.size())))
            return false;
        const KaCVec3D &p = Object.Vertices[face.Index[k]];
        corners[k] = KaCModelFaceBuilder::ToEngineAxes(p.x, p.y, p.z);
    }
    // Without texture coordinates the bases use the last ones of the load.
    if (textured)
        FaceBuilder.SetTexCoords(Object.TexVertices[texFace.Index[0]], Object.TexVertices[texFace.Index[1]],
                                 Object.TexVertices[texFace.Index[2]]);
    FaceBuilder.AddFace(Mesh, Face, corners, textured);
    return true;
}

void LoadASE(KaCModel *Model)
{
    if (Model == nullptr)
        return;
    try
    {
        KaCASEData data;
        KaCASEReader reader;
        if (!reader.Load(&data, Model->FileName))
            return;
        KaCASEMeshBuilder builder(data);
        try
        {
            // The first object that cannot be built ends the build; earlier meshes stay.
            for (const KaCASEObject &object : data.Objects)
            {
                KaCModelMesh *mesh = builder.Build(object);
                if (mesh == nullptr)
                {
                    // A break, not a continue: objects after the failed one are not tried.
                    Model->Message += "Erreur building array \n";
                    break;
                }
                Model->Meshes.push_back(mesh);
            }
        }
        catch (...)
        {
            Model->Message += "Erreur building array \n";
        }
    }
    catch (...)
    {
        Model->Message += "Erreur loading file: \n";
    }
}

void SaveASE(KaCModel *Model)
{
}
