/*
 * Draws a triangle mesh held as flat float arrays, nine floats per face, through the OpenGL vertex
 * arrays. Draw picks the material by id or by name, hands it this mesh's arrays and face count,
 * enables the arrays, makes the material current and draws. It then releases the client states,
 * also when something throws. The same arrays feed the tangent-space debug view and the face
 * gizmos, which BuildFaceGizmoList creates and this mesh keeps until the next build.
 */
#include "object/object3d/mesh/kacmeshdata.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "manager/managerobject/kacmanagertexture.h"
#include "math/kacvec4d.h"
#include "object/object3d/gizmo/kacgizmoface3.h"
#include "object/resource/kacmaterial.h"

using namespace Kalvadan;

namespace
{
KaCVec3D Corner(const float *Array, uint32_t Face, int Index)
{
    // Face 2, corner 1 starts at 9 * 2 + 3 * 1 = 21, the x of that corner.
    const float *At = Array + 9 * static_cast<size_t>(Face) + 3 * Index;
    return KaCVec3D(At[0], At[1], At[2]);
}
}

KaCMeshData::KaCMeshData()
KA_GUARD_BEGIN
    SetName("KaCMeshData");
    SetType(KAOBJECT_3D_MESH_DATA);
    SetId(-1);
    ShowTBN = false;
KA_GUARD_END("KaCMeshData::KaCMeshData(void)")

KaCMeshData::KaCMeshData(std::string Name) : KaCMeshData()
{
    KA_GUARD_BEGIN
    LoadFile(Name);
    KA_GUARD_END("KaCMeshData::KaCMeshData(std::string Name)")
}

KaCMeshData::~KaCMeshData() {}

uint32_t KaCMeshData::GetDrawableFaceCount(void) const
{
    // FaceCount counts only when there are vertices; the draw paths use this to skip a mesh with
    // no vertices.
    return Vertices != nullptr ? FaceCount : 0;
}

void KaCMeshData::Draw(int KeyFrame)
{
    KA_GUARD_BEGIN
    Draw();
    KA_GUARD_END("void KaCMeshData::Draw(int KeyFrame)")
}

KaId KaCMeshData::MaterialToApply(void) const
{
    // -1 means no id was set, so the name is then looked up. -1 comes back when there is no
    // manager.
    if (MaterialId != -1)
        return MaterialId;
    KaCManagerMaterial *const Materials = GET_MANAGER_MATERIAL;
    return Materials != nullptr ? Materials->GetObjectId(MaterialName) : -1;
}

// Every array and the count on every draw, null or 0 where the mesh has none: a value
// left from the previous mesh would be read with this mesh's count.
void KaCMeshData::HandOver(KaCMaterial &Material)
{
    KA_GUARD_BEGIN
    const uint32_t Faces = GetDrawableFaceCount();
    Material.SetVertexArray(Vertices);
    Material.SetNormalArray(Faces != 0 ? Normals : nullptr);
    Material.SetTangentArray(Faces != 0 ? Tangents : nullptr);
    Material.SetBinormalArray(Faces != 0 ? Binormals : nullptr);
    Material.SetTriangleCount(static_cast<int>(Faces));
    const KaCTextureUnit *const First = Material.GetTextureUnit(1);
    if (First != nullptr && First->Active && TexCoords != nullptr)
        Material.SetTextureCoord(1, TexCoords);
    float **const Others[] = {&TexCoords1, &TexCoords2, &TexCoords3};
    for (int Unit = 2; Unit <= 4; ++Unit)
    {
        const KaCTextureUnit *const Record = Material.GetTextureUnit(Unit);
        if (Record == nullptr || !Record->Active)
            continue;
        // This is a reference to the field, so the fallback to TexCoords is stored. The unit keeps
        // it on later draws even if TexCoords changes.
        float *&Coords = *Others[Unit - 2];
        if (Coords == nullptr)
            Coords = TexCoords;
        Material.SetTextureCoord(Unit, Coords);
    }
    KA_GUARD_END("void KaCMeshData::HandOver(KaCMaterial &Material)")
}

void KaCMeshData::EnableArrays(void) const
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, Vertices);
    if (Normals != nullptr)
    {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, Normals);
    }
    if (Colors != nullptr)
    {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(3, GL_FLOAT, 0, Colors);
    }
}

void KaCMeshData::DrawArrays(uint32_t Faces) const
{
    if (Faces == 0)
        return;
    try
    {
        // Three vertices per face: 100 faces draw 300 vertices from the enabled arrays.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(Faces * 3));
    }
    catch (...)
    {
        // The exception is logged and not rethrown, so Draw goes on to release the arrays and
        // count the faces.
        SharedData->Log << "KaCMeshData Error in glDrawArrays : object:" << GetName() << std::endl;
    }
}

