// A data pack with an entity search path, and the id, gizmo and entity managers in their
// slots, for tests of entities, their manager and the physics step; StartMeshes adds the
// mesh manager over the shipped models. Destroyed in reverse slot order, as the kernel
// does: the entities leave the gizmo manager before it goes.
#ifndef TESTS_MANAGER_KACENTITYSCENE_H
#define TESTS_MANAGER_KACENTITYSCENE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "manager/managerobject/kacmanagergizmo.h"
#include "manager/managerobject/kacmanagermesh.h"
#include "object/object3d/kacentity.h"
#include "object/object3d/kacglcontext.h"
#include "support/datapackfixture.h"

inline void ExpectVec(const KaCVec3D &Actual, const KaCVec3D &Expected, const std::string &What)
{
    EXPECT_NEAR(Actual.x, Expected.x, 1e-4f) << What;
    EXPECT_NEAR(Actual.y, Expected.y, 1e-4f) << What;
    EXPECT_NEAR(Actual.z, Expected.z, 1e-4f) << What;
}

class EntitySceneFixture : public DataPackFixture
{
protected:
    void SetUp() override
    {
        DataPackFixture::SetUp();
        WriteOnePack("Base", {Entry(Kalvadan::KAOBJECT_3D_ENTITY, "../Data/Base/Entity/", "ent")});
        Paths->Init();
        SavedGizmos = ManagerTable[MANAGER_GIZMO];
        SavedEntities = ManagerTable[MANAGER_ENTITY];
        SavedMeshes = ManagerTable[MANAGER_MESH];
        Gizmos.reset(new KaCManagerGizmo());
        Gizmos->Init();
        ManagerTable[MANAGER_GIZMO] = Gizmos.get();
        Entities.reset(new KaCManagerEntity());
        Entities->Init();
        ManagerTable[MANAGER_ENTITY] = Entities.get();
        ConsoleLines();
    }

    void TearDown() override
    {
        Made.clear();
        Entities.reset();
        ManagerTable[MANAGER_ENTITY] = SavedEntities;
        Meshes.reset();
        ManagerTable[MANAGER_MESH] = SavedMeshes;
        Gizmos.reset();
        ManagerTable[MANAGER_GIZMO] = SavedGizmos;
        DataPackFixture::TearDown();
    }

    struct EntFile
    {
        std::string Name = "Ship";
        std::string Position = "<X>0<#X><Y>0<#Y><Z>0<#Z>";
        std::string Mass = "1";
        std::string Mesh = "NONE";
        std::string ShowGizmo = "0";
        std::string GizmoType = "NONE";
        // The lines after "Gizmo Type": "Size" or "Radius", "Theta", "Phi".
        std::string GizmoKeys;
    };

    // An entity file with its keys in the order the reader takes them.
    static std::string EntText(const EntFile &f)
    {
        return "<Object name>" + f.Name + "<#Object name>\n<Object type>301<#Object type>\n"
               "<Lighted>1<#Lighted>\n<DrawAxis>0<#DrawAxis>\n<Apply Gravity>1<#Apply Gravity>\n"
               "<Static>1<#Static>\n<Mass>" + f.Mass + "<#Mass>\n<Position>" + f.Position + "<#Position>\n"
               "<Max Velocity><X>5<#X><Y>6<#Y><Z>7<#Z><#Max Velocity>\n"
               "<Max Acceleration><X>2<#X><Y>3<#Y><Z>4<#Z><#Max Acceleration>\n"
               "<Check Collision>1<#Check Collision>\n<Check Collision Main Gizmo>1<#Check Collision Main Gizmo>\n"
               "<Check Collision Sub Gizmo>1<#Check Collision Sub Gizmo>\n"
               "<Check Collision Mesh>1<#Check Collision Mesh>\n<Mesh Name>" + f.Mesh + "<#Mesh Name>\n"
               "<HigestDistance>12.5<#HigestDistance>\n<Show Gizmo>" + f.ShowGizmo + "<#Show Gizmo>\n"
               "<Gizmo Type>" + f.GizmoType + "<#Gizmo Type>\n" + f.GizmoKeys;
    }

    void WriteEnt(const std::string &FileName, const EntFile &f) const
    {
        Write("Data/Base/Entity/" + FileName, EntText(f));
    }

    static std::string BoxKeys(float Side)
    {
        const std::string s = std::to_string(Side);
        return "<Size><X>" + s + "<#X><Y>" + s + "<#Y><Z>" + s + "<#Z><#Size>\n";
    }

    static std::string SphereKeys(float Radius, float Theta, float Phi)
    {
        return "<Radius>" + std::to_string(Radius) + "<#Radius>\n<Theta>" + std::to_string(Theta) + "<#Theta>\n<Phi>" +
               std::to_string(Phi) + "<#Phi>\n";
    }

    // A mesh manager in its slot that finds the shipped models (crate.3ds, pyramid.md2,
    // prism.ase) with no materials; it probes the GL extensions, so the window comes first.
    void StartMeshes()
    {
        ASSERT_TRUE(SharedGLContext());
        Paths->AddObjectPath(Kalvadan::KAOBJECT_3D_MESH, std::string(KALVADAN_SOURCE_DIR) + "/Data/Base/Mesh/", "3ds");
        Meshes.reset(new KaCManagerMesh());
        Meshes->Init();
        ManagerTable[MANAGER_MESH] = Meshes.get();
        ConsoleLines();
    }

    // A registered entity made in code, with a position.
    KaCEntity *AddEntity(const std::string &Name, const KaCVec3D &Position = KaCVec3D())
    {
        std::unique_ptr<KaCEntity> Entity(new KaCEntity());
        Entity->SetName(Name);
        Entity->SetPosition(Position);
        KaCEntity *Raw = Entity.get();
        Made.push_back(std::move(Entity));
        Entities->Add(Raw);
        return Raw;
    }

    std::unique_ptr<KaCManagerGizmo> Gizmos;
    std::unique_ptr<KaCManagerEntity> Entities;
    std::unique_ptr<KaCManagerMesh> Meshes;
    KaCManager *SavedGizmos = nullptr;
    KaCManager *SavedEntities = nullptr;
    KaCManager *SavedMeshes = nullptr;
    // Entities the test made and registered; freed before the managers.
    std::vector<std::unique_ptr<KaCEntity>> Made;
};

#endif
