// The grid map: a static level held as a regular grid of cubic areas with precomputed
// visibility. For each area a visible set lists, per area of the grid, the faces seen
// from there, packed in one vertex array. Draw culls the areas' bounding spheres against
// the view frustum, draws their boxes, finds the area holding the camera and draws the
// in-frustum part of its visible set. There is no file format: LoadFile builds an 8 x 1 x 8
// test grid with two faces.
#ifndef KACMAP_H
#define KACMAP_H

#include <string>
#include <vector>

#include "math/kacvec2d.h"
#include "math/kacvec3d.h"
#include "object/object3d/gizmo/kacgizmobox.h"
#include "object/object3d/gizmo/kacgizmopoint.h"
#include "object/object3d/kacobject3d.h"

// One triangle of the map. Only the index and the corners are used; the other fields are
// carried by copying.
struct MapFaceData
{
    int Index = 0;
    KaCVec3D Corner[3];
    KaCVec3D ExtraCorner[3][3];
    KaCVec2D Pair[4][2];
    int LastValue = 0;
};

// One grid cell: its box (bounding sphere not shown) and the faces lying in it.
struct KaCMapArea
{
    int Index = 0;
    int X = 0, Y = 0, Z = 0;
    KaCGizmoBox Bounds;
    std::vector<int> Faces;
};

// The faces of one area seen from a visible set's area, and where they lie in its vertex
// array (three vertices a face).
struct KaCMapSubArea
{
    std::vector<int> Faces;
    int StartIndice = 0;
    int EndIndice = 0;
    int NumberIndice = 0;
};

// What is seen from one area.
class KaCMapVisibleSet
{
public:
    // Red wireframe triangles of every sub-area whose area is in the frustum; the number
    // of faces drawn. Index is not used.
    int Draw(int Index) const;

    int Index = 0;
    int X = 0, Y = 0, Z = 0;
    std::vector<KaCMapSubArea> SubAreas;
    // The map's flags, one per area. The map owns both the flags and its visible sets and
    // cannot be copied, so the pointer never outlives them.
    const std::vector<unsigned char> *InFrustum = nullptr;
    std::vector<float> Vertices;
    int FaceCount = 0;
    int SubAreaCount = 0;
};

class KaCMap : public KaCObject3D
{
public:
    KaCMap();
    KaCMap(const KaCMap &) = delete;
    KaCMap &operator=(const KaCMap &) = delete;
    ~KaCMap() override {}

    // Nothing before LoadFile. Texts go through the shared WriteOnScreen when installed.
    void Draw() override;
    // Builds the test grid from empty, whatever was loaded before; FileName is not used.
    bool LoadFile(std::string FileName) override;

    void ReadFaceData();
    void ReadAreaData();
    // The visible sets and their vertex arrays, with three log lines per sub-area and one
    // per set.
    void ReadAreadDraw();
    void AddFace(MapFaceData Face) {}

    float GetAreaSize() const { return AreaSize; }
    int GetAreaCount() const { return AreaCount; }
    const std::vector<MapFaceData> &GetFaces() const { return Faces; }
    const std::vector<KaCMapArea> &GetAreas() const { return Areas; }
    const std::vector<KaCMapVisibleSet> &GetVisibleSets() const { return VisibleSets; }
    const std::vector<unsigned char> &GetInFrustum() const { return InFrustum; }

private:
    // Culls and draws the area boxes; the number of areas in the frustum.
    int DrawAreas();
    // The first area whose box strictly holds the camera, or -1.
    int FindCameraArea();
    void DrawCurrentArea(int Area);

    float AreaSize;
    int AreasX;
    int AreasY;
    int AreasZ;
    int AreaCount;
    std::vector<unsigned char> InFrustum;
    std::vector<MapFaceData> Faces;
    std::vector<KaCMapArea> Areas;
    std::vector<KaCMapVisibleSet> VisibleSets;
    // Attached to the camera's vector to find its area; kept so that a frame builds nothing.
    KaCGizmoPoint CameraPoint;
};

#endif
