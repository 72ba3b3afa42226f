// A working tree for the camera-driven scene objects: bin/ is the working folder, an id
// manager, an object path manager that finds animations (".anim") and action areas
// (".AcAr") in Data/Base/, and a camera manager with its four cameras stand in their
// slots. Helpers write path-animation and action-area files with their nested vector and
// message values.
#ifndef TESTS_OBJECT_OBJECT3D_KACSCENEFIXTURE_H
#define TESTS_OBJECT_OBJECT3D_KACSCENEFIXTURE_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/kaobjecttype.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagercamera.h"
#include "math/kacvec3d.h"
#include "object/object3d/kaccamera.h"
#include "support/datapackfixture.h"

typedef std::vector<std::pair<std::string, std::string>> TaggedLines;

inline std::string Tagged(const std::string &Key, const std::string &Value)
{
    return "<" + Key + ">" + Value + "<#" + Key + ">";
}

inline std::string Vec(const KaCVec3D &v)
{
    return Tagged("X", std::to_string(v.x)) + Tagged("Y", std::to_string(v.y)) + Tagged("Z", std::to_string(v.z));
}

// A message value: its name and its parameters as texts.
inline std::string Message(const std::string &Name, const std::vector<std::string> &Parameters = {})
{
    std::string Text = Tagged("IDMessage", Name) + Tagged("Number Param", std::to_string(Parameters.size()));
    for (size_t i = 0; i < Parameters.size(); ++i)
        Text += Tagged("Param:" + std::to_string(i), Parameters[i]);
    return Text;
}

// The keys of one animation segment.
struct SegmentKeys
{
    float Resolution;
    KaCVec3D P0, P1, P2, P3;
    KaCVec3D AngleOrigine, AngleCtrl1, AngleCtrl2, AngleEnd;
};

// A straight segment from (a, 0, 0) to (a + 300, 0, 0) whose B(t) is (a + 300 t, 0, 0).
inline SegmentKeys Straight(float a, float Resolution)
{
    return {Resolution, KaCVec3D(a, 0, 0), KaCVec3D(a + 100, 0, 0), KaCVec3D(a + 200, 0, 0), KaCVec3D(a + 300, 0, 0),
            KaCVec3D(), KaCVec3D(), KaCVec3D(), KaCVec3D()};
}

class SceneFixture : public DataPackFixture
{
protected:
    void SetUp() override
    {
        DataPackFixture::SetUp();
        Paths->AddObjectPath(Kalvadan::KAOBJECT_ANIMATION, "../Data/Base/Animation/", "anim");
        Paths->AddObjectPath(Kalvadan::KAOBJECT_3D_ACTION_AREA, "../Data/Base/ActionArea/", "AcAr");
        SavedCameras = ManagerTable[MANAGER_CAMERA];
        Cameras.reset(KaCManagerCamera::CreateSingleton());
        Cameras->Init();
        ManagerTable[MANAGER_CAMERA] = Cameras.get();
        Camera = Cameras->GetFirstObject();
        ConsoleLines();
    }

    void TearDown() override
    {
        ManagerTable[MANAGER_CAMERA] = SavedCameras;
        Cameras.reset();
        SharedData->CameraPosition = nullptr;
        DataPackFixture::TearDown();
    }

    // One tagged line per entry, relative to the tree's root.
    void WriteTagged(const std::string &Relative, const TaggedLines &Lines) const
    {
        std::string Content;
        for (const auto &Line : Lines)
            Content += Tagged(Line.first, Line.second) + "\n";
        Write(Relative, Content);
    }

    // Data/Base/Animation/Name with the identity keys, the count and the segments.
    void WriteAnimation(const std::string &Name, const std::string &Count, const std::vector<SegmentKeys> &Segments,
                        const std::string &ObjectName = "PATH") const
    {
        TaggedLines Lines = {{"Object name", ObjectName}, {"Object type", "5"}, {"Number Line", Count}};
        for (const SegmentKeys &k : Segments)
        {
            const TaggedLines More = {{"Resolution", std::to_string(k.Resolution)},
                                      {"Origine", Vec(k.P0)},
                                      {"Ctrl1", Vec(k.P1)},
                                      {"Ctrl2", Vec(k.P2)},
                                      {"End", Vec(k.P3)},
                                      {"AngleOrigine", Vec(k.AngleOrigine)},
                                      {"AngleCtrl1", Vec(k.AngleCtrl1)},
                                      {"AngleCtrl2", Vec(k.AngleCtrl2)},
                                      {"AngleEnd", Vec(k.AngleEnd)}};
            Lines.insert(Lines.end(), More.begin(), More.end());
        }
        WriteTagged("Data/Base/Animation/" + Name, Lines);
    }

    // Data/Base/ActionArea/Name; the three messages in their message form.
    void WriteArea(const std::string &Name, const KaCVec3D &At, const std::string &Size, const std::string &Enter,
                   const std::string &Inside, const std::string &Leave, const std::string &ObjectName = "ZONE") const
    {
        WriteTagged("Data/Base/ActionArea/" + Name, {{"Object name", ObjectName},
                                                      {"Object type", "335"},
                                                      {"Position", Vec(At)},
                                                      {"Size", Size},
                                                      {"Enter Area Message", Enter},
                                                      {"Inside Area Message", Inside},
                                                      {"Leave Area Message", Leave}});
    }

    KaCVec3D CameraAt() const { return Camera->GetPositionValue(); }

    // FREECAM_1, the first of the camera manager's registry.
    std::unique_ptr<KaCManagerCamera> Cameras;
    KaCCamera *Camera = nullptr;

private:
    KaCManager *SavedCameras = nullptr;
};

#endif
