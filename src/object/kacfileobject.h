// Base of every object read from a content file: the file it came from and the
// draw, reload, load and save operations, which do nothing here.
#ifndef KACFILEOBJECT_H
#define KACFILEOBJECT_H

#include <string>

#include "object/kacobject.h"

class KaCFileIn;

class KaCFileObject : public KaCObject
{
public:
    KaCFileObject();
    // Runs this class's own LoadFile, which does nothing: FileName stays empty.
    explicit KaCFileObject(std::string FileName);
    ~KaCFileObject() override {}

    virtual void Draw() {}
    virtual bool Reload() { return true; }
    virtual bool LoadFile(std::string FileName) { return true; }
    virtual bool SaveFile(std::string FileName) { return true; }

    std::string GetFileName() const { return FileName; }

protected:
    // The "Object name" and "Object type" lines every content file opens with; a line the
    // file lacks leaves the name or kind as it was.
    void ReadIdentity(KaCFileIn &File);

    std::string FileName;
};

#endif
