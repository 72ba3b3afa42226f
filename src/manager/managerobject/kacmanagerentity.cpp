/*
 * Manages the engine's entities: loads them from files into the registry, routes messages to the
 * current entity, reloads and draws them. InputMessage first lets the base class answer kernel
 * messages, then looks the id up in a table of vector messages that read three floats and apply
 * them to the current entity, and finally handles the entity commands in a switch. Draw rebuilds
 * the per-layer lists with SortLayers each frame and draws each entity after a material reset,
 * inside its own matrix push and pop. Load owns a new entity until the registry takes it.
 */
#include "manager/managerobject/kacmanagerentity.h"

#include <GL/gl.h>

#include <memory>
#include <string>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/managerobject/kacmanagergizmo.h"
#include "manager/managerobject/kacmanagermaterial.h"

using namespace Kalvadan;

namespace
{
// The messages that act on the current entity with the vector (x, y, z) read from
// parameters 0 to 2 as floats, whatever their declared type.
typedef void (*KaVectorAction)(KaCEntity &Entity, const KaCVec3D &v);

// One row per vector message; FindVectorMessage returns the first row whose Id matches.
struct KaCVectorMessage
{
    int Id;
    KaVectorAction Action;
};

// Writes the entity's name and numeric id on the console; used by List and by the add-rotation
// message.
void WriteCurrentLine(const KaCEntity &Entity)
{
    SharedData->FluxConsol << std::string("Current Entity name:") << Entity.GetName() << std::string(" Object ID:")
                           << static_cast<int>(Entity.GetId());
    SharedData->FluxConsol.Endl();
}

const KaCVectorMessage VectorMessages[] = {
    {MANAGER_ENTITY_CURRENT_ENTITY_SET_POSITION, [](KaCEntity &e, const KaCVec3D &v) { e.SetPosition(v); }},
    {MANAGER_ENTITY_CURRENT_ENTITY_ADD_POSITION,
     [](KaCEntity &e, const KaCVec3D &v) { e.SetPosition(e.GetPositionValue() + v); }},
    {MANAGER_ENTITY_CURRENT_ENTITY_SET_VELOCITY, [](KaCEntity &e, const KaCVec3D &v) { e.SetVelocity(v); }},
    {MANAGER_ENTITY_CURRENT_ENTITY_ADD_VELOCITY,
     [](KaCEntity &e, const KaCVec3D &v) { e.SetVelocity(e.GetVelocity() + v); }},
    {MANAGER_ENTITY_CURRENT_ENTITY_SET_ACCELERATION, [](KaCEntity &e, const KaCVec3D &v) { e.SetAcceleration(v); }},
    {MANAGER_ENTITY_CURRENT_ENTITY_ADD_ACCELERATION,
     [](KaCEntity &e, const KaCVec3D &v) { e.SetAcceleration(e.GetAcceleration() + v); }},
    {MANAGER_ENTITY_CURRENT_ENTITY_SET_ROTATION, [](KaCEntity &e, const KaCVec3D &v) { e.SetRotation(v); }},
    {MANAGER_ENTITY_CURRENT_ENTITY_ADD_ROTATION,
     [](KaCEntity &e, const KaCVec3D &v) {
         // Unlike the other rows, adding rotation also writes the current entity line before the
         // change.
         WriteCurrentLine(e);
         e.SetRotation(e.GetRotation() + v);
     }},
    {MANAGER_ENTITY_CURRENT_ENTITY_SET_ROTATION_VELOCITY,
     [](KaCEntity &e, const KaCVec3D &v) { e.SetRotationVelocity(v); }},
    {MANAGER_ENTITY_CURRENT_ENTITY_ADD_ROTATION_VELOCITY,
     [](KaCEntity &e, const KaCVec3D &v) { e.SetRotationVelocity(e.GetRotationVelocity() + v); }},
    {MANAGER_ENTITY_CURRENT_ENTITY_ADD_FORCE_TO_APPLY, [](KaCEntity &e, const KaCVec3D &v) { e.AddForce(v); }},
};

// Linear scan of the table; null means the id is not a vector message and goes on to the switch.
const KaCVectorMessage *FindVectorMessage(int Id)
{
    for (const KaCVectorMessage &Row : VectorMessages)
        if (Row.Id == Id)
            return &Row;
    return nullptr;
}

// Parameters 0, 1 and 2 become x, y and z in that order.
KaCVec3D ReadVector(const KaCMessage &Message)
{
    return KaCVec3D(Message.GetParameterNumberAsFloat(0), Message.GetParameterNumberAsFloat(1),
                    Message.GetParameterNumberAsFloat(2));
}
}

