// A Cg shader file resource (kind KAOBJECT_RESSOURCE_SHADER). Nothing loads Cg files into
// objects: LoadFile refuses every file. It is the element type of the Cg and ARB
// program managers' registries, which stay empty.
#ifndef KACSHADER_H
#define KACSHADER_H

#include <string>

#include "object/resource/kacresource.h"

class KaCShader : public KaCResource
{
public:
    KaCShader();
    // Runs LoadFile, which refuses the file.
    explicit KaCShader(std::string FileName);
    ~KaCShader() override;

    bool LoadFile(std::string FileName) override;
};

#endif
