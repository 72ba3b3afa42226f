/*
 * Sets a path record's defaults: id -1, kind KAOBJECT_BASIC, no prefixes.
 */
#include "object/kacobjectpath.h"

KaCObjectPath::KaCObjectPath() : ObjectType(Kalvadan::KAOBJECT_BASIC)
{
    SetName("KaCObjectPath");
    SetType(Kalvadan::KAOBJECT_OBJECTPATH);
    SetId(-1);
}