KaCManagerEntity *KaCManagerEntity::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerEntity>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerEntity* KaCManagerEntity::CreateSingleton(void)")
}

KaCManagerEntity::KaCManagerEntity()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerEntity"))
KA_GUARD_END("KaCManagerEntity::KaCManagerEntity(void)")

void KaCManagerEntity::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCEntity *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_ENTITY);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerEntity::Init(void)")
}

void KaCManagerEntity::Reset()
{
    KA_GUARD_BEGIN
    SharedData->FluxConsol << std::string("Manager Entity Reset");
    SharedData->FluxConsol.Endl();
    KA_GUARD_END("void KaCManagerEntity::Reset(void)")
}

// Copies (a particle system's clones) have no file of their own and are left as they are.
void KaCManagerEntity::Reload()
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
        if (!Entry.second->GetFileName().empty())
            ReloadEntity(*Entry.second);
    SharedData->FluxConsol << std::string("Manager Entity reloaded");
    SharedData->FluxConsol.Endl();
    KA_GUARD_END("void KaCManagerEntity::Reload(void)")
}

// The file reader has said what went wrong with the file; this line says whose it is.
void KaCManagerEntity::ReloadEntity(KaCEntity &Entity)
{
    try
    {
        Entity.Reload();
    }
    catch (...)
    {
        SharedData->Log << "KaCManagerEntity::ERROR Reload Entity:" << Entity.GetName()
                        << " File:" << Entity.GetFileName() << std::endl;
    }
}

// An entity that fails, in its file or its recording, is freed at once and takes the
// gizmos it built out of the gizmo manager; a mesh it loaded stays with the mesh manager.
KaId KaCManagerEntity::Load(std::string FileName)
{
    // Held by unique_ptr so that any failure before the registry takes it frees the entity when
    // Load returns.
    std::unique_ptr<KaCEntity> Entity(new KaCEntity());
    try
    {
        Entity->LoadFile(FileName);
        // On success the registry owns the entity and its new id is returned.
        return AddOwned(std::move(Entity));
    }
    catch (const KaCExpFileNotFound &Failure)
    {
        SharedData->Log << "KaCManagerEntity::KaCExpFileNotFound->" << Failure.Text << std::endl;
    }
    catch (const KaCExpStringNotFound &)
    {
        SharedData->Log << "KaCManagerEntity KaCeption loading Entity KaCExpStringNotFound" << std::endl;
    }
    catch (...)
    {
        SharedData->Log << "KaCManagerEntity KaCeption loading Entity" << std::endl;
    }
    // Nothing else has seen the entity: its position goes with it.
    if (Entity)
        Entity->ReleasePosition();
    return -1;
}

bool KaCManagerEntity::RemoveEntityAndGizmo(KaId id)
{
    KaCEntity *Entity = GetObject(id);
    if (Entity == nullptr)
        return false;
    SharedData->Log << "REMOVE ENTITY AND GIZMO:" << Entity->GetName() << std::endl;
    KaCManagerGizmo *Gizmos = GET_MANAGER_GIZMO;
    // Without a gizmo manager, or for an entity that built no gizmo, only the entity is removed;
    // any gizmo after the first stays registered.
    if (Gizmos != nullptr && !Entity->GetGizmoIds().empty())
        Gizmos->Remove(Entity->GetGizmoIds().front());
    // The result is the registry's answer for the entity, whatever happened to the gizmo.
    return Remove(id);
}

