/*
 * Gives every resource the name KaCResource, resource kind and ident -1.
 */
#include "object/resource/kacresource.h"

KaCResource::KaCResource()
{
    SetName("KaCResource");
    SetType(Kalvadan::KAOBJECT_RESSOURCE);
    SetId(-1);
}
