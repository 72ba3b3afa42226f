// The interface manager (slot MANAGER_INTERFACE): owns the interface overlays read from
// ".int" files, keeps one current, draws it in the interface step of the render pass
// (Draw) and hands every mouse message to its zones. Answers the kernel messages and
// MANAGER_INTERFACE_RESET/RELOAD/LOAD/LIST/ENABLE/DISABLE/TOGGLE_INTERFACE.
#ifndef KACMANAGERINTERFACE_H
#define KACMANAGERINTERFACE_H

#include <string>

#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagerobject.h"
#include "object/object2d/kacinterface.h"

class KaCManagerInterface : public KaCManagerObject<KaCInterface *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerInterface *CreateSingleton(void);

    KaCManagerInterface();

    void Init() override;
    // The template's: no current interface, registry emptied; the enabled flag stays.
    void Reset() override;
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;
    // The current interface in a 2D view with its origin at the top-left corner, lighting
    // and depth testing off; depth testing is on again afterwards. A failure leaves the
    // view and the matrices as they were and arrives as KaCExpDraw.
    void Draw() override;

    // A new interface read from the file; not made current. Throws what reading the file
    // throws, and then registers nothing; a file the load manager refuses gives -1.
    Kalvadan::KaId Load(std::string FileName);
    // Load, then the new interface becomes current.
    Kalvadan::KaId LoadAndSetCurrent(std::string FileName);

    bool GetInterfaceEnabled() const { return InterfaceEnabled; }

private:
    void List(void);
    void DrawCurrent(KaCInterface &Interface);

    bool InterfaceEnabled = true;
};

#endif
