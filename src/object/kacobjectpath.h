// Where the files of one object kind live: the kind, its search-directory prefixes
// in search order and its file extension (without the dot). The object path manager
// creates one record per kind and appends to its prefixes as the data packs are read.
#ifndef KACOBJECTPATH_H
#define KACOBJECTPATH_H

#include <string>
#include <vector>

#include "object/kacobject.h"

class KaCObjectPath : public KaCObject
{
public:
    KaCObjectPath();
    ~KaCObjectPath() override {}

    Kalvadan::KaObject GetObjectType() const { return ObjectType; }
    std::string GetExtension() const { return Extension; }

    // Set by the object path manager right after construction.
    Kalvadan::KaObject ObjectType;
    // A prefix added twice stays twice; the file name is glued on unchanged.
    std::vector<std::string> VecPath;
    std::string Extension;
};

#endif
