/*
 * LoadFile lays out the areas and their empty visible sets, adds the faces, lists them per area,
 * and gives every visible set one sub-area per area of the grid, with packed vertices and a log of
 * the offsets. Each frame, Draw refreshes the map's per-area frustum flags in DrawAreas before any
 * visible set is drawn. Every visible set reads those same flags through its pointer when it
 * chooses which sub-areas to draw.
 */
#include "object/object3d/kacmap.h"

#include <GL/gl.h>

#include <cstdio>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "object/object3d/gizmo/kacgizmocollision.h"

using namespace Kalvadan;

namespace
{
const float TestAreaSize = 50.0f;
const int TestGridX = 8;
const int TestGridY = 1;
const int TestGridZ = 8;
const int CornersPerFace = 3;
// Three corners of three coordinates each.
const int FloatsPerFace = 9;
// Passed whole to glPushAttrib, so that glPopAttrib undoes the polygon mode, culling and colour
// set by a visible set's draw.
const GLbitfield AllAttributes = 0xFFFFF;

// The test faces: face 0 in area 0 (cell (0, 0, 0)), face 1 in area 1 (cell (0, 0, 1)).
const float TestFaces[2][3][3] = {
    {{10, 10, 35}, {10, 25, 35}, {10, 35, 10}},
    {{10, 10, 85}, {10, 25, 85}, {10, 35, 80}},
};

// Queued with set 0, size 1, the font "font" in white.
void QueueText(float x, float y, const char *Format, int Value)
{
    // Nothing is formatted without the hook, but the caller's argument has already been computed.
    if (SharedData->WriteOnScreen == nullptr)
        return;
    char Text[255];
    // Format must take one int; longer results are cut to 254 characters.
    std::snprintf(Text, sizeof(Text), Format, Value);
    KaCVec2D Position(x, y);
    SharedData->WriteOnScreen(Position, Text, 0, 1.0f, "font", KaCVec3D(1.0f, 1.0f, 1.0f));
}

void AppendLine(std::string &Log, int Area, int SubArea, const char *Label, int Value)
{
    Log += "Area :" + std::to_string(Area) + " SubArea:" + std::to_string(SubArea) + Label +
           std::to_string(Value) + '\n';
}
}

