#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

// What the two account screens share.
namespace AccountScreens {

// The code of a refusal the service reports itself: nothing more is shown.
constexpr int kSilentCode = 8001;

// The screens that hide themselves to open an account screen: the profile and the settings.
std::vector<engine::Node*> openers();

// The refusal of a change: the server's message under "Lỗi", except the silent code.
void showRefusal(const std::string& message, int code);

}  // namespace AccountScreens
