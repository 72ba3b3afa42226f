// The tag functions of the tagged-line text format: the value between an opening and
// a closing tag of a text or of a whole file, and the value conversions that the
// reader shares with them. A value that cannot be cut out raises KaCExpStringNotFound.
#ifndef KACTAGTEXT_H
#define KACTAGTEXT_H

#include <istream>
#include <string>

// "<" Key ">" and "<#" Key ">".
std::string OpeningTag(const std::string &Key);
std::string ClosingTag(const std::string &Key);

// The text between the first StartTag of Text and the first EndTag after it.
std::string ExtractBetween(const std::string &Text, const std::string &StartTag, const std::string &EndTag);
int ExtractBetweenAsInt(const std::string &Text, const std::string &StartTag, const std::string &EndTag);
float ExtractBetweenAsFloat(const std::string &Text, const std::string &StartTag, const std::string &EndTag);
bool ExtractBetweenAsBool(const std::string &Text, const std::string &StartTag, const std::string &EndTag);

// The same on the lines of the named file joined with nothing between them.
// KaCExpFileNotFound when it does not open, KaCExpFileReadError when reading fails.
std::string ReadTagFromFile(const std::string &FileName, const std::string &StartTag, const std::string &EndTag);
int ReadTagFromFileAsInt(const std::string &FileName, const std::string &StartTag, const std::string &EndTag);
float ReadTagFromFileAsFloat(const std::string &FileName, const std::string &StartTag, const std::string &EndTag);
bool ReadTagFromFileAsBool(const std::string &FileName, const std::string &StartTag, const std::string &EndTag);

// atoi, except that a number beyond the int range stops at its limit.
int TagValueToInt(const std::string &Value);
// atof narrowed to float.
float TagValueToFloat(const std::string &Value);
// True when the integer read from the value is greater than 0.
bool TagValueToBool(const std::string &Value);

// One line without its line feed and without a carriage return left at its end;
// false, with Line untouched, when nothing is left to read.
bool ReadTextLine(std::istream &Stream, std::string &Line);

#endif
