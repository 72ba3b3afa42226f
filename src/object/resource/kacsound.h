// One sound loaded by the sound manager: its name is the WAV file's name and its ident
// the index of the OpenAL buffer and source the manager gave it. The sound plays only
// through the manager; its own operations are stubs.
#ifndef KACSOUND_H
#define KACSOUND_H

#include "object/kacobject.h"

class KaCSound : public KaCObject
{
public:
    // Name "KaCSound", kind KAOBJECT_RESSOURCE_SOUND.
    KaCSound();
    // Only the root object's defaults: the file name is not used.
    explicit KaCSound(const char *FileName);
    ~KaCSound() override;

    bool InitCom();
    bool Load(const char *FileName);
    void Play();
    void Stop();

    void SetIdent(int ident) { Ident = ident; }
    int GetIdent() const { return Ident; }

private:
    int Ident = 0;
};

#endif
