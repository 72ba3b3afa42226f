// The sky manager (slot MANAGER_SKY): registers the skies read from ".skyb", ".skyd" and
// ".skyp" files, makes the last one loaded current and draws only that one in the sky
// step of the render pass (Draw). Answers KERNEL_QUIT, KERNEL_RESET and KERNEL_RELOAD.
#ifndef KACMANAGERSKY_H
#define KACMANAGERSKY_H

#include <memory>
#include <string>
#include <vector>

#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagerobject.h"
#include "object/object3d/kacsky.h"

class KaCManagerSky : public KaCManagerObject<KaCSky *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerSky *CreateSingleton(void);

    KaCManagerSky();

    void Init() override;
    // The template's: no current sky, registry emptied; the skies live on.
    void Reset() override;
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;
    // Draws the current sky; failures go on unchanged.
    void Draw() override;

    // A new sky of the kind the extension names (case aside): skyb, skyd or skyp; its
    // id, or -1 for any other extension. Throws what reading the file throws, and then
    // registers nothing.
    Kalvadan::KaId Load(std::string FileName);
    // Load, then the new sky becomes current.
    Kalvadan::KaId LoadAndSetCurrent(std::string FileName);

private:
    static std::unique_ptr<KaCSky> CreateSky(const std::string &FileName);

};

#endif