int KaCMapVisibleSet::Draw(int Index) const
{
    int Drawn = 0;
    glPushAttrib(AllAttributes);
    glPolygonMode(GL_FRONT, GL_LINE);
    glPolygonMode(GL_BACK, GL_LINE);
    glDisable(GL_CULL_FACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glColor3f(1.0f, 0.0f, 0.0f);
    // Vertices holds the faces in sub-area order, so each sub-area's StartIndice is its first
    // vertex in this array.
    glVertexPointer(3, GL_FLOAT, 0, Vertices.data());
    for (size_t s = 0; s < SubAreas.size(); ++s)
    {
        const KaCMapSubArea &Sub = SubAreas[s];
        // A sub-area's index is its area's index, so the map's flag for area s decides; an empty
        // sub-area, no flag list or a list shorter than the sub-areas skips it.
        if (Sub.NumberIndice == 0 || InFrustum == nullptr || s >= InFrustum->size() || !(*InFrustum)[s])
            continue;
        // Three vertices a face: in set 0 the sub-area for area 1 starts at vertex 3 and draws 3
        // vertices.
        glDrawArrays(GL_TRIANGLES, Sub.StartIndice, CornersPerFace * Sub.NumberIndice);
        Drawn += Sub.NumberIndice;
    }
    // Client state is outside what glPushAttrib saves, so it is switched off by hand before the
    // pop.
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopAttrib();
    return Drawn;
}

KaCMap::KaCMap()
KA_GUARD_BEGIN
    AreaSize = TestAreaSize;
    AreasX = TestGridX;
    AreasY = TestGridY;
    AreasZ = TestGridZ;
    AreaCount = 0;
    SetName("KaCMap");
    SetType(KAOBJECT_3D_MAP);
    SetId(-1);
KA_GUARD_END("KaCMap::KaCMap(void)")

bool KaCMap::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    AreaSize = TestAreaSize;
    AreasX = TestGridX;
    AreasY = TestGridY;
    AreasZ = TestGridZ;
    AreaCount = AreasX * AreasY * AreasZ;
    // Each flag starts at 0, out of the frustum, until the first DrawAreas.
    InFrustum.assign(AreaCount, 0);
    // Cleared because ReadFaceData appends, so a second load does not double the faces.
    Faces.clear();
    Areas = std::vector<KaCMapArea>(AreaCount);
    VisibleSets = std::vector<KaCMapVisibleSet>(AreaCount);
    int i = 0;
    for (int x = 0; x < AreasX; ++x)
        for (int y = 0; y < AreasY; ++y)
            for (int z = 0; z < AreasZ; ++z, ++i)
            {
                KaCMapArea &Area = Areas[i];
                Area.Index = i;
                Area.X = x;
                Area.Y = y;
                Area.Z = z;
                Area.Bounds.SetSize(KaCVec3D(AreaSize, AreaSize, AreaSize));
                Area.Bounds.SetShowSphere(false);
                // Cell (0, 0, 1) becomes a box of side 50 centred at (25, 25, 75), spanning z 50
                // to 100.
                Area.Bounds.SetPosition(KaCVec3D((x + 0.5f) * AreaSize, (y + 0.5f) * AreaSize, (z + 0.5f) * AreaSize));
                KaCMapVisibleSet &Set = VisibleSets[i];
                Set.Index = i;
                Set.X = x;
                Set.Y = y;
                Set.Z = z;
            }
    // Faces come first, because the two later steps index into them.
    ReadFaceData();
    ReadAreaData();
    ReadAreadDraw();
    return true;
    KA_GUARD_END("bool KaCMap::LoadFile(std::string FileName)")
}

void KaCMap::ReadFaceData()
{
    KA_GUARD_BEGIN
    for (int f = 0; f < 2; ++f)
    {
        MapFaceData Face;
        Face.Index = f;
        for (int c = 0; c < CornersPerFace; ++c)
            Face.Corner[c] = KaCVec3D(TestFaces[f][c][0], TestFaces[f][c][1], TestFaces[f][c][2]);
        Faces.push_back(Face);
    }
    KA_GUARD_END("void KaCMap::ReadFaceData(void)")
}

void KaCMap::ReadAreaData()
{
    KA_GUARD_BEGIN
    Areas[0].Faces.push_back(0);
    Areas[1].Faces.push_back(1);
    KA_GUARD_END("void KaCMap::ReadAreaData(void)")
}

