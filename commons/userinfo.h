#pragma once
// Platform layer: who is logged in.
#include <string>

// The login name: USER when set, else the password database's entry; "" when neither.
std::string loginName();
