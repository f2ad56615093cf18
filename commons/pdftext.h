#pragma once
// Pieces of PDF source text shared by the object kinds. Numbers never go through the
// process locale.
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

class TMemory;
struct SArgs;

// Decimal digits of n as a text.
std::string uintText(std::uint64_t n);
// Decimal digits of n, without sign or padding.
void addUInt(TMemory& out, std::uint64_t n);
// "/" and the name, a byte that would end or break a name (white space, a delimiter,
// "#", a control byte, a byte above 126) as "#" and two hex digits.
void addPDFName(TMemory& out, std::string_view name);
// "%u 0 obj" with the number.
void addObjHeader(TMemory& out, std::uint64_t num);
// The same, then " % " and the comment when it is more than white space, and a line feed.
void addObjHeaderLine(TMemory& out, std::uint64_t num, const std::string& comment);
// An entry that is not a name of a run: the prefix, " /", the name, then a blank and
// the raw bytes or the value when there is one, and a line feed.
void addEntryLine(TMemory& out, std::string_view prefix, const SArgs& entry);
// MD5 of the prefix and, per entry, its name, "=", its value and ";".
std::string argsHash(std::string_view prefix, const std::list<SArgs>& args);
