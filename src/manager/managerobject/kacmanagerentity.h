// The entity manager (slot MANAGER_ENTITY): loads ".ent" files into entities it owns,
// keeps a current entity for the entity messages (GROUP_MANAGER_ENTITY) and answers the
// kernel messages. Its Draw, run by the PVS step of the render pass, draws the active
// entities layer by layer; its registry is what the physics step moves every frame.
#ifndef KACMANAGERENTITY_H
#define KACMANAGERENTITY_H

#include <string>
#include <vector>

#include "manager/managerobject/kacmanagerobject.h"
#include "object/object3d/kacentity.h"

class KaCManagerEntity : public KaCManagerObject<KaCEntity *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerEntity *CreateSingleton(void);

    KaCManagerEntity();

    void Init() override;
    // Says so on the console; the entities and the current one stay.
    void Reset() override;
    // Every entity with a file of its own reads it again, in registry order; one that
    // fails is named in the log and the walk goes on.
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;
    // Layers 0 to 10 in turn, registry order within a layer. Any failure leaves as
    // KaCExpDraw, with no matrix left pushed.
    void Draw() override;

    // A new entity read from FileName and registered (not made current); -1, with
    // nothing registered, when the file cannot be read or the entity not recorded.
    Kalvadan::KaId Load(std::string FileName);
    // Takes the entity and its first gizmo out of their registries without freeing them.
    bool RemoveEntityAndGizmo(Kalvadan::KaId id);
    // Files the active entities of layers 0 to 10 for this frame's pass, once each.
    void SortLayers(void);
    const std::vector<KaCEntity *> &GetLayer(int Layer) const { return Layers[Layer]; }

private:
    void DrawEntity(KaCEntity &Entity);
    void ReloadEntity(KaCEntity &Entity);
    // The id that parameter 0 names by name or by id; -1 for any other parameter type.
    Kalvadan::KaId NamedId(const KaCMessage &Message);
    void List(void);

    bool Debug = false;
    // Cleared, never freed, between frames: the pass allocates nothing once warm.
    std::vector<KaCEntity *> Layers[KaCEntity::LayerCount];
};

#endif
