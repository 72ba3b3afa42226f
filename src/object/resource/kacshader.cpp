/*
 * Sets the Cg shader resource's name and shader kind; LoadFile is a guarded stub that returns
 * false, so the file-name constructor leaves the object unloaded.
 */
#include "object/resource/kacshader.h"

#include "common/kaccallstack.h"
#include "common/kaobjecttype.h"

KaCShader::KaCShader()
KA_GUARD_BEGIN
    SetName("KaCShader");
    SetType(Kalvadan::KAOBJECT_RESSOURCE_SHADER);
KA_GUARD_END("KaCShader::KaCShader(void)")

KaCShader::KaCShader(std::string FileName)
KA_GUARD_BEGIN
    SetName("KaCShader");
    SetType(Kalvadan::KAOBJECT_RESSOURCE_SHADER);
    // The result is dropped; name and kind stay set either way.
    LoadFile(FileName);
KA_GUARD_END("KaCShader::KaCShader(std::string FileName)")

KaCShader::~KaCShader()
{
}

bool KaCShader::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    return false;
    KA_GUARD_END("bool KaCShader::LoadFile(std::string FileName)")
}
