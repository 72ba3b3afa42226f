/*
 * Keeps materials by name and applies one to the GL state. Init loads MATERIAL_DEFAULT and
 * MATERIAL_ERROR first, and their ids serve as fallbacks: the error material whenever a name or id
 * cannot give a material, the default one when RestoreDefautMaterialSettings resets the state. New
 * names go through FindByName and then the template's LoadOwned, which reaches LoadObject;
 * LoadObject turns every read failure into null after a log line. Forgetting failed names is
 * passed on to the texture and GLSL managers, so one kernel reset or reload lets all three retry.
 */
#include "manager/managerobject/kacmanagermaterial.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/managerobject/kacmanagerglshader.h"
#include "manager/managerobject/kacmanagertexture.h"

using namespace Kalvadan;

namespace
{
const char *const DefaultMaterialName = "MATERIAL_DEFAULT";
const char *const ErrorMaterialName = "MATERIAL_ERROR";

void ConsoleLine(const std::string &Text)
{
    SharedData->FluxConsol << Text;
    SharedData->FluxConsol.Endl();
}
}

KaCManagerMaterial *KaCManagerMaterial::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerMaterial>(KaSingletonForm::Return);
    KA_GUARD_END("KaCManagerMaterial* KaCManagerMaterial::CreateSingleton(void)")
}

KaCManagerMaterial::KaCManagerMaterial()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerMaterial"))
KA_GUARD_END("KaCManagerMaterial::KaCManagerMaterial(void)")

void KaCManagerMaterial::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCMaterial *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_MATERIAL);
    // Must come before anything is made current, because both SetCurrentObject forms fall back to
    // ErrorMaterialId.
    DefaultMaterialId = Load(DefaultMaterialName);
    ErrorMaterialId = Load(ErrorMaterialName);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerMaterial::Init(void)")
}

// A material whose name does not lead back to its file throws, and the ones after it
// are not read again.
void KaCManagerMaterial::Reload()
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
        Entry.second->LoadFile(Entry.second->GetName());
    ConsoleLine("Manager material reloaded");
    KA_GUARD_END("void KaCManagerMaterial::Reload(void)")
}

// Reset runs first, then every failed name here and in the texture and GLSL managers is forgotten.
void KaCManagerMaterial::KernelReset()
{
    Reset();
    ForgetFailedNames();
}

// A kernel reload rereads no material; it only lets failed names be tried again.
void KaCManagerMaterial::KernelReload()
{
    ForgetFailedNames();
}

void KaCManagerMaterial::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (AnswerKernelMessage(MessagePtr->GetId()))
        return;
    switch (MessagePtr->GetId())
    {
    case MANAGER_MATERIAL_RESET:
        Reset();
        break;
    case MANAGER_MATERIAL_RELOAD:
        ReloadByName(*MessagePtr);
        break;
    case MANAGER_MATERIAL_LOAD:
        Load(MessagePtr->GetParameterNumberAsString(0));
        break;
    case MANAGER_MATERIAL_LIST:
        ListObjects("Material name:");
        break;
    default:
        break;
    }
    KA_GUARD_END("void KaCManagerMaterial::InputMessage(KaCMessage *MessagePtr)")
}

void KaCManagerMaterial::ReloadByName(const KaCMessage &Message)
{
    KA_GUARD_BEGIN
    if (Message.GetNumberParameter() >= 1)
        ReloadObjectsNamed(Message.GetParameterNumberAsString(0));
    Reload();
    KA_GUARD_END("void KaCManagerMaterial::ReloadByName(const KaCMessage &Message)")
}


// A linear scan comparing each material's own name; the first match wins, and -1 means none.
KaId KaCManagerMaterial::FindByName(const std::string &Name)
{
    for (const auto &Entry : ObjectMap)
        if (Entry.second->GetName() == Name)
            return Entry.first;
    return -1;
}

