// A working tree for particle systems: the mesh fixture's window, textures and materials,
// the gizmo, mesh and entity managers in their slots, search paths for entities and
// ".part" files, the "particle" template and an emitter entity, a writer of ".part" files
// (support/particlefile.h) and a clock the test moves by hand. Systems made by the test
// go before the managers.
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
#include "support/particlefile.h"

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
