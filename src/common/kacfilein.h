// The reader of tagged-line text files: one typed read takes exactly one line, the
// value between "<" key ">" and "<#" key ">". Every configuration and content file is
// read through it, line after line, in the order the lines stand.
#ifndef KACFILEIN_H
#define KACFILEIN_H

#include <fstream>
#include <string>

class KaCAnimatedValue;
class KaCMessage;
class KaCVec2D;
class KaCVec3D;
class KaCVec4D;

class KaCFileIn
{
public:
    KaCFileIn();
    // Logs "File not found: " and raises KaCExpFileNotFound (the name as text) when
    // the file does not open, so a reader built this way always holds its file.
    explicit KaCFileIn(const std::string &Name);
    ~KaCFileIn();
    KaCFileIn(const KaCFileIn &) = delete;
    KaCFileIn &operator=(const KaCFileIn &) = delete;

    // A file already held is closed once the new one is open; on failure the reader
    // keeps what it held and KaCExpFileNotFound is raised. A folder fails as a missing
    // file does.
    bool Open(const std::string &Name);
    void Close();
    bool IsOpen() const { return Opened; }

    // List files (the start-up script, set and exec files) may space their lines out:
    // with this set, blank and whitespace-only lines are passed over.
    void SetSkipBlankLines(bool Skip) { SkipBlank = Skip; }

    // Each read returns false, having read and changed nothing, once the end of the
    // file is reached. A line without the key's tags, or a nested value without one
    // of its inner tags, is logged with the file name and line number and raises
    // KaCExpStringNotFound carrying that text: the line is consumed and the
    // destination left as it was.
    bool ReadBool(const std::string &Key, bool *Value);
    bool ReadInt(const std::string &Key, int *Value);
    bool ReadFloat(const std::string &Key, float *Value);
    bool ReadString(const std::string &Key, std::string *Value);
    // The message name sets the id and, through the table, the group (0 and 0 for a
    // name the table lacks); parameters come back as strings, after those it held.
    bool ReadMessage(const std::string &Key, KaCMessage *Message);
    bool ReadVec4D(const std::string &Key, KaCVec4D *Value);
    bool ReadVec3D(const std::string &Key, KaCVec3D *Value);
    bool ReadVec2D(const std::string &Key, KaCVec2D *Value);
    bool ReadAnimatedValue(const std::string &Key, KaCAnimatedValue *Value);

    // The name given to the last successful open.
    std::string FileName;

private:
    bool OpenStream(const std::string &Name, const char *LogText);
    // The next line to read, blank ones passed over when asked; false at the end.
    bool NextLine(std::string &Line);
    // Hands the value of the next line for Key to Parse; false at the end of the file.
    template <class Parse>
    bool ReadValue(const std::string &Key, Parse parse);
    // The inner "<X>".."<W>" floats of the next line's value, Count of them.
    bool ReadComponents(const std::string &Key, int Count, float *Components);

    bool Opened;
    bool SkipBlank = false;
    // Lines taken from the file so far: the number of the line last read.
    int LineNumber = 0;
    std::ifstream File;
};

#endif
