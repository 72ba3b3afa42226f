// A working tree for particle systems: the mesh fixture's window, textures and materials,
// the gizmo, mesh and entity managers in their slots, search paths for entities and
// ".part" files, the "particle" template and an emitter entity, a writer of ".part" files
// (every key in its order, any of them changed or the file cut short) and a clock the
// test moves by hand. Systems made by the test go before the managers.
#ifndef TESTS_OBJECT_OBJECT3D_KACPARTICLEFIXTURE_H
#define TESTS_OBJECT_OBJECT3D_KACPARTICLEFIXTURE_H

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/kaobjecttype.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "manager/managerobject/kacmanagergizmo.h"
#include "manager/managerobject/kacmanagermesh.h"
#include "object/object3d/kacparticleengine.h"
#include "object/object3d/mesh/kacmeshfixture.h"

// "<Init>..<#Init>..." sub-tags of an animated value: constant at Value.
inline std::string ConstantValue(float Value)
{
    const std::string v = std::to_string(Value);
    return "<Init>" + v + "<#Init><Max>" + v + "<#Max><Min>" + v + "<#Min><Constant>1<#Constant><Random>0<#Random>"
           "<Progress>0<#Progress><Progress Value>0<#Progress Value><Progress Time>1<#Progress Time>"
           "<Restart on Max>0<#Restart on Max><Restart on Min>0<#Restart on Min>";
}

typedef std::vector<std::pair<std::string, std::string>> PartKeys;

// The 39 keys of a ".part" file in order: a fountain of 20 particles from "emitter",
// type 0 at (1, 2, 3), one particle every interval of 10 ticks, life 50.
inline PartKeys ParticleKeys(const std::string &Name = "Fountain")
{
    PartKeys Keys = {{"Object name", Name},
                     {"Object type", "304"},
                     {"Emitter Entity", "emitter"},
                     {"Emitter Max Particle", "20"},
                     {"Emitter Draw Mode", "0"},
                     {"Emitter Type", "0"},
                     {"Emitter Particle Rate", ConstantValue(1)}};
    const float Params[8] = {1, 2, 3, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        Keys.push_back({"Emitter Param_" + std::to_string(i), ConstantValue(Params[i])});
    Keys.push_back({"Particle texture", "stone"});
    Keys.push_back({"Particle Size", ConstantValue(2)});
    Keys.push_back({"Particle Life", ConstantValue(50)});
    for (const char *c : {"R", "G", "B", "A"})
        Keys.push_back({std::string("Particle Color ") + c, ConstantValue(0.5f)});
    const float Velocity[3] = {0, -4, 0};
    const char *const Axes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i)
        Keys.push_back({std::string("Particle Velocity ") + Axes[i], ConstantValue(Velocity[i])});
    Keys.push_back({"Emitter Creation Time", "10"});
    for (int i = 0; i < 3; ++i)
        Keys.push_back({std::string("Emitter Equation ") + Axes[i], std::to_string(i)});
    Keys.push_back({"Particle Apply Gravity", "1"});
    Keys.push_back({"Particle Align Velocity", "0"});
    Keys.push_back({"Particle Speed", ConstantValue(1)});
    Keys.push_back({"Particle Rotation", ConstantValue(0)});
    Keys.push_back({"Particle Rotation Progress", ConstantValue(90)});
    Keys.push_back({"Particle Decrease on life>", "1"});
    Keys.push_back({"Particle Size Progress", ConstantValue(0)});
    for (int i = 0; i < 3; ++i)
        Keys.push_back({std::string("Flip ") + Axes[i], "0"});
    return Keys;
}

// The file text of the first Count keys (all by default), each with its change, if any.
inline std::string PartText(const PartKeys &Keys, const std::map<std::string, std::string> &Changes = {},
                            size_t Count = 1000)
{
    std::string Text;
    for (size_t i = 0; i < Keys.size() && i < Count; ++i)
    {
        const auto Changed = Changes.find(Keys[i].first);
        const std::string &Value = Changed != Changes.end() ? Changed->second : Keys[i].second;
        Text += "<" + Keys[i].first + ">" + Value + "<#" + Keys[i].first + ">\n";
    }
    return Text;
}

