// The material manager (slot MANAGER_MATERIAL): owns every material of the run, loads
// material files on demand, keeps the default and the error material read at start-up
// and applies materials by name or id for every drawer. Answers the kernel messages and
// MANAGER_MATERIAL_RESET/RELOAD/LOAD/LIST.
#ifndef KACMANAGERMATERIAL_H
#define KACMANAGERMATERIAL_H

#include <memory>
#include <string>

#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagerobject.h"
#include "object/resource/kacmaterial.h"

class KaCManagerMaterial : public KaCManagerObject<KaCMaterial *>
{
public:
    // A later call says so on standard output and returns the existing instance.
    static KaCManagerMaterial *CreateSingleton(void);

    KaCManagerMaterial();

    void Init() override;
    // Materials stay registered and the current id stays.
    void Reset() override {}
    // Reads every material again from its name; a failure leaves at once.
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;

    // The registered material of that name, else a new one read from the file; -1 when
    // the file is missing or malformed, after one log line.
    Kalvadan::KaId Load(std::string FileName);
    // Applies the material of that name (loading it on first use, the error material
    // when it cannot be loaded) and returns the id applied; -1 for an empty name or
    // when nothing could be applied.
    Kalvadan::KaId SetCurrentObject(std::string Name);
    // Applies the material with that id, or the error material when there is none.
    bool SetCurrentObject(Kalvadan::KaId Id);
    // Applies the default material without making it current and resets texturing.
    void RestoreDefautMaterialSettings(void);
    // Registers the material unless one of the same name is registered.
    void Add(KaCMaterial *Material);

    Kalvadan::KaId GetDefaultMaterialId() const { return DefaultMaterialId; }
    Kalvadan::KaId GetErrorMaterialId() const { return ErrorMaterialId; }

protected:
    // KERNEL_RESET and KERNEL_RELOAD forget the names that failed; the materials
    // themselves are neither dropped nor read again.
    void KernelReset() override;
    void KernelReload() override;
    // Forgets the names that failed to load here and in the texture and GLSL managers
    // (which hear no kernel message), so that they are tried again.
    void ForgetFailedNames(void) override;
    // A new material read from FileName; null after one log line when it cannot be read.
    std::unique_ptr<KaCMaterial> LoadObject(const std::string &FileName) override;

private:
    Kalvadan::KaId FindByName(const std::string &Name);
    void ApplyCurrent(void);
    void ReloadByName(const KaCMessage &Message);

    Kalvadan::KaId DefaultMaterialId = -1;
    Kalvadan::KaId ErrorMaterialId = -1;
};

#endif
