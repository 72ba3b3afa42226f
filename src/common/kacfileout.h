// The writer of tagged-line text files: each typed write puts one line
// "<" key ">" value "<#" key ">" and flushes it, in the text forms that KaCFileIn
// reads back. Messages are written by name.
#ifndef KACFILEOUT_H
#define KACFILEOUT_H

#include <fstream>
#include <string>

class KaCMessage;
class KaCVec2D;
class KaCVec3D;
class KaCVec4D;

class KaCFileOut
{
public:
    KaCFileOut();
    // Creates the file or empties it.
    explicit KaCFileOut(const std::string &Name);
    ~KaCFileOut();
    KaCFileOut(const KaCFileOut &) = delete;
    KaCFileOut &operator=(const KaCFileOut &) = delete;

    // A file already held is closed first. False when the file does not open.
    bool Open(const std::string &Name);

    // Each write puts one line and returns false when it could not be written.
    bool WriteBool(const std::string &Key, const bool *Value);
    bool WriteInt(const std::string &Key, const int *Value);
    bool WriteShort(const std::string &Key, const short *Value);
    bool WriteLong(const std::string &Key, const long *Value);
    // Six significant digits, as printf "%g".
    bool WriteFloat(const std::string &Key, const float *Value);
    bool WriteString(const std::string &Key, const std::string *Value);
    bool WriteMessage(const std::string &Key, const KaCMessage *Message);
    bool WriteVec4D(const std::string &Key, const KaCVec4D *Value);
    bool WriteVec3D(const std::string &Key, const KaCVec3D *Value);
    bool WriteVec2D(const std::string &Key, const KaCVec2D *Value);

private:
    bool WriteLine(const std::string &Key, const std::string &Value);

    std::ofstream File;
};

#endif