// The entity file of a particle or an emitter: no mesh, no gizmo, at Position.
inline std::string ParticleEntText(const std::string &Name, const std::string &Position)
{
    return "<Object name>" + Name + "<#Object name>\n<Object type>301<#Object type>\n<Lighted>0<#Lighted>\n"
           "<DrawAxis>0<#DrawAxis>\n<Apply Gravity>0<#Apply Gravity>\n<Static>0<#Static>\n<Mass>1<#Mass>\n"
           "<Position>" + Position + "<#Position>\n<Max Velocity><X>1<#X><Y>1<#Y><Z>1<#Z><#Max Velocity>\n"
           "<Max Acceleration><X>1<#X><Y>1<#Y><Z>1<#Z><#Max Acceleration>\n<Check Collision>1<#Check Collision>\n"
           "<Check Collision Main Gizmo>0<#Check Collision Main Gizmo>\n"
           "<Check Collision Sub Gizmo>0<#Check Collision Sub Gizmo>\n"
           "<Check Collision Mesh>0<#Check Collision Mesh>\n<Mesh Name>NONE<#Mesh Name>\n"
           "<HigestDistance>0<#HigestDistance>\n<Show Gizmo>0<#Show Gizmo>\n<Gizmo Type>NONE<#Gizmo Type>\n";
}

class ParticleFixture : public MeshFixture
{
protected:
    void SetUp() override
    {
        MeshFixture::SetUp();
        Paths->AddObjectPath(Kalvadan::KAOBJECT_3D_ENTITY, "../Data/Base/Entity/", "ent");
        Paths->AddObjectPath(Kalvadan::KAOBJECT_3D_PARTICLE_ENGINE, "../Data/Base/Particle/", "part");
        Write("Data/Base/Entity/particle.ent", ParticleEntText("Particle", "<X>0<#X><Y>0<#Y><Z>0<#Z>"));
        Write("Data/Base/Entity/emitter.ent", ParticleEntText("Emitter", "<X>10<#X><Y>0<#Y><Z>0<#Z>"));
        WritePart("fountain.part");
        Gizmos.reset(new KaCManagerGizmo());
        Install(MANAGER_GIZMO, Gizmos.get());
        Meshes.reset(new KaCManagerMesh());
        Install(MANAGER_MESH, Meshes.get());
        Entities.reset(new KaCManagerEntity());
        Install(MANAGER_ENTITY, Entities.get());
        Now = 1000;
        ConsoleLines();
    }

    void TearDown() override
    {
        Systems.clear();
        Entities.reset();
        Meshes.reset();
        Gizmos.reset();
        for (auto &Saved : SavedSlots)
            ManagerTable[Saved.first] = Saved.second;
        MeshFixture::TearDown();
    }

    void Install(KaManagerSlot Slot, KaCManager *Manager)
    {
        SavedSlots.push_back({Slot, ManagerTable[Slot]});
        ManagerTable[Slot] = Manager;
        Manager->Init();
    }

    void WritePart(const std::string &FileName, const std::map<std::string, std::string> &Changes = {},
                   size_t Count = 1000) const
    {
        Write("Data/Base/Particle/" + FileName, PartText(ParticleKeys(), Changes, Count));
    }

    static int Clock() { return Now; }

    // A system on the test's clock, loaded from FileName; kept until the test ends.
    KaCParticleEngine &Load(const std::string &FileName = "fountain")
    {
        Systems.emplace_back(new KaCParticleEngine());
        Systems.back()->SetClock(&ParticleFixture::Clock);
        Systems.back()->LoadFile(FileName);
        return *Systems.back();
    }

    static int AliveCount(const KaCParticleEngine &System)
    {
        int Count = 0;
        for (const KaCMeshParticle &Particle : System.GetParticles())
            Count += Particle.Alive ? 1 : 0;
        return Count;
    }

    static inline int Now = 0;
    std::unique_ptr<KaCManagerGizmo> Gizmos;
    std::unique_ptr<KaCManagerMesh> Meshes;
    std::unique_ptr<KaCManagerEntity> Entities;
    std::vector<std::unique_ptr<KaCParticleEngine>> Systems;
    std::vector<std::pair<KaManagerSlot, KaCManager *>> SavedSlots;
};

#endif
