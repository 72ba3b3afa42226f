// The push button: for every pair whose trigger id is the id of a message it is handed,
// it pushes the pair's output message. It makes no test of the mouse: its container only
// hands it messages while the mouse is over it.
#ifndef KACBUTTON_H
#define KACBUTTON_H

#include <vector>

#include "common/kacmessage.h"
#include "object/object2d/windowobject/kacwindowobject.h"

class KaCInOutMessage
{
public:
    KaCMessage Trigger;
    KaCMessage Output;
};

class KaCButton : public KaCWindowObject
{
public:
    KaCButton();
    ~KaCButton() override;

    void Draw() override;
    // The outputs are handled later in the same queue drain.
    void InputMessage(KaCMessage *MessagePtr) override;

    // Several pairs may share a trigger; they push in the order added.
    void AddMessage(KaCMessage Trigger, KaCMessage Output);
    const std::vector<KaCInOutMessage> &GetMessages() const { return Messages; }

private:
    std::vector<KaCInOutMessage> Messages;
};

#endif
