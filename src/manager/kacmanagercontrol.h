// The control manager (slot MANAGER_CONTROL): the key bindings. At dispatch level 1 it
// matches every key, mouse, joystick and kernel message by id against its bindings and
// pushes the bound messages; 32 bindings are built in by Init, others come from Bind.
#ifndef KACMANAGERCONTROL_H
#define KACMANAGERCONTROL_H

#include <vector>

#include "common/kacmessage.h"
#include "manager/kacmanager.h"

struct KaCControlBinding
{
    KaCControlBinding(KaCMessage In, KaCMessage Out);

    // Only its id is compared.
    KaCMessage InputMessage;
    // Sent in order, each with its own origin and parameters.
    std::vector<KaCMessage> OutputMessages;
};

class KaCManagerControl : public KaCManager
{
public:
    static KaCManagerControl *CreateSingleton(void);

    KaCManagerControl();

    void Init() override;
    void InputMessage(KaCMessage *MessagePtr) override;

    // Appends; an id already bound keeps its binding, and both fire, the older first.
    void Bind(KaCMessage InMessage, KaCMessage OutMessage);

    int GetNumberBinding() const { return static_cast<int>(Bindings.size()); }

private:
    void BindBuiltIn(void);

    std::vector<KaCControlBinding> Bindings;
};

#endif
