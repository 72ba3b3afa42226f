// printf-style text of a vector's components, sized to fit whatever the magnitudes.
#ifndef KACMATHFORMAT_H
#define KACMATHFORMAT_H

#include <cstdio>
#include <string>

template <typename... Values>
std::string KaFormatComponents(const char *Format, Values... Components)
{
    const int Size = std::snprintf(nullptr, 0, Format, static_cast<double>(Components)...);
    if (Size <= 0)
        return std::string();
    std::string Text(static_cast<size_t>(Size), '\0');
    std::snprintf(&Text[0], Text.size() + 1, Format, static_cast<double>(Components)...);
    return Text;
}

#endif
