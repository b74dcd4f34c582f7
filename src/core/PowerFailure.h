#pragma once
// What the user is told when the system refuses a power action: which action, and the system's reason.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The tray menu's name of an ActionKind value 1..7 (UTF-8); empty for any other value.
std::string PowerActionName(int32_t kind);

// The text of the box: the action by its menu name, the system's reason for error `error` (as the
// system words it; empty when it has none), and the error's number, which is what a search or a
// support desk needs.
std::string PowerFailureText(int32_t kind, uint32_t error, std::string_view reason);

}  // namespace core
