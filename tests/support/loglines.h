// Checks on the lines of a log file read back by a test.
#ifndef TESTS_SUPPORT_LOGLINES_H
#define TESTS_SUPPORT_LOGLINES_H

#include <algorithm>
#include <string>
#include <vector>

inline bool Contains(const std::vector<std::string> &lines, const std::string &line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline long CountOf(const std::vector<std::string> &lines, const std::string &line)
{
    return static_cast<long>(std::count(lines.begin(), lines.end(), line));
}

inline bool HasLineStarting(const std::vector<std::string> &lines, const std::string &prefix)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string &line) { return line.rfind(prefix, 0) == 0; });
}

// True when `wanted` stand in `lines` in this order (other lines may stand between).
inline bool InOrder(const std::vector<std::string> &lines, const std::vector<std::string> &wanted)
{
    auto at = lines.begin();
    for (const std::string &line : wanted)
    {
        at = std::find(at, lines.end(), line);
        if (at == lines.end())
            return false;
        ++at;
    }
    return true;
}

#endif