std::unique_ptr<KaCMaterial> KaCManagerMaterial::LoadObject(const std::string &FileName)
{
    KA_GUARD_BEGIN
    std::unique_ptr<KaCMaterial> Material(new KaCMaterial());
    // Both catch paths return null, so a missing or broken file never leaves as an exception, and
    // the unique pointer frees the half-loaded material.
    try
    {
        Material->LoadFile(FileName);
    }
    catch (const KaCExpFileNotFound &Failure)
    {
        SharedData->Log << "KaCManagerMaterial::KaCExpFileNotFound->" << Failure.Text << std::endl;
        return nullptr;
    }
    catch (...)
    {
        SharedData->Log << "KaCManagerMaterial KaCeption loading MAterial" << std::endl;
        return nullptr;
    }
    return Material;
    KA_GUARD_END("std::unique_ptr<KaCMaterial> KaCManagerMaterial::LoadObject(const std::string &FileName)")
}

// A name that fails is remembered, so that drawing by that name does not read the
// search paths again on every frame; Load itself always reads a name it cannot find.
KaId KaCManagerMaterial::Load(std::string FileName)
{
    KA_GUARD_BEGIN
    const KaId Known = FindByName(FileName);
    if (Known != -1)
        return Known;
    return LoadOwned(FileName);
    KA_GUARD_END("Kalvadan::KaId KaCManagerMaterial::Load(std::string FileName)")
}

// A name that the id manager gives to an object of another kind cannot become a
// material's: the error material stands in rather than loading the file under a new
// name on every call.
KaId KaCManagerMaterial::SetCurrentObject(std::string Name)
{
    KA_GUARD_BEGIN
    if (Name.empty())
        return -1;
    const KaId Found = GetObjectId(Name);
    if (Found != -1 && GetObject(Found) == nullptr)
        CurrentId = ErrorMaterialId;
    else
        CurrentId = FindOrLoad(Name);
    // Example: a name not yet known whose file cannot be read gives -1 from FindOrLoad, so the
    // error material is applied and its id returned.
    if (CurrentId == -1)
        CurrentId = ErrorMaterialId;
    KaCMaterial *const Material = GetObject(CurrentId);
    // This happens only when even the error material is missing; CurrentId then stays at its id.
    if (Material == nullptr)
        return -1;
    Material->SetCurrent();
    return CurrentId;
    KA_GUARD_END("Kalvadan::KaId KaCManagerMaterial::SetCurrentObject(std::string Name)")
}

bool KaCManagerMaterial::SetCurrentObject(KaId Id)
{
    KA_GUARD_BEGIN
    CurrentId = GetObject(Id) != nullptr ? Id : ErrorMaterialId;
    ApplyCurrent();
    return true;
    KA_GUARD_END("bool KaCManagerMaterial::SetCurrentObject(Kalvadan::KaId Id)")
}

void KaCManagerMaterial::ApplyCurrent(void)
{
    KaCMaterial *const Material = GetCurrentObject();
    if (Material != nullptr)
        Material->SetCurrent();
}

void KaCManagerMaterial::RestoreDefautMaterialSettings(void)
{
    KA_GUARD_BEGIN
    KaCMaterial *const Default = GetObject(DefaultMaterialId);
    if (Default != nullptr)
        Default->SetCurrent();
    // Each manager lookup may yield null, and that step is then skipped; the GL switches are
    // turned off regardless.
    KaCManagerTexture *const Textures = GET_MANAGER_TEXTURE;
    if (Textures != nullptr)
        Textures->ResetMultitexture();
    const GLenum Switches[] = {GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R};
    for (const GLenum Switch : Switches)
        glDisable(Switch);
    KA_GUARD_END("void KaCManagerMaterial::RestoreDefautMaterialSettings(void)")
}

void KaCManagerMaterial::Add(KaCMaterial *Material)
{
    KA_GUARD_BEGIN
    if (Material == nullptr || FindByName(Material->GetName()) != -1)
        return;
    KaCManagerObject<KaCMaterial *>::Add(Material);
    KA_GUARD_END("void KaCManagerMaterial::Add(KaCMaterial *Material)")
}

void KaCManagerMaterial::ForgetFailedNames(void)
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCMaterial *>::ForgetFailedNames();
    KaCManagerTexture *const Textures = GET_MANAGER_TEXTURE;
    if (Textures != nullptr)
        Textures->ForgetFailedNames();
    KaCManagerGlShader *const Programs = GET_MANAGER_GLSHADER;
    if (Programs != nullptr)
        Programs->ForgetFailedNames();
    KA_GUARD_END("void KaCManagerMaterial::ForgetFailedNames(void)")
}