// The whole log of a load is written at once: one load writes 3 lines per sub-area and one
// per set, over twelve thousand for the test grid.
void KaCMap::ReadAreadDraw()
{
    KA_GUARD_BEGIN
    for (KaCMapVisibleSet &Set : VisibleSets)
    {
        Set.SubAreas = std::vector<KaCMapSubArea>(AreaCount);
        Set.SubAreaCount = AreaCount;
        // All sets point at the map's one flag vector, which LoadFile has already sized; its
        // address stays that of the member.
        Set.InFrustum = &InFrustum;
    }
    // Only the set of area 0 sees anything: face 0 in the sub-area for area 0, and face 1 in that
    // for area 1.
    VisibleSets[0].SubAreas[0].Faces.push_back(0);
    VisibleSets[0].SubAreas[1].Faces.push_back(1);
    std::string Log;
    for (KaCMapVisibleSet &Set : VisibleSets)
    {
        const int a = Set.Index;
        Set.FaceCount = 0;
        for (int s = 0; s < Set.SubAreaCount; ++s)
        {
            KaCMapSubArea &Sub = Set.SubAreas[s];
            Sub.NumberIndice = static_cast<int>(Sub.Faces.size());
            // Offsets count vertices: in set 0, sub-area 0 gives start 0, end 3, number 1;
            // sub-area 1 gives start 3, end 6; each later one gives start 6, end 6, number 0;
            // FaceCount ends at 2.
            Sub.StartIndice = Set.FaceCount * CornersPerFace;
            Set.FaceCount += Sub.NumberIndice;
            Sub.EndIndice = Set.FaceCount * CornersPerFace;
            AppendLine(Log, a, s, " Start Indice:", Sub.StartIndice);
            AppendLine(Log, a, s, " End Indice:", Sub.EndIndice);
            AppendLine(Log, a, s, " Number Indice:", Sub.NumberIndice);
        }
        Set.Vertices.clear();
        Set.Vertices.reserve(static_cast<size_t>(Set.FaceCount) * FloatsPerFace);
        // Appended in the same sub-area order as the offsets, so set 0 gets 2 faces, that is 18
        // floats.
        for (const KaCMapSubArea &Sub : Set.SubAreas)
            for (int f : Sub.Faces)
                for (const KaCVec3D &Corner : Faces[f].Corner)
                    Set.Vertices.insert(Set.Vertices.end(), {Corner.x, Corner.y, Corner.z});
        Log += "Number face visible :" + std::to_string(Set.FaceCount) + " When in area :" + std::to_string(a) + '\n';
    }
    SharedData->Log << Log;
    KA_GUARD_END("void KaCMap::ReadAreadDraw(void)")
}

void KaCMap::Draw()
{
    KA_GUARD_BEGIN
    if (AreaCount == 0)
        return;
    // DrawAreas runs as the argument even without a text hook, so every frame the boxes are drawn
    // and the flags refreshed before the visible set reads them.
    QueueText(20.0f, 420.0f, "Number Area in view frustrum :%d", DrawAreas());
    const int Current = FindCameraArea();
    if (Current != -1)
        DrawCurrentArea(Current);
    KA_GUARD_END("void KaCMap::Draw(void)")
}

int KaCMap::DrawAreas()
{
    const KaCVec4D White(1.0f, 1.0f, 1.0f, 1.0f);
    const KaCVec4D Red(1.0f, 0.0f, 0.0f, 1.0f);
    int Count = 0;
    for (int i = 0; i < AreaCount; ++i)
    {
        KaCGizmoBox &Bounds = Areas[i].Bounds;
        const KaCVec3D Centre = Bounds.GetPositionValue();
        const bool In =
            SharedData->Frustum.SphereInFrustum(Centre.x, Centre.y, Centre.z, Bounds.BoundingSphere.GetRadius());
        Bounds.SetColor(In ? White : Red);
        InFrustum[i] = In ? 1 : 0;
        Count += In ? 1 : 0;
        Bounds.Draw();
    }
    return Count;
}

// A camera on a boundary plane, or outside the grid, is in no area.
int KaCMap::FindCameraArea()
{
    // Attached, not copied, so the point follows the camera vector as it moves between frames.
    CameraPoint.AttachPosition(SharedData->CameraPosition);
    for (int i = 0; i < AreaCount; ++i)
        if (TestCollisionBoxPoint(&Areas[i].Bounds, &CameraPoint))
            return i;
    return -1;
}

void KaCMap::DrawCurrentArea(int Area)
{
    const KaCMapArea &Cell = Areas[Area];
    QueueText(20.0f, 500.0f, "Current area:%d", Area);
    QueueText(20.0f, 480.0f, "Area Position X:%d", Cell.X);
    QueueText(20.0f, 460.0f, "Area Position Y:%d", Cell.Y);
    QueueText(20.0f, 440.0f, "Area Position Z:%d", Cell.Z);
    // The set of the camera's area draws only the sub-areas whose areas passed this frame's cull.
    QueueText(20.0f, 400.0f, "Number total draw face for map:%d", VisibleSets[Area].Draw(Area));
}