void KaCManagerEntity::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    const int Id = MessagePtr->GetId();
    // Kernel messages are answered by the base class before any entity handling.
    if (AnswerKernelMessage(Id))
        return;
    if (const KaCVectorMessage *Row = FindVectorMessage(Id))
    {
        KaCEntity *Current = GetCurrentObject();
        // With no current entity the message is dropped, and it still does not reach the switch.
        if (Current != nullptr)
            Row->Action(*Current, ReadVector(*MessagePtr));
        return;
    }
    switch (Id)
    {
    case MANAGER_ENTITY_RESET:
        Reset();
        break;
    case MANAGER_ENTITY_RELOAD:
        Reload();
        break;
    case MANAGER_ENTITY_LOAD:
        Load(MessagePtr->GetParameterNumberAsString(0));
        break;
    case MANAGER_ENTITY_LIST:
        List();
        break;
    case MANAGER_ENTITY_SET_CURRENT:
        // An unknown name or a parameter of another type gives -1 here.
        SetCurrentObject(NamedId(*MessagePtr));
        break;
    case MANAGER_ENTITY_SET_ACTIF_ON:
    case MANAGER_ENTITY_SET_ACTIF_OFF:
        // Both ids share one case: the flag is true only for SET_ACTIF_ON; an id that names no
        // entity changes nothing.
        if (KaCEntity *Entity = GetObject(NamedId(*MessagePtr)))
            Entity->SetActif(Id == MANAGER_ENTITY_SET_ACTIF_ON);
        break;
    default:
        break;
    }
    KA_GUARD_END("void KaCManagerEntity::InputMessage(KaCMessage *MessagePtr)")
}

// Only names and ids count: a parameter of another type, even holding a valid id, names
// nothing.
KaId KaCManagerEntity::NamedId(const KaCMessage &Message)
{
    switch (Message.GetParameterNumberType(0))
    {
    case PARAMETER_STRING:
        return GetObjectId(Message.GetParameterNumberAsString(0));
    case PARAMETER_ID:
        return Message.GetParameterNumberAsKaId(0);
    default:
        return -1;
    }
}

void KaCManagerEntity::List(void)
{
    ListObjects("Entity name:");
    const KaCEntity *Current = GetCurrentObject();
    if (Current == nullptr)
        return;
    WriteCurrentLine(*Current);
}

void KaCManagerEntity::SortLayers(void)
{
    // Each layer is emptied first, so an entity turned off or moved to another layer since the
    // last frame is not left behind.
    for (std::vector<KaCEntity *> &Layer : Layers)
        Layer.clear();
    for (const auto &Entry : ObjectMap)
    {
        KaCEntity *Entity = Entry.second;
        const int Layer = Entity->GetLayer();
        // An inactive entity, or one whose layer is negative or not below LayerCount, is never
        // filed and so never drawn.
        if (Entity->GetActif() && Layer >= 0 && Layer < KaCEntity::LayerCount)
            Layers[Layer].push_back(Entity);
    }
}

void KaCManagerEntity::Draw()
{
    KA_GUARD_BEGIN
    try
    {
        SortLayers();
        // Lower layers first: an entity on layer 3 is drawn after every entity of layers 0 to 2.
        for (const std::vector<KaCEntity *> &Layer : Layers)
            for (KaCEntity *Entity : Layer)
                DrawEntity(*Entity);
    }
    catch (...)
    {
        // Any failure, whatever its type, leaves as KaCExpDraw; the original exception's type and
        // text are not passed on.
        throw KaCExpDraw();
    }
    KA_GUARD_END("void KaCManagerEntity::Draw(void)")
}

void KaCManagerEntity::DrawEntity(KaCEntity &Entity)
{
    KaCManagerMaterial *Materials = GET_MANAGER_MATERIAL;
    // Restoring the default material before each entity keeps one entity's material settings from
    // carrying over to the next.
    if (Materials != nullptr)
        Materials->RestoreDefautMaterialSettings();
    // Each entity's transforms are applied inside its own push, so they never reach the next
    // entity.
    glPushMatrix();
    try
    {
        Entity.Draw();
    }
    catch (...)
    {
        // The matrix is popped before the failure is passed on, keeping the stack balanced.
        glPopMatrix();
        throw;
    }
    glPopMatrix();
}