void KaCMeshData::ReleaseArrays(void)
{
    KaCMaterial::DisableGlShader();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    // The material may have given any of its units a coordinate array.
    KaCManagerTexture *const Textures = GET_MANAGER_TEXTURE;
    if (Textures == nullptr)
    {
        // Without the manager, only the active unit's coordinate array is disabled.
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        return;
    }
    // Highest unit first, so unit 0 is the active one when this returns.
    for (int Unit = KaCMaterial::TextureUnitCount - 1; Unit >= 0; --Unit)
    {
        Textures->ActiveTextureUnit(GL_TEXTURE0_ARB + Unit);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

void KaCMeshData::Draw()
{
    KA_GUARD_BEGIN
    const uint32_t Faces = GetDrawableFaceCount();
    if (ShowTBN)
        DrawTangentSpace();
    KaCManagerMaterial *const Materials = GET_MANAGER_MATERIAL;
    const KaId Id = MaterialToApply();
    // With no material the arrays are still drawn, only without a handover.
    KaCMaterial *const Material = Materials != nullptr ? Materials->GetObject(Id) : nullptr;
    if (Material != nullptr)
        HandOver(*Material);
    try
    {
        if (Faces != 0)
            EnableArrays();
        // This comes after the handover, so the material that becomes current already holds this
        // mesh's arrays and count.
        if (Materials != nullptr)
            Materials->SetCurrentObject(Id);
        glDisable(GL_LIGHTING);
        DrawArrays(Faces);
    }
    catch (...)
    {
        ReleaseArrays();
        throw;
    }
    ReleaseArrays();
    // Faces are counted only on the normal path; a throw reaches the catch above and adds nothing.
    SharedData->FacesDrawn += static_cast<int>(Faces);
    KA_GUARD_END("void KaCMeshData::Draw(void)")
}

void KaCMeshData::DrawCornerLines(const float *Vectors, float Red, float Green, float Blue) const
{
    if (Vectors == nullptr)
        return;
    glColor4f(Red, Green, Blue, 1.0f);
    glBegin(GL_LINES);
    // DrawTangentSpace calls this only after GetDrawableFaceCount is non-zero, since this loop
    // reads Vertices for FaceCount faces.
    for (uint32_t Face = 0; Face < FaceCount; ++Face)
        for (int Index = 0; Index < 3; ++Index)
        {
            const KaCVec3D From = Corner(Vertices, Face, Index);
            const KaCVec3D To = From + Corner(Vectors, Face, Index);
            glVertex3f(From.x, From.y, From.z);
            glVertex3f(To.x, To.y, To.z);
        }
    glEnd();
}

// Normals blue, binormals green, tangents red, each as long as the stored vector, over
// the white outline of every face. Texturing stays off until a material turns it on.
void KaCMeshData::DrawTangentSpace(void)
{
    KA_GUARD_BEGIN
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    // Texturing and lighting are left off even for a mesh with no vertices.
    if (GetDrawableFaceCount() == 0)
        return;
    KaCGizmoFace3 Outline;
    for (uint32_t Face = 0; Face < FaceCount; ++Face)
    {
        Outline.SetColor(KaCVec4D(1.0f, 1.0f, 1.0f, 1.0f));
        Outline.V0 = Corner(Vertices, Face, 0);
        Outline.V1 = Corner(Vertices, Face, 1);
        Outline.V2 = Corner(Vertices, Face, 2);
        Outline.Draw();
    }
    DrawCornerLines(Normals, 0.0f, 0.0f, 1.0f);
    DrawCornerLines(Binormals, 0.0f, 1.0f, 0.0f);
    DrawCornerLines(Tangents, 1.0f, 0.0f, 0.0f);
    KA_GUARD_END("void KaCMeshData::DrawTangentSpace(void)")
}

std::vector<KaCGizmo *> *KaCMeshData::GetFaceGizmoList()
{
    // The mesh keeps ownership through its store; the list is null until the first build.
    return FaceGizmosBuilt ? &FaceGizmoList : nullptr;
}

void KaCMeshData::BuildFaceGizmoList(void)
{
    KA_GUARD_BEGIN
    std::vector<std::unique_ptr<KaCGizmoFace3>> Store;
    std::vector<KaCGizmo *> List;
    // The list is built in locals and swapped in at the end, so a throw midway keeps the previous
    // list.
    for (uint32_t Face = 0; Face < GetDrawableFaceCount(); ++Face)
    {
        std::unique_ptr<KaCGizmoFace3> Gizmo(new KaCGizmoFace3());
        Gizmo->V0 = Corner(Vertices, Face, 0);
        Gizmo->V1 = Corner(Vertices, Face, 1);
        Gizmo->V2 = Corner(Vertices, Face, 2);
        Gizmo->ComputePlane();
        List.push_back(Gizmo.get());
        Store.push_back(std::move(Gizmo));
    }
    // After the swaps the old gizmos sit in Store and are destroyed on return. Pointers taken from
    // an earlier list then no longer point at live gizmos.
    FaceGizmoStore.swap(Store);
    FaceGizmoList.swap(List);
    FaceGizmosBuilt = true;
    KA_GUARD_END("void KaCMeshData::BuildFaceGizmoList(void)")
}
