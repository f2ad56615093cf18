#pragma once
// Names that others wrote (archive members, keys of collected files) checked before they
// become paths below a folder of ours. "\" separates as "/" does.
#include <string>
#include <string_view>

// Why a name may not be used below a folder; None when it may.
enum class NameFault { None, Empty, Absolute, Drive, Control, Climbs };

// The fault of the name, and in `normalised` the name with "/" between its parts, "." and
// empty parts dropped, and inner ".." parts resolved. A name is refused when it is empty,
// starts with a separator, names a drive ("C:"), holds a control character or climbs
// above the folder with "..".
NameFault checkRelativeName(std::string_view name, std::string& normalised);

// "its name is absolute" and so on, for warnings.
const char* nameFaultText(NameFault fault);
